/*
 * Releases protected address fields to users and stores what is changed. Choosing a user loads the
 * grid through ShowAddresses; a typed address code fills a second list, from which an address can
 * be assigned to that user. Rows and columns stand for numbers kept in m_userNrs, m_found,
 * m_assigned and m_fields, so a widget and its list have to be refilled together. Ticks live only
 * in the grid until PendingChanges compares them with the stored releases and OnUebernehmen writes
 * the differences. OnInitDialog creates the table objects that the handlers work with.
 */
#include "DlgDatenschutz.h"

#include "ExDatabase.h"
#include "LogIn.h"
#include "MessageBox.h"
#include "Services.h"
#include "TextTable.h"
#include "admin/AdminUser.h"
#include "admin/Feldname.h"
#include "admin/IOAdminUser.h"
#include "admin/IOFeldnamen.h"
#include "history/IOAdressenVoll.h"
#include "history/IODatenschutz.h"
#include "logon/IOLogIn.h"
#include "lookup/IOKommMedien.h"
#include "templates/DatenschutzTemplate.h"

#include <QHeaderView>
#include <QTableWidget>

namespace DlgDatenschutzLocal {

using namespace DatenschutzTemplate;

// Keys for GetDlgText4. The enum after this one holds keys for GetMsgText, so the two sets of
// numbers are not interchangeable.
enum DlgText {
    kTxtUsers = 227,
    kTxtCode = 228,
    kTxtList = 229,
    kTxtAssign = 230,
    kTxtGrid = 231,
    kTxtApply = 232,
    kTxtCancel = 233,
    kTxtOk = 234,
};

enum DlgMsg {
    kMsgNoInformation = 454,
    kMsgTextTip = 647,
    kMsgCaption = 1016,
    kMsgTicksNotApplied = 1520,
};

// The address column's header is a text of the main program's menus.
constexpr int kMenuTxtAddress = 19;

constexpr int kLockMode = 2;
constexpr int kNumberLimit = 400000000;
// Column widths in pixels of the dialog font of 8 points, which grow with a larger font.
constexpr int kAddressWidth = 300;
constexpr int kFieldWidth = 92;
constexpr int kBaseFontPixels = 6;
const QColor kAddressBackground(180, 220, 255);

// An empty part still gets its separator: "Muster", "" and "Ulm" join with two blanks between the
// words, which the replacement turns into one. Blanks from empty parts at either end go with
// trimmed().
QString Joined(const QStringList& parts) {
    QString text = parts.join(QLatin1Char(' ')).trimmed();
    // One pass: three blanks in a row become two.
    text.replace(QStringLiteral("  "), QStringLiteral(" "));
    return text;
}

} // namespace DlgDatenschutzLocal

CDlgDatenschutz::CDlgDatenschutz(QWidget* parent)
    : CTesDialog(DatenschutzTemplate::kTemplate, parent) {
    using namespace DlgDatenschutzLocal;
    MapNotify(IDC_AUFLISTEN, Notify::Clicked, &CDlgDatenschutz::OnAuflisten);
    MapNotify(IDC_ZUWEISEN, Notify::Clicked, &CDlgDatenschutz::OnZuweisen);
    MapNotify(IDC_UEBERNEHMEN, Notify::Clicked, &CDlgDatenschutz::OnUebernehmen);
    MapNotify(IDC_BENUTZER, Notify::SelChange, &CDlgDatenschutz::OnSelectUser);
    MapNotify(IDC_ADRESSEN, Notify::SelChange, &CDlgDatenschutz::OnSelectAddress);
}

CDlgDatenschutz::~CDlgDatenschutz() = default;

// Builds the release grid itself and leaves the other controls to the base class. Grid() looks the
// widget up by the same id and expects a QTableWidget, so both places must agree.
QWidget* CDlgDatenschutz::CreateControl(const ControlTemplate& control) {
    if (control.id != DatenschutzTemplate::IDC_FREIGABEN)
        return CTesDialog::CreateControl(control);
    auto* grid = new QTableWidget(this);
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setHighlightSections(false);
    grid->setSelectionMode(QAbstractItemView::NoSelection);
    // This stops text editing only. A click still toggles a tick, because Qt decides that by the
    // item flags set in ShowAddresses.
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    return grid;
}

QTableWidget* CDlgDatenschutz::Grid() const {
    return Item<QTableWidget>(DatenschutzTemplate::IDC_FREIGABEN);
}

// Gives an empty text while the login object or its text table is not set, so a call before
// OnInitDialog has checked them does no harm.
QString CDlgDatenschutz::Msg(int number) const {
    CTextTable* texts = m_pIOLogIn ? m_pIOLogIn->GetTexts() : nullptr;
    return texts ? texts->GetMsgText(number) : QString();
}

QString CDlgDatenschutz::DlgText(int number) const {
    CTextTable* texts = m_pIOLogIn ? m_pIOLogIn->GetTexts() : nullptr;
    return texts ? texts->GetDlgText4(number) : QString();
}

bool CDlgDatenschutz::OnInitDialog() {
    using namespace DlgDatenschutzLocal;
    CTesDialog::OnInitDialog();
    CExDatabase* db = m_pIOLogIn ? m_pIOLogIn->GetDB1() : nullptr;
    // The code below and BuildColumns use these three without asking again. When one is missing
    // the table objects are never created, and m_privacy stays null, the case OnOK tests for.
    if (!db || !m_pLogIn || !m_pIOLogIn->GetTexts()) {
        EndDialog(IDCANCEL);
        return false;
    }
    m_users = std::make_unique<CIOAdminUser>(db, m_pLogIn);
    m_address = std::make_unique<CIOAdressenVoll>(m_pLogIn, db, kLockMode, kNumberLimit);
    // The document's privacy object is built the same way on the same connection; the dialog
    // keeps its own so that it needs nothing of the document.
    m_privacy = std::make_unique<CIODatenschutz>(m_pLogIn, db, kLockMode, kNumberLimit);
    // Field captions are read in language 1 or 2; every other language number falls back to 1.
    m_nLanguage = m_pLogIn->Sprache == 2 ? 2 : 1;

    SetToolTip(IDC_ADRESSEN, Msg(kMsgNoInformation));
    SetToolTip(IDC_BENUTZER, Msg(kMsgTextTip));
    SetToolTip(IDC_FREIGABEN, Msg(kMsgTextTip));

    QStringList names;
    // Numbers and names arrive in the same order and the names are added unfiltered, so list row n
    // is the user m_userNrs[n]. Sorting or skipping names here would make ChosenUser return the
    // wrong user.
    m_users->List1(&m_userNrs, &names);
    auto* users = Item<CTesListBox>(IDC_BENUTZER);
    users->ResetContent();
    for (const QString& name : std::as_const(names))
        users->AddString(name);

    // The columns must exist before a user is shown, since ShowAddresses places one box for each
    // entry of m_fields.
    BuildColumns();
    EnableDlgItem(IDC_ZUWEISEN, false);
    // Enter in the address code lists its addresses, as "Auflisten" does.
    SetEnterButton(IDC_ADRESSNUMMER, IDC_AUFLISTEN);
    SetTexts();
    return true;
}

void CDlgDatenschutz::SetTexts() {
    using namespace DlgDatenschutzLocal;
    auto caption = [this](int number) { return CTextTable::ToWidgetCaption(DlgText(number)); };
    // The title is a message text set as it stands, while the control captions are dialog texts
    // that pass through ToWidgetCaption first.
    SetWindowText(Msg(kMsgCaption));
    SetDlgItemText(IDC_BENUTZER_LABEL, caption(kTxtUsers));
    SetDlgItemText(IDC_ADRESSNUMMER_LABEL, caption(kTxtCode));
    SetDlgItemText(IDC_AUFLISTEN, caption(kTxtList));
    SetDlgItemText(IDC_ZUWEISEN, caption(kTxtAssign));
    SetDlgItemText(IDC_FREIGABEN_LABEL, caption(kTxtGrid));
    SetDlgItemText(IDC_UEBERNEHMEN, caption(kTxtApply));
    SetDlgItemText(IDOK, caption(kTxtOk));
    SetDlgItemText(IDCANCEL, caption(kTxtCancel));
}

// Fills m_fields and m_titles in step and derives the grid's columns from them: column 0 is the
// address, column i + 1 belongs to m_fields[i]. ShowAddresses and PendingChanges rely on that
// offset.
void CDlgDatenschutz::BuildColumns() {
    using namespace DlgDatenschutzLocal;
    CExDatabase* db = m_pIOLogIn->GetDB1();
    m_fields.clear();
    m_titles.clear();
    CIOFeldnamen captions(db);
    for (int i = 0; i < CIODatenschutz::DateFields; ++i) {
        const int field = CIODatenschutz::FirstDateField + i;
        CFeldname caption;
        captions.Read(m_nLanguage, field, &caption);
        m_fields << uint32_t(field);
        m_titles << caption.GetFeldKurz();
    }
    // Only the fixed communication kinds are protected fields.
    CIOKommMedien kinds(db);
    QList<uint32_t> keys;
    QStringList names;
    kinds.List(&keys, &names);
    for (int i = 0; i < keys.size(); ++i) {
        CKommMedium kind;
        kinds.Read(int(keys[i]), &kind);
        // A kind whose number is 0 after the read, or that is not marked "1", gets no column.
        if (kind.KommNr == 0 || kind.KommFest != QLatin1String("1"))
            continue;
        // The - 1 maps kind 1 to FirstKommField itself and kind 3 to FirstKommField + 2. The key
        // decides the field number, not the position in the list, so skipped kinds do not shift
        // the later ones.
        m_fields << uint32_t(CIODatenschutz::FirstKommField - 1 + keys[i]);
        m_titles << names.value(i).trimmed();
    }

    QTableWidget* grid = Grid();
    grid->setRowCount(0);
    // Set before the labels, because Qt ignores labels beyond the existing columns.
    grid->setColumnCount(1 + int(m_fields.size()));
    CTextTable* texts = m_pIOLogIn->GetTexts();
    grid->setHorizontalHeaderLabels(QStringList{texts->GetMenuText(kMenuTxtAddress)} << m_titles);
    // The base widths hold for an average character of 6 pixels. At 9 pixels the address column
    // becomes 300 * 9 / 6 = 450 and a field column 92 * 9 / 6 = 138. Multiplying first matters in
    // whole numbers, where 9 / 6 alone would be 1.
    const int scale = qMax(1, fontMetrics().averageCharWidth());
    grid->setColumnWidth(0, kAddressWidth * scale / kBaseFontPixels);
    for (int column = 1; column < grid->columnCount(); ++column)
        grid->setColumnWidth(column, kFieldWidth * scale / kBaseFontPixels);
}

// A row outside m_userNrs, a negative one included, gives 0, which the callers take as "no user".
int CDlgDatenschutz::ChosenUser() const {
    const int row = Item<CTesListBox>(DatenschutzTemplate::IDC_BENUTZER)->GetCurSel();
    return row >= 0 && row < m_userNrs.size() ? int(m_userNrs[row]) : 0;
}

// Describes whatever record m_address holds at the moment, so a successful ReadByKey for the
// wanted address must come directly before it. The search list, the grid and the selection handler
// all share that one object.
QString CDlgDatenschutz::AddressText(bool withCode) const {
    const CIOAdressenVoll& a = *m_address;
    QStringList parts;
    if (withCode)
        parts << a.GetAdresse();
    parts << a.GetFirma() << a.GetVorname() << a.GetName() << a.GetOrt();
    return DlgDatenschutzLocal::Joined(parts);
}

void CDlgDatenschutz::OnAuflisten() {
    using namespace DlgDatenschutzLocal;
    const QString code = GetDlgItemText(IDC_ADRESSNUMMER).trimmed();
    auto* list = Item<CTesListBox>(IDC_ADRESSEN);
    list->ResetContent();
    // Cleared together with the list, so that no address of the former search can still be
    // assigned.
    m_found.clear();
    m_chosenAddress = 0;
    QList<uint32_t> numbers;
    m_address->FindByAdresse(code, &numbers);
    for (uint32_t number : std::as_const(numbers)) {
        // An unreadable address is left out of the list and of m_found alike, which keeps row n
        // and m_found[n] the same address.
        if (m_address->ReadByKey(long(number)) != 1)
            continue;
        list->AddString(AddressText(false));
        m_found << number;
    }
    EnableDlgItem(IDC_ZUWEISEN, false);
}

void CDlgDatenschutz::OnSelectUser() {
    using namespace DlgDatenschutzLocal;
    auto* users = Item<CTesListBox>(IDC_BENUTZER);
    CAdminUser user;
    const int number = ChosenUser();
    // ReadByNr reports success with 0, whereas ReadByKey reports it with 1.
    if (number > 0 && m_users->ReadByNr(number, &user) == 0) {
        if (QListWidgetItem* item = users->currentItem())
            item->setToolTip(m_users->CreatedText(user));
    }
    // Has to run before the button is updated, because it reloads m_assigned, on which the button
    // depends.
    ShowAddresses();
    UpdateAssignButton();
}

void CDlgDatenschutz::OnSelectAddress() {
    using namespace DlgDatenschutzLocal;
    const int row = Item<CTesListBox>(IDC_ADRESSEN)->GetCurSel();
    m_chosenAddress = row >= 0 && row < m_found.size() ? m_found[row] : 0;
    // The address is read again on selection; if that fails it counts as not chosen and the assign
    // button stays off.
    if (m_chosenAddress && m_address->ReadByKey(long(m_chosenAddress)) != 1)
        m_chosenAddress = 0;
    UpdateAssignButton();
}

// Also after a change of user, so that an address he already has is never assigned again.
void CDlgDatenschutz::UpdateAssignButton() {
    EnableDlgItem(DatenschutzTemplate::IDC_ZUWEISEN, m_chosenAddress != 0 && ChosenUser() > 0 &&
                                                         !m_assigned.contains(m_chosenAddress));
}

void CDlgDatenschutz::ShowAddresses() {
    QTableWidget* grid = Grid();
    // Grid and m_assigned are emptied together, so their sizes agree even when no user is chosen.
    // PendingChanges and OnUebernehmen do nothing when they differ.
    grid->setRowCount(0);
    m_assigned.clear();
    const int user = ChosenUser();
    if (user <= 0)
        return;
    m_privacy->ListAdressen(user, &m_assigned);
    grid->setRowCount(int(m_assigned.size()));
    for (int row = 0; row < m_assigned.size(); ++row) {
        const uint32_t address = m_assigned[row];
        // An address that cannot be read keeps its row with a blank text. Leaving the row out
        // would shift all later rows against m_assigned.
        auto* text = new QTableWidgetItem(
            m_address->ReadByKey(long(address)) == 1 ? AddressText(true) : QString());
        text->setFlags(Qt::ItemIsEnabled);
        text->setBackground(DlgDatenschutzLocal::kAddressBackground);
        grid->setItem(row, 0, text);
        QList<uint32_t> released;
        m_privacy->ListFelder(user, int32_t(address), &released);
        for (int i = 0; i < m_fields.size(); ++i) {
            auto* box = new QTableWidgetItem;
            box->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
            // The unchecked state is set explicitly, because Qt draws a box only for an item that
            // has a check state.
            box->setCheckState(released.contains(m_fields[i]) ? Qt::Checked : Qt::Unchecked);
            grid->setItem(row, i + 1, box);
        }
    }
}

void CDlgDatenschutz::OnZuweisen() {
    const int user = ChosenUser();
    if (user <= 0 || m_chosenAddress == 0)
        return;
    m_privacy->SetNr(user);
    m_privacy->SetTesNr(int32_t(m_chosenAddress));
    // An assignment is stored as a release of the first date field, the same write that ticking
    // this field and applying it makes.
    m_privacy->SetFeldNr(CIODatenschutz::FirstDateField);
    m_privacy->SetSchutz(0);
    m_privacy->Save();
    ShowAddresses();
    EnableDlgItem(DatenschutzTemplate::IDC_ZUWEISEN, false);
}

// Compares the ticks with releases read afresh, not with those the grid was filled from. If only
// the first date is stored and the user unticks it and ticks the second, two changes result: the
// first date with ticked false and the second with ticked true. Boxes that agree with the database
// give none.
QList<CDlgDatenschutz::Change> CDlgDatenschutz::PendingChanges() const {
    QList<Change> changes;
    const int user = ChosenUser();
    QTableWidget* grid = Grid();
    if (user <= 0 || grid->rowCount() != m_assigned.size())
        return changes;
    for (int row = 0; row < m_assigned.size(); ++row) {
        const auto address = int32_t(m_assigned[row]);
        QList<uint32_t> released;
        m_privacy->ListFelder(user, address, &released);
        for (int i = 0; i < m_fields.size(); ++i) {
            const QTableWidgetItem* box = grid->item(row, i + 1);
            const bool ticked = box && box->checkState() == Qt::Checked;
            if (ticked != released.contains(m_fields[i]))
                changes.append({address, int32_t(m_fields[i]), ticked});
        }
    }
    return changes;
}

void CDlgDatenschutz::OnUebernehmen() {
    const int user = ChosenUser();
    if (user <= 0 || Grid()->rowCount() != m_assigned.size())
        return;
    // All changes are collected before the first write and the grid is redrawn after the last one,
    // so rows cannot shift in between.
    for (const Change& change : PendingChanges()) {
        m_privacy->SetNr(user);
        m_privacy->SetTesNr(change.address);
        m_privacy->SetFeldNr(change.field);
        m_privacy->SetSchutz(0);
        // User, address and field set above name the row for both calls. A release is the presence
        // of that row, so an unticked box deletes it instead of storing another value.
        if (change.ticked)
            m_privacy->Save();
        else
            m_privacy->DeleteRow();
    }
    ShowAddresses();
    UpdateAssignButton();
}

void CDlgDatenschutz::OnOK() {
    using namespace DlgDatenschutzLocal;
    // "No" passes both tests below and closes with the ticks left unstored; Cancel returns before
    // the base class can close the dialog.
    if (m_privacy && !PendingChanges().isEmpty()) {
        const int answer = CServices::Messages().Show(
            Msg(kMsgTicksNotApplied), MessageButtons::YesNoCancel, MessageIcon::Question);
        if (answer == IDCANCEL)
            return;
        if (answer == IDYES)
            OnUebernehmen();
    }
    CTesDialog::OnOK();
}

bool CDlgDatenschutz::OnHelpInfo() {
    // Language 1 opens help file 0 and language 2 file 1. Language 0 and a missing login end at 0
    // as well.
    const int file = m_pLogIn ? qMax(0, m_pLogIn->Sprache - 1) : 0;
    ShowHelpTopic(file, QStringLiteral("::/udds.htm"));
    return true;
}
