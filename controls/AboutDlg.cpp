/*
 * Puts together the texts of the about box in the constructor and shows them once the controls
 * exist, in OnInitDialog. The template only reserves a place for the picture; CreateControl fills
 * it with a label, which OnInitDialog finds again by the same id. The picture comes from a file of
 * the deployment or, failing that, from the resources linked into the program.
 */
#include "AboutDlg.h"

#include "LogIn.h"
#include "TextTable.h"

#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QStandardPaths>

// The resources of a static library are only linked in when something names them; outside
// any namespace, as the initialiser's declaration must be.
static void InitControlsResources() {
    Q_INIT_RESOURCE(controls);
}

namespace AboutDlgLocal {

// Message and dialog texts.
constexpr int kProductName = 119;
// This number and the next are for GetDlgText6, while kProductName is one for GetMsgText; the two
// lists count separately.
constexpr int kNoticeText = 195;
constexpr int kCaptionText = 196;

// The dialog is 220 units wide, so controls of width 200 start at 10, and the button of width 50
// at 85 to stand in the middle.
const ControlTemplate kAboutControls[] = {
    {CAboutDlg::kPicture, ControlKind::Custom, "", 10, 8, 200, 104, 0},
    {CAboutDlg::kVersionLine, ControlKind::Static, "", 10, 118, 200, 10,
     Ctl::Center | Ctl::NoPrefix},
    {CAboutDlg::kNotice, ControlKind::Static, "", 10, 130, 200, 10, Ctl::Center | Ctl::NoPrefix},
    {IDOK, ControlKind::PushButton, "OK", 85, 148, 50, 14, Ctl::Default | Ctl::TabStop},
};

// The caption is empty here because the constructor sets it in the current language.
const DialogTemplate kAboutTemplate = {CAboutDlg::IDD,
                                       "",
                                       "Tahoma",
                                       8,
                                       220,
                                       170,
                                       Dlg::Popup | Dlg::Caption | Dlg::SysMenu | Dlg::ModalFrame |
                                           Dlg::CenterDialog,
                                       kAboutControls};

} // namespace AboutDlgLocal

CAboutDlg::CAboutDlg(CTextTable* texts, const CLogIn* login, QWidget* parent)
    : CTesDialog(AboutDlgLocal::kAboutTemplate, parent) {
    QString version = QCoreApplication::applicationVersion();
    // Without a text table the version line, the notice and the caption stay empty.
    if (texts) {
        // The replacement below looks for this very word: "Release 5.1" becomes "Release QV 5.1".
        m_version = texts->GetMsgText(AboutDlgLocal::kProductName) + QStringLiteral(" Release");
        if (!version.isEmpty())
            m_version += QLatin1Char(' ') + version;
        m_notice = texts->GetDlgText6(AboutDlgLocal::kNoticeText);
        setWindowTitle(texts->GetDlgText6(AboutDlgLocal::kCaptionText));
    }
    // The edition of the databases that keep privacy releases.
    if (login && login->Datenschutz)
        m_version.replace(QStringLiteral("Release"), QStringLiteral("Release QV"));
}

CAboutDlg::~CAboutDlg() = default;

// The second path is returned whether or not a file is there, so the caller has to check what it
// loads.
QString CAboutDlg::CompanyPictureFile() {
    const QString installed = QStandardPaths::locate(QStandardPaths::GenericDataLocation,
                                                     QStringLiteral("tes/firma.bmp"));
    if (!installed.isEmpty())
        return installed;
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("firma.bmp"));
}

QPixmap CAboutDlg::CompanyPicture(const QString& shipped) {
    // A static local runs its initialiser once. It must come before the load below, since the
    // default picture is a resource path.
    static const bool once = (InitControlsResources(), true);
    Q_UNUSED(once);
    QPixmap picture(CompanyPictureFile());
    if (picture.isNull())
        picture.load(shipped);
    return picture;
}

QWidget* CAboutDlg::CreateControl(const ControlTemplate& control) {
    if (control.id != kPicture)
        return CTesDialog::CreateControl(control);
    auto* picture = new QLabel(this);
    picture->setAlignment(Qt::AlignCenter);
    return picture;
}

// The picture is scaled to the label's size, so the label must have its final size by now.
bool CAboutDlg::OnInitDialog() {
    if (auto* picture = Item<QLabel>(kPicture)) {
        const QPixmap company = CompanyPicture();
        if (!company.isNull())
            picture->setPixmap(
                company.scaled(picture->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    }
    SetDlgItemText(kVersionLine, m_version);
    SetDlgItemText(kNotice, m_notice);
    return true;
}
