/*
 * Edits two tables in two grids: six yes/no flags for each position, and for each letter
 * salutation the parts of name and title that fill its fields. Selecting a salutation row fills
 * one chooser per field with sample values and joins the chosen samples into a preview, where a
 * chosen position's flags and a title's status decide which parts are left out. Both tables are
 * locked on opening. The grids hold the edits until done() compares them with the state noted
 * while filling, writes the rows that differ and only then unlocks.
 */
#include "DlgAnredeVerknuepfung.h"

#include "ChoiceDelegate.h"
#include "NotifyGridWnd.h"
#include "TesComboBox.h"
#include "TesCommonStruct.h"
#include "TextTable.h"
#include "lookup/IOAnreden.h"
#include "lookup/IOBAnreden.h"
#include "lookup/IOPositionen.h"
#include "lookup/IOTitel.h"
#include "templates/AnredeVerknuepfungTemplate.h"

#include <QColor>

namespace {

namespace links {

using namespace AnredeVerknuepfungTemplate;
using namespace AnredeLinks;

const QColor kPositionBackground(255, 220, 220);
const QColor kLetterBackground(180, 220, 255);

// Width shares of the row header, the name column and every further visible column.
constexpr int kHeaderShare = 23, kNameShare = 170, kColumnShare = 65, kShares = 583;

// The entry of each part code in the text table ("word\tcode\n").
constexpr int kPartMessages[kParts + 1] = {98, 164, 465, 467, 479, 481, 508, 572, 683};
constexpr int kFlagChoices = 343;
constexpr int kPositionHeaders[] = {682, 507, 464, 478, 466, 480};
constexpr int kPositionTitle = 571, kLetterTitle = 243, kFirstFieldTitle = 100;

// The samples of first and last names, one of them with a name particle.
const char* const kFirstNames[] = {"Anna", "Peter", "Maria", "Hans"};
// The umlaut is why ReadPreviewData() converts these with QString::fromUtf8(); the literals have
// to reach it as UTF-8.
const char* const kLastNames[] = {"Müller", "von Bergen", "Schmidt", "Weber"};

// The part of a rule that each code names.
int32_t CBAnrede::*const kPartMembers[kParts + 1] = {nullptr,
                                                     &CBAnrede::Anrede,
                                                     &CBAnrede::Kurztitel1,
                                                     &CBAnrede::Kurztitel2,
                                                     &CBAnrede::Langtitel1,
                                                     &CBAnrede::Langtitel2,
                                                     &CBAnrede::Nachname,
                                                     &CBAnrede::Position,
                                                     &CBAnrede::Vorname};

// The position's flags in the grid's column order.
QString CPosition::*const kGridFlags[] = {&CPosition::MitVorname,    &CPosition::MitNachname,
                                          &CPosition::MitKurztitel1, &CPosition::MitLangtitel1,
                                          &CPosition::MitKurztitel2, &CPosition::MitLangtitel2};
// ... and in the order the preview reads them.
QString CPosition::*const kPreviewFlags[] = {&CPosition::MitVorname,    &CPosition::MitNachname,
                                             &CPosition::MitKurztitel1, &CPosition::MitKurztitel2,
                                             &CPosition::MitLangtitel1, &CPosition::MitLangtitel2};

// A flag stored empty or blank is shown, so it reads 'j'.
QChar FlagOf(const QString& stored) {
    // Only a lower-case "n" switches a flag off; any other content, "N" included, reads as 'j'.
    // The grid and the comparison in Save() both rest on this reading, so a blank flag does not
    // count as a change.
    const QString flag = StripBlanked(stored).trimmed();
    return flag == QLatin1String("n") ? QLatin1Char('n') : QLatin1Char('j');
}

// Gives one character per flag in the order of `members`, so the two member tables must not be
// mixed up. A position with only MitKurztitel2 set to "n" gives "jjjjnj" in grid order but
// "jjjnjj" in preview order.
QString FlagText(const CPosition& position, QString CPosition::*const (&members)[6]) {
    QString flags;
    for (auto member : members)
        flags += FlagOf(position.*member);
    return flags;
}

// Leaves out Qt::ItemIsEditable; the fill methods add it for cells of rows that have a record,
// which keeps the filler rows read-only.
QTableWidgetItem* FixedItem(const QString& text) {
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

// A missing item or one without a code gives 0, the code of an empty field.
int CodeOf(const QTableWidgetItem* item) {
    return item ? item->data(CChoiceDelegate::CodeRole).toInt() : 0;
}

} // namespace links

} // namespace

CDlgAnredeVerknuepfung::CDlgAnredeVerknuepfung(QWidget* parent)
    : CPresetdeskDialog(AnredeVerknuepfungTemplate::kTemplate, "::/pdverkn.htm", parent) {
    using namespace links;
    // Any change in a chooser only rebuilds the preview; the samples are never part of what is
    // saved.
    for (int id : kChoosers)
        MapNotify(id, Notify::SelChange, &CDlgAnredeVerknuepfung::BuildPreview);
}

CDlgAnredeVerknuepfung::~CDlgAnredeVerknuepfung() = default;

CNotifyGridWnd* CDlgAnredeVerknuepfung::Positions() const {
    return Item<CNotifyGridWnd>(links::IDC_POSITIONEN);
}

CNotifyGridWnd* CDlgAnredeVerknuepfung::Letters() const {
    return Item<CNotifyGridWnd>(links::IDC_BRIEFANREDEN);
}

QWidget* CDlgAnredeVerknuepfung::CreateControl(const ControlTemplate& control) {
    using namespace links;
    if (control.id == IDC_POSITIONEN)
        return new CNotifyGridWnd(kMinRows, PosColumns, this);
    if (control.id == IDC_BRIEFANREDEN) {
        // Only this grid reports its selection, since the choosers and the preview follow the
        // salutation row and not the position row.
        auto* grid = new CNotifyGridWnd(kMinRows, LetterColumns, this);
        connect(grid, &CNotifyGridWnd::selectionMoved, this,
                &CDlgAnredeVerknuepfung::OnLettersSelChange);
        return grid;
    }
    return CTesDialog::CreateControl(control);
}

bool CDlgAnredeVerknuepfung::OnInitDialog() {
    using namespace links;
    CTesDialog::OnInitDialog();
    // Leaves before any table object exists, because all four are built on the database connection
    // and the locks need the user.
    if (!DB1() || !m_pLogIn || !Texts()) {
        EndDialog(IDCANCEL);
        return false;
    }
    m_anreden = std::make_unique<CIOAnreden>(DB1());
    m_briefanreden = std::make_unique<CIOBAnreden>(DB1());
    m_titel = std::make_unique<CIOTitel>(DB1());
    m_positionen = std::make_unique<CIOPositionen>(DB1());
    // A refused lock has named its holder; the other table is given back at once.
    m_bLockedB = m_briefanreden->Lock(Me()) == 1;
    // The second lock is tried only after the first succeeded. Each has its own flag so that
    // done() can release exactly what was obtained.
    m_bLockedP = m_bLockedB && m_positionen->Lock(Me()) == 1;
    if (!HoldsLocks()) {
        EndDialog(IDCANCEL);
        return false;
    }
    SetWindowText(Text(228));
    SetDlgItemText(IDC_VORSCHAU_GRUPPE, Text(229));
    ReadPreviewData();
    FillPositions();
    FillLetters();
    return true;
}

// Names and flags are appended in pairs and an unreadable record is skipped in both lists, so the
// index of a name in its chooser also finds its flags. BuildPreview() depends on that.
void CDlgAnredeVerknuepfung::ReadPositions() {
    m_positionNames.clear();
    m_positionFlags.clear();
    QList<uint32_t> keys;
    m_positionen->ListIds(&keys);
    for (uint32_t key : keys) {
        CPosition position;
        if (m_positionen->Read(int(key), &position) != 0)
            continue;
        m_positionNames << StripBlanked(position.PositionBez);
        m_positionFlags << links::FlagText(position, links::kPreviewFlags);
    }
}

void CDlgAnredeVerknuepfung::ReadPreviewData() {
    m_firstNames.clear();
    m_lastNames.clear();
    for (const char* name : links::kFirstNames)
        m_firstNames << QString::fromUtf8(name);
    for (const char* name : links::kLastNames)
        m_lastNames << QString::fromUtf8(name);
    ReadPositions();
    QList<uint32_t> keys;
    m_anreden->List(&keys, &m_salutations);
    m_titel->ListIds(&keys);
    for (uint32_t key : keys) {
        CTitel title;
        if (m_titel->Read(int(key), &title) != 0)
            continue;
        // The three title lists grow together, one entry per readable title. A title without a
        // long text is entered with its short one instead of being skipped, otherwise every later
        // index would point at the wrong status.
        const QString shortText = StripBlanked(title.TitelKurzBez);
        const QString longText = StripBlanked(title.TitelLangBez);
        m_shortTitles << shortText;
        m_longTitles << (longText.isEmpty() ? shortText : longText);
        m_titleStatus << title.TitelStatus;
    }
}

void CDlgAnredeVerknuepfung::FillPositions() {
    using namespace links;
    CNotifyGridWnd* grid = Positions();
    m_positionen->ListIds(&m_positionKeys);
    // Short tables are padded with empty rows up to kMinRows; a longer one gets a row for each
    // key.
    grid->setRowCount(qMax(int(m_positionKeys.size()), int(kMinRows)));
    QStringList headers{QString(), QString(), Msg(kPositionTitle), QString()};
    for (int number : kPositionHeaders)
        headers << Msg(number);
    grid->setHorizontalHeaderLabels(headers);
    QList<int> shares{kHeaderShare, 0, kNameShare, 0};
    for (int i = 0; i < 6; ++i)
        shares << kColumnShare;
    // The visible columns use up the whole width: 23 + 170 + 6 * 65 = 583. The two columns with
    // share 0 carry the number and an empty cell.
    grid->SetShares(shares, kShares);
    const CChoiceDelegate::Choices flags = CChoiceDelegate::Parse(Msg(kFlagChoices));
    // The grid is the delegate's parent because setItemDelegateForColumn() takes no ownership. The
    // choices are captured by value since the local list is gone when a cell is edited later.
    auto* delegate = new CChoiceDelegate([flags](const QModelIndex&) { return flags; }, {}, grid);
    for (int column = PosFirstFlag; column < PosColumns; ++column)
        grid->setItemDelegateForColumn(column, delegate);

    m_shownFlags.clear();
    for (int row = 0; row < grid->rowCount(); ++row) {
        grid->setItem(row, 0, FixedItem(QString::number(row + 1)));
        CPosition position;
        // False both for a padding row and for a record that can't be read; such a row stays blank
        // and can't be edited.
        const bool entry = row < m_positionKeys.size() &&
                           m_positionen->Read(int(m_positionKeys.at(row)), &position) == 0;
        grid->setItem(row, PosNr, FixedItem(entry ? QString::number(position.PositionNr) : ""));
        auto* name = FixedItem(entry ? StripBlanked(position.PositionBez) : QString());
        name->setBackground(kPositionBackground);
        grid->setItem(row, PosName, name);
        grid->setItem(row, PosEmpty, FixedItem(QString()));
        const QString shown = entry ? FlagText(position, kGridFlags) : QString();
        for (int i = 0; i < 6; ++i) {
            auto* cell = FixedItem(QString());
            if (entry) {
                cell->setFlags(cell->flags() | Qt::ItemIsEditable);
                // The cell keeps the code apart from the displayed word. Saving reads the code, so
                // the wording in the text table can change without affecting stored data.
                cell->setData(CChoiceDelegate::CodeRole, QString(shown.at(i)));
                cell->setText(CChoiceDelegate::WordOf(flags, QString(shown.at(i))));
            }
            grid->setItem(row, PosFirstFlag + i, cell);
        }
        if (entry)
            m_shownFlags << shown;
    }
}

void CDlgAnredeVerknuepfung::FillLetters() {
    using namespace links;
    CNotifyGridWnd* grid = Letters();
    // Filling must not trigger OnLettersSelChange(), which would read rows that are still
    // incomplete.
    const QSignalBlocker quiet(grid);
    m_briefanreden->ListIds(&m_letterKeys);
    grid->setRowCount(qMax(int(m_letterKeys.size()), int(kMinRows)));
    QStringList headers{QString(), Msg(kLetterTitle)};
    for (int f = 0; f < kFields; ++f)
        headers << Msg(kFirstFieldTitle + f);
    grid->setHorizontalHeaderLabels(headers);
    QList<int> shares{kHeaderShare, kNameShare};
    for (int f = 0; f < kFields; ++f)
        shares << kColumnShare;
    grid->SetShares(shares, kShares);
    // Every cell offers what its row leaves free; a row not yet selected offers all nine.
    auto* delegate = new CChoiceDelegate(
        [this](const QModelIndex& index) {
            // Worked out on each request, because m_offered changes with the selection and
            // describes row m_nRow alone.
            CChoiceDelegate::Choices choices;
            const int field = index.column() - LetterFirstField;
            QList<int> codes;
            if (index.row() == m_nRow && field >= 0 && field < m_offered.size())
                codes = m_offered.at(field);
            else
                for (int part = 0; part <= kParts; ++part)
                    codes << part;
            for (int code : codes)
                choices << CChoiceDelegate::Parse(Msg(kPartMessages[code]));
            return choices;
        },
        [this](const QModelIndex& index, const QString& code) {
            // Sends the user's choice through SetField() so that code and displayed word change
            // together.
            SetField(index.row(), index.column() - LetterFirstField, code.toInt());
        },
        grid);
    for (int f = 0; f < kFields; ++f)
        grid->setItemDelegateForColumn(LetterFirstField + f, delegate);

    m_storedPlaces.clear();
    for (int row = 0; row < grid->rowCount(); ++row) {
        grid->setItem(row, 0, FixedItem(QString::number(row + 1)));
        CBAnrede rule;
        const bool entry = row < m_letterKeys.size() &&
                           m_briefanreden->Read(int(m_letterKeys.at(row)), &rule) == 0;
        auto* name = FixedItem(entry ? StripBlanked(rule.BABez) : QString());
        name->setBackground(kLetterBackground);
        grid->setItem(row, LetterName, name);
        Places places{};
        for (int part = 1; part <= kParts; ++part)
            places[part] = entry ? rule.*kPartMembers[part] : 0;
        // The record holds a place for each part, while the grid needs a part for each field.
        // FieldsOf() turns the one into the other, and PlacesOf() turns it back for comparing and
        // saving.
        const Fields fields = FieldsOf(places);
        for (int f = 0; f < kFields; ++f) {
            auto* cell = FixedItem(QString());
            if (entry)
                cell->setFlags(cell->flags() | Qt::ItemIsEditable);
            grid->setItem(row, LetterFirstField + f, cell);
            SetField(row, f, entry ? fields[f] : 0);
        }
        // What a save compares with is what the grid shows for the rule.
        if (entry)
            m_storedPlaces << PlacesOf(fields);
    }
}

// Sets the code that is saved and the word that is shown in one step. Code 0 has a word of its own
// in the text table for the choice list, but the cell stays blank for it. The code must lie
// between 0 and kParts, as it indexes kPartMessages.
void CDlgAnredeVerknuepfung::SetField(int row, int field, int code) {
    QTableWidgetItem* cell = Letters()->item(row, LetterFirstField + field);
    if (!cell)
        return;
    cell->setData(CChoiceDelegate::CodeRole, code);
    // An empty field shows nothing.
    cell->setText(code > 0 ? CChoiceDelegate::Parse(Msg(links::kPartMessages[code])).value(0).first
                           : QString());
}

// Reads the row back from the cells, which are the only place where unsaved edits live. A code
// outside 0 to kParts becomes 0, so callers can use the result as an index into the part tables.
AnredeLinks::Fields CDlgAnredeVerknuepfung::FieldsOfRow(int row) const {
    AnredeLinks::Fields fields{};
    for (int f = 0; f < AnredeLinks::kFields; ++f) {
        const int code = links::CodeOf(Letters()->item(row, LetterFirstField + f));
        fields[f] = code >= 0 && code <= AnredeLinks::kParts ? code : 0;
    }
    return fields;
}

void CDlgAnredeVerknuepfung::OnLettersSelChange() {
    using namespace links;
    CNotifyGridWnd* grid = Letters();
    // A selection can be reported before the locks are held or the grid is filled; nothing is done
    // then.
    if (!HoldsLocks() || grid->rowCount() <= 1)
        return;
    const int row = grid->currentRow();
    if (row < 0)
        return;
    // A click on the row header closes the gaps of the row.
    const QTableWidgetItem* name = grid->item(row, LetterName);
    if (grid->currentColumn() == 0 && name && !name->text().isEmpty()) {
        // The closed-up row goes back into the cells, so Save() sees it as a change like any typed
        // one.
        const Fields compacted = Compacted(FieldsOfRow(row));
        for (int f = 0; f < kFields; ++f)
            SetField(row, f, compacted[f]);
    }
    // The row has to be set before the preview is built, and the choice delegate also compares
    // against it.
    m_nRow = row;
    const Fields fields = FieldsOfRow(row);
    // Both lists are rebuilt by appending in field order, so that entry f belongs to field f.
    m_chooserPart.clear();
    m_offered.clear();
    for (int f = 0; f < kFields; ++f) {
        FillChooser(f, fields[f]);
        m_offered << Offered(fields, f);
    }
    BuildPreview();
}

// Appends the part to m_chooserPart, so it must run once per field, in order, after that list was
// cleared. Both short titles draw on one sample list and both long titles on another; an empty
// field gets no samples.
void CDlgAnredeVerknuepfung::FillChooser(int field, int code) {
    using namespace links;
    auto* chooser = Item<CTesComboBox>(kChoosers[field]);
    chooser->ResetContent();
    m_chooserPart << code;
    QStringList samples;
    switch (code) {
    case Anrede:
        samples = m_salutations;
        break;
    case Kurztitel1:
    case Kurztitel2:
        samples = m_shortTitles;
        break;
    case Langtitel1:
    case Langtitel2:
        samples = m_longTitles;
        break;
    case Nachname:
        samples = m_lastNames;
        break;
    case Position:
        samples = m_positionNames;
        break;
    case Vorname:
        samples = m_firstNames;
        break;
    default:
        break;
    }
    for (const QString& sample : samples)
        chooser->AddString(sample);
    // With no samples the selection is -1, which makes BuildPreview() pass over the field.
    chooser->SetCurSel(samples.isEmpty() ? -1 : 0);
}

void CDlgAnredeVerknuepfung::BuildPreview() {
    using namespace links;
    // A chooser may report a change while OnLettersSelChange() is still refilling them. Until
    // every field has its part again, the lists don't match and no preview is built.
    if (m_nRow < 0 || m_chooserPart.size() != kFields)
        return;
    const QTableWidgetItem* name = Letters()->item(m_nRow, LetterName);
    QString preview = name ? name->text() : QString();
    // The position's flags count only when a field shows a position; they are read afresh.
    QString flags;
    for (int f = 0; f < kFields; ++f) {
        const int chosen = Item<CTesComboBox>(kChoosers[f])->GetCurSel();
        // The first field that shows a position decides, and later ones are not looked at. Without
        // such a field `flags` stays empty and is passed on like that.
        if (m_chooserPart.at(f) == Position && chosen >= 0) {
            ReadPositions();
            flags = m_positionFlags.value(chosen);
            break;
        }
    }
    for (int f = 0; f < kFields; ++f) {
        const auto* chooser = Item<CTesComboBox>(kChoosers[f]);
        const int chosen = chooser->GetCurSel();
        if (chosen < 0)
            continue;
        const int part = m_chooserPart.at(f);
        // The range test relies on the four title codes following one another. For a title the
        // chosen index looks up its status, so the third sample takes m_titleStatus entry 2; every
        // other part counts as status 1.
        const int status =
            part >= Kurztitel1 && part <= Langtitel2 ? m_titleStatus.value(chosen) : 1;
        if (!LeftOut(part, flags, status))
            preview += QLatin1Char(' ') + chooser->GetLBText(chosen);
    }
    SetDlgItemText(IDC_VORSCHAU, preview);
}

// Builds the string in grid order and through FlagOf(), the same way as the strings in
// m_shownFlags, so the two can be compared directly.
QString CDlgAnredeVerknuepfung::FlagsOfRow(int row) const {
    QString flags;
    for (int i = 0; i < 6; ++i) {
        const QTableWidgetItem* cell = Positions()->item(row, PosFirstFlag + i);
        flags += links::FlagOf(cell ? cell->data(CChoiceDelegate::CodeRole).toString() : "");
    }
    return flags;
}

void CDlgAnredeVerknuepfung::Save() {
    using namespace links;
    // Only rows the user changed are written: an unchanged one keeps its stamp.
    for (int row = 0; row < m_positionKeys.size() && row < m_shownFlags.size(); ++row) {
        // If a row was shown as "jjjjjj" and the user switches off the second flag, this gives
        // "jnjjjj"; the strings differ and the record is written.
        const QString flags = FlagsOfRow(row);
        if (flags == m_shownFlags.at(row))
            continue;
        CPosition position;
        // The record is read again so that the columns this grid doesn't show are written back
        // with their current values. If it can't be read, the row is passed over.
        if (m_positionen->Read(int(m_positionKeys.at(row)), &position) != 0)
            continue;
        for (int i = 0; i < 6; ++i)
            position.*kGridFlags[i] = QString(flags.at(i));
        position.ModifyUser = Me();
        position.ModifyDate = TimeStamp::Now();
        m_positionen->Modify(&position);
    }
    for (int row = 0; row < m_letterKeys.size() && row < m_storedPlaces.size(); ++row) {
        // Compared as places and not as fields, in the form that m_storedPlaces was noted when the
        // grid was filled.
        const Places places = PlacesOf(FieldsOfRow(row));
        if (places == m_storedPlaces.at(row))
            continue;
        CBAnrede rule;
        if (m_briefanreden->Read(int(m_letterKeys.at(row)), &rule) != 0)
            continue;
        // Starts at 1 because entry 0 of kPartMembers is a null member pointer. All parts are
        // written, including those the user did not touch.
        for (int part = 1; part <= kParts; ++part)
            rule.*kPartMembers[part] = places[part];
        rule.ModifyUser = Me();
        rule.ModifyDate = TimeStamp::Now();
        m_briefanreden->Modify(&rule);
    }
}

void CDlgAnredeVerknuepfung::done(int result) {
    // Runs for every result, so cancelling writes the changes too. Saving comes before unlocking,
    // otherwise another user could take the tables while rows are still being written.
    if (HoldsLocks())
        Save();
    // Checked separately because opening can fail with just the first lock held.
    if (m_bLockedP)
        m_positionen->Unlock(Me());
    if (m_bLockedB)
        m_briefanreden->Unlock(Me());
    // Cleared so that another call doesn't release the locks a second time.
    m_bLockedP = m_bLockedB = false;
    CTesDialog::done(result);
}
