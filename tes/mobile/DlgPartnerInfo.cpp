#include "DlgPartnerInfo.h"

#include "Profile.h"
#include "Services.h"
#include "Shell.h"
#include "ShellUrl.h"
#include "TextTable.h"
#include "templates/PartnerInfoTemplate.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPushButton>

namespace DlgPartnerInfoLocal {

// The texts of the text table that stand where the deployment sets nothing.
constexpr int kCaptionMenuText = 92;
constexpr int kIntroductionText = 1105;
constexpr int kPublisherText = 1106;
constexpr int kPhoneText = 1107;
constexpr int kTrialText = 1108;

const QString kDefaultMailAddress = QStringLiteral("handbuch@protokoll-verlag.example");
const QString kDefaultTrialPage = QStringLiteral("https://www.protokoll-verlag.example/probe");

QString Setting(const char* variable, const char* entry) {
    QString value =
        CServices::Profile()
            .DeploymentSetting(variable, QStringLiteral("Reference"), QString::fromLatin1(entry))
            .trimmed();
    // Environment variables and profile lines hold one line: "\n" breaks it.
    value.replace(QLatin1String("\\n"), QLatin1String("\n"));
    return value;
}

QString SettingOr(const char* variable, const char* entry, const QString& fallback) {
    const QString value = Setting(variable, entry);
    return value.isEmpty() ? fallback : value;
}

// One local part, one domain, nothing a mail program would read as a second address or a
// header.
bool IsMailAddress(const QString& address) {
    const qsizetype at = address.indexOf(QLatin1Char('@'));
    if (at <= 0 || at != address.lastIndexOf(QLatin1Char('@')) || at == address.size() - 1 ||
        address.size() > 254)
        return false;
    for (QChar c : address) {
        if (c.isSpace() || c.category() == QChar::Other_Control || c == QLatin1Char(',') ||
            c == QLatin1Char(';') || c == QLatin1Char('?') || c == QLatin1Char('<') ||
            c == QLatin1Char('>'))
            return false;
    }
    return true;
}

// The handbook's cover, drawn when the deployment names no picture: a bound book in dark red
// with its title in gold.
QPixmap DrawnCover(const QSize& size, qreal ratio, const QString& title) {
    QPixmap cover(size * ratio);
    cover.setDevicePixelRatio(ratio);
    cover.fill(Qt::transparent);
    QPainter p(&cover);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF book = QRectF(QPointF(0, 0), QSizeF(size)).adjusted(1, 1, -3, -3);
    const QColor red(122, 24, 32);
    const QColor gold(214, 178, 92);
    // A shadow to the lower right, the cover, and the spine's band.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 60));
    p.drawRoundedRect(book.translated(2, 2), 3, 3);
    p.setBrush(red);
    p.drawRoundedRect(book, 3, 3);
    const qreal spine = book.width() * 0.1;
    p.setBrush(red.darker(140));
    QPainterPath band;
    band.addRoundedRect(QRectF(book.topLeft(), QSizeF(spine, book.height())), 3, 3);
    p.drawPath(band);
    // A double gold frame, the title between two rules.
    const QRectF face = book.adjusted(spine + 5, 6, -6, -6);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(gold, 1.2));
    p.drawRect(face);
    p.setPen(QPen(gold, 0.6));
    p.drawRect(face.adjusted(3, 3, -3, -3));
    const QRectF text = face.adjusted(8, face.height() * 0.22, -8, -face.height() * 0.3);
    p.drawLine(QLineF(text.left(), text.top() - 4, text.right(), text.top() - 4));
    p.drawLine(QLineF(text.left(), text.bottom() + 4, text.right(), text.bottom() + 4));
    QFont font(QStringLiteral("Serif"));
    font.setStyleHint(QFont::Serif);
    font.setBold(true);
    font.setPixelSize(qMax(8, int(face.width() / 9)));
    p.setFont(font);
    p.setPen(gold);
    p.drawText(text, Qt::AlignCenter | Qt::TextWordWrap, title);
    return cover;
}

} // namespace DlgPartnerInfoLocal

using namespace DlgPartnerInfoLocal;

CDlgPartnerInfo::CDlgPartnerInfo(QWidget* parent)
    : CTesDialog(PartnerInfoTemplate::kTemplate, parent) {
    MapNotify(IDC_EMAIL, Notify::Clicked, &CDlgPartnerInfo::OnEmail);
    MapNotify(IDC_PROBEEXEMPLAR, Notify::Clicked, &CDlgPartnerInfo::OnProbeexemplar);
}

CDlgPartnerInfo::~CDlgPartnerInfo() = default;

QString CDlgPartnerInfo::MailAddress() {
    const QString address = Setting("TES_REFERENCE_MAIL", "MailAddress");
    return IsMailAddress(address) ? address : kDefaultMailAddress;
}

QString CDlgPartnerInfo::TrialPage() {
    const QString page = Setting("TES_REFERENCE_TRIAL_PAGE", "TrialPage");
    return ShellUrl::IsWebPage(page) ? page : kDefaultTrialPage;
}

QWidget* CDlgPartnerInfo::CreateControl(const ControlTemplate& control) {
    if (control.id != IDC_BILD)
        return CTesDialog::CreateControl(control);
    auto* picture = new QLabel(this);
    picture->setAlignment(Qt::AlignCenter);
    return picture;
}

bool CDlgPartnerInfo::OnInitDialog() {
    CTesDialog::OnInitDialog();
    CTextTable own;
    CTextTable* texts = m_pTexts;
    if (!texts) {
        own.Fill();
        own.SetLanguage(CServices::Language());
        texts = &own;
    }
    const QString caption = SettingOr(
        "TES_REFERENCE_CAPTION", "Caption",
        CTextTable::ToWidgetCaption(texts->GetMenuText(kCaptionMenuText)).remove(QLatin1Char('&')));
    SetWindowText(caption);
    SetDlgItemText(IDC_HINWEIS, texts->GetMsgText(kIntroductionText));
    SetDlgItemText(IDC_ANSCHRIFT, SettingOr("TES_REFERENCE_PUBLISHER", "Publisher",
                                            texts->GetMsgText(kPublisherText)));
    SetDlgItemText(IDC_TELEFON,
                   SettingOr("TES_REFERENCE_PHONE", "Phone", texts->GetMsgText(kPhoneText)));
    // The button shows the address itself; an ampersand in it is no accelerator.
    QString mail = MailAddress();
    SetDlgItemText(IDC_EMAIL, mail.replace(QLatin1Char('&'), QLatin1String("&&")));
    SetDlgItemText(IDC_PROBEEXEMPLAR,
                   CTextTable::ToWidgetCaption(SettingOr("TES_REFERENCE_TRIAL_TEXT", "TrialText",
                                                         texts->GetMsgText(kTrialText))));
    ShowCover(caption);
    return true;
}

void CDlgPartnerInfo::ShowCover(const QString& title) {
    auto* picture = Item<QLabel>(IDC_BILD);
    if (!picture)
        return;
    const QString file = Setting("TES_REFERENCE_PICTURE", "Picture");
    QPixmap cover = file.isEmpty() ? QPixmap() : QPixmap(file);
    const qreal ratio = devicePixelRatioF();
    if (cover.isNull()) {
        cover = DrawnCover(picture->size(), ratio, title);
    } else {
        cover =
            cover.scaled(picture->size() * ratio, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        cover.setDevicePixelRatio(ratio);
    }
    picture->setPixmap(cover);
}

void CDlgPartnerInfo::OnEmail() {
    CServices::Shell().OpenUrl(ShellUrl::Mailto(MailAddress(), QString(), QString()));
}

void CDlgPartnerInfo::OnProbeexemplar() {
    CServices::Shell().OpenUrl(TrialPage());
}
