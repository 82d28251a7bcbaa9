/*
 * Runs the defaults import behind a dialog, started by the user's button or on its own.
 * OnInitDialog sets the texts, takes the database from the logon, creates the import and opens the
 * file; without database or file it ends with IDCANCEL. Both ways then meet in OnImport, which
 * hands the check boxes to the import and gets its progress back through OnStep. While m_importing
 * is set, neither a second start nor a cancel gets through.
 */
#include "program/DlgVorgabenImport.h"

#include "program/templates/VorgabenImportTemplate.h"

#include "ExDatabase.h"
#include "HeldDatabaseFiles.h"
#include "LogIn.h"
#include "MessageBox.h"
#include "Services.h"
#include "TextTable.h"
#include "WaitCursor.h"
#include "logon/IOLogIn.h"
#include "logon/LogonDialogs.h"

#include <QCoreApplication>
#include <QFile>
#include <QProgressBar>
#include <QTimer>

using Section = CVorgabenImport::Section;
using namespace VorgabenImportTemplate;

namespace {

struct SectionControls {
    int checkBox;
    int progress;
    int text; // dialog text of the administration and logon dialogs
};

// Indexed by CVorgabenImport::Section.
constexpr SectionControls kSections[] = {
    {1123, 1124, 114}, // initialisation
    {1108, 1109, 119}, // salutations
    {1110, 1111, 116}, // labels
    {1112, 1113, 115}, // country codes
    {1114, 1115, 117}, // bank codes
    {1120, 1121, 118}, // postcodes
    {1116, 1117, 120}, // communication kinds
    {1118, 1119, 121}, // output formats
};
// A section added to the enum without a row here stops the build. The order of the rows is not
// checked and must follow the enum.
static_assert(std::size(kSections) == CVorgabenImport::SectionCount);

constexpr int kCaption = 111;
constexpr int kHintGroup = 112;
constexpr int kHint = 113;
constexpr int kImportButton = 122;
constexpr int kCancelButton = 123;

constexpr int kMsgCannotOpen = 299;
constexpr int kMsgPreparingUserdesk = 117;
constexpr int kMsgPreparing = 118;

// Bars are painted at once, since the import runs without returning to the event loop; not
// more often than this, so that thousands of short statements are not slowed by painting.
constexpr int kPaintIntervalMs = 40;

} // namespace

CDlgVorgabenImport::CDlgVorgabenImport(QWidget* parent) : CTesDialog(kTemplate, parent) {
    MapNotify(IDC_IMPORT, Notify::Clicked, &CDlgVorgabenImport::OnImport);
}

CDlgVorgabenImport::~CDlgVorgabenImport() = default;

int CDlgVorgabenImport::CheckBoxId(Section section) {
    // SectionCount and anything above it give 0 instead of reading past the table.
    return section < CVorgabenImport::SectionCount ? kSections[section].checkBox : 0;
}

int CDlgVorgabenImport::ProgressId(Section section) {
    return section < CVorgabenImport::SectionCount ? kSections[section].progress : 0;
}

DatenTxt::Program CDlgVorgabenImport::Program() const {
    return CVorgabenImport::ProgramOf(m_pLogIn ? m_pLogIn->Programm : QString());
}

// Prefers the connection's table, so the dialog speaks the same language as the rest. Otherwise it
// fills a table of its own once and keeps it, which lets SetTexts run before OnInitDialog has
// checked for a database.
CTextTable* CDlgVorgabenImport::Texts() {
    CExDatabase* db = m_pIOLogIn ? m_pIOLogIn->GetDB1() : nullptr;
    if (db && db->m_pTexts)
        return db->m_pTexts;
    if (!m_ownTexts) {
        m_ownTexts = std::make_unique<CTextTable>();
        m_ownTexts->Fill();
    }
    return m_ownTexts.get();
}

bool CDlgVorgabenImport::OnInitDialog() {
    CTesDialog::OnInitDialog();
    SetTexts();
    SetHelpTopic(Texts()->GetLanguage() == 2 ? 1 : 0, QStringLiteral("::/udvimp.htm"));

    CExDatabase* db = m_pIOLogIn ? m_pIOLogIn->GetDB1() : nullptr;
    if (db == nullptr) {
        EndDialog(IDCANCEL);
        return false;
    }
    m_import = std::make_unique<CVorgabenImport>(db, Program());
    // The dialog's own bars show the progress.
    m_import->SetShowProgress(false);
    // Capturing this works because the dialog owns m_import, and the callback goes with it.
    m_import->SetStepCallback(
        [this](Section section, int position, int maximum) { OnStep(section, position, maximum); });
    if (!OpenFile()) {
        EndDialog(IDCANCEL);
        return false;
    }

    if (!m_bAutomatic) {
        // The box is cleared as well as hidden, and OnImport leaves this section out again in an
        // interactive run.
        CheckDlgButton(CheckBoxId(CVorgabenImport::Init), 0);
        ShowDlgItem(CheckBoxId(CVorgabenImport::Init), false);
        ShowDlgItem(ProgressId(CVorgabenImport::Init), false);
        return true;
    }

    ShowDlgItem(CheckBoxId(CVorgabenImport::Init));
    ShowDlgItem(ProgressId(CVorgabenImport::Init));
    // OnImport reads the boxes in an automatic run too, so ticking them all is what selects every
    // section.
    for (const SectionControls& s : kSections)
        CheckDlgButton(s.checkBox, 1);
    // The user can neither start nor stop this run; OnCancel refuses as well while m_bAutomatic is
    // set.
    EnableDlgItem(IDC_IMPORT, false);
    EnableDlgItem(IDCANCEL, false);
    switch (Program()) {
    case DatenTxt::Program::Main:
        SetDlgItemText(IDC_HINT, Texts()->GetMsgText(kMsgPreparing));
        break;
    case DatenTxt::Program::Userdesk:
        SetDlgItemText(IDC_HINT, Texts()->GetMsgText(kMsgPreparingUserdesk));
        break;
    case DatenTxt::Program::Presetdesk:
        SetDlgItemText(IDC_HINT,
                       QString::fromUtf8("Tessaro bereitet jetzt die Datenbank vor.\n\nDieser "
                                         "Vorgang kann einige Zeit in Anspruch nehmen."));
        break;
    }
    // Once the dialog is on the screen.
    QTimer::singleShot(0, this, &CDlgVorgabenImport::RunAutomatic);
    return true;
}

void CDlgVorgabenImport::SetTexts() {
    CTextTable* texts = Texts();
    SetWindowText(texts->GetDlgText4(kCaption));
    SetDlgItemText(IDC_HINT_GROUP, texts->GetDlgText4(kHintGroup));
    SetDlgItemText(IDC_HINT, texts->GetDlgText4(kHint));
    for (const SectionControls& s : kSections)
        SetDlgItemText(s.checkBox, CTextTable::ToWidgetCaption(texts->GetDlgText4(s.text)));
    SetDlgItemText(IDC_IMPORT, CTextTable::ToWidgetCaption(texts->GetDlgText4(kImportButton)));
    SetDlgItemText(IDCANCEL, CTextTable::ToWidgetCaption(texts->GetDlgText4(kCancelButton)));
}

bool CDlgVorgabenImport::OpenFile() {
    const QString path = m_strPath.isEmpty() ? CVorgabenImport::DefaultPath() : m_strPath;
    // The main program's message comes from the text table, in the user's language; the
    // administration programs' answers (their own message, or none) are the import's.
    if (Program() == DatenTxt::Program::Main) {
        QFile probe(path);
        // A held path is refused without being opened, since the test for it comes first. The
        // probe closes at the end of this block, before the import opens the file.
        if (HeldDatabaseFiles::Contains(path) || !probe.open(QIODevice::ReadOnly)) {
            CServices::Messages().Show(Texts()->GetMsgText(kMsgCannotOpen));
            return false;
        }
    }
    return m_import->Open(path);
}

void CDlgVorgabenImport::RunAutomatic() {
    // The timer may fire after the dialog has ended.
    if (!IsRunning())
        return;
    // Lets the dialog paint its texts and bars before the import occupies the thread; user input
    // waits until later.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    OnImport();
    // Ends the dialog directly, as OnCancel does nothing in an automatic run.
    EndDialog(IDOK);
}

void CDlgVorgabenImport::OnImport() {
    if (!m_import || m_importing)
        return;
    for (int i = 0; i < CVorgabenImport::SectionCount; ++i) {
        const auto section = Section(i);
        // Only the automatic run prepares the administration tables.
        const bool offered = m_bAutomatic || section != CVorgabenImport::Init;
        m_import->SetChecked(section, offered && IsDlgButtonChecked(CheckBoxId(section)) == 1);
    }
    m_importing = true;
    {
        // The block ends the wait cursor as soon as the import returns.
        CWaitCursor wait;
        m_import->Import();
    }
    m_importing = false;
}

void CDlgVorgabenImport::OnCancel() {
    if (m_bAutomatic || m_importing)
        return;
    EndDialog(IDCANCEL);
}

void CDlgVorgabenImport::OnStep(Section section, int position, int maximum) {
    auto* bar = Item<QProgressBar>(ProgressId(section));
    if (!bar)
        return;
    // The range never becomes 0 to 0, which QProgressBar shows as a busy indicator. A maximum of
    // 12 gives 0 to 12 with value 0; a maximum of 0 gives 0 to 1 with value 1, a full bar.
    if (position == 0) {
        // An empty section fills its bar at once.
        bar->setRange(0, qMax(1, maximum));
        bar->setValue(maximum == 0 ? 1 : 0);
    } else {
        bar->setValue(position);
    }
    // The first and last steps are painted whatever the time, so a finished bar is not left short.
    // Between them the interval decides: at 1 ms a statement, about one in 40 is painted. All bars
    // share the one clock, which is invalid until the first paint.
    if (position == 0 || position == maximum || !m_lastPaint.isValid() ||
        m_lastPaint.elapsed() >= kPaintIntervalMs) {
        bar->repaint();
        m_lastPaint.start();
    }
}

void InstallDefaultsImportDialog() {
    // Returns only when the dialog has closed, so the logon goes on after the import has run or
    // could not begin.
    DataDialogs::SetDefaultsImport([](CLogIn* pLogIn, CIOLogIn* pLogon) {
        CDlgVorgabenImport dlg;
        dlg.m_pLogIn = pLogIn;
        dlg.m_pIOLogIn = pLogon;
        dlg.m_bAutomatic = true;
        dlg.DoModal();
    });
}
