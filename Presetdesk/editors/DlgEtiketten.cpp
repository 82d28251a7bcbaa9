/*
 * Edits label sheets in a list with a form below it. A click on a row reads the sheet into
 * m_record and spreads it over the form; FillRecord goes the other way before OnNeu or OnAendern
 * writes through m_io. Positions stand for numbers throughout: m_labels runs parallel to the list
 * rows and m_users to the user combo box. Printer rows of shared sheets go through m_printers and
 * wait under -1 until OnNeu has a number for them. Adding, changing and deleting end in ResetForm,
 * which forgets the clicked row, so the next change needs a new click.
 */
#include "DlgEtiketten.h"

#include "DlgEtikettDrucker.h"
#include "FontColorDialog.h"
#include "LabelRows.h"
#include "LogFontQt.h"
#include "LogIn.h"
#include "MaskEdit.h"
#include "TesComboBox.h"
#include "TesCommonStruct.h"
#include "TesListCtrl.h"
#include "admin/IOAdminUser.h"
#include "output/IOEtiketten.h"
#include "output/IOPrinter.h"
#include "templates/EtikettenTemplate.h"

#include <QFontDatabase>
#include <QLabel>
#include <QTreeWidgetItem>

namespace {

namespace etiketten {

using namespace EtikettenTemplate;

enum Msg {
    kMsgNoPrinter = 14,
    kMsgUnknownUser = 88,
    kMsgGlobal = 90,
    kMsgSeePrinters = 622,
    kMsgTip = 647,
    kMsgBahn = 207,
    kMsgSize = 495,
    kMsgName = 235,
    kMsgUser = 215,
    kMsgFont = 591,
    kMsgPrinter = 339,
    kMsgLeft = 1273,
    kMsgCentred = 1274,
    kMsgContinuous = 1275,
    kMsgSingle = 1276,
};

// The order is fixed: OnClickList pairs these ids by position with the eight lengths of the
// record. Moving one here without moving its partner there would show values in the wrong fields.
constexpr int kLengths[] = {IDC_BREITE,     IDC_HOEHE,     IDC_XABSTAND, IDC_YABSTAND,
                            IDC_RAND_LINKS, IDC_RAND_OBEN, IDC_XTES,     IDC_YTES};
constexpr int kCounts[] = {IDC_SPALTEN, IDC_ZEILEN};

const QString kLengthMask = QStringLiteral("000,00");
const QString kLengthPrompt = QStringLiteral("___,__");
const QString kCountMask = QStringLiteral("00");
const QString kCountPrompt = QStringLiteral("__");
const QLatin1String kArrow(" -> ");

bool IsCount(int id) {
    return id == IDC_SPALTEN || id == IDC_ZEILEN;
}

// The printer name of a line "name -> port".
QString PrinterOfLine(const QString& line) {
    // A line without an arrow is taken whole as the name.
    const qsizetype arrow = line.indexOf(kArrow);
    return arrow < 0 ? line : line.left(arrow);
}

// A typed name as the record takes it: without leading blanks.
QString LeadTrimmed(const QString& text) {
    qsizetype start = 0;
    while (start < text.size() && text.at(start) == QLatin1Char(' '))
        ++start;
    return text.mid(start);
}

} // namespace etiketten

} // namespace

CDlgEtiketten::CDlgEtiketten(QWidget* parent)
    : CPresetdeskDialog(EtikettenTemplate::kTemplate, "::/pdeti.htm", parent) {
    using namespace etiketten;
    // The list reports only that it was clicked, so the row is looked up from the current item;
    // without one OnClickList gets -1.
    MapNotify(IDC_LISTE, Notify::Clicked, [this] {
        auto* list = Item<CTesListCtrl>(IDC_LISTE);
        QTreeWidgetItem* item = list ? list->currentItem() : nullptr;
        OnClickList(item ? list->indexOfTopLevelItem(item) : -1);
    });
    MapNotify(IDC_NEU, Notify::Clicked, &CDlgEtiketten::OnNeu);
    MapNotify(IDC_AENDERN, Notify::Clicked, &CDlgEtiketten::OnAendern);
    MapNotify(IDC_LOESCHEN, Notify::Clicked, &CDlgEtiketten::OnLoeschen);
    MapNotify(IDC_SCHRIFT, Notify::Clicked, &CDlgEtiketten::OnSchriftart);
    MapNotify(IDC_DRUCKER_USER, Notify::Clicked, &CDlgEtiketten::OnDrucker);
    MapNotify(IDC_BENUTZER, Notify::SelChange, &CDlgEtiketten::OnUserChanged);
    MapNotify(IDC_PAPIERART, Notify::SelChange, &CDlgEtiketten::OnPaperChanged);
    // Width, height and column count decide whether "Neu" is allowed, so a change in one of them
    // checks it again. The column count also governs the gap between columns.
    for (int id : {int(IDC_BREITE), int(IDC_HOEHE), int(IDC_SPALTEN)})
        MapNotify(id, Notify::Changed, [this, id] {
            UpdateNeu();
            if (id == IDC_SPALTEN)
                OnColumnsChanged();
        });
    m_chooseFont = [this](QWidget* parent, LogFont* font, int32_t* color) {
        return CFontColorDialog::Choose(parent, Texts(), font, color);
    };
}

CDlgEtiketten::~CDlgEtiketten() = default;

// Works in whole numbers, without floating point: "012,34" gives whole 12 and decimals 34, so
// 1234. Reading stops at the first character that is neither an ASCII digit nor the first comma;
// an empty text gives 0.
int CDlgEtiketten::HundredthsOf(const QString& typed) {
    int whole = 0;
    int decimals = 0;
    int decimalPlaces = 0;
    bool afterComma = false;
    for (QChar c : typed) {
        if (c == QLatin1Char(',')) {
            if (afterComma)
                break;
            afterComma = true;
            continue;
        }
        if (!c.isDigit() || c.unicode() > 0x7F)
            break;
        const int digit = c.unicode() - '0';
        if (!afterComma) {
            // More digits than the mask has places cannot be typed; a stored text keeps to 999.
            if (whole > 9999)
                break;
            whole = whole * 10 + digit;
        } else if (decimalPlaces < 2) {
            decimals = decimals * 10 + digit;
            ++decimalPlaces;
        } else {
            // A third decimal rounds the second, as the nearest hundredth.
            if (digit >= 5)
                ++decimals;
            break;
        }
    }
    // A single decimal means tenths: "012,3_" leaves decimals at 3, which becomes 30, so the
    // result is 1230 and not 1203.
    if (decimalPlaces == 1)
        decimals *= 10;
    // Adding, rather than joining digits, lets a rounded decimal carry over: "1,995" reaches here
    // with whole 1 and decimals 100 and gives 200.
    return whole * 100 + decimals;
}

// Counterpart of HundredthsOf: 1234 becomes "012,34" and 5 becomes "000,05". The zeros on the left
// fill the three places before the comma. Negative values show as "000,00".
QString CDlgEtiketten::MillimetresOf(int hundredths) {
    const int value = qMax(0, hundredths);
    return QStringLiteral("%1,%2").arg(
        QString::number(value / 100).rightJustified(3, QLatin1Char('0')),
        QString::number(value % 100).rightJustified(2, QLatin1Char('0')));
}

// Stops at the first character that is no digit, so "_3" gives 0 because the blank place comes
// first.
int CDlgEtiketten::CountOf(const QString& typed) {
    int count = 0;
    for (QChar c : typed) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            break;
        count = count * 10 + (c.unicode() - '0');
    }
    return count;
}

// Custom controls of the template become masked edits, with the two-digit mask for the counts and
// the length mask for the others; the base class builds the remaining kinds. Length, Count and the
// setters rely on these fields being CMaskEdit.
QWidget* CDlgEtiketten::CreateControl(const ControlTemplate& control) {
    using namespace etiketten;
    if (control.kind != ControlKind::Custom)
        return CPresetdeskDialog::CreateControl(control);
    auto* edit = new CMaskEdit(this);
    edit->setFrame(true);
    edit->m_bUseMask = true;
    edit->m_strMask = IsCount(control.id) ? kCountMask : kLengthMask;
    edit->m_strLiteral = IsCount(control.id) ? kCountPrompt : kLengthPrompt;
    return edit;
}

bool CDlgEtiketten::OnInitDialog() {
    using namespace etiketten;
    CTesDialog::OnInitDialog();
    if (!DB1() || !m_pLogIn || !Texts()) {
        EndDialog(IDCANCEL);
        return false;
    }
    m_io = std::make_unique<CIOEtiketten>(DB1());
    m_printers = std::make_unique<CIOPrinter>(DB1());
    // The lock has told the user who holds the table.
    if (m_io->Lock(Me()) != 1) {
        EndDialog(IDCANCEL);
        return false;
    }
    // done() calls Unlock only with this set, so the early exits above never release a lock this
    // dialog did not get.
    m_bLocked = true;
    // The resolution and the user names must be there before FillList, because SetRow works out
    // point sizes with m_dpi and takes names from m_users. The printer combo box must be filled
    // before ResetForm selects its first line.
    m_dpi = CFontColorDialog::ScreenDpi();
    SetTexts();
    FillUsers();
    FillPrinters();

    auto* list = Item<CTesListCtrl>(IDC_LISTE);
    list->setRootIsDecorated(false);
    list->setIconSize(QSize(16, 16));
    list->SetImageList(LabelRows::KindIcons());
    list->SetWhiteBackground();
    const struct {
        int text, width;
    } columns[] = {{kMsgBahn, 55},  {kMsgSize, 95},  {kMsgName, 120},
                   {kMsgUser, 100}, {kMsgFont, 110}, {kMsgPrinter, 130}};
    int column = 0;
    for (const auto& c : columns)
        list->InsertColumn(column++, Msg(c.text), c.width);
    list->setToolTip(Msg(kMsgTip));
    LimitText(IDC_BEZ, CEtikett::BEZWidth);

    // The dialog's own font until a sheet is read or a font chosen.
    m_font = CLogFontQt::FromQFont(DialogFont(), m_dpi);
    m_color = 0;
    ShowFont(false);
    FillList();
    ResetForm();
    GotoDlgCtrl(IDC_BEZ);
    return false;
}

void CDlgEtiketten::SetTexts() {
    using namespace etiketten;
    SetCaptions(140, {{IDC_L_NEBEN, 141},
                      {IDC_L_UNTER, 142},
                      {IDC_L_EINANDER, 143},
                      {IDC_L_ANZAHL, 144},
                      {IDC_L_ABSTAND, 145},
                      {IDC_L_GROESSE, 146},
                      {IDC_L_BREITE, 147},
                      {IDC_L_HOEHE, 148},
                      {IDC_L_VERSCHIEBUNG, 149},
                      {IDC_L_WAAGRECHT, 150},
                      {IDC_L_SENKRECHT, 151},
                      {IDC_L_BENUTZER, 152},
                      {IDC_L_BEZ, 153},
                      {IDC_L_AUSRICHTUNG, 154},
                      {IDC_L_PAPIERART, 155},
                      {IDC_L_DRUCKER, 156},
                      {IDC_SCHRIFT, 157},
                      {IDC_DRUCKER_USER, 158},
                      {IDC_L_RAND, 159},
                      {IDC_L_LINKS, 160},
                      {IDC_L_OBEN, 161},
                      {IDC_NEU, 162},
                      {IDC_AENDERN, 163},
                      {IDC_LOESCHEN, 164},
                      {IDOK, 165}});
    // The order of the entries in both combo boxes is part of the stored format: FillRecord saves
    // the index minus 1. Left and continuous, at index 0, are stored as -1; centred and single
    // sheets, at index 1, as 0.
    auto* alignment = Item<CTesComboBox>(IDC_AUSRICHTUNG);
    alignment->ResetContent();
    alignment->AddString(Msg(kMsgLeft));
    alignment->AddString(Msg(kMsgCentred));
    auto* paper = Item<CTesComboBox>(IDC_PAPIERART);
    paper->ResetContent();
    paper->AddString(Msg(kMsgContinuous));
    paper->AddString(Msg(kMsgSingle));
}

void CDlgEtiketten::FillUsers() {
    using namespace etiketten;
    CIOAdminUser users(DB1(), m_pLogIn);
    m_users.clear();
    m_userNames.clear();
    users.List1(&m_users, &m_userNames);
    for (QString& name : m_userNames)
        name = StripBlanked(name);
    // The entry for all users goes to the front of both lists, which keeps numbers and names
    // aligned. Index 0 therefore means a shared sheet, as ResetForm and OnUserChanged expect. The
    // number -1 is held as its unsigned value, so lookups cast the same way.
    m_users.prepend(uint32_t(-1));
    m_userNames.prepend(Msg(kMsgGlobal));
    auto* combo = Item<CTesComboBox>(IDC_BENUTZER);
    combo->ResetContent();
    for (const QString& name : m_userNames)
        combo->AddString(name);
}

void CDlgEtiketten::FillPrinters() {
    using namespace etiketten;
    QStringList lines;
    m_printers->ListInstalledPrinters(&lines);
    auto* combo = Item<CTesComboBox>(IDC_DRUCKER);
    combo->ResetContent();
    // The first line is kept here, unlike in the printers dialog: it stands for no fixed printer,
    // and FillRecord stores an empty name for it.
    for (const QString& line : lines)
        combo->AddString(line);
    combo->SetCurSel(combo->GetCount() > 0 ? 0 : -1);
}

// A user number that is not in the list, such as that of a sheet whose user is no longer listed,
// gets the text for an unknown user.
QString CDlgEtiketten::UserName(int userNr) const {
    const qsizetype index = m_users.indexOf(uint32_t(userNr));
    return index >= 0 ? m_userNames.at(index) : Msg(etiketten::kMsgUnknownUser);
}

int CDlgEtiketten::PointSize(const LogFont& font) const {
    return CFontColorDialog::PointSizeOf(font, m_dpi);
}

// A sheet of one user shows the printer in its own record. A shared sheet is looked up in the
// printer rows: more than one line gives a note instead of names, a single line is shown itself,
// and with none value(0) returns an empty string.
QString CDlgEtiketten::PrinterColumn(const CEtikett& label) {
    using namespace etiketten;
    if (label.USERNR != -1) {
        const QString printer = StripBlanked(label.PRINTER);
        return printer.isEmpty() ? Msg(kMsgNoPrinter) : printer;
    }
    QStringList lines;
    m_printers->ListPrintersOfLabel(&lines, label.LABELNR, false);
    if (lines.size() > 1)
        return Msg(kMsgSeePrinters);
    return lines.value(0);
}

void CDlgEtiketten::SetRow(int row, const CEtikett& label) {
    auto* list = Item<CTesListCtrl>(etiketten::IDC_LISTE);
    const bool continuous = label.ENDLOS == -1;
    list->SetItemImage(row, LabelRows::ImageOf(continuous, label.USERNR != -1));
    // Continuous forms show the columns alone, such as "3"; single sheets show columns and rows,
    // such as "3-8".
    list->SetItemText(row, 0,
                      continuous
                          ? QString::number(label.ANZSPALTEN)
                          : QStringLiteral("%1-%2").arg(QString::number(label.ANZSPALTEN),
                                                        QString::number(label.ZEILENPROSEITE)));
    list->SetItemText(row, 1, LabelRows::SizeText(label.XBREITE, label.YBREITE));
    list->SetItemText(row, 2, StripBlanked(label.BEZ));
    list->SetItemText(row, 3,
                      label.USERNR == -1 ? Msg(etiketten::kMsgGlobal) : UserName(label.USERNR));
    // A record without a face name has no font of its own, so the column stays empty rather than
    // showing a size without a name.
    const QString face = StripBlanked(label.LFFACENAME);
    list->SetItemText(row, 4,
                      face.isEmpty()
                          ? QString()
                          : QStringLiteral(" %1 %2 Pt.")
                                .arg(face, QString::number(PointSize(label.GetLogFont()))));
    list->SetItemText(row, 5, PrinterColumn(label));
}

// Rebuilds rows and m_labels in one pass so that they stay parallel. The clicked row is dropped
// because the same index may now be another sheet.
void CDlgEtiketten::FillList() {
    auto* list = Item<CTesListCtrl>(etiketten::IDC_LISTE);
    list->DeleteAllItems();
    m_labels.clear();
    for (const CEtikett& label : m_io->ReadAllLabels()) {
        const int row = list->InsertItem(-1, QString());
        SetRow(row, label);
        m_labels << uint32_t(label.LABELNR);
    }
    m_nClicked = -1;
}

void CDlgEtiketten::SetLength(int id, int hundredths) {
    auto* edit = Item<CMaskEdit>(id);
    edit->m_str = MillimetresOf(hundredths);
    edit->setText(edit->m_str);
}

void CDlgEtiketten::SetCount(int id, int count) {
    auto* edit = Item<CMaskEdit>(id);
    // The field has two digits, so the count is limited to 0 to 99: 5 becomes "05" and 120 becomes
    // "99".
    edit->m_str = QStringLiteral("%1").arg(qBound(0, count, 99), 2, 10, QLatin1Char('0'));
    edit->setText(edit->m_str);
}

int CDlgEtiketten::Length(int id) const {
    return HundredthsOf(GetDlgItemText(id));
}

int CDlgEtiketten::Count(int id) const {
    return CountOf(GetDlgItemText(id));
}

// Empties the form and forgets the clicked row, but leaves m_record, m_font and m_color alone. The
// font last read or chosen therefore still goes into the next "Neu".
void CDlgEtiketten::ResetForm() {
    using namespace etiketten;
    for (int id : kLengths)
        SetLength(id, 0);
    for (int id : kCounts)
        SetCount(id, 0);
    SetDlgItemText(IDC_BEZ, QString());
    Item<CTesComboBox>(IDC_AUSRICHTUNG)->SetCurSel(0);
    Item<CTesComboBox>(IDC_PAPIERART)->SetCurSel(0);
    auto* printers = Item<CTesComboBox>(IDC_DRUCKER);
    printers->SetCurSel(printers->GetCount() > 0 ? 0 : -1);
    Item<CTesComboBox>(IDC_BENUTZER)->SetCurSel(0);
    // The states are set after the fields, so whatever the change handlers enabled while the
    // fields were being filled does not last. "Neu" starts disabled because width, height and
    // columns are 0.
    EnableDlgItem(IDC_DRUCKER, false);
    EnableDlgItem(IDC_DRUCKER_USER, true);
    EnableDlgItem(IDC_ZEILEN, true);
    EnableDlgItem(IDC_XABSTAND, true);
    EnableDlgItem(IDC_NEU, false);
    EnableDlgItem(IDC_AENDERN, false);
    EnableDlgItem(IDC_LOESCHEN, false);
    m_nClicked = -1;
    EntryTaken();
}

void CDlgEtiketten::UpdateNeu() {
    using namespace etiketten;
    // Dividing by 100 asks for at least one whole millimetre: "000,99" is 99 and gives 0, "001,00"
    // is 100 and gives 1. The row limit is tested here too, and OnNeu relies on the state of this
    // button.
    EnableDlgItem(IDC_NEU, Length(IDC_BREITE) / 100 >= 1 && Length(IDC_HOEHE) / 100 >= 1 &&
                               Count(IDC_SPALTEN) >= 1 && m_labels.size() < kMaxLabels);
}

// A shared sheet gets its printers from the separate dialog, a sheet of one user from the combo
// box, so just one of the two is enabled at a time.
void CDlgEtiketten::OnUserChanged() {
    using namespace etiketten;
    const bool global = Item<CTesComboBox>(IDC_BENUTZER)->GetCurSel() == 0;
    EnableDlgItem(IDC_DRUCKER_USER, global);
    EnableDlgItem(IDC_DRUCKER, !global);
}

void CDlgEtiketten::OnPaperChanged() {
    using namespace etiketten;
    // Continuous forms have no rows per page.
    EnableDlgItem(IDC_ZEILEN, Item<CTesComboBox>(IDC_PAPIERART)->GetCurSel() != 0);
}

void CDlgEtiketten::OnColumnsChanged() {
    using namespace etiketten;
    // One label per row has no gap beside it.
    EnableDlgItem(IDC_XABSTAND, Count(IDC_SPALTEN) != 1);
}

void CDlgEtiketten::ShowFont(bool withStyle) {
    using namespace etiketten;
    auto* sample = Item<QLabel>(IDC_SCHRIFT_MUSTER);
    // A copy for drawing only. Its size is replaced below, while the text names the point size of
    // m_font, so a sheet with a large font still fits the sample line.
    QFont font = CLogFontQt::ToQFont(m_font);
    const QString face = m_font.lfFaceName;
    QString text;
    if (withStyle)
        text = QStringLiteral(" %1 %2 %3 Pt.")
                   .arg(face, QFontDatabase::styleString(font), QString::number(PointSize(m_font)));
    else
        text = QStringLiteral(" %1 %2 Pt.").arg(face, QString::number(PointSize(m_font)));
    // Drawn in the sheet's face and colour at the dialog's text height.
    font.setPixelSize(QFontInfo(DialogFont()).pixelSize());
    sample->setFont(font);
    QPalette palette = sample->palette();
    palette.setColor(QPalette::WindowText, CLogFontQt::ToQColor(m_color));
    sample->setPalette(palette);
    sample->setText(text);
}

void CDlgEtiketten::OnClickList(int row) {
    using namespace etiketten;
    // A click beside the rows leaves the form and m_record as they are; only changing is switched
    // off, since there is no row to write back to.
    if (row < 0 || row >= m_labels.size()) {
        EnableDlgItem(IDC_AENDERN, false);
        m_nClicked = -1;
        return;
    }
    // Printers parked for a sheet not stored yet belong to no sheet now.
    m_printers->DeleteUnassigned();
    m_io->ReadLabel(int(m_labels.at(row)), &m_record);
    m_nClicked = row;
    auto* list = Item<CTesListCtrl>(IDC_LISTE);
    list->setToolTip(m_io->CreatedText(m_record));

    const CEtikett& r = m_record;
    SetDlgItemText(IDC_BEZ, StripBlanked(r.BEZ));
    SetCount(IDC_SPALTEN, r.ANZSPALTEN);
    SetCount(IDC_ZEILEN, r.ZEILENPROSEITE);
    const int lengths[] = {r.XBREITE,    r.YBREITE,    r.XABSTAND, r.YABSTAND,
                           r.XSTARTOFFS, r.YSTARTOFFS, r.XTES,     r.YTES};
    // Goes through kLengths by position, so both arrays must keep the same order and length.
    for (int i = 0; i < 8; ++i)
        SetLength(kLengths[i], lengths[i]);
    Item<CTesComboBox>(IDC_BENUTZER)->SetCurSel(int(m_users.indexOf(uint32_t(r.USERNR))));
    auto* printers = Item<CTesComboBox>(IDC_DRUCKER);
    printers->SetCurSel(printers->GetCount() > 0 ? 0 : -1);
    const bool global = r.USERNR == -1;
    EnableDlgItem(IDC_DRUCKER_USER, global);
    EnableDlgItem(IDC_DRUCKER, !global);
    if (!global) {
        const QString printer = StripBlanked(r.PRINTER);
        for (int i = 1; i < printers->GetCount(); ++i)
            if (!printer.isEmpty() && PrinterOfLine(printers->GetLBText(i)) == printer) {
                printers->SetCurSel(i);
                break;
            }
    }
    const bool continuous = r.ENDLOS == -1;
    Item<CTesComboBox>(IDC_PAPIERART)->SetCurSel(continuous ? 0 : 1);
    // Set from the record after the fields are filled, by the same rules as OnPaperChanged and
    // OnColumnsChanged.
    EnableDlgItem(IDC_ZEILEN, !continuous);
    EnableDlgItem(IDC_XABSTAND, r.ANZSPALTEN != 1);
    Item<CTesComboBox>(IDC_AUSRICHTUNG)->SetCurSel(r.ZENTRIERT == -1 ? 0 : 1);

    // A sheet stored without a font shows the system's title font with colour 0, and "Ändern"
    // would then store that font with it.
    if (StripBlanked(r.LFFACENAME).isEmpty()) {
        m_font = CLogFontQt::FromQFont(QFontDatabase::systemFont(QFontDatabase::TitleFont), m_dpi);
        m_color = 0;
    } else {
        m_font = r.GetLogFont();
        m_color = r.LFCOLOR;
    }
    ShowFont(false);
    EnableDlgItem(IDC_AENDERN, true);
    EnableDlgItem(IDC_LOESCHEN, true);
    EntryTaken();
}

// Writes the form into m_record on top of what was read last. Fields the form does not show, such
// as LABELNR, keep their values, which is how OnAendern reaches the right sheet.
void CDlgEtiketten::FillRecord(bool isNew) {
    using namespace etiketten;
    CEtikett& r = m_record;
    // Leading blanks go first and the cut to the column width second, so blanks do not use up room
    // for the name.
    r.BEZ = LeadTrimmed(GetDlgItemText(IDC_BEZ)).left(CEtikett::BEZWidth);
    const int user = Item<CTesComboBox>(IDC_BENUTZER)->GetCurSel();
    r.USERNR = user >= 0 && user < m_users.size() ? int32_t(m_users.at(user)) : -1;
    // Index 0, continuous, becomes -1 and index 1, single sheets, becomes 0; the alignment below
    // follows the same rule. OnClickList turns the values back into indexes.
    r.ENDLOS = Item<CTesComboBox>(IDC_PAPIERART)->GetCurSel() - 1;
    r.ZENTRIERT = Item<CTesComboBox>(IDC_AUSRICHTUNG)->GetCurSel() - 1;
    r.ANZSPALTEN = Count(IDC_SPALTEN);
    r.ZEILENPROSEITE = Count(IDC_ZEILEN);
    r.XBREITE = Length(IDC_BREITE);
    r.YBREITE = Length(IDC_HOEHE);
    r.XABSTAND = Length(IDC_XABSTAND);
    r.YABSTAND = Length(IDC_YABSTAND);
    r.XSTARTOFFS = Length(IDC_RAND_LINKS);
    r.YSTARTOFFS = Length(IDC_RAND_OBEN);
    r.XTES = Length(IDC_XTES);
    r.YTES = Length(IDC_YTES);
    r.SELF = -1;
    r.XENDOFFS = -1;
    r.SetLogFont(m_font);
    r.LFCOLOR = m_color;
    // m_record may still hold the printer of the sheet clicked before, which a new sheet must not
    // inherit. When an existing sheet of one user is changed, device and port are cleared and the
    // name is set below; a shared sheet keeps all three as read.
    if (isNew) {
        r.PRINTER.clear();
        r.DEVICE.clear();
        r.PORT.clear();
    } else if (r.USERNR != -1) {
        r.DEVICE.clear();
        r.PORT.clear();
    }
    const int printer = Item<CTesComboBox>(IDC_DRUCKER)->GetCurSel();
    if (r.USERNR != -1 && printer >= 0)
        r.PRINTER = printer == 0
                        ? QString()
                        : PrinterOfLine(Item<CTesComboBox>(IDC_DRUCKER)->GetLBText(printer));
}

// Can also be called without the button, so the button's state is checked first; it stands for the
// conditions in UpdateNeu.
void CDlgEtiketten::OnNeu() {
    if (!IsDlgItemEnabled(etiketten::IDC_NEU))
        return;
    FillRecord(true);
    m_record.CREATEUSER = m_record.MODIFYUSER = Me();
    m_record.CREATEDATE = m_record.MODIFYDATE = TimeStamp::Now();
    const int number = m_io->Add(&m_record, true);
    // Printers parked for the sheet wait for a "Neu" that stores it.
    if (number > 0)
        m_printers->AssignUnassigned(number);
    // Follows AssignUnassigned so that the printer column of the new sheet already finds its rows.
    // List and form are renewed even if nothing was stored.
    FillList();
    ResetForm();
}

void CDlgEtiketten::OnAendern() {
    if (m_nClicked < 0 || m_nClicked >= m_labels.size())
        return;
    const int row = m_nClicked;
    FillRecord(false);
    m_record.MODIFYUSER = Me();
    m_record.MODIFYDATE = TimeStamp::Now();
    // The sheet is read back so that the row shows what was stored. Its position does not change,
    // so this one row is enough and m_labels stays valid. If Modify fails the row is left alone,
    // but the form is emptied all the same.
    if (m_io->Modify(&m_record) == 1) {
        CEtikett stored;
        m_io->ReadLabel(m_record.LABELNR, &stored);
        SetRow(row, stored);
    }
    ResetForm();
}

void CDlgEtiketten::OnLoeschen() {
    auto* list = Item<CTesListCtrl>(etiketten::IDC_LISTE);
    // The numbers are collected before the first deletion, independent of what later happens to
    // the selection.
    QList<uint32_t> doomed;
    for (int row = list->GetNextSelected(-1); row >= 0; row = list->GetNextSelected(row))
        if (row < m_labels.size())
            doomed << m_labels.at(row);
    // With no row selected the clicked sheet is deleted instead.
    if (doomed.isEmpty() && m_nClicked >= 0 && m_nClicked < m_labels.size())
        doomed << m_labels.at(m_nClicked);
    for (uint32_t number : doomed) {
        CEtikett label;
        // Delete takes a whole record, so each sheet is read first and then marked with the user
        // who deletes it.
        m_io->ReadLabel(int(number), &label);
        label.MODIFYUSER = Me();
        m_io->Delete(label);
    }
    FillList();
    ResetForm();
}

// The font dialog works on copies, so cancelling changes nothing. An empty face name is refused as
// well, because a record without one counts as having no font. The choice is only kept and shown
// here; "Neu" or "Ändern" stores it.
void CDlgEtiketten::OnSchriftart() {
    LogFont font = m_font;
    int32_t color = m_color;
    if (!m_chooseFont || !m_chooseFont(this, &font, &color) || font.lfFaceName.isEmpty())
        return;
    m_font = font;
    m_color = color;
    ShowFont(true);
}

void CDlgEtiketten::OnDrucker() {
    CDlgEtikettDrucker printers(this);
    printers.m_pLogIn = m_pLogIn;
    printers.m_pIOLogIn = m_pIOLogIn;
    // Without a stored sheet in m_record the dialog works under -1, and OnNeu later gives those
    // rows their number.
    printers.m_nLabelNr = m_record.LABELNR > 0 ? m_record.LABELNR : -1;
    printers.DoModal();
    // The sheet's row names its printers; it shows what the dialog left.
    const int row = int(m_labels.indexOf(uint32_t(m_record.LABELNR)));
    if (m_record.LABELNR > 0 && row >= 0) {
        CEtikett stored;
        m_io->ReadLabel(m_record.LABELNR, &stored);
        // The row is redrawn only if the record read back carries the number asked for; otherwise
        // it would be filled from some other content.
        if (stored.LABELNR == m_record.LABELNR)
            SetRow(row, stored);
    }
}

void CDlgEtiketten::done(int result) {
    // m_io exists whenever the flag is set. Clearing it keeps a second call from unlocking again.
    if (m_bLocked) {
        m_io->Unlock(Me());
        m_bLocked = false;
    }
    CTesDialog::done(result);
}
