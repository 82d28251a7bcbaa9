/*
 * Shows the attributes in a list and edits one of them in a form below it. FillList rebuilds the
 * rows and m_numbers in step, empties the form and forgets the clicked row; OnClickList then loads
 * a record into m_record, on which change, delete and extend work. A new attribute is built from
 * the form alone. Each completed new, change or delete ends in FillList, so the list shows what is
 * stored. The table lock is taken in OnInitDialog and given back in done.
 */
#include "DlgAttribute.h"

#include "DlgAttributErweitern.h"
#include "LogIn.h"
#include "TesComboBox.h"
#include "TesCommonStruct.h"
#include "TesListCtrl.h"
#include "TextTable.h"
#include "WaitCursor.h"
#include "address/IOAttribute.h"
#include "admin/RightsStrings.h"
#include "logon/IOLogIn.h"
#include "templates/AttributeTemplate.h"

#include <QPainter>
#include <QPixmap>
#include <QTreeWidgetItem>

namespace {

namespace attributes {

using namespace AttributeTemplate;

// Numbers for HasFunction. The first opens the extend dialog; the other two each lift one of the
// two conditions in Locked.
enum Function { kFunctionExtend = 2, kOthersAttributes = 3, kAboveOwnLevel = 4 };
// The combo box shows 1 to 6 while the record holds the row index, 0 to 5.
constexpr int kLevels = 6;

// Cuts leading white space and leaves the end alone: "  VIP " becomes "VIP ". Input of blanks
// alone becomes empty, which OnNeu refuses as a name.
QString LeadTrimmed(const QString& text) {
    qsizetype start = 0;
    while (start < text.size() && text.at(start).isSpace())
        ++start;
    return text.mid(start);
}

// Flags are stored as "j" or "n"; an empty or other value counts as no.
bool Yes(const QString& flag) {
    return StripBlanked(flag) == QLatin1String("j");
}

// The six states: a dot, grey without warning, amber with one, red with a permanent one; a bar
// beside it for an attribute given at most once per address.
QList<QIcon> StateIcons() {
    QList<QIcon> icons;
    for (int state = 0; state < 6; ++state) {
        QPixmap pixmap(16, 16);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        // The state is 0, 2 or 4 for the warning plus 1 for once per address. State 5 is thus red
        // with a bar, state 2 amber without one. The higher limit must be tested first, since 4
        // and 5 also pass the test for 2.
        const QColor colour = state >= 4   ? QColor(200, 40, 40)
                              : state >= 2 ? QColor(230, 160, 20)
                                           : QColor(130, 130, 130);
        painter.setBrush(colour);
        painter.setPen(colour.darker());
        painter.drawEllipse(QRectF(1.5, 3.5, 9, 9));
        if (state % 2 == 1)
            painter.fillRect(QRect(12, 2, 3, 12), QColor(40, 90, 180));
        icons << QIcon(pixmap);
    }
    return icons;
}

} // namespace attributes

} // namespace

CDlgAttribute::CDlgAttribute(QWidget* parent)
    : CPresetdeskDialog(AttributeTemplate::kTemplate, "::/pdattr.htm", parent) {
    using namespace attributes;
    // Without a current item the handler passes -1, which OnClickList ignores, so the form keeps
    // its content.
    MapNotify(IDC_LISTE, Notify::Clicked, [this] {
        auto* list = Item<CTesListCtrl>(IDC_LISTE);
        QTreeWidgetItem* item = list ? list->currentItem() : nullptr;
        OnClickList(item ? list->indexOfTopLevelItem(item) : -1);
    });
    MapNotify(IDC_NEU, Notify::Clicked, &CDlgAttribute::OnNeu);
    MapNotify(IDC_AENDERN, Notify::Clicked, &CDlgAttribute::OnAendern);
    MapNotify(IDC_LOESCHEN, Notify::Clicked, &CDlgAttribute::OnLoeschen);
    MapNotify(IDC_ERWEITERN, Notify::Clicked, &CDlgAttribute::OnErweitern);
    // A warning can be made permanent as soon as there is one, also on a new attribute or one
    // that had none.
    MapNotify(IDC_WARNTEXT, Notify::Changed, [this] {
        EnableDlgItem(attributes::IDC_PERMANENT,
                      !StripBlanked(GetDlgItemText(attributes::IDC_WARNTEXT)).isEmpty());
    });
}

// Defined here because the unique_ptr needs the complete CIOAttribute to delete it, and the header
// only declares that class.
CDlgAttribute::~CDlgAttribute() = default;

// A permanent warning counts without a look at the text. Once per address with a plain warning
// gives 1 + 2 = 3, with a permanent one 1 + 4 = 5.
int CDlgAttribute::StateIcon(const CAttribut& attribute) {
    const int once = attributes::Yes(attribute.AttrEinmalig) ? 1 : 0;
    if (attributes::Yes(attribute.AttrWarnDel))
        return once + 4;
    return once + (StripBlanked(attribute.AttrWarntext).isEmpty() ? 0 : 2);
}

bool CDlgAttribute::OnInitDialog() {
    using namespace attributes;
    CTesDialog::OnInitDialog();
    // The attributes live on the second connection, as the readers of the main program do.
    CExDatabase* db = m_pIOLogIn && m_pIOLogIn->GetDB2() ? m_pIOLogIn->GetDB2() : DB1();
    if (!db || !m_pLogIn || !Texts()) {
        EndDialog(IDCANCEL);
        return false;
    }
    m_io = std::make_unique<CIOAttribute>(db);
    // When the lock is refused m_bLocked stays false, so done does not release a lock this dialog
    // does not hold.
    if (m_io->Lock(Me()) != 1) {
        EndDialog(IDCANCEL);
        return false;
    }
    m_bLocked = true;
    SetCaptions(18, {{IDC_NAME_LABEL, 24},
                     {IDC_STUFE_LABEL, 25},
                     {IDC_ZUWEISUNG_LABEL, 27},
                     {IDC_BESCHREIBUNG_LABEL, 28},
                     {IDC_WARNTEXT_LABEL, 29},
                     {IDC_PERMANENT, 30},
                     {IDC_NEU, 19},
                     {IDC_AENDERN, 20},
                     {IDC_LOESCHEN, 21},
                     {IDC_ERWEITERN, 22},
                     {IDOK, 23}});
    auto* list = Item<CTesListCtrl>(IDC_LISTE);
    list->setRootIsDecorated(false);
    list->SetWhiteBackground();
    // The icons' order is the numbering of StateIcon, whose result InsertItem receives as the
    // image index.
    list->SetImageList(StateIcons());
    list->InsertColumn(0, Msg(724), 350);
    list->InsertColumn(1, Msg(634), 40, Qt::AlignCenter);
    auto* levels = Item<CTesComboBox>(IDC_STUFE);
    for (int level = 1; level <= kLevels; ++level)
        levels->AddString(QString::number(level));
    // The row order carries the meaning: row 0 is stored as "n" and row 1 as "j" in AttrEinmalig,
    // by Typed and OnClickList alike.
    auto* assignment = Item<CTesComboBox>(IDC_ZUWEISUNG);
    assignment->AddString(Text(268));
    assignment->AddString(Text(269));
    LimitText(IDC_NAME, CAttribut::AttrBezWidth);
    LimitText(IDC_BESCHREIBUNG, CAttribut::AttrBeschreibungWidth);
    LimitText(IDC_WARNTEXT, CAttribut::AttrWarntextWidth);
    FillList();
    return true;
}

bool CDlgAttribute::HasFunction(int n) const {
    const QString functions = StripBlanked(m_pLogIn->Funktionen);
    return CRightsStrings::IsFunctionAllowed(functions, n);
}

// Either condition is enough to lock. A user with Stufe 2 and without function 4 is kept from
// attributes of ATTRLEVEL 0 to 2 and reaches those from 3 on, provided he created them or has
// function 3.
bool CDlgAttribute::Locked(const CAttribut& attribute) const {
    using namespace attributes;
    return (!HasFunction(kAboveOwnLevel) && m_pLogIn->Stufe >= attribute.ATTRLEVEL) ||
           (!HasFunction(kOthersAttributes) && StripBlanked(attribute.CreateUser) != Me());
}

void CDlgAttribute::FillList() {
    using namespace attributes;
    auto* list = Item<CTesListCtrl>(IDC_LISTE);
    list->DeleteAllItems();
    m_numbers.clear();
    QList<int32_t> numbers, levels, onceOnly;
    QStringList names;
    m_io->List1(&numbers, &names, &levels, &onceOnly);
    for (int32_t number : numbers) {
        CAttribut attribute;
        // A record that cannot be read is left out of both the list and m_numbers, so that a row
        // still finds its number.
        if (m_io->Read(number, &attribute) != 0)
            continue;
        const int row = list->InsertItem(-1, StripBlanked(attribute.AttrBez), StateIcon(attribute));
        // Levels count from 0 in the record and from 1 on screen: a stored 5 shows as 6, as in the
        // combo box.
        list->SetItemText(row, 1, QString::number(attribute.ATTRLEVEL + 1));
        m_numbers << number;
    }
    for (int id : {IDC_NAME, IDC_BESCHREIBUNG, IDC_WARNTEXT})
        SetDlgItemText(id, QString());
    Item<CTesComboBox>(IDC_ZUWEISUNG)->SetCurSel(0);
    Item<CTesComboBox>(IDC_STUFE)->SetCurSel(kLevels - 1);
    CheckDlgButton(IDC_PERMANENT, 0);
    EnableDlgItem(IDC_PERMANENT, false);
    EnableDlgItem(IDC_ERWEITERN, false);
    EnableDlgItem(IDC_AENDERN, false);
    EnableDlgItem(IDC_LOESCHEN, false);
    // The limit of 500 attributes acts through this button, and is weighed again at each refill.
    EnableDlgItem(IDC_NEU, m_numbers.size() < kMaxAttributes);
    // Change, delete and extend return at once while this is negative, so none of them works on a
    // record whose row is gone.
    m_nClicked = -1;
    EntryTaken();
}

void CDlgAttribute::OnClickList(int row) {
    using namespace attributes;
    if (row < 0 || row >= m_numbers.size())
        return;
    m_nClicked = row;
    m_io->Read(m_numbers.at(row), &m_record);
    auto* list = Item<CTesListCtrl>(IDC_LISTE);
    // The tip belongs to the clicked row only.
    list->SetRowTip(row, m_io->CreatedText(m_record));

    SetDlgItemText(IDC_NAME, StripBlanked(m_record.AttrBez));
    SetDlgItemText(IDC_BESCHREIBUNG, StripBlanked(m_record.AttrBeschreibung));
    const QString warning = StripBlanked(m_record.AttrWarntext);
    SetDlgItemText(IDC_WARNTEXT, warning);
    Item<CTesComboBox>(IDC_ZUWEISUNG)->SetCurSel(Yes(m_record.AttrEinmalig) ? 1 : 0);
    Item<CTesComboBox>(IDC_STUFE)->SetCurSel(m_record.ATTRLEVEL);
    CheckDlgButton(IDC_PERMANENT, Yes(m_record.AttrWarnDel) ? 1 : 0);
    // The same rule as in the Changed handler of the warning text: no text, nothing to make
    // permanent.
    EnableDlgItem(IDC_PERMANENT, !warning.isEmpty());
    EntryTaken();
    GotoDlgCtrl(IDC_NAME);

    // A locked attribute still fills the form for reading. The state of the New button stays as
    // FillList set it.
    const bool locked = Locked(m_record);
    EnableDlgItem(IDC_LOESCHEN, !locked);
    EnableDlgItem(IDC_AENDERN, !locked);
    EnableDlgItem(IDC_ERWEITERN, !locked && HasFunction(kFunctionExtend));
}

// Compares with the names as listed, ignoring case, and returns the first match or -1.
int CDlgAttribute::RowOfName(const QString& name) const {
    const auto* list = Item<CTesListCtrl>(attributes::IDC_LISTE);
    for (int row = 0; row < list->GetItemCount(); ++row)
        if (list->GetItemText(row, 0).compare(name, Qt::CaseInsensitive) == 0)
            return row;
    return -1;
}

// Moves the selection and scrolls to the row, but leaves m_nClicked, m_record and the form alone,
// so what the user typed is not lost.
void CDlgAttribute::Highlight(int row) {
    auto* list = Item<CTesListCtrl>(attributes::IDC_LISTE);
    list->clearSelection();
    list->SetSelected(row, true);
    list->scrollToItem(list->topLevelItem(row));
}

void CDlgAttribute::Typed(CAttribut* pRecord) const {
    using namespace attributes;
    pRecord->AttrBez = LeadTrimmed(GetDlgItemText(IDC_NAME));
    pRecord->AttrBeschreibung = LeadTrimmed(GetDlgItemText(IDC_BESCHREIBUNG));
    pRecord->AttrWarntext = LeadTrimmed(GetDlgItemText(IDC_WARNTEXT));
    // A combo box without a selection would give a negative index; it is stored as level 0.
    pRecord->ATTRLEVEL = qMax(0, Item<CTesComboBox>(IDC_STUFE)->GetCurSel());
    pRecord->AttrEinmalig =
        QLatin1String(Item<CTesComboBox>(IDC_ZUWEISUNG)->GetCurSel() == 1 ? "j" : "n");
    pRecord->AttrWarnDel = QLatin1String(IsDlgButtonChecked(IDC_PERMANENT) ? "j" : "n");
    pRecord->AKTUSER = 0;
    pRecord->ModifyUser = Me();
    pRecord->ModifyDate = TimeStamp::Now();
}

void CDlgAttribute::OnNeu() {
    CAttribut record;
    Typed(&record);
    if (record.AttrBez.isEmpty())
        return;
    // A second attribute of the same name is not made; the first one is shown.
    if (const int existing = RowOfName(record.AttrBez); existing >= 0) {
        Highlight(existing);
        return;
    }
    // Typed has just stamped the change; copying it gives a new record equal creation and change
    // stamps.
    record.CreateUser = record.ModifyUser;
    record.CreateDate = record.ModifyDate;
    m_io->Add(&record, true);
    FillList();
}

void CDlgAttribute::OnAendern() {
    if (m_nClicked < 0)
        return;
    // Works on a copy that carries the number and creation stamps along. If the name is refused
    // below, m_record is still the record as read.
    CAttribut record = m_record;
    Typed(&record);
    // The attribute's own row does not count as a duplicate, so the name may stay or change in
    // case alone, "vip" to "VIP".
    if (const int existing = RowOfName(record.AttrBez); existing >= 0 && existing != m_nClicked) {
        Highlight(existing);
        return;
    }
    m_io->Modify(&record);
    FillList();
}

void CDlgAttribute::OnLoeschen() {
    if (m_nClicked < 0)
        return;
    m_record.ModifyUser = Me();
    m_record.ModifyDate = TimeStamp::Now();
    {
        const CWaitCursor wait;
        // The question takes its texts from the third connection; the deletion itself runs on
        // the editor's, in the one transaction that holds it.
        CExDatabase* texts = m_pIOLogIn && m_pIOLogIn->GetDB3() ? m_pIOLogIn->GetDB3() : DB1();
        m_io->Delete(m_record, m_pLogIn, texts);
    }
    // Refilled whatever the user answered, which also closes the form for the record just handled.
    FillList();
}

void CDlgAttribute::OnErweitern() {
    if (m_nClicked < 0 || !HasFunction(attributes::kFunctionExtend))
        return;
    // The second dialog borrows this editor's IO object, which outlives it because DoModal returns
    // before the editor goes on. It gets its own copy of the record.
    CDlgAttributErweitern extend(m_record, m_io.get(), this);
    extend.m_pLogIn = m_pLogIn;
    extend.m_pIOLogIn = m_pIOLogIn;
    extend.DoModal();
}

void CDlgAttribute::done(int result) {
    // The flag also covers an opening that failed before m_io was made, where there is nothing to
    // call Unlock on.
    if (m_bLocked) {
        m_io->Unlock(Me());
        m_bLocked = false;
    }
    CTesDialog::done(result);
}
