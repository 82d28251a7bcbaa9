/*
 * Edits output formats: sequences of fields, texts, control characters and bytes, kept apart for
 * the data section and the head section. Every element passes through AddElement, which changes
 * the element list and m_elements of the current section at the same index; the list shows that
 * one section. FormatDefinition turns both sections into the stored string and back, for switching
 * sections as well as for loading and saving. m_bChanged guards unsaved elements and options, and
 * FillFormats rereads the archive after each write. The table is locked from OnInitDialog until
 * done.
 */
#include "DlgAusgabeformate.h"

#include "DrawListBox.h"
#include "FileDialog.h"
#include "LogIn.h"
#include "MessageBox.h"
#include "Services.h"
#include "TesComboBox.h"
#include "TesCommonStruct.h"
#include "TextTable.h"
#include "TextWidth.h"
#include "WaitCursor.h"
#include "admin/IOFeldnamen.h"
#include "core/IOLookupTable.h"
#include "filters/IOAuswertungen.h"
#include "lookup/IOKommMedien.h"
#include "output/Etikett.h"
#include "output/IOAFormate.h"
#include "output/IOEtiketten.h"
#include "templates/AusgabeformateTemplate.h"

#include <QFileInfo>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidgetItem>

namespace {

namespace ausgabe {

using namespace AusgabeformateTemplate;

// Numbers for Text and SetCaptions. The messages below have a numbering of their own and go
// through Msg.
enum DlgText {
    kTxtCaption = 31,
    kTxtFields = 32,
    kTxtText = 33,
    kTxtNewLine = 34,
    kTxtByte = 35,
    kTxtCr = 36,
    kTxtLf = 37,
    kTxtTab = 38,
    kTxtSemicolon = 39,
    kTxtComma = 40,
    kTxtOutput = 41,
    kTxtClipboard = 42,
    kTxtLabel = 43,
    kTxtAssignLabel = 44,
    kTxtFile = 45,
    kTxtBrowse = 46,
    kTxtData = 47,
    kTxtHead = 48,
    kTxtOptions = 49,
    kTxtEmptyFields = 50,
    kTxtEmptyLines = 51,
    kTxtAtBeginning = 52,
    kTxtAtEnd = 53,
    kTxtRemove = 54,
    kTxtPriority = 55,
    kTxtArchive = 56,
    kTxtNew = 59,
    kTxtChange = 60,
    kTxtDelete = 61,
    kTxtClose = 62,
};

enum Message {
    kMsgFieldDeleted = 67,
    kMsgCorruption = 265,
    kMsgNoPieces = 266,
    kMsgFull = 317,
    kMsgPathTooLong = 413,
    kMsgNoLabel = 447,
    kMsgNoFile = 451,
    kMsgDiscard = 503,
    kMsgNewLine = 532,
    kMsgTab = 643,
    kMsgTip = 647,
    kMsgFilter = 648,
    kMsgBadKind = 660,
    kMsgAskDelete = 695,
    kMsgCarriageReturn = 706,
    kMsgLineFeed = 707,
    kMsgDiscardCaption = 725,
    kMsgTooLong = 726,
    kMsgReserved = 727,
    kMsgAutoHead = 865,
    kMsgNoSeparator = 866,
    kMsgBracket = 867,
    kMsgRemoveMarked = 868,
};

// Looked up with GetDlgText4 instead of Text, so it must not be moved into DlgText.
constexpr int kFieldsTextFromUserdesk = 96; // "Feldtrenner:" of the administration texts
constexpr int kTextLimit = 250;
constexpr int kPathLimit = 250;
constexpr int kDefaultPriority = 5; // "GPS"

// The row in the combo box is the index into this array, and FillRecord stores the entry found
// there. Reordering it means adjusting kDefaultPriority, which is the index of the last entry.
const char* const kPriorities[] = {"PGS", "PSG", "SPG", "SGP", "GSP", "GPS"};

// Red lies in the lowest byte and blue in the third: Rgb(100, 50, 20) is 0x143264.
constexpr uint32_t Rgb(int r, int g, int b) {
    return uint32_t(r) | (uint32_t(g) << 8) | (uint32_t(b) << 16);
}

// The display colour of an element or a field by its kind.
uint32_t ColourOf(const QString& kind) {
    if (kind == QLatin1String("k"))
        return Rgb(100, 50, 20);
    if (kind == QLatin1String("x"))
        return Rgb(255, 0, 0);
    if (kind == QLatin1String("g"))
        return Rgb(0, 100, 0);
    if (kind == QLatin1String("t"))
        return Rgb(50, 50, 50);
    if (kind == QLatin1String("f"))
        return Rgb(255, 0, 255);
    if (kind == QLatin1String("b"))
        return Rgb(0, 0, 255);
    // Kind "1", an ordinary field, and everything unknown are drawn in black.
    return Rgb(0, 0, 0);
}

// The message naming a control character element; 0 for a number that is none.
int ControlMessage(int number) {
    switch (number) {
    case FormatDefinition::Tab:
        return kMsgTab;
    case FormatDefinition::NewLine:
        return kMsgNewLine;
    case FormatDefinition::CarriageReturn:
        return kMsgCarriageReturn;
    case FormatDefinition::LineFeed:
        return kMsgLineFeed;
    default:
        return 0;
    }
}

// Kinds that stand for a field of the record, as opposed to text "t", control character "f" and
// byte "b". In the head section AddElement replaces these by their caption.
bool IsFieldKind(const QString& kind) {
    return kind == QLatin1String("1") || kind == QLatin1String("k") || kind == QLatin1String("x") ||
           kind == QLatin1String("g");
}

// The controls EnableEditing switches together; those that depend on more than its argument are
// handled there one by one.
const QList<int> kEditingControls{IDC_NAME,           IDC_ETIKETT_ZUORDNEN, IDC_DURCHSUCHEN,
                                  IDC_ZWISCHENABLAGE, IDC_ETIKETT,          IDC_DATEI,
                                  IDC_PLZ_PRIORITAET, IDC_LEERZEILEN,       IDC_LEERFELDER};

} // namespace ausgabe

} // namespace

CDlgAusgabeformate::CDlgAusgabeformate(QWidget* parent)
    : CPresetdeskDialog(AusgabeformateTemplate::kTemplate, "::/pdaform.htm", parent) {
    using namespace ausgabe;
    MapNotify(IDC_FELDER, Notify::SelChange, &CDlgAusgabeformate::OnSelectField);
    // A double click does not pass through the button, whose disabled state stops a full section,
    // so the limit is tested here.
    MapNotify(IDC_FELDER, Notify::DoubleClicked, [this] {
        if (!Full())
            OnPlaceField();
    });
    MapNotify(IDC_FELD_SETZEN, Notify::Clicked, &CDlgAusgabeformate::OnPlaceField);
    MapNotify(IDC_TEXT, Notify::Changed, &CDlgAusgabeformate::OnTextChanged);
    MapNotify(IDC_TEXT_SETZEN, Notify::Clicked, &CDlgAusgabeformate::OnPlaceText);
    MapNotify(IDC_BYTE, Notify::Changed, &CDlgAusgabeformate::OnByteChanged);
    MapNotify(IDC_BYTE_SETZEN, Notify::Clicked, &CDlgAusgabeformate::OnPlaceByte);
    MapNotify(IDC_NEUE_ZEILE, Notify::Clicked,
              [this] { PlaceControl(FormatDefinition::NewLine, kMsgNewLine); });
    MapNotify(IDC_CR, Notify::Clicked,
              [this] { PlaceControl(FormatDefinition::CarriageReturn, kMsgCarriageReturn); });
    MapNotify(IDC_LF, Notify::Clicked,
              [this] { PlaceControl(FormatDefinition::LineFeed, kMsgLineFeed); });
    MapNotify(IDC_TAB, Notify::Clicked, [this] { PlaceControl(FormatDefinition::Tab, kMsgTab); });
    // Semicolon and comma are placed as ordinary text elements, while the tab is a control
    // character with a number of its own.
    MapNotify(IDC_SEMIKOLON, Notify::Clicked, [this] {
        AddElement(QStringLiteral(";"), QString::number(FormatDefinition::Text),
                   QStringLiteral("t"));
    });
    MapNotify(IDC_KOMMA, Notify::Clicked, [this] {
        AddElement(QStringLiteral(","), QString::number(FormatDefinition::Text),
                   QStringLiteral("t"));
    });
    MapNotify(IDC_ELEMENTE, Notify::SelChange, &CDlgAusgabeformate::OnSelectElement);
    MapNotify(IDC_ENTFERNEN, Notify::Clicked, &CDlgAusgabeformate::OnRemoveElements);
    MapNotify(IDC_DATEN, Notify::Clicked, [this] { OnSection(FormatDefinition::Data); });
    MapNotify(IDC_KOPF, Notify::Clicked, [this] { OnSection(FormatDefinition::Head); });
    MapNotify(IDC_AUTO_KOPF, Notify::Clicked, &CDlgAusgabeformate::OnAutoHead);
    MapNotify(IDC_ETIKETT, Notify::Clicked, &CDlgAusgabeformate::OnLabelOption);
    MapNotify(IDC_DATEI, Notify::Clicked, &CDlgAusgabeformate::OnFileOption);
    MapNotify(IDC_LEERZEILEN, Notify::Clicked, &CDlgAusgabeformate::OnEmptyLinesOption);
    MapNotify(IDC_DURCHSUCHEN, Notify::Clicked, &CDlgAusgabeformate::OnBrowse);
    MapNotify(IDC_ETIKETT_ZUORDNEN, Notify::Clicked, &CDlgAusgabeformate::OnChooseLabel);
    MapNotify(IDC_FORMATE, Notify::SelChange, &CDlgAusgabeformate::OnSelectFormat);
    MapNotify(IDC_NAME, Notify::Changed, &CDlgAusgabeformate::OnNameChanged);
    MapNotify(IDC_NEU, Notify::Clicked, &CDlgAusgabeformate::OnNeu);
    MapNotify(IDC_AENDERN, Notify::Clicked, &CDlgAusgabeformate::OnAendern);
    MapNotify(IDC_LOESCHEN, Notify::Clicked, &CDlgAusgabeformate::OnLoeschen);

    // Both dialogs are called through function members. This one returns the chosen path, or an
    // empty string when the user cancels, which OnBrowse takes as no change.
    m_chooseFile = [this](const QString& proposed, const QStringList& filters) {
        CFileDialog dialog(this);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        // With this option off Qt asks before an existing file is accepted.
        dialog.setOption(QFileDialog::DontConfirmOverwrite, false);
        dialog.setDefaultSuffix(QStringLiteral("txt"));
        dialog.setNameFilters(filters);
        dialog.selectFile(proposed);
        return dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()
                   ? dialog.selectedFiles().first()
                   : QString();
    };
    m_runLabelChoice = [](CDlgEtikettZuweisen& dialog) { dialog.DoModal(); };
}

CDlgAusgabeformate::~CDlgAusgabeformate() = default;

QWidget* CDlgAusgabeformate::CreateControl(const ControlTemplate& control) {
    using namespace ausgabe;
    if (control.id == IDC_FELDER)
        return new CDrawListBox(CTesListBox::Selection::Single, false, false, this);
    if (control.id == IDC_ELEMENTE) {
        auto* list = new CDrawListBox(CTesListBox::Selection::Extended, false, false, this);
        // The list gets the key press before this dialog does; without the filter the Delete key
        // would not reach eventFilter.
        list->installEventFilter(this);
        return list;
    }
    return CPresetdeskDialog::CreateControl(control);
}

CDrawListBox* CDlgAusgabeformate::FieldList() const {
    return Item<CDrawListBox>(ausgabe::IDC_FELDER);
}

CDrawListBox* CDlgAusgabeformate::ElementList() const {
    return Item<CDrawListBox>(ausgabe::IDC_ELEMENTE);
}

bool CDlgAusgabeformate::eventFilter(QObject* watched, QEvent* event) {
    // The Delete key removes the marked elements.
    if (event->type() == QEvent::KeyPress && watched == ElementList() &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        OnRemoveElements();
        // The key counts as handled, so the list does not act on it as well.
        return true;
    }
    return CPresetdeskDialog::eventFilter(watched, event);
}

bool CDlgAusgabeformate::OnInitDialog() {
    using namespace ausgabe;
    CTesDialog::OnInitDialog();
    if (!DB1() || !m_pLogIn || !Texts()) {
        EndDialog(IDCANCEL);
        return false;
    }
    m_io = std::make_unique<CIOAFormate>(DB1(), m_pLogIn);
    m_fieldsIO = std::make_unique<CIOFeldnamen>(DB1());
    m_mediaIO = std::make_unique<CIOKommMedien>(DB1());
    m_labelsIO = std::make_unique<CIOEtiketten>(DB1());
    // The lock has told the user who holds the table.
    if (m_io->Lock(Me()) != 1) {
        EndDialog(IDCANCEL);
        return false;
    }
    // Set only once the lock is held; done relies on it to decide whether to unlock, and on an
    // early failure m_io may not even exist.
    m_bLocked = true;
    // Every language other than 2 reads the field names as language 1.
    m_nLanguage = m_pLogIn->Sprache == 2 ? 2 : 1;
    SetTexts();
    LimitText(IDC_NAME, CAFormat::FORMATBEZWidth);
    LimitText(IDC_TEXT, kTextLimit);
    // An empty field still passes as intermediate input while typing, so OnPlaceByte checks the
    // number and its range again.
    if (auto* byte = Item<QLineEdit>(IDC_BYTE))
        byte->setValidator(new QIntValidator(0, 255, byte));
    // Enter in a text or byte places it, as its ">>" does.
    SetEnterButton(IDC_TEXT, IDC_TEXT_SETZEN);
    SetEnterButton(IDC_BYTE, IDC_BYTE_SETZEN);

    m_nSection = FormatDefinition::Data;
    EnableDlgItem(IDC_DATEN, false);
    EnableDlgItem(IDC_KOPF, true);
    FillFields();
    FillFormats();
    m_bChanged = false;
    m_nSelected = -1;
    m_nLabelNr = -1;
    // FillFormats has just switched these off through ResetEditor. On opening no format is
    // selected and the user can start a definition from nothing, so they are switched on again, as
    // is the editing part below.
    for (int id : {int(IDC_FELD_SETZEN), int(IDC_TEXT_SETZEN), int(IDC_BYTE_SETZEN), int(IDC_KOPF)})
        EnableDlgItem(id, true);
    CheckDlgButton(IDC_AUTO_KOPF, 0);
    EnableDlgItem(IDC_AUTO_KOPF, false);
    EnableDlgItem(IDC_ENTFERNEN, false);
    EnableEditing(true);
    return true;
}

void CDlgAusgabeformate::SetTexts() {
    using namespace ausgabe;
    SetCaptions(kTxtCaption, {{IDC_FELDER_FRAME, kTxtFields},
                              {IDC_TEXT_LABEL, kTxtText},
                              {IDC_BYTE_LABEL, kTxtByte},
                              {IDC_NEUE_ZEILE, kTxtNewLine},
                              {IDC_CR, kTxtCr},
                              {IDC_LF, kTxtLf},
                              {IDC_TAB, kTxtTab},
                              {IDC_SEMIKOLON, kTxtSemicolon},
                              {IDC_KOMMA, kTxtComma},
                              {IDC_DATEN, kTxtData},
                              {IDC_KOPF, kTxtHead},
                              {IDC_AUSGABE_FRAME, kTxtOutput},
                              {IDC_ZWISCHENABLAGE, kTxtClipboard},
                              {IDC_ETIKETT, kTxtLabel},
                              {IDC_ETIKETT_ZUORDNEN, kTxtAssignLabel},
                              {IDC_DATEI, kTxtFile},
                              {IDC_DURCHSUCHEN, kTxtBrowse},
                              {IDC_OPTIONEN_FRAME, kTxtOptions},
                              {IDC_LEERFELDER, kTxtEmptyFields},
                              {IDC_LEERZEILEN, kTxtEmptyLines},
                              {IDC_ANFANG, kTxtAtBeginning},
                              {IDC_ENDE, kTxtAtEnd},
                              {IDC_ENTFERNEN_ZEILEN, kTxtRemove},
                              {IDC_PLZ_LABEL, kTxtPriority},
                              {IDC_ARCHIV_FRAME, kTxtArchive},
                              {IDC_NEU, kTxtNew},
                              {IDC_AENDERN, kTxtChange},
                              {IDC_LOESCHEN, kTxtDelete},
                              {IDOK, kTxtClose}});
    SetDlgItemText(IDC_TRENNER_LABEL, Texts()->GetDlgText4(kFieldsTextFromUserdesk));
    SetDlgItemText(IDC_ENTFERNEN, CTextTable::ToWidgetCaption(Msg(kMsgRemoveMarked)));
    SetDlgItemText(IDC_AUTO_KOPF, CTextTable::ToWidgetCaption(Msg(kMsgAutoHead)));

    // The row order is what OnPlaceField switches on: 0 nothing, 1 tab, 2 bracket, 3 semicolon, 4
    // comma.
    auto* separators = Item<CTesComboBox>(IDC_TRENNER);
    separators->ResetContent();
    separators->AddString(Msg(kMsgNoSeparator));
    separators->AddString(Text(kTxtTab));
    separators->AddString(Msg(kMsgBracket));
    separators->AddString(Text(kTxtSemicolon));
    separators->AddString(Text(kTxtComma));
    separators->SetCurSel(0);
    auto* priorities = Item<CTesComboBox>(IDC_PLZ_PRIORITAET);
    priorities->ResetContent();
    for (const char* priority : kPriorities)
        priorities->AddString(QString::fromLatin1(priority));
    priorities->SetCurSel(kDefaultPriority);
    SetToolTip(IDC_FELDER, Msg(kMsgTip));
    SetToolTip(IDC_FORMATE, Msg(kMsgTip));
}

// value returns an empty string for an index outside the list, so a code that names no field needs
// no check by the caller.
QString CDlgAusgabeformate::Caption(int fieldCode) const {
    return m_captions.value(fieldCode);
}

void CDlgAusgabeformate::FillFields() {
    CWaitCursor wait;
    CDrawListBox* list = FieldList();
    list->ResetContent();
    m_fields.clear();
    // Captions and usages are indexed by field code, while m_fields translates a list row into its
    // code. The three must not be mixed up: row 0 may well be code 12.
    m_captions = QStringList(CIOFeldnamen::FieldArraySize);
    m_usages = QStringList(CIOFeldnamen::FieldArraySize);
    QList<uint32_t> numbers;
    m_fieldsIO->List1(2, numbers);
    for (uint32_t number : numbers) {
        const int code = int(number);
        // Codes index the two lists above, so one beyond their size is skipped before anything is
        // stored.
        if (code < 0 || code >= m_captions.size())
            continue;
        CFeldname row;
        m_fieldsIO->Read(m_nLanguage, code, &row);
        const QString usage = StripBlanked(row.Nutzung);
        QString caption = StripBlanked(row.FeldBez);
        QString line = caption;
        if (usage == QLatin1String("k")) {
            // A communication field is captioned with its medium's name.
            CKommMedium medium;
            // Media fields start at code 200, so code 203 reads medium 3. If the medium cannot be
            // read the caption stays empty, and OnPlaceField takes that as a deleted medium.
            caption = m_mediaIO->Read(code - 200, &medium) == 0 ? StripBlanked(medium.KommBez)
                                                                : QString();
            line = caption;
        } else if (usage != QLatin1String("g") && usage != QLatin1String("x")) {
            // Usages "g" and "x" stand flush left; the other fields are indented by one blank,
            // except the media handled above.
            line = QLatin1Char(' ') + caption;
        }
        m_captions[code] = caption;
        m_usages[code] = usage;
        list->AddItem(line, ausgabe::ColourOf(usage == QLatin1String("1") ? QString() : usage));
        // Added together with the list line, after the skip above, so that a row finds its code.
        m_fields << code;
    }
}

void CDlgAusgabeformate::FillFormats() {
    using namespace ausgabe;
    auto* list = Item<CTesListBox>(IDC_FORMATE);
    list->ResetContent();
    m_names.clear();
    QStringList names;
    m_io->List(&names, 0);
    for (const QString& name : names) {
        CAFormat format;
        m_io->Read2(StripBlanked(name), &format);
        m_names << StripBlanked(name);
        // The blank is for display; m_names holds the name without it. ListsName puts the same
        // blank in front before it compares.
        list->AddString(QLatin1Char(' ') + StripBlanked(name));
    }
    // Cleared before ResetEditor, because EnableEditing and OnNameChanged read it to decide on the
    // change and delete buttons.
    m_nSelected = -1;
    ResetEditor();
}

// Empties both sections, the form and the remembered file and label. It leaves m_bChanged alone:
// the callers that have just stored, deleted or loaded something clear it themselves.
void CDlgAusgabeformate::ResetEditor() {
    using namespace ausgabe;
    ElementList()->ResetContent();
    m_elements[0].clear();
    m_elements[1].clear();
    m_nSection = FormatDefinition::Data;
    SetDlgItemText(IDC_NAME, QString());
    SetDlgItemText(IDC_TEXT, QString());
    SetDlgItemText(IDC_BYTE, QStringLiteral("0"));
    for (int id : {int(IDC_ZWISCHENABLAGE), int(IDC_ETIKETT), int(IDC_DATEI), int(IDC_LEERFELDER),
                   int(IDC_LEERZEILEN)})
        CheckDlgButton(id, 0);
    // Of the three places for empty lines the end is the default, as it is for a stored value that
    // is neither "b" nor "d".
    CheckRadioButton(IDC_ANFANG, IDC_ENTFERNEN_ZEILEN, IDC_ENDE);
    SetDlgItemText(IDC_ETIKETT_NAME, QString());
    SetDlgItemText(IDC_DATEI_NAME, QString());
    Item<CTesComboBox>(IDC_PLZ_PRIORITAET)->SetCurSel(kDefaultPriority);
    m_strFile.clear();
    // -1 stands for a format without label output; 0 would mean label output with no sheet
    // assigned.
    m_nLabelNr = -1;
    m_strLabelName.clear();
    for (int id : {int(IDC_FELD_SETZEN), int(IDC_TEXT_SETZEN), int(IDC_BYTE_SETZEN), int(IDC_DATEN),
                   int(IDC_AENDERN)})
        EnableDlgItem(id, false);
    EnableDlgItem(IDC_KOPF, true);
    // Editing stays off until a format is chosen or an element is placed, since AddElement
    // switches it on again.
    EnableEditing(false);
    EntryTaken();
}

void CDlgAusgabeformate::EnableEditing(bool enable) {
    using namespace ausgabe;
    // Remembered because the label and file options switch their own buttons and must not open
    // them while editing is off.
    m_bEditing = enable;
    for (int id : kEditingControls)
        EnableDlgItem(id, enable);
    EnableDlgItem(IDC_NEU, enable && m_names.size() < MaxFormats);
    EnableDlgItem(IDC_LOESCHEN, enable && m_nSelected >= 0);
    // The three places only matter while empty lines are treated at all, so they follow the check
    // box. Callers that set the box must do so before this call.
    const bool lines = enable && IsDlgButtonChecked(IDC_LEERZEILEN) == 1;
    for (int id : {int(IDC_ANFANG), int(IDC_ENDE), int(IDC_ENTFERNEN_ZEILEN)})
        EnableDlgItem(id, lines);
    // m_format keeps the last record read even when no row is selected any more, so the selection
    // has to be tested too; otherwise an earlier group format would block the outputs of a new
    // one.
    if (enable && m_format.FORMATLGRUPPENID != 0 && m_nSelected >= 0) {
        // Formats of another group keep their outputs.
        for (int id : {int(IDC_ZWISCHENABLAGE), int(IDC_ETIKETT), int(IDC_DATEI)})
            EnableDlgItem(id, false);
    }
}

// Adds one element to the current section and its line to the list. It returns 0 only for an
// unknown kind; an empty value or a full section places nothing but still returns 1, so
// ParseDefinition carries on in those cases.
int CDlgAusgabeformate::AddElement(const QString& value, const QString& number,
                                   const QString& kind) {
    using namespace ausgabe;
    CDrawListBox* list = ElementList();
    QList<CFormatElement>& section = m_elements[m_nSection];
    int at = section.size();
    // A marked current row puts the new element in front of it, otherwise it goes to the end. With
    // A, B, C and B marked the result is A, new, B, C.
    const int current = list->currentRow();
    if (current >= 0 && current < section.size() && list->GetSel(current))
        at = current;

    CFormatElement e{kind, number, value};
    // Decided on the untrimmed value: "   " is kept as one blank, while " a " below becomes "a".
    const bool blankText =
        kind == QLatin1String("t") && !value.isEmpty() && value.trimmed().isEmpty();
    // A text of blanks alone stands as one blank: the definition allows no empty value.
    if (blankText)
        e.value = QStringLiteral(" ");
    else
        e.value = value.trimmed();
    // Taken from the number as passed in, before the branch below may replace it. FieldCode undoes
    // the FieldNumber that OnPlaceField applied.
    const int code = FormatDefinition::FieldCode(e.Number());
    // Looks at value, not e.value, because the trimming above has already turned the single blank
    // into an empty string. OnPlaceField sends this blank for a medium without a name.
    if (kind == QLatin1String("k") && value == QLatin1String(" ")) {
        // The medium has no name any more.
        e.kind = QStringLiteral("t");
        e.number = QString::number(FormatDefinition::Text);
        e.value = Msg(kMsgFieldDeleted);
    } else if (m_nSection == FormatDefinition::Head && IsFieldKind(kind)) {
        // The head names the columns, so a field becomes a text with its caption. Without a known
        // caption the element's own value has to serve.
        const QString caption = Caption(code).isEmpty() ? e.value : Caption(code);
        e.kind = QStringLiteral("t");
        e.value = FormatDefinition::HeadCaption(caption);
    }
    // Text elements are shown between apostrophes, and none stay inside a value: "it's" becomes
    // "its". A text of apostrophes alone ends up empty and is not placed.
    e.value.remove(QLatin1Char('\''));

    QString display;
    if (e.kind == QLatin1String("1")) {
        display = QLatin1Char(' ') + (Caption(code).isEmpty() ? e.value : Caption(code));
        // An ordinary field is identified by its number, so its value is merely a fixed letter;
        // the caption is for display and is looked up anew each time.
        e.value = QStringLiteral("p");
    } else if (e.kind == QLatin1String("k")) {
        display = QLatin1Char(' ') + e.value;
        // The stored value keeps the leading blank. Reading it back does not pile up blanks, since
        // the trimming above removes it first: " Fax" becomes "Fax" and then " Fax" again.
        e.value = display;
    } else if (e.kind == QLatin1String("x") || e.kind == QLatin1String("g")) {
        display = e.value;
    } else if (e.kind == QLatin1String("t")) {
        display = QStringLiteral(" '") + e.value + QLatin1Char('\'');
    } else if (e.kind == QLatin1String("f")) {
        // The four control characters render without their text: they are named in the
        // reader's language, not in that of whoever placed them.
        const int named = ControlMessage(e.Number());
        display = QLatin1Char('<') + (named ? Msg(named) : e.value) + QLatin1Char('>');
        // Some texts may bring their own angle brackets; a doubled pair is reduced, so "<<TAB>>"
        // shows as "<TAB>".
        display.replace(QStringLiteral("<<"), QStringLiteral("<"));
        display.replace(QStringLiteral(">>"), QStringLiteral(">"));
    } else if (e.kind == QLatin1String("b")) {
        display = QStringLiteral(" d") + e.value;
    } else {
        // List and section are still untouched here, and the 0 makes ParseDefinition stop.
        CServices::Messages().Show(Msg(kMsgBadKind));
        return 0;
    }

    if (e.value.isEmpty()) {
        // An empty value would shift every element after it: nothing is placed.
    } else if (Full()) {
        CServices::Messages().Show(
            CTextTable::Format(Msg(kMsgFull), {QString::number(FormatDefinition::MaxElements)}));
    } else {
        // List line and element go in at the same index. Selecting, inserting and removing all
        // rely on row n being element n.
        list->InsertItem(at, display, ColourOf(e.kind));
        section.insert(at, e);
        // Also set while a stored definition is being read in, so OnSelectFormat clears it
        // afterwards and OnSection puts back the earlier value.
        m_bChanged = true;
    }
    // With the mark gone the next element goes to the end unless the user marks a row again.
    list->SetSel(-1, false);
    EnableEditing(true);
    return 1;
}

// Writes both sections, whichever of them the list shows.
QString CDlgAusgabeformate::BuildDefinition() const {
    return FormatDefinition::Write(m_elements[FormatDefinition::Data],
                                   m_elements[FormatDefinition::Head]);
}

// Reads one section of a definition into the list and makes it the current one; the other section
// in m_elements stays as it is. It returns 0 at the first damaged element, keeping those placed
// before it.
int CDlgAusgabeformate::ParseDefinition(const QString& definition, int section) {
    ElementList()->ResetContent();
    // Anything other than Head is taken as the data section, so m_nSection remains a valid index
    // into m_elements.
    m_nSection =
        section == FormatDefinition::Head ? FormatDefinition::Head : FormatDefinition::Data;
    m_elements[m_nSection].clear();
    const QList<CFormatElement> elements = FormatDefinition::Read(definition, m_nSection);
    for (qsizetype i = 0; i < elements.size() && i < FormatDefinition::MaxElements; ++i) {
        const CFormatElement& e = elements.at(i);
        // An empty kind marks a piece that could not be read. Stopping here keeps the following
        // pieces from being shown as something they are not.
        if (e.kind.isEmpty()) {
            CServices::Messages().Show(Msg(ausgabe::kMsgCorruption));
            return 0;
        }
        if (!AddElement(e.value, e.number, e.kind))
            return 0;
    }
    return 1;
}

// Returns true when the user agrees to lose the changes. It resets nothing itself; that is left to
// the caller.
bool CDlgAusgabeformate::DiscardChanges() {
    using namespace ausgabe;
    MessageRequest ask;
    ask.text = Msg(kMsgDiscard);
    ask.caption = Msg(kMsgDiscardCaption);
    ask.buttons = MessageButtons::YesNo;
    ask.icon = MessageIcon::Question;
    return CServices::Messages().Show(ask) == IDYES;
}

void CDlgAusgabeformate::OnOK() {
    // "Beenden" over a definition changed since it was stored asks as choosing another format
    // does; that question covers the typed fields as well.
    if (!m_bChanged)
        CPresetdeskDialog::OnOK();
    else if (DiscardChanges())
        EndDialog(IDOK);
}

void CDlgAusgabeformate::OnSelectFormat() {
    using namespace ausgabe;
    auto* list = Item<CTesListBox>(IDC_FORMATE);
    const int index = list->GetCurSel();
    if (index < 0 || index >= m_names.size())
        return;
    if (m_bChanged) {
        if (!DiscardChanges()) {
            // The click has already moved the selection to the new row, so on a refusal it is put
            // back to the format still being edited.
            Reselect(m_nSelected);
            return;
        }
        m_bChanged = false;
    }
    // Set before the name is shown and the buttons are weighed, as both OnNameChanged and
    // EnableEditing read it.
    m_nSelected = index;
    SetDlgItemText(IDC_NAME, m_names.at(index));
    m_io->Read2(m_names.at(index), &m_format);
    if (QListWidgetItem* item = list->item(index))
        item->setToolTip(m_io->CreatedText(m_format));
    ElementList()->ResetContent();
    m_elements[0].clear();
    m_elements[1].clear();
    if (m_format.Definition.isEmpty()) {
        CServices::Messages().Show(Msg(kMsgNoPieces));
        return;
    }
    const QString definition = m_format.DefinitionText();
    // The section read last is the one the list shows, so the head comes first and the data
    // second. That fits the buttons set below, where data is disabled as the current section.
    ParseDefinition(definition, FormatDefinition::Head);
    ParseDefinition(definition, FormatDefinition::Data);
    // Reading went through AddElement, which marked the definition as changed although it is as
    // stored.
    m_bChanged = false;
    EnableDlgItem(IDC_DATEN, false);
    EnableDlgItem(IDC_KOPF, true);

    const CAFormat& f = m_format;
    const bool ownGroup = f.FORMATLGRUPPENID == 0;
    CheckDlgButton(IDC_ZWISCHENABLAGE, StripBlanked(f.FORMATCLIPBOARD) == QLatin1String("j"));
    m_nLabelNr = f.FORMATLABELNR;
    // -1 is no label output. A 0 checks the box too and stands for label output to which no sheet
    // was assigned.
    CheckDlgButton(IDC_ETIKETT, f.FORMATLABELNR != -1);
    m_strLabelName.clear();
    if (f.FORMATLABELNR != -1) {
        // A shared sheet without its printer row reads all the same.
        CEtikett label;
        m_labelsIO->ReadLabel(f.FORMATLABELNR, &label);
        m_strLabelName = StripBlanked(label.BEZ);
    }
    // Reads the check box, which therefore has to be set before this call.
    ShowLabelName();
    CheckDlgButton(IDC_DATEI, StripBlanked(f.FORMATDATEI) == QLatin1String("j"));
    m_strFile = StripBlanked(f.FORMATDATEINAME);
    // The field shows the bare file name; m_strFile keeps the whole path, which is what gets
    // stored. Formats of another group show no file.
    SetDlgItemText(IDC_DATEI_NAME,
                   IsDlgButtonChecked(IDC_DATEI) && ownGroup
                       ? (m_strFile.isEmpty() ? Msg(kMsgNoFile) : QFileInfo(m_strFile).fileName())
                       : QString());
    if (!ownGroup)
        SetDlgItemText(IDC_ETIKETT_NAME, QString());
    CheckDlgButton(IDC_LEERFELDER, StripBlanked(f.LEERFELDER) == QLatin1String("j"));
    const QString lines = StripBlanked(f.LEERZEILEN);
    // Anything but "n" switches the option on. The letter then picks the place: "b" the beginning,
    // "d" removal, all else the end.
    CheckDlgButton(IDC_LEERZEILEN, lines != QLatin1String("n"));
    CheckRadioButton(IDC_ANFANG, IDC_ENTFERNEN_ZEILEN,
                     lines == QLatin1String("b")   ? IDC_ANFANG
                     : lines == QLatin1String("d") ? IDC_ENTFERNEN_ZEILEN
                                                   : IDC_ENDE);
    auto* priorities = Item<CTesComboBox>(IDC_PLZ_PRIORITAET);
    // A priority that is not in the list falls back to the default instead of leaving the box
    // without a selection.
    const int priority = priorities->FindStringExact(-1, StripBlanked(f.PLZPRIORITY));
    priorities->SetCurSel(priority >= 0 ? priority : kDefaultPriority);

    // Comes after the check boxes and m_format, because it derives the states of the place buttons
    // and the outputs from them.
    EnableEditing(true);
    EnableDlgItem(IDC_ENTFERNEN, false);
    CheckDlgButton(IDC_AUTO_KOPF, 0);
    EnableDlgItem(IDC_AUTO_KOPF, false);
    // Runs after EnableEditing and has the last word on new, change and delete, depending on the
    // name now in the field.
    OnNameChanged();
    EntryTaken();
}

// Follows the check box first: without label output the field is empty, with it the sheet's name
// shows, or a notice when no name is known.
void CDlgAusgabeformate::ShowLabelName() {
    using namespace ausgabe;
    if (IsDlgButtonChecked(IDC_ETIKETT) != 1)
        SetDlgItemText(IDC_ETIKETT_NAME, QString());
    else
        SetDlgItemText(IDC_ETIKETT_NAME,
                       m_strLabelName.isEmpty() ? Msg(kMsgNoLabel) : m_strLabelName);
}

// Puts the list's selection back on a format after a refusal; with -1 it clears it. It neither
// loads the record nor touches m_nSelected.
void CDlgAusgabeformate::Reselect(int index) {
    auto* list = Item<CTesListBox>(ausgabe::IDC_FORMATE);
    if (index >= 0)
        list->SetCurSel(index);
    else
        list->SetSel(-1, false);
}

void CDlgAusgabeformate::OnSelectField() {
    using namespace ausgabe;
    const int line = FieldList()->GetCurSel();
    if (line < 0 || line >= m_fields.size())
        return;
    EnableDlgItem(IDC_FELD_SETZEN, !Full());
    CFeldname row;
    if (m_fieldsIO->Read(m_nLanguage, m_fields.at(line), &row) != 100) {
        if (QListWidgetItem* item = FieldList()->item(line))
            item->setToolTip(m_fieldsIO->CreatedText(row));
    }
}

void CDlgAusgabeformate::OnPlaceField() {
    using namespace ausgabe;
    const int line = FieldList()->GetCurSel();
    if (line < 0 || line >= m_fields.size())
        return;
    // The button opens again when the user selects a field, in OnSelectField, provided the section
    // still has room.
    EnableDlgItem(IDC_FELD_SETZEN, false);
    const int code = m_fields.at(line);
    // A communication field without a caption belongs to a medium that could not be read. The
    // single blank tells AddElement to place the deleted notice instead.
    const QString value = m_usages.at(code) == QLatin1String("k") && m_captions.at(code).isEmpty()
                              ? QStringLiteral(" ")
                              : m_captions.at(code);
    AddElement(value, QString::number(FormatDefinition::FieldNumber(code)), m_usages.at(code));
    const QString text = QString::number(FormatDefinition::Text);
    // The chosen separator follows as an element of its own and is subject to the same limit as
    // the field.
    switch (Item<CTesComboBox>(IDC_TRENNER)->GetCurSel()) {
    case 1:
        PlaceControl(FormatDefinition::Tab, kMsgTab);
        break;
    case 2:
        AddElement(QStringLiteral("["), text, QStringLiteral("t"));
        break;
    case 3:
        AddElement(QStringLiteral(";"), text, QStringLiteral("t"));
        break;
    case 4:
        AddElement(QStringLiteral(","), text, QStringLiteral("t"));
        break;
    default:
        break;
    }
}

void CDlgAusgabeformate::OnTextChanged() {
    using namespace ausgabe;
    EnableDlgItem(IDC_TEXT_SETZEN, !GetDlgItemText(IDC_TEXT).isEmpty() && !Full());
}

void CDlgAusgabeformate::OnPlaceText() {
    using namespace ausgabe;
    const QString text = GetDlgItemText(IDC_TEXT);
    // Blanks alone pass this check; AddElement reduces them to a single one.
    if (text.isEmpty())
        return;
    AddElement(text, QString::number(FormatDefinition::Text), QStringLiteral("t"));
    SetDlgItemText(IDC_TEXT, QString());
}

void CDlgAusgabeformate::OnByteChanged() {
    EnableDlgItem(ausgabe::IDC_BYTE_SETZEN, !Full());
}

void CDlgAusgabeformate::OnPlaceByte() {
    using namespace ausgabe;
    bool ok = false;
    const int value = GetDlgItemInt(IDC_BYTE, &ok);
    // Both ends are included, so 0 and 255 can be placed. An empty or unreadable field places
    // nothing and keeps its content.
    if (!ok || value < 0 || value > 255)
        return;
    AddElement(QString::number(value), QString::number(FormatDefinition::Byte),
               QStringLiteral("b"));
    SetDlgItemText(IDC_BYTE, QStringLiteral("0"));
}

// The message gives the element its value, but what counts is the number: AddElement looks the
// name up again from it for the display.
void CDlgAusgabeformate::PlaceControl(int number, int message) {
    AddElement(Msg(message), QString::number(number), QStringLiteral("f"));
}

void CDlgAusgabeformate::OnSelectElement() {
    EnableDlgItem(ausgabe::IDC_ENTFERNEN, ElementList()->GetSelCount() > 0);
}

void CDlgAusgabeformate::OnRemoveElements() {
    CDrawListBox* list = ElementList();
    QList<int> selected = list->GetSelItems();
    if (selected.isEmpty())
        return;
    // Sorted so that the loop can run from the highest row down. If rows 1 and 3 go, removing 3
    // first leaves row 1 in place, whereas removing 1 first would move the old row 3 to 2.
    std::sort(selected.begin(), selected.end());
    QList<CFormatElement>& section = m_elements[m_nSection];
    for (qsizetype i = selected.size() - 1; i >= 0; --i) {
        const int index = selected.at(i);
        if (index < 0 || index >= section.size())
            continue;
        // Line and element are removed as a pair, which keeps the two lists in step.
        list->DeleteString(index);
        section.removeAt(index);
    }
    list->SetSel(-1, false);
    m_bChanged = true;
    EnableDlgItem(ausgabe::IDC_ENTFERNEN, false);
}

// Switches the list between data and head by writing out both sections and reading the wanted one
// back. The string is complete before ParseDefinition clears its target section.
void CDlgAusgabeformate::OnSection(int section) {
    using namespace ausgabe;
    const bool head = section == FormatDefinition::Head;
    EnableDlgItem(IDC_DATEN, head);
    EnableDlgItem(IDC_KOPF, !head);
    // Kept aside because the reading goes through AddElement, which sets the flag; a mere switch
    // must not make the dialog ask about changes.
    const bool changed = m_bChanged;
    ParseDefinition(BuildDefinition(), section);
    m_bChanged = changed;
    CheckDlgButton(IDC_AUTO_KOPF, 0);
    // The automatic head can be chosen only while the head section is shown, and the box starts
    // unchecked on each switch.
    EnableDlgItem(IDC_AUTO_KOPF, head);
}

// Replaces the head by a copy of the data section when the box is checked; clearing the box
// changes nothing. Since the current section is the head, AddElement turns each field into its
// caption: a field, a tab and a field become a caption, a tab and a caption.
void CDlgAusgabeformate::OnAutoHead() {
    using namespace ausgabe;
    if (IsDlgButtonChecked(IDC_AUTO_KOPF) != 1 || m_nSection != FormatDefinition::Head)
        return;
    ElementList()->ResetContent();
    m_elements[FormatDefinition::Head].clear();
    const QList<CFormatElement> data = m_elements[FormatDefinition::Data];
    for (const CFormatElement& e : data)
        AddElement(e.value, e.number, e.kind);
    // Set here too, because with an empty data section the loop places nothing, yet the old head
    // is gone.
    m_bChanged = true;
}

void CDlgAusgabeformate::OnLabelOption() {
    using namespace ausgabe;
    const bool on = IsDlgButtonChecked(IDC_ETIKETT) == 1;
    // The button depends on the option and on editing being open, so a click here cannot enable it
    // while the editor is closed.
    EnableDlgItem(IDC_ETIKETT_ZUORDNEN, on && m_bEditing);
    SetDlgItemText(IDC_ETIKETT_NAME, on ? Msg(kMsgNoLabel) : QString());
    m_bChanged = true;
}

void CDlgAusgabeformate::OnFileOption() {
    using namespace ausgabe;
    const bool on = IsDlgButtonChecked(IDC_DATEI) == 1;
    EnableDlgItem(IDC_DURCHSUCHEN, on && m_bEditing);
    SetDlgItemText(IDC_DATEI_NAME, on ? Msg(kMsgNoFile) : QString());
    m_bChanged = true;
}

void CDlgAusgabeformate::OnEmptyLinesOption() {
    using namespace ausgabe;
    const bool on = IsDlgButtonChecked(IDC_LEERZEILEN) == 1;
    // Keeps the three places in step with the box at once; EnableEditing applies the same rule
    // when a format is loaded.
    for (int id : {int(IDC_ANFANG), int(IDC_ENDE), int(IDC_ENTFERNEN_ZEILEN)})
        EnableDlgItem(id, on);
    m_bChanged = true;
}

void CDlgAusgabeformate::OnBrowse() {
    using namespace ausgabe;
    const QString proposed = m_strFile.isEmpty() ? QStringLiteral("ausgabe.txt") : m_strFile;
    const QString path = m_chooseFile(proposed, CTextTable::ToQtFileFilters(Msg(kMsgFilter)));
    if (path.isEmpty())
        return;
    // A path of exactly 250 is still accepted. A longer one is refused as a whole, and the earlier
    // file stays.
    if (CodePointCount(path) > kPathLimit) {
        CServices::Messages().Show(Msg(kMsgPathTooLong));
        return;
    }
    m_strFile = path;
    m_bChanged = true;
    SetDlgItemText(IDC_DATEI_NAME, QFileInfo(path).fileName());
}

// Called back by the label dialog through m_pCaller. It merely notes the number; OnChooseLabel
// takes it over once the dialog has returned.
void CDlgAusgabeformate::LabelChosen(int labelNr, const QString&) {
    m_nChosenLabel = labelNr;
}

void CDlgAusgabeformate::OnChooseLabel() {
    CDlgEtikettZuweisen dialog(this);
    dialog.m_pLogIn = m_pLogIn;
    dialog.m_pIOLogIn = m_pIOLogIn;
    dialog.m_pCaller = this;
    // Reset before the dialog runs. If it is left without a choice the value is still negative,
    // and the label assigned before is kept.
    m_nChosenLabel = -1;
    m_runLabelChoice(dialog);
    if (m_nChosenLabel >= 0) {
        m_nLabelNr = m_nChosenLabel;
        CEtikett label;
        m_labelsIO->ReadLabel(m_nLabelNr, &label);
        m_strLabelName = StripBlanked(label.BEZ);
    }
    ShowLabelName();
}

// New needs a name; change and delete need a selected format as well.
void CDlgAusgabeformate::OnNameChanged() {
    using namespace ausgabe;
    const bool named = !GetDlgItemText(IDC_NAME).isEmpty();
    EnableDlgItem(IDC_NEU, named);
    EnableDlgItem(IDC_AENDERN, named && m_nSelected >= 0);
    EnableDlgItem(IDC_LOESCHEN, named && m_nSelected >= 0);
}

// Drops leading blanks but not trailing ones: "  Liste " gives "Liste ". A name of blanks alone
// comes back empty, and OnNeu and OnAendern then do nothing.
QString CDlgAusgabeformate::TypedName() const {
    QString name = GetDlgItemText(ausgabe::IDC_NAME);
    qsizetype blanks = 0;
    while (blanks < name.size() && name.at(blanks) == QLatin1Char(' '))
        ++blanks;
    return name.mid(blanks);
}

// Tells whether a listed format has this name, ignoring case. The row given as except is passed
// over, so -1 checks them all.
bool CDlgAusgabeformate::ListsName(const QString& name, int except) const {
    const QString line = QLatin1Char(' ') + name;
    auto* list = Item<CTesListBox>(ausgabe::IDC_FORMATE);
    for (int i = 0; i < list->GetCount(); ++i)
        if (i != except && list->GetText(i).compare(line, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Builds a complete record from the form and both sections, with creation stamps of its own.
// OnAendern has to put the stored ones back afterwards.
bool CDlgAusgabeformate::FillRecord(CAFormat* pFormat, const QString& name) {
    using namespace ausgabe;
    CAFormat& f = *pFormat;
    f.Clear();
    f.FORMATNR = 1;
    f.SetFormatBez(name);
    f.SetFormatVorlage(QStringLiteral("j"));
    f.SetFormatLSpezifisch(QStringLiteral("n"));
    const auto yesNo = [this](int id) {
        return IsDlgButtonChecked(id) == 1 ? QStringLiteral("j") : QStringLiteral("n");
    };
    f.SetFormatClipboard(yesNo(IDC_ZWISCHENABLAGE));
    // Label output without an assigned sheet is stored as 0, not -1: with m_nLabelNr at -1,
    // qMax(-1, 0) gives 0, and the box is checked again when the format is next loaded.
    f.FORMATLABELNR = IsDlgButtonChecked(IDC_ETIKETT) == 1 ? qMax(m_nLabelNr, 0) : -1;
    f.SetFormatDatei(yesNo(IDC_DATEI));
    f.SetLeerFelder(yesNo(IDC_LEERFELDER));
    QString lines = QStringLiteral("n");
    if (IsDlgButtonChecked(IDC_LEERZEILEN) == 1) {
        const int radio = GetCheckedRadioButton(IDC_ANFANG, IDC_ENTFERNEN_ZEILEN);
        // The letters must match those OnSelectFormat reads back: "b", "d" and "e", with "n" for
        // the option switched off.
        lines = radio == IDC_ANFANG             ? QStringLiteral("b")
                : radio == IDC_ENTFERNEN_ZEILEN ? QStringLiteral("d")
                                                : QStringLiteral("e");
    }
    f.SetLeerZeilen(lines);
    // Group 0 is what OnSelectFormat and EnableEditing take as the user's own format, whose
    // outputs can be edited.
    f.FORMATLGRUPPENID = 0;
    f.SetFormatDateiname(m_strFile);
    const int priority = Item<CTesComboBox>(IDC_PLZ_PRIORITAET)->GetCurSel();
    // Without a selection the index would be negative, so anything outside 0 to 5 stores the
    // default priority.
    f.SetPLZPriority(QString::fromLatin1(
        kPriorities[priority >= 0 && priority < 6 ? priority : kDefaultPriority]));
    f.SetFormatFRicht(QStringLiteral("j"));
    f.FORMATHEADANZ = 1;
    f.FORMATBODYANZ = 1;
    f.AKTUSER = 0;
    // Taken once, so that creation and change carry the same time.
    const QString now = CIOLookupTable::Now();
    f.SetCreateUser(Me());
    f.SetModifyUser(Me());
    f.SetCreateDate(now);
    f.SetModifyDate(now);
    f.SetDefinition(BuildDefinition());
    return true;
}

void CDlgAusgabeformate::OnNeu() {
    using namespace ausgabe;
    const int remembered = m_nSelected;
    // Measures the written definition of both sections together, independently of the limit on
    // elements that AddElement tests.
    if (CodePointCount(BuildDefinition()) > FormatDefinition::MaxLength) {
        CServices::Messages().Show(Msg(kMsgTooLong));
        SetDlgItemText(IDC_NAME, QString());
        return;
    }
    const QString name = TypedName();
    if (name.isEmpty())
        return;
    // A name already in the list is not stored a second time. The selection goes back to the
    // earlier format, and the definition on screen is kept.
    if (ListsName(name, -1)) {
        Reselect(remembered);
        return;
    }
    if (FormatDefinition::IsReservedName(name)) {
        CServices::Messages().Show(Msg(kMsgReserved));
        Reselect(remembered);
        return;
    }
    CAFormat format;
    FillRecord(&format, name);
    m_io->Add(&format, true);
    // Cleared before the refill, which empties the editor: the elements are in the record just
    // added.
    m_bChanged = false;
    FillFormats();
}

void CDlgAusgabeformate::OnAendern() {
    using namespace ausgabe;
    const int remembered = m_nSelected;
    // The row is needed to find the format and to leave it out of the search for duplicates, so
    // nothing happens without a selection.
    if (remembered < 0 || remembered >= m_names.size())
        return;
    if (CodePointCount(BuildDefinition()) > FormatDefinition::MaxLength) {
        CServices::Messages().Show(Msg(kMsgTooLong));
        SetDlgItemText(IDC_NAME, QString());
        return;
    }
    QString name = TypedName();
    if (name.isEmpty())
        return;
    if (FormatDefinition::IsReservedName(name)) {
        CServices::Messages().Show(Msg(kMsgReserved));
        Reselect(remembered);
        return;
    }
    // For a format with this flag the typed name is ignored, and the duplicate check runs with the
    // stored one.
    if (StripBlanked(m_format.FORMATLSPEZIFISCH) == QLatin1String("j"))
        name = m_format.GetFormatBez();
    // The format's own row is passed over, or every change that leaves the name alone would be
    // refused.
    if (ListsName(name, remembered)) {
        Reselect(remembered);
        return;
    }
    // The format keeps its name and its creation.
    CAFormat format;
    FillRecord(&format, m_format.GetFormatBez());
    // These three follow FillRecord, which has cleared the record and stamped the creation with
    // the present user and time.
    format.FORMATBEZ = m_format.FORMATBEZ;
    format.CREATEUSER = m_format.CREATEUSER;
    format.CREATEDATE = m_format.CREATEDATE;
    m_io->Modify(&format);
    FillFormats();
    m_bChanged = false;
}

void CDlgAusgabeformate::OnLoeschen() {
    using namespace ausgabe;
    if (m_nSelected < 0 || m_nSelected >= m_names.size())
        return;
    // Any answer other than yes leaves the format and the references to it as they are.
    if (CServices::Messages().Show(Msg(kMsgAskDelete), MessageButtons::YesNo, MessageIcon::Question,
                                   0, true) != IDYES)
        return;
    // The stored evaluations lose their reference first; refused, the format stays.
    CIOAuswertungen evaluations(DB1());
    if (!evaluations.UpdateReferences(*m_pLogIn, CIOAuswertungen::Layout, m_format.FORMATNR,
                                      m_format.GetFormatBez(), 0, QString(), nullptr))
        return;
    m_format.SetModifyUser(Me());
    m_io->Delete(m_format);
    // Rereads the archive and empties the editor, since the format it showed is gone.
    FillFormats();
    m_bChanged = false;
}

void CDlgAusgabeformate::done(int result) {
    // Clearing the flag makes a second call skip the unlocking; it is also false when the dialog
    // ended before it got the lock.
    if (m_bLocked) {
        m_io->Unlock(Me());
        m_bLocked = false;
    }
    CPresetdeskDialog::done(result);
}
