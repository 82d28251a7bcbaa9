#include "DlgPersoenlich.h"

#include "LogFontQt.h"
#include "LogIn.h"
#include "Services.h"
#include "TesCommonStruct.h"
#include "TextTable.h"
#include "admin/IOUEinst.h"
#include "admin/UEinst.h"
#include "logon/IOLogIn.h"
#include "templates/PersoenlichTemplate.h"

#include <QColorDialog>
#include <QFontDialog>
#include <QFontInfo>
#include <QLabel>

#include <cmath>

namespace DlgPersoenlichLocal {

constexpr int kPointSize = 49;
constexpr int kTemplateUser = 1;
constexpr int kReminders = 4;
constexpr int kFirstDateField = 45;
constexpr int kLeadDayWidth = 3;
const QLatin1String kNoReminders(" -1 -1 -1 -1");

// A lead day stays when it is an integer from -1 to 364, else it becomes "-1".
QString CheckedLeadDay(const QString& text) {
    const QString trimmed = text.trimmed();
    bool ok = false;
    const int value = trimmed.toInt(&ok);
    return ok && value >= -1 && value <= 364 && trimmed == QString::number(value)
               ? trimmed
               : QStringLiteral("-1");
}

// The font dialog keeps no colour: the colour dialog follows it.
bool RunFontDialogs(QWidget* parent, QFont* font, QColor* color) {
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, *font, parent);
    if (!ok)
        return false;
    *font = chosen;
    const QColor picked = QColorDialog::getColor(*color, parent);
    if (picked.isValid())
        *color = picked;
    return true;
}

} // namespace DlgPersoenlichLocal

CDlgPersoenlich::CDlgPersoenlich(QWidget* parent)
    : CTesDialog(PersoenlichTemplate::kTemplate, parent), m_pSettings(std::make_unique<CUEinst>()) {
    MapNotify(IDC_LISTE_AENDERN, Notify::Clicked, &CDlgPersoenlich::OnListFont);
    MapNotify(IDC_BERICHT_AENDERN, Notify::Clicked, &CDlgPersoenlich::OnReportFont);
    MapNotify(IDC_ANZEIGE, Notify::Clicked, &CDlgPersoenlich::OnApply);
    MapNotify(IDC_ARCHIVIEREN, Notify::Clicked, &CDlgPersoenlich::OnArchive);
    MapNotify(IDC_WIE_WINDOWS, Notify::Clicked, &CDlgPersoenlich::OnMailWindows);
    MapNotify(IDC_DIN_ADRESSE, Notify::Clicked, [this] { OnDin(0); });
    MapNotify(IDC_DIN_PERSOENLICH, Notify::Clicked, [this] { OnDin(1); });
    MapNotify(IDC_DIN_GESCHAEFTLICH, Notify::Clicked, [this] { OnDin(2); });
    MapNotify(IDC_SPRACHE, Notify::SelChange, &CDlgPersoenlich::OnLanguage);
    MapNotify(IDC_TAPI_AUS, Notify::Clicked, &CDlgPersoenlich::OnTapiOff);
    MapNotify(IDC_TAPI, Notify::SelChange, &CDlgPersoenlich::OnTapiDevice);
    MapNotifyRange(IDC_VORLAUF1, IDC_VORLAUF1 + DlgPersoenlichLocal::kReminders - 1,
                   Notify::KillFocus, [this](int id) { OnLeadDays(id); });
}

CDlgPersoenlich::~CDlgPersoenlich() {
    OnDestroy();
}

void CDlgPersoenlich::done(int result) {
    CTesDialog::done(result);
    OnDestroy();
}

int CDlgPersoenlich::PointSize(const LogFont& font) const {
    // The stored height is in pixels of the screen; a positive cell height counts the same.
    return int(std::lround(std::abs(font.lfHeight) * 72.0 / logicalDpiY()));
}

void CDlgPersoenlich::SetTexts() {
    CTextTable* texts = m_pDoc ? m_pDoc->Texts() : nullptr;
    if (!texts)
        return;
    const auto text = [texts](int number) {
        return CTextTable::ToWidgetCaption(texts->GetDlgText6(number));
    };
    SetWindowText(texts->GetDlgText6(146));
    const std::pair<int, int> captions[] = {
        {1374, 147}, {1375, 148},     {1376, 149}, {1377, 150}, {1378, 151}, {1179, 152},
        {1054, 153}, {1266, 154},     {1379, 155}, {1380, 156}, {1221, 157}, {1381, 158},
        {1359, 159}, {1360, 160},     {1361, 161}, {1382, 162}, {1383, 163}, {1384, 164},
        {1264, 169}, {IDCANCEL, 170}, {1398, 203}, {1400, 204}, {1399, 205},
    };
    for (const auto& [id, number] : captions)
        SetDlgItemText(id, text(number));
    SetDlgItemText(1395, CTextTable::ToWidgetCaption(texts->GetMenuText(93)));
    auto* language = Item<CTesComboBox>(IDC_SPRACHE);
    language->ResetContent();
    language->AddString(texts->GetMenuText(94));
    language->AddString(texts->GetMenuText(95));
    // The date fields by their current names; the dialog's own while the names are not read.
    const QStringList captionsByCode = m_pDoc->FieldCaptions();
    for (int i = 0; i < DlgPersoenlichLocal::kReminders; ++i) {
        const QString name =
            StripBlanked(captionsByCode.value(DlgPersoenlichLocal::kFirstDateField + i));
        SetDlgItemText(IDC_DATUM1 + i, CTextTable::ToWidgetCaption(
                                           name.isEmpty() ? texts->GetDlgText6(165 + i) : name));
    }
}

void CDlgPersoenlich::ShowSample(const LogFont& font, const QColor& color, int sampleId) {
    auto* sample = Item<QLabel>(sampleId);
    if (!sample)
        return;
    sample->setFont(CLogFontQt::ToQFont(font));
    // The sample's text colour is the font's colour.
    QPalette palette = sample->palette();
    palette.setColor(QPalette::WindowText, color);
    sample->setPalette(palette);
    sample->setText(font.lfFaceName);
    CTextTable* texts = m_pDoc ? m_pDoc->Texts() : nullptr;
    const QString size =
        texts ? texts->GetMsgText(DlgPersoenlichLocal::kPointSize) : QStringLiteral("%d Punkt, %s");
    SetDlgItemText(sampleId + 1,
                   CTextTable::Format(size, {QString::number(PointSize(font)), font.lfFaceName}));
}

bool CDlgPersoenlich::OnInitDialog() {
    using namespace DlgPersoenlichLocal;
    CTesDialog::OnInitDialog();
    CTextTable* texts = m_pDoc ? m_pDoc->Texts() : nullptr;
    const int language = texts ? texts->GetLanguage() : CServices::Language();
    SetHelpTopic(language - 1, QStringLiteral("::/avpe.htm"));
    CExDatabase* db = m_pIOLogIn ? m_pIOLogIn->GetDB1() : nullptr;
    if (!db || !m_pLogIn || !m_pDoc) {
        EndDialog(IDCANCEL);
        return false;
    }
    m_pIOSettings = std::make_unique<CIOUEinst>(db, m_pLogIn);
    const QString holder = m_pLogIn->GetVollerName();
    // Another user who changes the settings meanwhile has been named by the lock.
    if (m_pIOSettings->Lock(holder) != 1) {
        EndDialog(IDCANCEL);
        return false;
    }
    m_bLocked = true;

    CUEinst& row = *m_pSettings;
    const bool own = m_pIOSettings->Read(m_pLogIn->UserNr, &row);
    bool found = own;
    if (!own) {
        // A new user's row takes the fonts and colours of user 1, nothing else of his: the
        // language is the user's own, and there is no line and no reminder.
        CUEinst model;
        found = m_pIOSettings->Read(kTemplateUser, &model);
        row = CUEinst();
        if (found) {
            LogFont list, report;
            CIOUEinst::RowToLogFonts(model, &list, &report);
            CIOUEinst::LogFontsToRow(&list, &report, &row);
            row.LfColor = model.LfColor;
            row.BLfColor = model.BLfColor;
        }
        row.SetSprache(m_pLogIn->Sprache == 2 ? 2 : 1);
        row.SetMAPI(kNoReminders);
        row.SetLineDevice(-1);
        row.SetMailCode(m_pLogIn->ListenVerhalten, m_pLogIn->DinModus);
    }

    FillTapiDevices();
    SetTexts();
    Item<CTesComboBox>(IDC_SPRACHE)->SetCurSel(row.Sprache == 2 ? 1 : 0);

    const QString mapi = row.MAPI.size() == kReminders * kLeadDayWidth ? row.MAPI : kNoReminders;
    for (int i = 0; i < kReminders; ++i) {
        LimitText(IDC_VORLAUF1 + i, kLeadDayWidth);
        SetDlgItemText(IDC_VORLAUF1 + i, mapi.mid(i * kLeadDayWidth, kLeadDayWidth).trimmed());
    }

    if (!found) {
        // Neither row: the dialog's own font as the screen shows it, in black.
        QFont own = DialogFont();
        own.setFamily(QFontInfo(own).family());
        m_listFont = m_reportFont = CLogFontQt::FromQFont(own, logicalDpiY());
        m_listColor = m_reportColor = Qt::black;
        WriteFontsToRecord();
    } else {
        CIOUEinst::RowToLogFonts(row, &m_listFont, &m_reportFont);
        m_listColor = CLogFontQt::ToQColor(row.LfColor);
        m_reportColor = CLogFontQt::ToQColor(row.BLfColor);
    }
    ShowSample(m_listFont, m_listColor, IDC_LISTE_SCHRIFT);
    ShowSample(m_reportFont, m_reportColor, IDC_BERICHT_SCHRIFT);

    if (!own) {
        row.SetUSERNR(m_pLogIn->UserNr);
        row.SetCreateUser(holder);
        row.SetModifyUser(holder);
        row.SetCreateDate(TimeStamp::Now());
        row.SetModifyDate(row.CreateDate);
        m_pIOSettings->Save(&row, true);
    }

    CheckDlgButton(IDC_WIE_WINDOWS, m_pLogIn->ListenVerhalten == 1 ? 1 : 0);
    const int din = std::clamp(int(m_pLogIn->DinModus), 0, 2);
    CheckRadioButton(IDC_DIN_ADRESSE, IDC_DIN_GESCHAEFTLICH, IDC_DIN_ADRESSE + din);
    OnDin(din);
    return true;
}

void CDlgPersoenlich::WriteFontsToRecord() {
    CIOUEinst::LogFontsToRow(&m_listFont, &m_reportFont, m_pSettings.get());
    m_pSettings->LfColor = CLogFontQt::FromQColor(m_listColor);
    m_pSettings->BLfColor = CLogFontQt::FromQColor(m_reportColor);
}

void CDlgPersoenlich::ChooseFont(LogFont* font, QColor* color, int sampleId) {
    QFont chosen = CLogFontQt::ToQFont(*font);
    QColor chosenColor = *color;
    const bool ok = m_chooseFont ? m_chooseFont(&chosen, &chosenColor)
                                 : DlgPersoenlichLocal::RunFontDialogs(this, &chosen, &chosenColor);
    if (!ok || chosen.family().trimmed().isEmpty())
        return;
    LogFont taken = CLogFontQt::FromQFont(chosen, logicalDpiY());
    // What a Qt font has no counterpart for stays as it was stored.
    taken.lfWidth = font->lfWidth;
    taken.lfEscapement = font->lfEscapement;
    taken.lfOrientation = font->lfOrientation;
    taken.lfCharSet = font->lfCharSet;
    taken.lfOutPrecision = font->lfOutPrecision;
    taken.lfClipPrecision = font->lfClipPrecision;
    *font = taken;
    *color = chosenColor;
    ShowSample(*font, *color, sampleId);
}

void CDlgPersoenlich::OnListFont() {
    ChooseFont(&m_listFont, &m_listColor, IDC_LISTE_SCHRIFT);
}

void CDlgPersoenlich::OnReportFont() {
    ChooseFont(&m_reportFont, &m_reportColor, IDC_BERICHT_SCHRIFT);
}

void CDlgPersoenlich::OnApply() {
    WriteFontsToRecord();
    m_pDoc->ApplyDisplayFonts(m_listFont, m_listColor, m_reportFont, m_reportColor);
}

void CDlgPersoenlich::OnMailWindows() {
    m_pLogIn->SetListenVerhalten(IsDlgButtonChecked(IDC_WIE_WINDOWS) == 1 ? 1 : 0);
    m_pSettings->SetMailCode(m_pLogIn->ListenVerhalten, m_pLogIn->DinModus);
}

void CDlgPersoenlich::OnDin(int mode) {
    CheckRadioButton(IDC_DIN_ADRESSE, IDC_DIN_GESCHAEFTLICH, IDC_DIN_ADRESSE + mode);
    m_pLogIn->SetDinModus(mode);
    m_pSettings->SetMailCode(m_pLogIn->ListenVerhalten, mode);
    m_pDoc->OnDin5008(mode);
}

void CDlgPersoenlich::OnLanguage() {
    // Takes effect at the next logon.
    m_pSettings->SetSprache(Item<CTesComboBox>(IDC_SPRACHE)->GetCurSel() + 1);
}

void CDlgPersoenlich::FillTapiDevices() {
    auto* combo = Item<CTesComboBox>(IDC_TAPI);
    combo->ResetContent();
    m_devices.clear();
    bool startedHere = false;
    if (!m_pDoc->IsTapiStarted())
        startedHere = m_pDoc->TapiInitialize();
    if (m_pDoc->IsTapiStarted())
        m_pDoc->TapiFindLine();
    if (startedHere)
        m_pDoc->StopCallMonitoring();
    int selected = -1;
    for (const auto& [name, device] : m_pDoc->Lines()) {
        combo->AddString(name);
        if (device == m_pLogIn->Browser)
            selected = int(m_devices.size());
        m_devices << device;
    }
    combo->SetCurSel(selected);
}

void CDlgPersoenlich::OnTapiOff() {
    Item<CTesComboBox>(IDC_TAPI)->SetCurSel(-1);
    OnTapiDevice();
}

void CDlgPersoenlich::OnTapiDevice() {
    const int selected = Item<CTesComboBox>(IDC_TAPI)->GetCurSel();
    const int device = selected >= 0 ? m_devices.value(selected, -1) : -1;
    m_pLogIn->SetBrowser(device);
    // Switching off leaves a running monitoring alone.
    if (device != -1)
        m_pDoc->StartCallMonitoring();
    m_pSettings->SetLineDevice(device);
}

void CDlgPersoenlich::OnLeadDays(int id) {
    const QString text = GetDlgItemText(id);
    const QString checked = DlgPersoenlichLocal::CheckedLeadDay(text);
    if (checked != text)
        SetDlgItemText(id, checked);
}

void CDlgPersoenlich::OnArchive() {
    using namespace DlgPersoenlichLocal;
    WriteFontsToRecord();
    QList<int> days;
    for (int i = 0; i < kReminders; ++i) {
        // The edit that has the focus has not been checked yet.
        OnLeadDays(IDC_VORLAUF1 + i);
        days << GetDlgItemText(IDC_VORLAUF1 + i).toInt();
    }
    m_pSettings->SetReminderDays(days);
    m_pSettings->SetModifyUser(m_pLogIn->GetVollerName());
    m_pSettings->SetModifyDate(TimeStamp::Now());
    m_pIOSettings->Save(m_pSettings.get(), true);
}

void CDlgPersoenlich::OnDestroy() {
    if (m_bLocked && m_pIOSettings && m_pLogIn)
        m_pIOSettings->Unlock(m_pLogIn->GetVollerName());
    m_bLocked = false;
}
