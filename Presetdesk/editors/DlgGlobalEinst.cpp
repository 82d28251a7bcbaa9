/*
 * Edits the settings row CUEinst::GlobalRow together with the mail account: fonts and colours for
 * lists and reports, the mail transport, six service texts and a path. Opening takes the lock,
 * then reads row and account or prepares a new row from the dialog's font. Font changes go into
 * m_row at once, while the other inputs stay in their controls until OnOK. OnOK checks them, fills
 * copies of row and account, and adopts the copies only after SaveGlobal has returned 1. The lock
 * is given back in done.
 */
#include "DlgGlobalEinst.h"

#include "FontColorDialog.h"
#include "LogFontQt.h"
#include "LogIn.h"
#include "MessageBox.h"
#include "Services.h"
#include "TesCommonStruct.h"
#include "TextTable.h"
#include "admin/IOUEinst.h"
#include "admin/MailPassword.h"
#include "core/IOLookupTable.h"
#include "templates/GlobalEinstTemplate.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPalette>
#include <QStringList>

#include <cmath>

namespace {

namespace global {

using namespace GlobalEinstTemplate;

enum DlgText {
    kTxtCaption = 207,
    kTxtSchriften = 208,
    kTxtSchriftart = 209,
    kTxtGroesse = 210,
    kTxtListen = 211,
    kTxtBerichte = 212,
    kTxtHinweisFrame = 213,
    kTxtHinweis = 214,
    kTxtMail = 215,
    kTxtDienste = 216,
    kTxtFax = 217,
    kTxtSms = 218,
    kTxtWap = 219,
    kTxtHinweis2Frame = 220,
    kTxtHinweis2 = 221,
    kTxtListenAendern = 222,
    kTxtBerichteAendern = 223,
    kTxtMapi = 224,
    kTxtSmtp = 225,
    kTxtBeenden = 226,
    kTxtAbbrechen = 227,
};

enum Message {
    kMsgSize = 49,
    kMsgUser = 1330,
    kMsgPassword = 1331,
    kMsgRemove = 1332,
    kMsgPasswordTooLong = 1333,
    kMsgServiceTooLong = 1334,
    kMsgKeyUnreadable = 1335,
    kMsgKeyMade = 1336,
};

// The six service fields in the order of the service text.
constexpr int kServiceFields[] = {IDC_FAX_VOR,  IDC_FAX_NACH, IDC_SMS_VOR,
                                  IDC_SMS_NACH, IDC_WAP_VOR,  IDC_WAP_NACH};
constexpr int kServerLimit = 51;
constexpr int kServiceLimit = 10;
constexpr int kPathLimit = 64;
// What a sealed password of the companion row's 128 characters can hold.
constexpr int kPasswordBytes = 53;
// The system's own texts of the storage path, the same in both languages.
const char kInvalidPath[] = "Ungültiger Pfad";

} // namespace global

} // namespace

CDlgGlobalEinst::CDlgGlobalEinst(QWidget* parent)
    : CPresetdeskDialog(GlobalEinstTemplate::kTemplate, "::/pdudefs.htm", parent) {
    using namespace global;
    MapNotify(IDC_LISTEN_AENDERN, Notify::Clicked, &CDlgGlobalEinst::OnListenAendern);
    MapNotify(IDC_BERICHTE_AENDERN, Notify::Clicked, &CDlgGlobalEinst::OnBerichteAendern);
    MapNotify(IDC_MAPI, Notify::Clicked, &CDlgGlobalEinst::OnTransport);
    MapNotify(IDC_SMTP, Notify::Clicked, &CDlgGlobalEinst::OnTransport);
    // The font choice goes through a replaceable function. ChangeFont takes false, or an empty
    // function, as no choice.
    m_chooseFont = [this](QWidget* parent, LogFont* font, int32_t* color) {
        return CFontColorDialog::Choose(parent, Texts(), font, color);
    };
}

CDlgGlobalEinst::~CDlgGlobalEinst() = default;

// An empty path is allowed. Any other must end in a slash or backslash and name an existing
// folder: "C:\Daten" is refused even if the folder exists, "C:\Daten\" is accepted.
bool CDlgGlobalEinst::ValidPath(const QString& path) {
    if (path.isEmpty())
        return true;
    QString folder = path;
    // Both separators are brought to the slash, so one test of the ending covers them; the typed
    // text itself is not changed.
    folder.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return folder.endsWith(QLatin1Char('/')) && QFileInfo(folder).isDir();
}

bool CDlgGlobalEinst::OnInitDialog() {
    using namespace global;
    CTesDialog::OnInitDialog();
    if (!DB1() || !m_pLogIn || !Texts()) {
        EndDialog(0);
        return false;
    }
    m_io = std::make_unique<CIOUEinst>(DB1(), m_pLogIn);
    LimitText(IDC_SERVER, kServerLimit);
    LimitText(IDC_BENUTZER, CUEinst::MAPIWidth);
    // This limits the field by the byte count, but a character may take several bytes in UTF-8, so
    // StoredPassword measures the bytes again.
    LimitText(IDC_PASSWORT, kPasswordBytes);
    for (int id : kServiceFields)
        LimitText(id, kServiceLimit);
    LimitText(IDC_PFAD, kPathLimit);
    // The lock has told the user who holds the table.
    if (m_io->Lock(Me()) != 1) {
        EndDialog(0);
        return false;
    }
    m_bLocked = true;
    SetTexts();

    const LogFont dialogFont = CLogFontQt::FromQFont(DialogFont(), CFontColorDialog::ScreenDpi());
    m_dpi = CFontColorDialog::ScreenDpi();
    // Fills account and row and reports whether the row existed. The password is not put into its
    // field; an empty field later means that the stored one is kept.
    m_io->ReadMailAccount(&m_account, &m_row, &m_bExisted);
    // Taken once, so a new row gets the same time as its creation and its change stamp.
    const QString now = CIOLookupTable::Now();
    if (m_bExisted) {
        CheckRadioButton(IDC_MAPI, IDC_SMTP, m_account.localTransport ? IDC_MAPI : IDC_SMTP);
        SetDlgItemText(IDC_SERVER, m_account.server);
        SetDlgItemText(IDC_BENUTZER, m_account.user);
        ShowServiceText(m_row.Browser);
        CIOUEinst::RowToLogFonts(m_row, &m_listFont, &m_reportFont);
        // The change stamps are set in memory at opening already; they reach the table only if
        // OnOK saves.
        m_row.SetModifyUser(Me());
        m_row.SetModifyDate(now);
    } else {
        CheckRadioButton(IDC_MAPI, IDC_SMTP, IDC_MAPI);
        // Without a stored row both fonts start as the dialog's own font and the local transport
        // is chosen.
        m_listFont = m_reportFont = dialogFont;
        m_row.USERNR = CUEinst::GlobalRow;
        CIOUEinst::LogFontsToRow(&m_listFont, &m_reportFont, &m_row);
        m_row.LfColor = m_row.BLfColor = 0;
        m_row.SetCreateUser(Me());
        m_row.SetModifyUser(Me());
        m_row.SetCreateDate(now);
        m_row.SetModifyDate(now);
    }
    // ShowFont takes the colours from m_row, so the row has to be filled before the previews are
    // drawn.
    ShowFont(IDC_LISTEN_VORSCHAU, IDC_LISTEN_GROESSE, m_listFont,
             CFontColorDialog::PointSizeOf(m_listFont, m_dpi));
    ShowFont(IDC_BERICHTE_VORSCHAU, IDC_BERICHTE_GROESSE, m_reportFont,
             CFontColorDialog::PointSizeOf(m_reportFont, m_dpi));
    // Called by hand because the state of the mail fields depends on the button checked above and
    // on the account just read.
    OnTransport();
    return true;
}

void CDlgGlobalEinst::SetTexts() {
    using namespace global;
    SetCaptions(kTxtCaption, {{IDC_SCHRIFTEN_FRAME, kTxtSchriften},
                              {IDC_LISTEN_ART_LABEL, kTxtSchriftart},
                              {IDC_BERICHTE_ART_LABEL, kTxtSchriftart},
                              {IDC_LISTEN_GROESSE_LABEL, kTxtGroesse},
                              {IDC_BERICHTE_GROESSE_LABEL, kTxtGroesse},
                              {IDC_LISTEN_FRAME, kTxtListen},
                              {IDC_BERICHTE_FRAME, kTxtBerichte},
                              {IDC_HINWEIS_FRAME, kTxtHinweisFrame},
                              {IDC_HINWEIS, kTxtHinweis},
                              {IDC_MAIL_FRAME, kTxtMail},
                              {IDC_DIENSTE_FRAME, kTxtDienste},
                              {IDC_FAX_LABEL, kTxtFax},
                              {IDC_SMS_LABEL, kTxtSms},
                              {IDC_WAP_LABEL, kTxtWap},
                              {IDC_HINWEIS2_FRAME, kTxtHinweis2Frame},
                              {IDC_HINWEIS2, kTxtHinweis2},
                              {IDC_LISTEN_AENDERN, kTxtListenAendern},
                              {IDC_BERICHTE_AENDERN, kTxtBerichteAendern},
                              {IDC_MAPI, kTxtMapi},
                              {IDC_SMTP, kTxtSmtp},
                              {IDOK, kTxtBeenden},
                              {IDCANCEL, kTxtAbbrechen}});
    // These three captions come from the messages, not from the dialog texts that SetCaptions
    // uses.
    SetDlgItemText(IDC_BENUTZER_LABEL, Msg(kMsgUser));
    SetDlgItemText(IDC_PASSWORT_LABEL, Msg(kMsgPassword));
    SetDlgItemText(IDC_PASSWORT_ENTFERNEN, Msg(kMsgRemove));
}

void CDlgGlobalEinst::ShowServiceText(const QString& browser) {
    using namespace global;
    // Anything but five tabs leaves all seven fields empty.
    if (browser.count(QLatin1Char('\t')) != 5)
        return;
    QString text = browser;
    // The tabs are counted before this replacement. Six services parted by five tabs, then "###"
    // and the path, become seven parts: 0 to 5 go to the fields, the rest is the path.
    text.replace(QStringLiteral("###"), QStringLiteral("\t"));
    const QStringList parts = text.split(QLatin1Char('\t'));
    for (int i = 0; i < 6; ++i)
        SetDlgItemText(kServiceFields[i], parts.value(i));
    // The path is the rest, tabs and all.
    SetDlgItemText(IDC_PFAD, parts.mid(6).join(QLatin1Char('\t')));
}

// The preview id decides which font member and which colour of m_row are used. A caller that
// changes a colour has to store it in m_row first.
void CDlgGlobalEinst::ShowFont(int preview, int size, const LogFont& font, int points) {
    using namespace global;
    QFont& shown = preview == IDC_LISTEN_VORSCHAU ? m_listPreview : m_reportPreview;
    shown = CLogFontQt::ToQFont(font);
    const int32_t color = preview == IDC_LISTEN_VORSCHAU ? m_row.LfColor : m_row.BLfColor;
    if (auto* label = Item<QLabel>(preview)) {
        label->setFont(shown);
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, CLogFontQt::ToQColor(color));
        label->setPalette(palette);
    }
    // The preview shows the name of the font, written in that font and its colour.
    SetDlgItemText(preview, font.lfFaceName);
    SetDlgItemText(size,
                   CTextTable::Format(Msg(kMsgSize), {QString::number(points), font.lfFaceName}));
}

void CDlgGlobalEinst::OnListenAendern() {
    ChangeFont(false);
}

void CDlgGlobalEinst::OnBerichteAendern() {
    ChangeFont(true);
}

// Works on copies of font and colour, so a cancelled choice or a font without a name changes
// nothing. Nothing is written to the table here; the result waits in m_row for OnOK.
void CDlgGlobalEinst::ChangeFont(bool report) {
    using namespace global;
    LogFont font = report ? m_reportFont : m_listFont;
    int32_t color = report ? m_row.BLfColor : m_row.LfColor;
    if (!m_chooseFont || !m_chooseFont(this, &font, &color) || font.lfFaceName.trimmed().isEmpty())
        return;
    if (report) {
        m_reportFont = font;
        m_row.BLfColor = color;
        // Only the font just chosen is handed over; null stands in the place of the other one.
        CIOUEinst::LogFontsToRow(nullptr, &m_reportFont, &m_row);
        ShowFont(IDC_BERICHTE_VORSCHAU, IDC_BERICHTE_GROESSE, font,
                 CFontColorDialog::PointSizeOf(font, m_dpi));
    } else {
        m_listFont = font;
        m_row.LfColor = color;
        CIOUEinst::LogFontsToRow(&m_listFont, nullptr, &m_row);
        ShowFont(IDC_LISTEN_VORSCHAU, IDC_LISTEN_GROESSE, font,
                 CFontColorDialog::PointSizeOf(font, m_dpi));
    }
    m_row.USERNR = CUEinst::GlobalRow;
    m_row.SetModifyUser(Me());
    m_row.SetModifyDate(CIOLookupTable::Now());
}

// Only enables or disables the fields. Their text stays, so switching to the local transport and
// back loses no input, and OnOK reads server and user in either case.
void CDlgGlobalEinst::OnTransport() {
    using namespace global;
    const bool smtp = IsDlgButtonChecked(IDC_SMTP) == 1;
    for (int id : {IDC_SERVER, IDC_BENUTZER, IDC_PASSWORT})
        EnableDlgItem(id, smtp);
    // Removing is offered only if the account read at opening has a password.
    EnableDlgItem(IDC_PASSWORT_ENTFERNEN, smtp && !m_account.storedPassword.isEmpty());
}

// Finds the password text to be saved. A typed password comes first, then the removal box, then
// the stored password. Returns false after telling the user why, and OnOK then stops before
// writing.
bool CDlgGlobalEinst::StoredPassword(QString* stored) {
    using namespace global;
    QString password = GetDlgItemText(IDC_PASSWORT);
    const bool typed = !password.isEmpty();
    if (!typed && IsDlgButtonChecked(IDC_PASSWORT_ENTFERNEN) == 1) {
        stored->clear();
        return true;
    }
    // A password of an older stock, kept in the clear, is protected on the way.
    if (!typed)
        password = m_account.storedPassword;
    // An empty password or a stored one that already bears the mark is passed on unchanged, since
    // protecting it again would wrap it twice. A typed password that happens to begin with the
    // mark is still protected.
    if (password.isEmpty() || (!typed && password.startsWith(CMailPassword::kMark))) {
        *stored = password;
        return true;
    }
    // Counted in UTF-8 bytes: 27 letters "ä" pass the field's limit of 53 characters but take 54
    // bytes and are refused.
    if (password.toUtf8().size() > kPasswordBytes) {
        CServices::Messages().Show(Msg(kMsgPasswordTooLong), MessageButtons::Ok,
                                   MessageIcon::Exclamation);
        return false;
    }
    const QString keyFile = CMailPassword::KeyFile();
    bool made = false;
    if (!CMailPassword::Protect(password, keyFile, stored, &made)) {
        CServices::Messages().Show(CTextTable::Format(Msg(kMsgKeyUnreadable), {keyFile}),
                                   MessageButtons::Ok, MessageIcon::Exclamation);
        return false;
    }
    // The flag stays set once a key was made. If the save then fails, the next OK finds the key
    // already there and made stays false, yet the user still has to be told.
    m_bKeyMade = m_bKeyMade || made;
    return true;
}

void CDlgGlobalEinst::OnOK() {
    using namespace global;
    // Without the lock nothing may be written.
    if (!m_bLocked)
        return;
    if (!ValidPath(GetDlgItemText(IDC_PFAD))) {
        CServices::Messages().Show(QString::fromUtf8(kInvalidPath), MessageButtons::Ok,
                                   MessageIcon::Exclamation);
        return;
    }
    // From here on copies are filled, so a refusal further down leaves m_row and m_account as they
    // were.
    CUEinst row = m_row;
    QStringList services;
    for (int id : kServiceFields)
        services << GetDlgItemText(id);
    // The row itself decides whether the six texts and the path fit; if it refuses them, the
    // dialog stays open.
    if (!row.SetServiceTexts(services, GetDlgItemText(IDC_PFAD))) {
        CServices::Messages().Show(Msg(kMsgServiceTooLong), MessageButtons::Ok,
                                   MessageIcon::Exclamation);
        return;
    }
    CMailAccount account = m_account;
    account.localTransport = IsDlgButtonChecked(IDC_SMTP) != 1;
    account.server = GetDlgItemText(IDC_SERVER);
    account.user = GetDlgItemText(IDC_BENUTZER);
    // Comes after the checks of path and services because it may create the key file, which a
    // refused form should not cause.
    if (!StoredPassword(&account.storedPassword))
        return;
    // A row read without creation stamps gets them now.
    if (StripBlanked(row.CreateUser).isEmpty()) {
        row.SetCreateUser(Me());
        // The creation date is taken from the change stamp, which was set at opening or at the
        // last font change.
        row.SetCreateDate(row.ModifyDate);
    }
    // A refused or failed write has been reported; nothing was written and the dialog stays.
    if (m_io->SaveGlobal(&row, account) != 1)
        return;
    m_row = row;
    m_account = account;
    // Told only after the save has succeeded, and before the dialog closes.
    if (m_bKeyMade)
        CServices::Messages().Show(CTextTable::Format(Msg(kMsgKeyMade), {CMailPassword::KeyFile()}),
                                   MessageButtons::Ok, MessageIcon::Information);
    EndDialog(IDOK);
}

void CDlgGlobalEinst::done(int result) {
    // Unlocks only a lock that was gained. The opening may end before that, and the cleared flag
    // prevents a second release.
    if (m_bLocked) {
        m_io->Unlock(Me());
        m_bLocked = false;
    }
    CTesDialog::done(result);
}
