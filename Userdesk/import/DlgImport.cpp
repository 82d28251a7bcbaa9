/*
 * Guides an import from the choice of a filter to its run, with one CImportSettings object as the
 * shared state. Clicking a list entry loads it into the settings; steps 1 to 3 fill in the source,
 * the structure and the assignment; OnOK asks for the options and passes the settings with the
 * engines to the protocol dialog. The enabled buttons carry the order of the steps, so a handler
 * that changes an earlier choice also has to switch the later ones. A negative m_nGeladen means a
 * newly composed filter, and kinds are compared through AbsKind because TYP can be negative.
 */
#include "DlgImport.h"

#include "DlgFeldzuweisung.h"
#include "DlgImportAdressenstamm.h"
#include "DlgImportDatenquelle.h"
#include "DlgImportOptionen.h"
#include "DlgImportProtokoll.h"
#include "DlgImportfilterArchiv.h"
#include "DlgOdbcQuelle.h"
#include "DlgOutlookImport.h"
#include "DlgPellformAbgleich.h"
#include "ExDatabase.h"
#include "FileDialog.h"
#include "HeldDatabaseFiles.h"
#include "ImportPersonGuess.h"
#include "LogIn.h"
#include "TextTable.h"
#include "WaitCursor.h"
#include "admin/IOFeldnamen.h"
#include "filters/IOImportFilter.h"
#include "import/ContactImport.h"
#include "import/StockImportEngine.h"
#include "import/TextImportEngine.h"
#include "import/UpdateFormatImport.h"
#include "logon/IOLogIn.h"
#include "lookup/IOKommMedien.h"
#include "templates/ImportTemplate.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QStyle>

namespace DlgImportLocal {

using namespace ImportTemplate;

// Numbers of the dialog's own captions, which SetTexts pairs with the controls. They are keys into
// the text table, so a value can change only together with the text stored under it.
enum DlgText {
    kTxtCaption = 30,
    kTxtAlternativeA = 31,
    kTxtReset = 32,
    kTxtArchive = 33,
    kTxtDelete = 34,
    kTxtAlternativeB = 35,
    kTxtStep1 = 36,
    kTxtOdbc = 37,
    kTxtTextFile = 38,
    kTxtRun1 = 39,
    kTxtStep2 = 40,
    kTxtRun2 = 41,
    kTxtStep3 = 42,
    kTxtRun3 = 43,
    kTxtStep4 = 44,
    kTxtRun4 = 45,
};

// Numbers passed to Msg for the status lines, the tool tip, the file filter and the refusals. Some
// of these texts take arguments, such as the count in kMsgAssigned, so the call and the text must
// agree on them.
enum DlgMsg {
    kMsgUpdateFormat = 116,
    kMsgAllFiles = 149,
    kMsgOnlyAdmins = 332,
    kMsgAssigned = 365,
    kMsgNoneAssigned = 369,
    kMsgBuiltIn = 439,
    kMsgToFind = 504,
    kMsgOdbcSource = 550,
    kMsgAutomatic = 703,
    kMsgManual = 704,
    kMsgAssignedAutomatically = 705,
    kMsgColumn = 723,
    kMsgPathTooLong = 1174,
    kMsgEncodingAnsi = 171,
    kMsgEncodingUtf8 = 1175,
    kMsgEncoding = 1368,
};

// The image of a kind in the filter list: stocks, files, ODBC tables, contacts.
int ImageOf(int kind) {
    // The sign is dropped first, because a text file with a header line has the negative kind;
    // -TextFile and TextFile thus both give image 1.
    switch (kind < 0 ? -kind : kind) {
    case CImportSettings::UpdateFormat:
    case CImportSettings::TextFile:
        return 1;
    case CImportSettings::OdbcTable:
        return 2;
    case CImportSettings::Contacts:
        return 3;
    default:
        // Everything else gets the stock image, including a kind that is not listed here.
        return 0;
    }
}

// The option dialog that comes before the run of a stock, the contacts or the reconciliation;
// null for a kind without one.
std::unique_ptr<CImportDialog> OptionDialog(int kind, QWidget* parent) {
    // The table and text kinds are absent because OnOK opens CDlgImportOptionen for them itself.
    switch (kind) {
    case CImportSettings::Stock2001:
    case CImportSettings::Stock2010:
        return std::make_unique<CDlgImportAdressenstamm>(parent);
    case CImportSettings::Contacts:
        return std::make_unique<CDlgOutlookImport>(parent);
    case CImportSettings::SenderReconciliation:
        return std::make_unique<CDlgPellformAbgleich>(parent);
    default:
        // OnOK takes null as "nothing to ask" and goes straight on to the protocol.
        return nullptr;
    }
}

} // namespace DlgImportLocal

// Sets up everything that needs no database: the engines, the protocol folder, the button handlers
// and the default file chooser. The database objects follow in OnInitDialog, since the logon is
// assigned after construction.
CDlgImport::CDlgImport(QWidget* parent) : CImportDialog(ImportTemplate::kTemplate, parent) {
    using namespace ImportTemplate;
    // The inherited pointer refers to the wizard's own settings; the dialogs opened later get the
    // same address, so their changes arrive here without copying.
    m_pImport = &m_settings;
    // Created before the engines because the text and contact engines receive the raw pointer; the
    // wizard remains the owner and must keep the object as long as they exist.
    m_pPersonGuess = std::make_unique<CImportPersonGuess>();
    m_engines[CImportSettings::TextFile] =
        std::make_unique<CTextImportEngine>(m_pPersonGuess.get());
    m_engines[CImportSettings::UpdateFormat] = std::make_unique<CUpdateFormatImport>();
    m_engines[CImportSettings::Contacts] = std::make_unique<CContactImport>(m_pPersonGuess.get());
    // Another stock of this system, whichever generation the filter names.
    m_engines[CImportSettings::Stock2001] = std::make_unique<CStockImportEngine>();
    // Both generations get an engine of their own, as a unique_ptr in the map cannot be shared
    // between two keys.
    m_engines[CImportSettings::Stock2010] = std::make_unique<CStockImportEngine>();
    m_pSenderMedia = std::make_unique<CStockSenderMedia>();
    m_engines[CImportSettings::SenderReconciliation] =
        std::make_unique<CSenderReconciliation>(m_pSenderMedia.get());
    // Without a writable data location the folder stays empty rather than becoming a path relative
    // to the working directory.
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (!data.isEmpty())
        m_strProtokollOrdner = QDir(data).absoluteFilePath(QStringLiteral("tes/Importprotokolle"));
    MapNotify(IDC_FILTERLISTE, Notify::Clicked, &CDlgImport::OnClickFilterliste);
    MapNotify(IDC_ZURUECKSETZEN, Notify::Clicked, &CDlgImport::Reset);
    MapNotify(IDC_ARCHIVIEREN, Notify::Clicked, &CDlgImport::OnArchivieren);
    MapNotify(IDC_LOESCHEN, Notify::Clicked, &CDlgImport::OnLoeschen);
    MapNotify(IDC_SCHRITT1, Notify::Clicked, &CDlgImport::OnDatenquelleSuchen);
    MapNotify(IDC_SCHRITT2, Notify::Clicked, &CDlgImport::OnStrukturErmitteln);
    MapNotify(IDC_SCHRITT3, Notify::Clicked, &CDlgImport::OnFelderZuweisen);
    // The default chooser, which SetFileChooser can replace. It returns an empty string on cancel,
    // and step 1 takes that as "no file chosen".
    m_chooseFile = [](QWidget* owner, const QString& initial, const QStringList& filters) {
        CFileDialog dialog(owner);
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.setNameFilters(filters);
        dialog.setDefaultSuffix(QStringLiteral("txt"));
        if (!initial.isEmpty())
            dialog.selectFile(initial);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return QString();
        return dialog.selectedFiles().first();
    };
}

// Defined here and not in the header, because the unique_ptr members need the complete types to
// delete them, and the header only declares those types forward.
CDlgImport::~CDlgImport() = default;

// Creates the database objects, builds the target fields, prepares the list and ends in the state
// of a fresh wizard. The caller must have set m_pLogIn before the dialog runs.
bool CDlgImport::OnInitDialog() {
    using namespace DlgImportLocal;
    CImportDialog::OnInitDialog();
    // Without logon, database or texts nothing below can work, since the pointers are dereferenced
    // without further checks; the dialog therefore closes as cancelled.
    if (!m_pLogIn || !DB1() || !Texts()) {
        EndDialog(IDCANCEL);
        return false;
    }
    m_settings.m_nSprache = m_pLogIn->Sprache;
    m_pIOImportFilter = std::make_unique<CIOImportFilter>(DB1());
    m_pIOFeldnamen = std::make_unique<CIOFeldnamen>(DB1());
    m_pIOKommMedien = std::make_unique<CIOKommMedien>(DB1());
    // Needs the two objects created just above and the language from the logon, so it cannot move
    // further up.
    m_settings.BuildTargetFields(*m_pIOFeldnamen, *m_pIOKommMedien, m_settings.m_nSprache);

    CTesListCtrl& list = *Item<CTesListCtrl>(IDC_FILTERLISTE);
    QStyle* s = QApplication::style();
    // The order of the icons is the meaning of the numbers that ImageOf returns, from 0 for stocks
    // to 3 for contacts; change both together.
    list.SetImageList(
        {s->standardIcon(QStyle::SP_DriveHDIcon), s->standardIcon(QStyle::SP_FileIcon),
         s->standardIcon(QStyle::SP_DriveNetIcon), s->standardIcon(QStyle::SP_DirHomeIcon)});
    list.InsertColumn(0, Msg(kMsgColumn), 305);
    list.SetWhiteBackground();
    // The radio button is hidden but still carries state: when Reset checks it, Textdatei returns
    // false and step 1 opens the source dialog instead of the file chooser.
    ShowDlgItem(IDC_ODBC, false);
    EnableDlgItem(IDC_ARCHIVIEREN, false);
    m_settings.FillOptionTexts(*Texts());
    // Comes after the database objects and the list column exist, because Reset fills the list
    // through FillList.
    Reset();
    SetTexts();
    return true;
}

// A control added to the template needs a pair here to get its caption from the text table.
void CDlgImport::SetTexts() {
    using namespace DlgImportLocal;
    SetCaptions(kTxtCaption, {{IDC_ALTERNATIVE_A, kTxtAlternativeA},
                              {IDC_ZURUECKSETZEN, kTxtReset},
                              {IDC_ARCHIVIEREN, kTxtArchive},
                              {IDC_LOESCHEN, kTxtDelete},
                              {IDC_ALTERNATIVE_B, kTxtAlternativeB},
                              {IDC_LABEL1, kTxtStep1},
                              {IDC_ODBC, kTxtOdbc},
                              {IDC_TEXTDATEI, kTxtTextFile},
                              {IDC_SCHRITT1, kTxtRun1},
                              {IDC_LABEL2, kTxtStep2},
                              {IDC_SCHRITT2, kTxtRun2},
                              {IDC_LABEL3, kTxtStep3},
                              {IDC_SCHRITT3, kTxtRun3},
                              {IDC_LABEL4, kTxtStep4},
                              {IDC_SCHRITT4, kTxtRun4}});
}

// Reads the filters anew and shows them in the order of m_arrFilterNamen. Row i of the list is
// entry i of the settings, and OnClickFilterliste passes the row on as that index, so the list
// must not be sorted separately.
void CDlgImport::FillList() {
    using namespace DlgImportLocal;
    CTesListCtrl& list = *Item<CTesListCtrl>(IDC_FILTERLISTE);
    list.DeleteAllItems();
    m_settings.ListFilters(*m_pIOImportFilter, *Texts());
    for (int i = 0; i < m_settings.m_arrFilterNamen.size(); ++i)
        list.InsertItem(i, m_settings.m_arrFilterNamen.at(i),
                        ImageOf(int32_t(m_settings.m_arrFilterTyp.at(i))));
}

// Returns the wizard to its starting point, where step 1 is the one step that can be taken. It
// also runs after archiving and deleting, so the list then shows the current filters.
void CDlgImport::Reset() {
    using namespace DlgImportLocal;
    FillList();
    for (int id : {IDC_LOESCHEN, IDC_SCHRITT2, IDC_SCHRITT3, IDC_SCHRITT4, IDC_ARCHIVIEREN})
        EnableDlgItem(id, false);
    for (int id : {IDC_SCHRITT1, IDC_ODBC, IDC_TEXTDATEI})
        EnableDlgItem(id, true);
    CheckRadioButton(IDC_ODBC, IDC_TEXTDATEI, IDC_ODBC);
    for (int id : {IDC_QUELLE, IDC_STRUKTUR, IDC_ZUWEISUNG, IDC_ZEICHENSATZ})
        SetDlgItemText(id, QString());
    SetToolTip(IDC_FILTERLISTE, QString());
    // Drops the composed or loaded filter, so that the settings match the emptied lines and locked
    // buttons.
    m_settings.Reset();
}

// Tells what the radio buttons say, not the kind of the loaded filter; the two can differ until
// step 1 or 2 has set TYP.
bool CDlgImport::Textdatei() const {
    return IsDlgButtonChecked(ImportTemplate::IDC_TEXTDATEI) == 1;
}

// Loads the clicked entry and sets lines and buttons to what it still needs. Built-in imports take
// a short path and return early; an archived filter brings its source and assignment along and may
// be ready to run.
void CDlgImport::OnClickFilterliste() {
    using namespace DlgImportLocal;
    CImportFilter& f = *m_settings.m_pFilter;
    const int index = Item<CTesListCtrl>(IDC_FILTERLISTE)->GetNextSelected(-1);
    if (!m_settings.LoadEntry(index, m_pIOImportFilter.get(), *Texts())) {
        // When no entry could be loaded, the wizard counts as composing a new filter, which steps
        // 1 and 2 recognise by the negative value.
        m_settings.m_nGeladen = -1;
        return;
    }
    if (m_settings.IsBuiltIn(index)) {
        SetToolTip(IDC_FILTERLISTE, Msg(kMsgBuiltIn));
        for (int id : {IDC_QUELLE, IDC_STRUKTUR, IDC_ZUWEISUNG, IDC_ZEICHENSATZ})
            SetDlgItemText(id, QString());
        for (int id : {IDC_LOESCHEN, IDC_SCHRITT2, IDC_SCHRITT3, IDC_ARCHIVIEREN})
            EnableDlgItem(id, false);
        // The contacts need no source from step 1, because their option dialog asks for it; they
        // can run at once. The other built-in imports wait until DATEI names a source.
        const bool contacts = f.TYP == CImportSettings::Contacts;
        EnableDlgItem(IDC_SCHRITT1, !contacts);
        EnableDlgItem(IDC_SCHRITT4, contacts || !StripBlanked(f.DATEI).isEmpty());
        const bool file = f.TYP == CImportSettings::UpdateFormat;
        CheckRadioButton(IDC_ODBC, IDC_TEXTDATEI, file ? IDC_TEXTDATEI : IDC_ODBC);
        EnableDlgItem(IDC_TEXTDATEI, file);
        EnableDlgItem(IDC_ODBC, !file);
        return;
    }
    SetToolTip(IDC_FILTERLISTE, m_pIOImportFilter->CreatedText(f));
    EnableDlgItem(IDC_ARCHIVIEREN, true);
    const QString source = StripBlanked(f.DATEI);
    // Whatever is neither a stock nor an ODBC table is shown as a file, whose structure was given
    // by hand and whose encoding has to be found.
    if (f.TYP != CImportSettings::Stock2001 && f.TYP != CImportSettings::OdbcTable) {
        CheckRadioButton(IDC_ODBC, IDC_TEXTDATEI, IDC_TEXTDATEI);
        SetDlgItemText(IDC_QUELLE, source);
        SetDlgItemText(IDC_STRUKTUR, Msg(kMsgManual));
        QFile file(source);
        // A file listed by HeldDatabaseFiles is not opened. In that case, or if opening fails,
        // m_encoding is left as it is and is not marked as guessed.
        if (!HeldDatabaseFiles::Contains(source) && file.open(QIODevice::ReadOnly)) {
            m_settings.m_encoding = CTextImportReader::DetectEncoding(file.readAll());
            m_settings.m_bEncodingGuessed = true;
        }
        // The assignment is parsed only once the structure could be read; if either fails, the
        // assignment line is left alone.
        if (m_settings.ReadTextStructure(*Texts()) && m_settings.ParseAssignment())
            ShowAssignmentState();
    } else {
        CheckRadioButton(IDC_ODBC, IDC_TEXTDATEI, IDC_ODBC);
        SetDlgItemText(IDC_QUELLE, source);
        SetDlgItemText(IDC_STRUKTUR, Msg(kMsgAutomatic));
    }
    m_settings.m_strDatenquelle = source;
    const int kind = m_settings.AbsKind();
    EnableDlgItem(IDC_LOESCHEN, true);
    EnableDlgItem(IDC_SCHRITT2, kind == CImportSettings::TextFile);
    EnableDlgItem(IDC_SCHRITT3, true);
    // Runs after ShowAssignmentState and so has the last word on step 4 when the filter names a
    // source.
    if (!source.isEmpty())
        EnableDlgItem(IDC_SCHRITT4, true);
    EnableDlgItem(IDC_TEXTDATEI,
                  f.TYP == CImportSettings::TextFile || f.TYP == CImportSettings::UpdateFormat);
    EnableDlgItem(IDC_ODBC, kind != CImportSettings::TextFile);
    ShowEncoding();
}

// Reads kind, DATEI and m_encoding from the settings, so callers must have set all three before.
void CDlgImport::ShowEncoding() {
    using namespace DlgImportLocal;
    const bool text = m_settings.AbsKind() == CImportSettings::TextFile &&
                      !StripBlanked(m_settings.m_pFilter->DATEI).isEmpty();
    const bool utf8 = m_settings.m_encoding == CTextImportReader::Encoding::Utf8;
    SetDlgItemText(IDC_ZEICHENSATZ,
                   text ? Msg(kMsgEncoding, {Msg(utf8 ? kMsgEncodingUtf8 : kMsgEncodingAnsi)})
                        : QString());
}

// The number of assigned fields decides whether the filter can be run or archived: with 3 assigned
// the line names 3 and both buttons open, with 0 both are locked.
void CDlgImport::ShowAssignmentState() {
    using namespace DlgImportLocal;
    const int assigned = m_settings.AssignedCount();
    if (assigned == 0)
        SetDlgItemText(IDC_ZUWEISUNG, Msg(kMsgNoneAssigned));
    else
        SetDlgItemText(IDC_ZUWEISUNG, Msg(kMsgAssigned, {QString::number(assigned)}));
    EnableDlgItem(IDC_SCHRITT4, assigned > 0);
    EnableDlgItem(IDC_ARCHIVIEREN, assigned > 0);
}

// The common way to open the wizard's dialogs, so that m_beforeRun sees them after their members
// are set and before they are shown. The file chooser does not pass through here.
int CDlgImport::RunDialog(CTesDialog& dialog) {
    if (m_beforeRun)
        m_beforeRun(dialog);
    return dialog.DoModal();
}

// Step 1 asks for a file or for a database source, depending on the radio buttons, stores it in
// DATEI and then opens the step that the kind needs next.
void CDlgImport::OnDatenquelleSuchen() {
    using namespace DlgImportLocal;
    CImportFilter& f = *m_settings.m_pFilter;
    // The stored source is the starting value of the file chooser and remains set when the user
    // cancels.
    m_settings.m_strDatenquelle = StripBlanked(f.DATEI);
    SetDlgItemText(IDC_QUELLE, QString());
    SetDlgItemText(IDC_STRUKTUR, QString());
    SetDlgItemText(IDC_ZEICHENSATZ, QString());
    if (Textdatei()) {
        const QString path = m_chooseFile
                                 ? m_chooseFile(this, m_settings.m_strDatenquelle,
                                                CTextTable::ToQtFileFilters(Msg(kMsgAllFiles)))
                                 : QString();
        if (path.isEmpty())
            return;
        // A path the filter cannot hold would be cut off when archived.
        if (path.size() > CImportFilter::DATEIWidth) {
            // A path of exactly DATEIWidth characters still passes. A refused path is not stored,
            // so DATEI keeps its former value.
            Show(Msg(kMsgPathTooLong, {QString::number(CImportFilter::DATEIWidth)}));
            return;
        }
        m_settings.m_strDatenquelle = path;
        SetDlgItemText(IDC_QUELLE, path);
        QFile file(path);
        if (!HeldDatabaseFiles::Contains(path) && file.open(QIODevice::ReadOnly)) {
            m_settings.m_encoding = CTextImportReader::DetectEncoding(file.readAll());
            m_settings.m_bEncodingGuessed = true;
        }
        // For a new filter or a text file, a new source invalidates the structure and the
        // assignment, so steps 3 and 4 are locked until step 2 has run. The other loaded kinds
        // need neither and can run directly.
        if (m_settings.m_nGeladen < 0 || m_settings.AbsKind() == CImportSettings::TextFile) {
            EnableDlgItem(IDC_SCHRITT4, false);
            SetDlgItemText(IDC_STRUKTUR, Msg(kMsgToFind));
            EnableDlgItem(IDC_SCHRITT2, true);
            SetDlgItemText(IDC_ZUWEISUNG, QString());
            EnableDlgItem(IDC_SCHRITT3, false);
            // Compared by absolute kind so that a loaded filter with a header line keeps its
            // negative TYP.
            if (m_settings.AbsKind() != CImportSettings::TextFile)
                f.TYP = CImportSettings::TextFile;
        } else {
            EnableDlgItem(IDC_SCHRITT4, true);
            SetDlgItemText(IDC_STRUKTUR, Msg(kMsgUpdateFormat));
            SetDlgItemText(IDC_ZUWEISUNG, Msg(kMsgAssignedAutomatically));
            EnableDlgItem(IDC_SCHRITT2, false);
            EnableDlgItem(IDC_SCHRITT3, false);
        }
        // Must precede ShowEncoding, which leaves the line empty while DATEI is empty.
        f.DATEI = path;
        ShowEncoding();
        return;
    }

    CDlgOdbcQuelle dialog(this);
    dialog.m_pLogIn = m_pLogIn;
    dialog.m_pIOLogIn = m_pIOLogIn;
    dialog.m_pImport = &m_settings;
    // A stock or the reconciliation only when its entry was clicked: a filter composed anew
    // (TYP still 0 after a reset) is a table.
    dialog.m_bDatenbank =
        m_settings.m_nGeladen >= 0 &&
        (f.TYP == CImportSettings::Stock2001 || f.TYP == CImportSettings::Stock2010 ||
         f.TYP == CImportSettings::SenderReconciliation);
    // A cancelled dialog or an empty source name leaves the filter and the buttons unchanged.
    if (RunDialog(dialog) != IDOK || dialog.m_strDatenquelle.isEmpty())
        return;
    m_settings.m_strDatenquelle = dialog.m_strDatenquelle;
    m_settings.m_strTabelle = dialog.m_strTabelle;
    EnableDlgItem(IDC_SCHRITT2, false);
    SetDlgItemText(IDC_QUELLE, Msg(kMsgOdbcSource, {dialog.m_strDatenquelle, dialog.m_strTabelle}));
    SetDlgItemText(IDC_STRUKTUR, Msg(kMsgAutomatic));
    m_settings.m_arrQuellFelder = m_settings.SourceColumns(dialog.m_strTabelle);
    // One assignment per column of the table.
    m_settings.m_nLetztesFeld = qMax(0, int(m_settings.m_arrQuellFelder.size()) - 1);
    m_settings.m_bFeldnamen = 1;
    f.DATEI = dialog.m_strDatenquelle;
    // A table still needs its assignment in step 3. A stock or the reconciliation has a fixed one,
    // so it goes directly to the run and cannot be archived.
    if (m_settings.m_nGeladen < 0 || f.TYP == CImportSettings::OdbcTable) {
        EnableDlgItem(IDC_SCHRITT4, false);
        EnableDlgItem(IDC_SCHRITT3, true);
        SetDlgItemText(IDC_ZUWEISUNG, QString());
        f.TYP = CImportSettings::OdbcTable;
    } else {
        EnableDlgItem(IDC_SCHRITT4, true);
        EnableDlgItem(IDC_SCHRITT3, false);
        EnableDlgItem(IDC_ARCHIVIEREN, false);
        SetDlgItemText(IDC_ZUWEISUNG, Msg(kMsgAssignedAutomatically));
    }
}

// Step 2 has the user describe the text file and copies the answers into the settings. It ends
// with step 3 open if at least two fields are known.
void CDlgImport::OnStrukturErmitteln() {
    using namespace DlgImportLocal;
    if (LoggedOff())
        return;
    CImportFilter& f = *m_settings.m_pFilter;
    CDlgImportDatenquelle dialog(this);
    dialog.m_pLogIn = m_pLogIn;
    dialog.m_pIOLogIn = m_pIOLogIn;
    dialog.m_pImport = &m_settings;
    // A loaded entry brings its own kind; for a new filter the radio buttons decide.
    dialog.m_nTyp = m_settings.m_nGeladen >= 0 ? f.TYP
                    : Textdatei()              ? int(CImportSettings::TextFile)
                                               : int(CImportSettings::OdbcTable);
    if (RunDialog(dialog) != IDOK) {
        // A cancelled dialog changes nothing; without a file the structure is still to find.
        if (StripBlanked(f.DATEI).isEmpty()) {
            EnableDlgItem(IDC_SCHRITT4, false);
            EnableDlgItem(IDC_SCHRITT3, false);
            SetDlgItemText(IDC_STRUKTUR, Msg(kMsgToFind));
        }
        return;
    }
    // A result with fewer than two fields does not replace the field list already held, so the
    // check further down tests whichever list is then in force.
    if (dialog.m_arrFeldnamen.size() >= 2) {
        m_settings.m_arrQuellFelder = dialog.m_arrFeldnamen;
        m_settings.m_nLetztesFeld = int(dialog.m_arrFeldnamen.size()) - 1;
    }
    m_settings.m_bFeldnamen = dialog.m_bKopfzeile;
    m_settings.m_encoding = dialog.m_encoding;
    // The encoding now comes from the dialog and no longer from DetectEncoding.
    m_settings.m_bEncodingGuessed = false;
    // The first flag wins: with both set the value is 2, with the apostrophe alone 1, with neither
    // 0.
    f.TEXTZEICHEN = dialog.m_bAnfuehrung ? 2 : dialog.m_bHochkomma ? 1 : 0;
    // The sign of TYP records the header line, negative meaning that there is one. Kinds up to
    // OdbcTable keep their TYP.
    if (m_settings.AbsKind() > CImportSettings::OdbcTable)
        f.TYP = dialog.m_bKopfzeile ? -CImportSettings::TextFile : CImportSettings::TextFile;
    // The assignment may no longer fit the new structure; ShowAssignmentState releases archiving
    // again after step 3.
    EnableDlgItem(IDC_ARCHIVIEREN, false);
    if (m_settings.m_arrQuellFelder.size() < 2) {
        EnableDlgItem(IDC_SCHRITT3, false);
        SetDlgItemText(IDC_STRUKTUR, Msg(kMsgToFind));
        return;
    }
    EnableDlgItem(IDC_SCHRITT3, true);
    SetDlgItemText(IDC_STRUKTUR, Msg(kMsgManual));
    // Stored as the character's code, so a semicolon becomes 59 and a tab 9.
    f.FELDTRENNER = dialog.m_cTrenner.unicode();
    ShowEncoding();
}

// Step 3 lets the user assign the fields, then evaluates the result and shows how many are
// assigned.
void CDlgImport::OnFelderZuweisen() {
    if (LoggedOff())
        return;
    CDlgFeldzuweisung dialog(this);
    dialog.m_pLogIn = m_pLogIn;
    dialog.m_pIOLogIn = m_pIOLogIn;
    dialog.m_pImport = &m_settings;
    if (RunDialog(dialog) != IDOK)
        return;
    // A text file's structure is read again before the assignment is parsed; the columns of a
    // table are already known from step 1.
    if (m_settings.AbsKind() == CImportSettings::TextFile)
        m_settings.ReadTextStructure(*Texts());
    m_settings.ParseAssignment();
    ShowAssignmentState();
}

// Offers the current name and archives the composed filter under the one that the dialog returns.
void CDlgImport::OnArchivieren() {
    CDlgImportfilterArchiv dialog(this);
    dialog.m_pLogIn = m_pLogIn;
    dialog.m_pIOLogIn = m_pIOLogIn;
    dialog.m_strName = StripBlanked(m_settings.m_pFilter->NAME);
    if (RunDialog(dialog) != IDOK)
        return;
    // A refused filter stays composed, so that it can be archived once a number is free.
    if (m_settings.Archive(dialog.m_strName, *m_pIOImportFilter, *m_pLogIn))
        Reset();
}

// Reset follows so that neither the list nor the settings still hold the deleted filter.
void CDlgImport::OnLoeschen() {
    m_settings.DeleteFilter(*m_pIOImportFilter, *m_pLogIn);
    Reset();
}

// Checks the rights, asks for the options of the kind and starts the protocol. Each refusal or
// cancelled dialog returns before the run, and since EndDialog is not called here, the wizard
// stays open.
void CDlgImport::OnOK() {
    using namespace DlgImportLocal;
    const int kind = m_settings.AbsKind();
    // A missing logon counts as not being an administrator.
    const bool admin = m_pLogIn && m_pLogIn->Admin == 1;
    // Gives an option dialog the logon and the settings and reports whether it was confirmed.
    auto options = [this](CImportDialog& dialog) {
        dialog.m_pLogIn = m_pLogIn;
        dialog.m_pIOLogIn = m_pIOLogIn;
        dialog.m_pImport = &m_settings;
        return RunDialog(dialog) == IDOK;
    };
    switch (kind) {
    case CImportSettings::UpdateFormat:
        // It creates users and groups, as the imports of another stock do.
        if (!admin) {
            Show(Msg(kMsgOnlyAdmins));
            return;
        }
        break;
    case CImportSettings::OdbcTable:
    case CImportSettings::TextFile: {
        CDlgImportOptionen dialog(this);
        if (!options(dialog))
            return;
        break;
    }
    default:
        // Stocks, contacts and the reconciliation land here, and the right is checked before their
        // option dialog opens.
        if (!admin) {
            Show(Msg(kMsgOnlyAdmins));
            return;
        }
        if (std::unique_ptr<CImportDialog> dialog = OptionDialog(kind, this))
            if (!options(*dialog))
                return;
        // The protocol names the source it reads; for the contacts that is the chosen file or
        // folder, which the filter does not hold otherwise.
        if (kind == CImportSettings::Contacts)
            m_settings.m_pFilter->DATEI = m_settings.m_strKontaktOrdner;
    }
    RunProtocol();
}

// The dialog gets plain pointers to the engines, which stay the property of m_engines; that is
// sound because the dialog is a local object and ends before the wizard does.
void CDlgImport::RunProtocol() {
    CDlgImportProtokoll dialog(this);
    dialog.m_pLogIn = m_pLogIn;
    dialog.m_pIOLogIn = m_pIOLogIn;
    dialog.m_pImport = &m_settings;
    dialog.m_strProtokollOrdner = m_strProtokollOrdner;
    // All engines are handed over, not just the one for the current kind.
    for (const auto& [kind, engine] : m_engines)
        dialog.SetEngine(kind, engine.get());
    RunDialog(dialog);
}
