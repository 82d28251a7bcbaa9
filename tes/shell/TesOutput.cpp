// The output commands: the red addresses in an output format to the clipboard or into a file,
// by the format's submenu or through the choice of the target, and the copy of the red
// addresses for a personal-information program.

#include "TesOutput.h"

#include "Clipboard.h"
#include "DialogResults.h"
#include "DlgAusgabe.h"
#include "FEtiPreview.h"
#include "FileDialog.h"
#include "LetterFolders.h"
#include "LinkFormats.h"
#include "LogIn.h"
#include "MessageBox.h"
#include "OdsWorkbook.h"
#include "OutputFile.h"
#include "Printers.h"
#include "SavedItemLists.h"
#include "Services.h"
#include "Shell.h"
#include "TesCommands.h"
#include "TextTable.h"
#include "WaitCursor.h"
#include "address/AdressCache.h"
#include "address/Adresse.h"
#include "address/IOAdressen.h"
#include "format/AdressFormatierer.h"
#include "format/IOBulkCommonTes.h"
#include "history/IOInfoData.h"
#include "logon/IOLogIn.h"
#include "output/AFormat.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

using namespace TesCommands;

namespace TesOutputLocal {

// Contact-history kinds of an output.
constexpr int kFileEvent = 10, kClipboardEvent = 11;
// A web address the shell does not open; a workbook template that is no spreadsheet; a
// spreadsheet that cannot be written.
constexpr int kWebAddressRefused = 1120, kNoSpreadsheetTemplate = 1121, kWorkbookNotWritten = 1122;
// The placeholder item of an empty submenu.
constexpr int kEmptyItemText = 97;
// A head written into a file is cut to this many characters, as each address's text is.
constexpr int kMaxHead = CIOBulkCommonTes::kMaxFileText;
// The ending of the two proposed names matters: ChooseOutputFile takes its default suffix and its
// file filter from it, so a proposal that does not end in ".csv" is saved as text.
const QString kDefaultFileName = QStringLiteral("ausgabe.txt");
const QString kDefaultCsvName = QStringLiteral("ausgabe.csv");
// The title of the save dialog for the serial letter's address data.
constexpr int kLetterDataTitle = 1464;
// The profile's entry of the folder the file output used last.
const QString kOutputFolderKind = QStringLiteral("Output");

// A format that names itself CSV ("Adressliste CSV") writes values separated for a
// spreadsheet: its file is proposed as one.
bool IsCsvFormat(const QString& name) {
    // The word boundaries let "Adressliste CSV" and "csv-Export" match in either case, but not
    // "CSVListe" or "Liste_csv", because letters and the underscore count as part of the word. The
    // pattern is static, so it is built once.
    static const QRegularExpression csv(QStringLiteral("\\bcsv\\b"),
                                        QRegularExpression::CaseInsensitiveOption);
    return csv.match(name).hasMatch();
}

// One output format, loaded for the formatter and the reader.
struct LoadedFormat {
    // Empty definitions after LoadOutputFormat are how OnKontextAusgabeformat recognises a format
    // it cannot use, so a LoadedFormat has to start out empty for each load.
    QStringList definitions;
    QList<int> numbers;
    QStringList countryCodes;
    QList<int> countryIndexes;
    // WriteOutputFile overwrites FORMATDATEINAME in here with the path it settled on before it
    // hands the format to the reader.
    CAFormat format;

    // The braces fill the reader's type by position, so the order here has to follow the order of
    // that type's members.
    CIOBulkCommonTes::LoadedFormat ForReader() const {
        return {definitions, numbers, countryCodes, countryIndexes, format};
    }
};

} // namespace TesOutputLocal

using namespace TesOutputLocal;

// The object takes sole ownership of the host, and the commands use it without a null check, so it
// must be a real one.
CTesOutput::CTesOutput(std::unique_ptr<COutputHost> host) : m_host(std::move(host)) {}

CTesOutput::~CTesOutput() = default;

// Without a text table the result is an empty string, so the commands can still run their
// comparisons and message calls.
QString CTesOutput::Msg(int number) const {
    CTextTable* texts = m_host->Texts();
    return texts ? texts->GetMsgText(number) : QString();
}

// An item's id is its submenu's base plus its position in the saved names, so base + 2 names the
// third format. An id beyond the names gives the text of message 97, and the output commands
// compare with that same text to recognise an item without a format.
QString CTesOutput::OutputFormatName(int id) const {
    const int base = RangeBase(id);
    const QStringList& names = m_host->SavedItems().Names(base);
    const int index = id - base;
    // The submenu of a kind without formats shows the empty item only.
    return index >= 0 && index < names.size() ? names.at(index) : Msg(kEmptyItemText);
}

// The reverse of OutputFormatName: a format at position 3 gives baseId + 3, and of equal names the
// first one counts. Callers use the 0 directly as "no such item", which works only as long as no
// submenu's base is 0.
int CTesOutput::OutputFormatId(int baseId, const QString& name) const {
    const qsizetype index = m_host->SavedItems().Names(baseId).indexOf(name);
    return index < 0 ? 0 : baseId + int(index);
}

// The events go to whatever numbers are marked at the moment of the call, so a command has to call
// this before anything refills that list. Without a history there is neither an event nor a
// refresh.
void CTesOutput::RecordOutputEvents(int type, const QString& formatName) {
    CInfoData* history = m_host->InfoData();
    if (!history)
        return;
    const QList<uint32_t>& marked = m_host->MarkedNumbers();
    QList<int32_t> tesNrs;
    tesNrs.reserve(marked.size());
    for (uint32_t tesNr : marked)
        tesNrs << int32_t(tesNr);
    // The event is added before the refresh, so that the info window can already show it.
    history->AddEvent(tesNrs, m_host->CurrentProcess(), type, formatName);
    m_host->RefreshEvents();
}

// Loads the format, renders its head once and lets the bulk reader put head and addresses on the
// clipboard together. The event and the closing status message depend on the reader's success; the
// check mark in the submenu does not, and it moves even when no address is red.
void CTesOutput::OnAusgabeZwischenablage(int id) {
    const QString name = OutputFormatName(id);
    if (name == Msg(kEmptyItemText)) {
        CServices::Messages().Show(Msg(823), MessageButtons::Ok, MessageIcon::Exclamation);
        return;
    }
    {
        m_host->SetStatusMessage(202);
        CWaitCursor wait;
        if (m_host->TakeMarkedNumbers(619)) {
            CAdressFormatierer& formatter = *m_host->Formatter();
            CLogIn* login = m_host->LogIn();
            LoadedFormat loaded;
            formatter.LoadOutputFormat(loaded.definitions, loaded.numbers, loaded.countryCodes,
                                       loaded.countryIndexes, loaded.format, name);
            // The head belongs to the whole output, so it is rendered on the host's head record
            // and not on one of the red addresses.
            const QString head = formatter.RenderOutputFormat(
                login, m_host->HeadRecord(), loaded.definitions, loaded.numbers, loaded.format);
            CIOBulkCommonTes reader(m_host->IOLogIn()->GetDB1());
            // The clipboard target needs no device, hence the null pointer, and the head travels
            // with the call. The file output does the reverse: it passes a device and an empty
            // head.
            if (reader.BulkReadList(*login, m_host->MarkedNumbers(), CIOBulkCommonTes::ToClipboard,
                                    formatter, loaded.ForReader(), nullptr, head)) {
                m_host->SetStatusMessage(305);
                RecordOutputEvents(kClipboardEvent, name);
            }
        }
    }
    m_host->SavedItems().SetChecked(ID_ZWISCHENABLAGE_BASE, name);
}

bool CTesOutput::OnAusgabeDatei(int id) {
    return WriteOutputFile(id, false);
}

bool CTesOutput::WriteLetterDataFile(int id) {
    return WriteOutputFile(id, true);
}

// Only the last suffix is split off: "liste.txt" becomes "liste_serienbrief.txt" and
// "daten.alt.csv" becomes "daten.alt_serienbrief.csv". A name without a suffix gets no dot, so
// "liste" becomes "liste_serienbrief".
QString CTesOutput::LetterDataPath(const QString& formatFile) {
    const QFileInfo file(formatFile);
    const QString suffix = file.suffix();
    return QDir(file.path())
        .filePath(file.completeBaseName() + QStringLiteral("_serienbrief") +
                  (suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix));
}

// Shared by the plain file output and the serial letter's data, which differ in the path, the
// dialog title and the event. The steps are: load the format, render the head, settle the path,
// open, write head and addresses, commit. A failure from opening onwards makes the result false.
bool CTesOutput::WriteOutputFile(int id, bool letterData) {
    const QString name = OutputFormatName(id);
    if (name == Msg(kEmptyItemText)) {
        CServices::Messages().Show(Msg(822), MessageButtons::Ok, MessageIcon::Exclamation);
        return false;
    }
    bool result = true;
    {
        LoadedFormat loaded;
        m_host->SetStatusMessage(202);
        CWaitCursor wait;
        if (m_host->TakeMarkedNumbers(614)) {
            CAdressFormatierer& formatter = *m_host->Formatter();
            CLogIn* login = m_host->LogIn();
            formatter.LoadOutputFormat(loaded.definitions, loaded.numbers, loaded.countryCodes,
                                       loaded.countryIndexes, loaded.format, name);
            const QString head = formatter.RenderOutputFormat(
                login, m_host->HeadRecord(), loaded.definitions, loaded.numbers, loaded.format);
            // A file name stored in the format wins over asking, and one of blanks only counts as
            // none. The letter's variant is derived only from a stored name; a path the user picks
            // below is taken exactly as picked.
            QString path = StripBlanked(loaded.format.FORMATDATEINAME).trimmed();
            if (!path.isEmpty() && letterData)
                path = LetterDataPath(path);
            if (path.isEmpty())
                path = ChooseOutputFile(IsCsvFormat(name) ? kDefaultCsvName : kDefaultFileName,
                                        letterData ? Msg(kLetterDataTitle) : QString());
            // The path chosen lasts for this command; nothing is stored.
            loaded.format.FORMATDATEINAME = path;

            // The file stays closed in two cases: the choice was cancelled and the path is empty,
            // or the path could not be opened. Only the second shows message 300, but both then
            // end in message 301 and a false result.
            COutputFile file;
            bool open = false;
            if (!path.isEmpty()) {
                open = file.Open(path);
                if (!open)
                    CServices::Messages().Show(Msg(300), MessageButtons::Ok,
                                               MessageIcon::Exclamation);
            }
            if (!open) {
                CServices::Messages().Show(Msg(301), MessageButtons::Ok, MessageIcon::Exclamation);
                result = false;
            } else {
                // The head is cut by characters and only then encoded, so that no character is
                // split; its size in bytes can still exceed kMaxHead, as "ü" takes two bytes in
                // UTF-8. An empty head needs no write and counts as written.
                m_host->SetStatusMessage(201);
                bool written =
                    head.isEmpty() || file.Device()->write(head.left(kMaxHead).toUtf8()) >= 0;
                CIOBulkCommonTes reader(m_host->IOLogIn()->GetDB1());
                // The addresses follow the head in the same device, so the head passed here is
                // empty; otherwise it would appear twice. After a failed head the reader is not
                // started at all, and the commit below is skipped as well.
                written = written && reader.BulkReadList(
                                         *login, m_host->MarkedNumbers(), CIOBulkCommonTes::ToFile,
                                         formatter, loaded.ForReader(), file.Device(), QString());
                // Only a file that took its place counts as written.
                if (written && file.Commit()) {
                    m_host->SetStatusText(CTextTable::Format(Msg(191), {path}));
                    // A serial letter's data file is part of the letter, whose run records
                    // its own event.
                    if (!letterData)
                        RecordOutputEvents(kFileEvent, name);
                } else {
                    CServices::Messages().Show(Msg(301), MessageButtons::Ok,
                                               MessageIcon::Exclamation);
                    result = false;
                }
            }
        }
    }
    // The check mark follows the format chosen last, whether or not a file came of it; only the
    // placeholder item returns before this line.
    m_host->SavedItems().SetChecked(ID_DATEI_BASE, name);
    return result;
}

// An answer set in m_chooseOutputFile replaces the dialog entirely, including the remembered
// folder. An empty result means cancelled, which WriteOutputFile treats as a file that could not
// be opened.
QString CTesOutput::ChooseOutputFile(const QString& proposed, const QString& title) {
    if (m_chooseOutputFile)
        return m_chooseOutputFile(proposed, title);
    // The proposed name alone decides between the CSV and the text variant. The default suffix is
    // what Qt appends when the user types a name without one, so "liste" becomes "liste.csv" or
    // "liste.txt".
    const bool csv = proposed.endsWith(QLatin1String(".csv"), Qt::CaseInsensitive);
    CFileDialog dialog(nullptr, title);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(csv ? QStringLiteral("csv") : QStringLiteral("txt"));
    dialog.setDirectory(CFileDialog::StartFolder(kOutputFolderKind));
    dialog.selectFile(proposed);
    // The filters are written as pairs of label and pattern separated by bars, with a double bar
    // at the end, and are converted because Qt expects another form.
    dialog.setNameFilters(CTextTable::ToQtFileFilters(
        csv ? QStringLiteral("CSV-Dateien (*.csv)|*.csv|Alle Dateien (*.*)|*.*||")
            : QStringLiteral("Textdateien (*.txt)|*.txt|Alle Dateien (*.*)|*.*||")));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    // The folder is stored only after a confirmed choice, so a cancelled dialog leaves the next
    // start folder as it was.
    CFileDialog::RememberFolder(kOutputFolderKind, dialog.selectedFiles().first());
    return dialog.selectedFiles().first();
}

bool CTesOutput::HasDefaultPrinter() const {
    // The PDF file target counts as a printer: a desktop without a queue still prints into
    // files, chosen in the print dialog.
    if (CServices::Printers().CanPrint())
        return true;
    CServices::Messages().Show(Msg(613), MessageButtons::Ok, MessageIcon::Exclamation);
    return false;
}

// Unlike the clipboard and file commands this one prints nothing itself: it opens a preview, and
// OnEtikettenDrucken prints from there. Without a printer it stops before the red rows are taken
// and before the check mark moves.
void CTesOutput::OnAusgabeEtikettendruck(int id) {
    const QString name = OutputFormatName(id);
    if (name == Msg(kEmptyItemText)) {
        CServices::Messages().Show(Msg(821), MessageButtons::Ok, MessageIcon::Exclamation);
        return;
    }
    m_strLabelFormat = name;
    if (!HasDefaultPrinter())
        return;
    if (m_host->TakeMarkedNumbers(614)) {
        // One preview at a time: a new label command replaces the open one.
        if (m_pLabelPreview)
            m_pLabelPreview->close();
        // The preview gets the host and this object by reference, so both have to outlive it. The
        // member is a QPointer, which turns null by itself once the window is destroyed; the other
        // methods therefore test it before use.
        m_pLabelPreview = new CFEtiPreview(*m_host, *this, m_host->Window(), name);
        m_pLabelPreview->show();
    }
    m_host->SavedItems().SetChecked(ID_ETIKETT_BASE, name);
}

CFEtiPreview* CTesOutput::LabelPreview() const {
    return m_pLabelPreview.data();
}

// Without a preview the command does nothing and shows no message, because the preview is tested
// first. The printer is checked again, since the preview may have been open for a while.
void CTesOutput::OnEtikettenDrucken() {
    if (m_pLabelPreview && HasDefaultPrinter())
        m_pLabelPreview->PrintLabels();
}

// Asks for the target and hands over to that target's own command, which takes the red rows again
// and does the output. Taking them here first means the dialog does not appear when there is
// nothing to output.
void CTesOutput::OnAusgabeAusgabeformate(int id) {
    if (!m_host->TakeMarkedNumbers(614))
        return;
    const QString name = OutputFormatName(id);
    if (name == Msg(kEmptyItemText)) {
        CServices::Messages().Show(Msg(824), MessageButtons::Ok, MessageIcon::Exclamation);
        return;
    }
    if (name.isEmpty())
        return;
    CDlgAusgabe dialog(m_host->Window());
    dialog.m_pDoc = m_host->OutputDialogDocument();
    dialog.m_pLogIn = m_host->LogIn();
    dialog.m_pIOLogIn = m_host->IOLogIn();
    dialog.m_strFormat = name;
    dialog.m_nID = id;
    if (dialog.DoModal() == IDCANCEL)
        return;
    // The check mark of this submenu is set once the dialog is confirmed, even if the target
    // chosen does not offer the format.
    m_host->SavedItems().SetChecked(ID_AUSGABEFORMAT_BASE, name);
    // The target's own submenu names the format only when the format may go there.
    switch (dialog.m_nResult) {
    // The id of this submenu is of no use in another one, because each has its own list. The
    // format is looked up by name instead: it may be at position 4 here and at position 1 for the
    // clipboard. If it is missing there, the lookup gives 0 and nothing is output.
    case CDlgAusgabe::Zwischenablage:
        if (const int target = OutputFormatId(ID_ZWISCHENABLAGE_BASE, name))
            OnAusgabeZwischenablage(target);
        break;
    case CDlgAusgabe::Datei:
        if (const int target = OutputFormatId(ID_DATEI_BASE, name))
            OnAusgabeDatei(target);
        break;
    case CDlgAusgabe::Etikett:
        if (const int target = OutputFormatId(ID_ETIKETT_BASE, name))
            OnAusgabeEtikettendruck(target);
        break;
    default:
        break;
    }
}

// Fills the host's marked numbers directly instead of through TakeMarkedNumbers, so no message
// appears when no row is red. It also records no contact event and sets no check mark.
void CTesOutput::CopyMarkedForOutlook() {
    CWaitCursor wait;
    QList<uint32_t>& marked = m_host->MarkedNumbers();
    marked.clear();
    CAdressFormatierer* formatter = m_host->Formatter();
    if (!formatter || formatter->GetMarkedAddressNumbers(marked) < 1)
        return;
    LoadedFormat loaded;
    formatter->LoadOutputFormat(loaded.definitions, loaded.numbers, loaded.countryCodes,
                                loaded.countryIndexes, loaded.format,
                                QStringLiteral("INTERNES OUTLOOK"));
    const QString head = formatter->RenderOutputFormat(
        m_host->LogIn(), m_host->HeadRecord(), loaded.definitions, loaded.numbers, loaded.format);
    CIOBulkCommonTes reader(m_host->IOLogIn()->GetDB1());
    reader.BulkReadList(*m_host->LogIn(), marked, CIOBulkCommonTes::ToClipboardCrLf, *formatter,
                        loaded.ForReader(), nullptr, head);
}

void CTesOutput::OnInternetSeiteOeffnen() {
    CAdressCache* cache = m_host->Cache();
    CIOAdressen* addresses = m_host->Addresses();
    CAdressFormatierer* formatter = m_host->Formatter();
    const QList<int>& preferred = m_host->PreferredKommFields();
    // At least two preferred fields are required because the web page is read from index 1 below.
    if (!cache || !addresses || !formatter || preferred.size() < 2)
        return;
    const QList<uint32_t>& ids = cache->Ids();
    const int row = m_host->ContextRow();
    // The row counts from 1 and the cache from 0, so row 1 is ids.at(0). Row 0 or a row past the
    // end names no address and the command ends silently.
    if (row < 1 || row > ids.size())
        return;
    CAdresse address;
    addresses->Read(long(ids.at(row - 1)), &address);
    const QString stored = formatter->GetFieldText(address, preferred.at(1));
    if (stored.trimmed().isEmpty()) {
        CServices::Messages().Show(Msg(292), MessageButtons::Ok, MessageIcon::Exclamation);
        return;
    }
    OpenWebAddress(LinkFormats::WebAddressOf(stored));
}

void CTesOutput::OpenWebAddress(const QString& url) {
    // The shell opens web addresses only (http, https, ftp with a host, properly encoded); any
    // other target, "javascript:" for one, is named and left alone.
    if (!LinkFormats::BeginsWithWebScheme(url) || !CServices::Shell().OpenUrl(url))
        CServices::Messages().Show(CTextTable::Format(Msg(kWebAddressRefused), {url}),
                                   MessageButtons::Ok, MessageIcon::Exclamation);
}

// Works in two stages. The link format is rendered on the context row's address and parsed; a web
// address is opened at once. For a workbook the parsed text names a second format and a template:
// the addresses go to the clipboard in that second format, and PasteToWorkbook carries them into
// the spreadsheet.
void CTesOutput::OnKontextAusgabeformat(int id) {
    const int index = id - ID_LINK_FORMAT_BASE;
    const QStringList& names = m_host->LinkFormatNames();
    CAdressFormatierer* formatter = m_host->Formatter();
    CAdressCache* cache = m_host->Cache();
    CIOAdressen* addresses = m_host->Addresses();
    if (!formatter || !cache || !addresses || index < 0 || index >= names.size())
        return;
    LoadedFormat link;
    formatter->LoadOutputFormat(link.definitions, link.numbers, link.countryCodes,
                                link.countryIndexes, link.format, names.at(index));
    const QList<uint32_t>& ids = cache->Ids();
    const int row = m_host->ContextRow();
    if (link.definitions.isEmpty() || row < 1 || row > ids.size())
        return;
    const uint32_t contextTesNr = ids.at(row - 1);
    CAdresse address;
    addresses->Read(long(contextTesNr), &address);
    // One rendering for both uses, differing only in how the field values are inserted: as they
    // are for the parser, URL-encoded for the address that is opened.
    const auto render = [&](CAdressFormatierer::FieldValues values) {
        return formatter->RenderOutputBody(m_host->LogIn(), address, link.definitions, link.numbers,
                                           link.countryCodes, link.countryIndexes, link.format,
                                           values);
    };
    const LinkFormats::Parsed parsed =
        LinkFormats::Parse(render(CAdressFormatierer::FieldValues::AsIs));
    switch (parsed.kind) {
    case LinkFormats::Parsed::Web:
        // The address data inside the address are encoded, so that they stay data.
        OpenWebAddress(render(CAdressFormatierer::FieldValues::UrlEncoded).trimmed());
        return;
    case LinkFormats::Parsed::NoWorkbook:
        CServices::Messages().Show(Msg(1052), MessageButtons::Ok, MessageIcon::Exclamation);
        return;
    case LinkFormats::Parsed::WrongFieldCount:
        CServices::Messages().Show(Msg(1051), MessageButtons::Ok, MessageIcon::Exclamation);
        return;
    case LinkFormats::Parsed::Workbook:
        break;
    }

    // This is the host's own list, not a copy, so the numbers set here are also the ones
    // RecordOutputEvents reads further down. Without red rows the context row's address is the
    // only entry.
    QList<uint32_t>& marked = m_host->MarkedNumbers();
    marked.clear();
    formatter->GetMarkedAddressNumbers(marked);
    if (marked.isEmpty())
        marked << contextTesNr;
    LoadedFormat data;
    formatter->LoadOutputFormat(data.definitions, data.numbers, data.countryCodes,
                                data.countryIndexes, data.format, parsed.dataFormat);
    // The name of the data format comes out of the link format's text, so it may match no format;
    // the check stops the command before the clipboard is touched.
    if (data.definitions.isEmpty()) {
        CServices::Messages().Show(Msg(1050), MessageButtons::Ok, MessageIcon::Exclamation);
        return;
    }
    {
        m_host->SetStatusMessage(202);
        CWaitCursor wait;
        const QString head = formatter->RenderOutputFormat(
            m_host->LogIn(), m_host->HeadRecord(), data.definitions, data.numbers, data.format);
        CIOBulkCommonTes reader(m_host->IOLogIn()->GetDB1());
        // A failed read has to end the command here, because PasteToWorkbook takes whatever text
        // the clipboard holds and would fill the spreadsheet with unrelated content.
        if (!reader.BulkReadList(*m_host->LogIn(), marked, CIOBulkCommonTes::ToClipboard,
                                 *formatter, data.ForReader(), nullptr, head))
            return;
        m_host->SetStatusMessage(305);
        RecordOutputEvents(kClipboardEvent, parsed.dataFormat);
    }
    PasteToWorkbook(parsed.templateField);
}

// Has to run directly after the reader has filled the clipboard, which is its only source of data.
// It writes to a new file name each time, so that neither the template nor an earlier result is
// overwritten.
void CTesOutput::PasteToWorkbook(const QString& templateField) {
    const QString templatePath =
        LinkFormats::TemplatePath(templateField, LinkFormats::DataFolder());
    // Only OpenDocument spreadsheets are filled; nothing of the template runs.
    if (!templatePath.isEmpty() && !OdsWorkbook::IsSpreadsheetFile(templatePath)) {
        CServices::Messages().Show(CTextTable::Format(Msg(kNoSpreadsheetTemplate), {templatePath}),
                                   MessageButtons::Ok, MessageIcon::Exclamation);
        return;
    }
    // Without the carriage returns both kinds of line end split alike, and the empty pieces at the
    // end are dropped: "a\r\nb\r\n" splits into "a", "b" and an empty string, and leaves two rows.
    // Empty lines between filled ones stay as rows.
    QString text = CServices::Clipboard().Text();
    text.remove(QLatin1Char('\r'));
    QStringList lines = text.split(QLatin1Char('\n'));
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();

    const QString folder =
        m_workbookFolder.isEmpty() ? LetterFolders::SaveFolder(QString()) : m_workbookFolder;
    const QString base =
        templatePath.isEmpty()
            ? QStringLiteral("Tabelle")
            : LetterFolders::SafeFileBase(QFileInfo(templatePath).completeBaseName());
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString target =
        QDir(folder).filePath(base + QLatin1Char('-') + stamp + QStringLiteral(".ods"));
    // The time stamp is exact to the second, so a second fill within the same second would meet
    // the first one's file. The number starts at 2 and grows until the name is free:
    // "Tabelle-<stamp>.ods", then "Tabelle-<stamp>-2.ods".
    for (int n = 2; QFileInfo::exists(target); ++n)
        target = QDir(folder).filePath(base + QLatin1Char('-') + stamp + QLatin1Char('-') +
                                       QString::number(n) + QStringLiteral(".ods"));
    CWaitCursor wait;
    QString error;
    const QList<QStringList> rows = OdsWorkbook::RowsOfLines(lines);
    // A template that cannot be read gives a new spreadsheet, as a missing one does.
    bool written = OdsWorkbook::Fill(QFileInfo(templatePath).isFile() ? templatePath : QString(),
                                     rows, target, &error);
    // The second attempt makes sense only if the first one used a template; otherwise it would
    // repeat the same call. The rows thus still reach a spreadsheet, only without the template's
    // content.
    if (!written && QFileInfo(templatePath).isFile())
        written = OdsWorkbook::Fill(QString(), rows, target, &error);
    if (!written) {
        CServices::Messages().Show(CTextTable::Format(Msg(kWorkbookNotWritten), {target}),
                                   MessageButtons::Ok, MessageIcon::Exclamation);
        return;
    }
    CServices::Shell().OpenFile(target);
}
