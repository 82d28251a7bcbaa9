/*
 * Maintains the country table: code, name, post box name, town-line layout and a set of switches,
 * locked from OnInitDialog to done. FillList reads the countries and keeps the list rows, m_codes
 * and m_icons in step; a click copies one country into m_record and the fields. "Neu" starts from
 * an empty record and "Ändern" from the clicked one, and both collect the fields through
 * TakeTyped, which can refuse the code. After a write FillList starts afresh with nothing clicked.
 */
#include "DlgLaendercodes.h"

#include "Locale.h"
#include "LogIn.h"
#include "Services.h"
#include "TesComboBox.h"
#include "TesCommonStruct.h"
#include "TesListCtrl.h"
#include "TextTable.h"
#include "WaitCursor.h"
#include "postal/IOLandDaten.h"
#include "templates/LaendercodesTemplate.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QPainter>
#include <QPixmap>
#include <QSet>
#include <QTreeWidgetItem>

namespace {

namespace countries {

using namespace LaendercodesTemplate;

// The town-line layouts 0 to 7.
constexpr int kLayoutMessages[] = {569, 555, 558, 488, 561, 559, 556, 557};
// List columns: message and width in pixels.
constexpr struct {
    // The position in the array is the column number FillList writes to, so a column moved or
    // added here needs the same change there. The width is a minimum.
    int message;
    int width;
    bool centred;
} kColumns[] = {{469, 69, false}, {468, 181, false}, {576, 107, false},
                {567, 50, true},  {566, 50, true},   {406, 50, true},
                {405, 50, true},  {560, 140, false}, {815, 50, false}};
const QChar kBullet(0x2022);
// Room beside a column title for the header's own padding and divider.
constexpr int kTitleMargin = 14;

QString LeadTrimmed(const QString& text) {
    qsizetype start = 0;
    while (start < text.size() && text.at(start).isSpace())
        ++start;
    return text.mid(start);
}

// Only a stored "1" counts as set; "0", a blank or anything else leaves the cell empty.
QString Bullet(const QString& flag) {
    return StripBlanked(flag) == QLatin1String("1") ? QString(kBullet) : QString();
}

// Telephony available: a green dot; no locale: a red '!'.
QList<QIcon> ListIcons() {
    // The icons are returned in the order of IconTelephony and IconNoLocale, because the list
    // picks them by position.
    QPixmap telephony(16, 16);
    telephony.fill(Qt::transparent);
    {
        // The block ends the painter before the pixmap is turned into an icon.
        QPainter painter(&telephony);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(QColor(40, 150, 60));
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(QRectF(4, 4, 8, 8));
    }
    QPixmap missing(16, 16);
    missing.fill(Qt::transparent);
    {
        QPainter painter(&missing);
        QFont font = painter.font();
        font.setBold(true);
        font.setPixelSize(14);
        painter.setFont(font);
        painter.setPen(QColor(200, 30, 30));
        painter.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, QStringLiteral("!"));
    }
    return {QIcon(telephony), QIcon(missing)};
}

} // namespace countries

} // namespace

CDlgLaendercodes::CDlgLaendercodes(QWidget* parent)
    : CPresetdeskDialog(LaendercodesTemplate::kTemplate, "::/pdlkzl.htm", parent) {
    using namespace countries;
    // Turns the click into a row number. Without a current item it is -1, which OnClickList
    // ignores.
    MapNotify(IDC_LISTE, Notify::Clicked, [this] {
        auto* list = Item<CTesListCtrl>(IDC_LISTE);
        QTreeWidgetItem* item = list ? list->currentItem() : nullptr;
        OnClickList(item ? list->indexOfTopLevelItem(item) : -1);
    });
    MapNotify(IDC_CODE, Notify::Changed, &CDlgLaendercodes::OnChangeCode);
    MapNotify(IDC_LAND, Notify::Changed, &CDlgLaendercodes::OnChangeName);
    MapNotify(IDC_NEU, Notify::Clicked, &CDlgLaendercodes::OnNeu);
    MapNotify(IDC_AENDERN, Notify::Clicked, &CDlgLaendercodes::OnAendern);
    MapNotify(IDC_LOESCHEN, Notify::Clicked, &CDlgLaendercodes::OnLoeschen);
}

// Defined here because the header only declares CIOLandDaten, which the unique_ptr must know
// completely to delete it.
CDlgLaendercodes::~CDlgLaendercodes() = default;

bool CDlgLaendercodes::OnInitDialog() {
    using namespace countries;
    CTesDialog::OnInitDialog();
    if (!DB1() || !m_pLogIn || !Texts()) {
        EndDialog(IDCANCEL);
        return false;
    }
    m_io = std::make_unique<CIOLandDaten>(DB1(), m_pLogIn);
    if (m_io->Lock(Me()) != 1) {
        EndDialog(IDCANCEL);
        return false;
    }
    // From here on done has a lock to release; the exits above leave this false.
    m_bLocked = true;
    SetCaptions(192, {{IDC_HINWEIS, 193},
                      {IDC_HINWEIS_TEXT, 194},
                      {IDC_NEU, 195},
                      {IDC_AENDERN, 196},
                      {IDC_LOESCHEN, 197},
                      {IDOK, 198}});
    // The edits and switches are named after their list columns.
    const std::pair<int, int> named[] = {
        {IDC_CODE_LABEL, 469},    {IDC_LAND_LABEL, 468}, {IDC_POSTFACH_LABEL, 576},
        {IDC_ORTKONV_LABEL, 560}, {IDC_PFPLZ, 567},      {IDC_PFORT, 566},
        {IDC_GKPLZ, 406},         {IDC_GKORT, 405},      {IDC_ASIEN, 815}};
    for (const auto& [id, message] : named)
        SetDlgItemText(id, Msg(message));
    auto* list = Item<CTesListCtrl>(IDC_LISTE);
    list->setRootIsDecorated(false);
    list->SetWhiteBackground();
    list->SetImageList(ListIcons());
    // The widths suit the German titles; a longer English one widens its column, the list has
    // room to spare.
    const QFontMetrics titles(list->header()->font());
    // A title of 100 pixels makes the 69 pixel column 114 wide; one of 40 pixels leaves it at 69.
    for (int i = 0; i < int(std::size(kColumns)); ++i) {
        const QString title = Msg(kColumns[i].message);
        list->InsertColumn(i, title,
                           qMax(kColumns[i].width, titles.horizontalAdvance(title) + kTitleMargin),
                           kColumns[i].centred ? Qt::AlignCenter : Qt::AlignLeft);
    }
    // Must be filled before FillList, which takes the layout names from m_layouts. The position in
    // kLayoutMessages is the number stored in ORTKONV, so reordering the messages would give
    // stored countries another layout.
    auto* layouts = Item<CTesComboBox>(IDC_ORTKONV);
    for (int message : kLayoutMessages) {
        m_layouts << Msg(message);
        layouts->AddString(m_layouts.last());
    }
    FillList();
    LimitText(IDC_CODE, CLandDaten::IDWidth);
    LimitText(IDC_LAND, CLandDaten::LANDWidth);
    LimitText(IDC_POSTFACH, CLandDaten::POSTFACHNAMEWidth);
    return true;
}

void CDlgLaendercodes::FillList() {
    using namespace countries;
    const CWaitCursor wait;
    auto* list = Item<CTesListCtrl>(IDC_LISTE);
    list->DeleteAllItems();
    // The countries of the system's locales, as the logon recorded them.
    QSet<QString> offered;
    // Several locales can belong to one country; the set keeps each country once and makes the
    // test per row quick.
    for (uint32_t locale : m_pLogIn->Locales)
        offered.insert(CServices::Locale().LocaleCountry(locale));
    m_codes.clear();
    m_icons.clear();
    QStringList codes;
    m_io->ListIds(&codes);
    int layout = 0;
    for (const QString& stored : codes) {
        const QString code = StripBlanked(stored);
        CLandDaten land;
        // Read1 returns 0 on success. A country that cannot be read gets no row and no entry in
        // m_codes or m_icons, so one index fits all three.
        if (m_io->Read1(code, &land) != 0)
            continue;
        // Exact: a code in other letters has no locale.
        const int icon = offered.contains(code) ? IconTelephony : IconNoLocale;
        const int row = list->InsertItem(-1, code, icon);
        list->SetItemText(row, 1, StripBlanked(land.LAND));
        list->SetItemText(row, 2, StripBlanked(land.POSTFACHNAME));
        list->SetItemText(row, 3, Bullet(land.PFPLZ));
        list->SetItemText(row, 4, Bullet(land.PFORT));
        list->SetItemText(row, 5, Bullet(land.GKPLZ));
        list->SetItemText(row, 6, Bullet(land.GKORT));
        // toInt gives 0 for a blank or non-numeric value, and value gives an empty text for a
        // number outside 0 to 7. The variable outlives the loop: the last country read decides
        // what the combo box shows below.
        layout = StripBlanked(land.ORTKONV).toInt();
        list->SetItemText(row, 7, m_layouts.value(layout));
        list->SetItemText(row, 8, land.WINDOWSPOINTER == 1 ? QString(kBullet) : QString());
        // The column format holds for the cells as for the title.
        for (int column = 0; column < int(std::size(kColumns)); ++column)
            if (kColumns[column].centred)
                list->topLevelItem(row)->setTextAlignment(column, Qt::AlignCenter);
        m_codes << code;
        m_icons << icon;
    }
    for (int id : {IDC_CODE, IDC_LAND, IDC_POSTFACH})
        SetDlgItemText(id, QString());
    for (int id : {IDC_PFPLZ, IDC_PFORT, IDC_GKPLZ, IDC_GKORT, IDC_ASIEN})
        CheckDlgButton(id, 0);
    // If the last country has layout 5, entry 5 is selected; a stored 9 is cut to 7, and an empty
    // table gives 0.
    Item<CTesComboBox>(IDC_ORTKONV)->SetCurSel(qBound(0, layout, int(m_layouts.size()) - 1));
    EnableDlgItem(IDC_NEU, false);
    EnableDlgItem(IDC_AENDERN, false);
    EnableDlgItem(IDC_LOESCHEN, false);
    // The old row number means nothing in the new list; -1 makes "Ändern" and "Löschen" return at
    // once.
    m_nClicked = -1;
    EntryTaken();
}

// "Neu" needs a whole code and a name, nothing more; "Ändern" also the clicked country it
// rewrites. Both fields count, whichever changed last: a code of two letters would be stored as
// a key that no address can name.
void CDlgLaendercodes::EnableStoring() {
    const bool complete = GetDlgItemText(countries::IDC_CODE).size() == CLandDaten::IDWidth &&
                          !GetDlgItemText(countries::IDC_LAND).isEmpty();
    EnableDlgItem(countries::IDC_NEU, complete);
    EnableDlgItem(countries::IDC_AENDERN, complete && m_nClicked >= 0);
}

void CDlgLaendercodes::OnChangeCode() {
    EnableStoring();
}

void CDlgLaendercodes::OnChangeName() {
    EnableStoring();
}

void CDlgLaendercodes::OnClickList(int row) {
    using namespace countries;
    if (row < 0 || row >= m_codes.size())
        return;
    // Set before the fields are filled: their change handlers call EnableStoring, which enables
    // "Ändern" only when m_nClicked is 0 or more.
    m_nClicked = row;
    m_io->Read1(m_codes.at(row), &m_record);
    auto* list = Item<CTesListCtrl>(IDC_LISTE);
    // The tip belongs to the clicked row only.
    list->SetRowTip(row, m_io->CreatedText(m_record));
    // The change handlers run: a country with a name enables "Neu" and "Ändern".
    SetDlgItemText(IDC_CODE, StripBlanked(m_record.ID));
    SetDlgItemText(IDC_LAND, StripBlanked(m_record.LAND));
    SetDlgItemText(IDC_POSTFACH, StripBlanked(m_record.POSTFACHNAME));
    // Pairs each box with its flag column; TakeTyped has to write back the same pairs.
    const std::pair<int, QString CLandDaten::*> switches[] = {{IDC_PFPLZ, &CLandDaten::PFPLZ},
                                                              {IDC_PFORT, &CLandDaten::PFORT},
                                                              {IDC_GKPLZ, &CLandDaten::GKPLZ},
                                                              {IDC_GKORT, &CLandDaten::GKORT}};
    for (const auto& [id, member] : switches)
        CheckDlgButton(id, StripBlanked(m_record.*member) == QLatin1String("1") ? 1 : 0);
    // A layout outside the list selects the first entry, so "Ändern" then stores 0 unless the user
    // picks another.
    const int layout = StripBlanked(m_record.ORTKONV).toInt();
    Item<CTesComboBox>(IDC_ORTKONV)
        ->SetCurSel(layout >= 0 && layout < m_layouts.size() ? layout : 0);
    CheckDlgButton(IDC_ASIEN, m_record.WINDOWSPOINTER == 1 ? 1 : 0);
    EnableDlgItem(IDC_LOESCHEN, true);
    EntryTaken();
}

void CDlgLaendercodes::Highlight(int row) {
    auto* list = Item<CTesListCtrl>(countries::IDC_LISTE);
    list->clearSelection();
    list->SetSelected(row, true);
    list->scrollToItem(list->topLevelItem(row));
}

// Copies the fields into m_record. When a row other than the clicked one has the code, it
// highlights that row and returns false with m_record untouched. Columns the dialog does not show
// keep what m_record held, so the caller decides their content by what it puts there beforehand.
bool CDlgLaendercodes::TakeTyped() {
    using namespace countries;
    const QString code = LeadTrimmed(GetDlgItemText(IDC_CODE));
    for (int row = 0; row < m_codes.size(); ++row) {
        // Leaving out the clicked row lets "Ändern" keep a country's code or change only its upper
        // and lower case.
        if (row != m_nClicked && m_codes.at(row).compare(code, Qt::CaseInsensitive) == 0) {
            Highlight(row);
            return false;
        }
    }
    m_record.ID = code;
    m_record.LAND = LeadTrimmed(GetDlgItemText(IDC_LAND));
    m_record.POSTFACHNAME = LeadTrimmed(GetDlgItemText(IDC_POSTFACH));
    const auto flag = [this](int id) { return QLatin1String(IsDlgButtonChecked(id) ? "1" : "0"); };
    m_record.PFPLZ = flag(IDC_PFPLZ);
    m_record.PFORT = flag(IDC_PFORT);
    m_record.GKPLZ = flag(IDC_GKPLZ);
    m_record.GKORT = flag(IDC_GKORT);
    // With nothing selected the index is negative, and layout 0 is stored.
    m_record.ORTKONV = QString::number(qMax(0, Item<CTesComboBox>(IDC_ORTKONV)->GetCurSel()));
    m_record.WINDOWSPOINTER = IsDlgButtonChecked(IDC_ASIEN) ? 1 : 0;
    m_record.MODIFYUSER = Me();
    m_record.MODIFYDATE = TimeStamp::Now();
    return true;
}

void CDlgLaendercodes::OnNeu() {
    // The new country is what the dialog shows: the short code, dialling prefix and the other
    // columns it does not show stay empty, whichever row was clicked before.
    const CLandDaten clicked = m_record;
    // Has to come before TakeTyped, which fills only part of the record. On a refusal the clicked
    // record is put back, because "Ändern" and "Löschen" still work on it.
    m_record = CLandDaten();
    if (!TakeTyped()) {
        m_record = clicked;
        return;
    }
    // Taken from what TakeTyped has just set, so creation and change carry the same user and time.
    m_record.CREATEUSER = m_record.MODIFYUSER;
    m_record.CREATEDATE = m_record.MODIFYDATE;
    m_io->Insert(&m_record);
    FillList();
}

void CDlgLaendercodes::OnAendern() {
    if (m_nClicked < 0)
        return;
    const CLandDaten clicked = m_record;
    // Kept before TakeTyped replaces the ID: after a change of code m_record no longer names the
    // stored row, and ModifyId gets the former key for that.
    const QString formerKey = StripBlanked(m_record.ID);
    if (!TakeTyped()) {
        m_record = clicked;
        return;
    }
    m_io->ModifyId(formerKey, &m_record);
    FillList();
}

void CDlgLaendercodes::OnLoeschen() {
    if (m_nClicked < 0)
        return;
    // Delete gets the record as the click read it, with the current user entered as the one who
    // changed it last.
    m_record.MODIFYUSER = Me();
    m_io->Delete(m_record);
    FillList();
}

// Gives the lock back for any result, and once only, since the flag is cleared. While it is false
// m_io may still be null.
void CDlgLaendercodes::done(int result) {
    if (m_bLocked) {
        m_io->Unlock(Me());
        m_bLocked = false;
    }
    CTesDialog::done(result);
}
