/*
 * Runs a chosen set of address checks and passes the findings on as a clipboard report or as
 * follow-up notes. BuildChecks makes one flat list, and a check's position in it is the index
 * shared by the tree items, m_selected and m_counts. OnAnalyse turns the checked entries into
 * selections through SelectionOf and gathers the results in m_found and m_problems, two lists that
 * run in step. OnBericht and OnWeitergeben read these two lists without querying the checks again,
 * so an analysis has to come first. OnAlteLoeschen works on stored notes and needs no analysis.
 */
#include "DlgQualitaet.h"

#include "Clipboard.h"
#include "LogIn.h"
#include "MessageBox.h"
#include "QualitaetChecks.h"
#include "Services.h"
#include "TesCommonStruct.h"
#include "TextTable.h"
#include "TreeCtrlEx.h"
#include "WaitCursor.h"
#include "address/AdressCache.h"
#include "address/Adresse.h"
#include "address/IOAdressen.h"
#include "admin/AdminUser.h"
#include "admin/IOAdminUser.h"
#include "filters/AttrFilter.h"
#include "filters/BerFilter.h"
#include "filters/IOAuswertungen.h"
#include "filters/SortFilter.h"
#include "filters/SuchFilter.h"
#include "history/IONotizen.h"
#include "lookup/IOKommMedien.h"
#include "templates/QualitaetTemplate.h"

#include <QApplication>
#include <QDate>
#include <QKeyEvent>
#include <QTreeWidgetItem>

namespace QT = QualitaetTemplate;

namespace {

// Numbers of entries in the text table, fetched through Msg. Some of the texts hold %s or %d
// places that CTextTable::Format fills, so the arguments at the call must fit the text.
enum QualitaetMsg {
    kQsMsgStandard = 957,
    kQsMsgKommunikation = 958,
    kQsMsgAuswertungen = 959,
    kQsMsgNote = 960,
    kQsMsgDeleted = 961,
    kQsMsgProgress = 962,
    kQsMsgCopied = 1521, // the report's progress: 962 says "forwarded", which the report is not
    kQsMsgOnClipboard = 305,
    kQsMsgReallyDo = 78,
    kQsMsgDeleteCount = 1310,
};

// The address kinds as the selection statement numbers them.
constexpr int kKindMessages[] = {391, 579, 342, 376, 714, 375};

// The tree's groups carry no check index.
constexpr qint64 kGroupItem = -1;

// While the report runs: Escape stops it; other input waits, so that no button is pressed
// in between.
class EscapeWatch : public QObject {
public:
    // Installed on the application object, the filter sees the events of every object in it, not
    // just this dialog's. The destructor takes it out again, so its scope is the time during which
    // input is blocked.
    EscapeWatch() { qApp->installEventFilter(this); }
    ~EscapeWatch() override { qApp->removeEventFilter(this); }
    // The loop in OnBericht never returns to the event loop by itself. Processing the queue here
    // lets the filter see a key press and lets the status line repaint. Once set, the flag stays
    // set for the life of the object.
    bool Pressed() {
        QCoreApplication::processEvents();
        return m_pressed;
    }

protected:
    // Returning true swallows the event, false passes it on. Painting and timers therefore go on,
    // while keys and mouse buttons reach no widget.
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
        case QEvent::KeyPress:
            if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
                m_pressed = true;
            return true;
        case QEvent::KeyRelease:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
            return true;
        default:
            return false;
        }
    }

private:
    bool m_pressed = false;
};

} // namespace

CDlgQualitaet::CDlgQualitaet(QWidget* parent)
    : CPresetdeskDialog(QT::kTemplate, "::/pdqm.htm", parent) {
    setObjectName(QStringLiteral("CDlgQualitaet"));
    // OnAnalyse has no entry here because it is reached through OnOK. Both radio buttons lead to
    // UpdateForwarding, since either choice can change whether forwarding is allowed.
    MapNotify(QT::IDC_BERICHT, Notify::Clicked, &CDlgQualitaet::OnBericht);
    MapNotify(QT::IDC_WEITERGEBEN, Notify::Clicked, &CDlgQualitaet::OnWeitergeben);
    MapNotify(QT::IDC_ALTE_LOESCHEN, Notify::Clicked, &CDlgQualitaet::OnAlteLoeschen);
    MapNotify(QT::IDC_KEINE_WEITERGABE, Notify::Clicked, &CDlgQualitaet::UpdateForwarding);
    MapNotify(QT::IDC_WIEDERVORLAGE, Notify::Clicked, &CDlgQualitaet::UpdateForwarding);
}

CDlgQualitaet::~CDlgQualitaet() = default;

// The tree is connected as soon as it is created, before it has any items. Filling it later
// therefore raises itemChanged, which m_filling keeps away from the group logic.
QWidget* CDlgQualitaet::CreateControl(const ControlTemplate& control) {
    if (control.id == QT::IDC_PRUEFUNGEN) {
        auto* tree = new CTreeCtrlEx(true, true, this);
        connect(tree, &QTreeWidget::itemChanged, this, &CDlgQualitaet::OnItemChanged);
        return tree;
    }
    return CPresetdeskDialog::CreateControl(control);
}

// Without a database, a login or the texts the dialog closes at once. The order below matters:
// BuildChecks needs m_evaluations, m_kinds has to be filled before a selection is built, and
// BuildTree needs the finished m_checks, as its items carry indexes into that list.
bool CDlgQualitaet::OnInitDialog() {
    CTesDialog::OnInitDialog();
    if (!DB1() || !m_pLogIn || !Texts()) {
        EndDialog(IDCANCEL);
        return false;
    }
    m_cache = std::make_unique<CAdressCache>(DB1());
    m_evaluations = std::make_unique<CIOAuswertungen>(DB1());
    m_kinds.clear();
    for (int message : kKindMessages)
        m_kinds << Msg(message);
    SetCaptions(0, {{QT::IDC_ANALYSE, 254},
                    {QT::IDC_BERICHT, 255},
                    {QT::IDC_WEITERGEBEN, 256},
                    {QT::IDC_WEITERGABE, 257},
                    {QT::IDC_KEINE_WEITERGABE, 258},
                    {QT::IDC_WIEDERVORLAGE, 259},
                    {QT::IDC_ALTE_LOESCHEN, 261}});
    // The title is the menu command's text.
    SetWindowText(Texts()->GetMenuText1(47));
    SetDlgItemText(QT::IDC_STATUS, QString());
    BuildChecks();
    m_analysed = false;
    CheckRadioButton(QT::IDC_KEINE_WEITERGABE, QT::IDC_WIEDERVORLAGE, QT::IDC_KEINE_WEITERGABE);
    EnableDlgItem(QT::IDC_BERICHT, false);
    EnableDlgItem(QT::IDC_KEINE_WEITERGABE, false);
    EnableDlgItem(QT::IDC_WIEDERVORLAGE, false);
    UpdateForwarding();
    BuildTree();
    return true;
}

// Fills m_checks in a fixed order: standard checks, then name without, company without, and the
// evaluations. With three communication kinds, the first three indexes after the standard checks
// are name without and the next three company without. The standard checks must stay in front,
// because OnAnalyse uses the numbers of kStandardRunOrder directly as indexes into this list.
void CDlgQualitaet::BuildChecks() {
    using namespace QualitaetChecks;
    m_checks.clear();
    for (int i = 0; i < int(kStandard.size()); ++i)
        m_checks << Check{Kind::Standard, i, 0, QString(), Msg(kStandard[i].message)};
    QList<uint32_t> kinds;
    QStringList kindNames;
    CIOKommMedien(DB1()).List(&kinds, &kindNames);
    const QString nameWithout = Msg(kMsgNameWithout);
    const QString companyWithout = Msg(kMsgCompanyWithout);
    for (qsizetype i = 0; i < kinds.size(); ++i)
        m_checks << Check{Kind::NameWithout, int(kinds.at(i)), 0, QString(),
                          CTextTable::Format(nameWithout, {StripBlanked(kindNames.at(i))})};
    for (qsizetype i = 0; i < kinds.size(); ++i)
        m_checks << Check{Kind::CompanyWithout, int(kinds.at(i)), 0, QString(),
                          CTextTable::Format(companyWithout, {StripBlanked(kindNames.at(i))})};
    QList<uint32_t> owners;
    QStringList names;
    m_evaluations->ListNames(*m_pLogIn, &owners, &names);
    for (qsizetype i = 0; i < owners.size(); ++i) {
        const QString& shown = names.at(i);
        // The shown name may carry a part before the first ": ", while reading the evaluation
        // takes the rest together with the owner. "A: Kunden: Nord" has the colon at 1, so mid(3)
        // gives "Kunden: Nord"; later colons stay in the name. Without a separator the whole text
        // is used.
        const qsizetype colon = shown.indexOf(QLatin1String(": "));
        m_checks << Check{Kind::Evaluation, 0, int32_t(owners.at(i)),
                          colon >= 0 ? shown.mid(colon + 2) : shown, shown};
    }
    // Both lists must have the length of m_checks, since all three are read with the same index.
    m_selected = QList<bool>(m_checks.size(), false);
    m_counts = QList<int>(m_checks.size(), 0);
}

QStringList CDlgQualitaet::CheckNames() const {
    QStringList names;
    for (const Check& check : m_checks)
        names << check.name;
    return names;
}

// The arg call with two strings replaces both places in one pass, so a "%2" inside a check's name
// is left as it is.
void CDlgQualitaet::SetItemCount(QTreeWidgetItem* item, int index) {
    item->setText(0, QStringLiteral("%1: %2").arg(m_checks.at(index).name,
                                                  QString::number(m_counts.at(index))));
}

// Builds the tree from m_checks, with m_filling set throughout so that setting flags, texts and
// states does not count as a click. The counts shown are those in m_counts, which are zero after
// BuildChecks.
void CDlgQualitaet::BuildTree() {
    auto* tree = Item<CTreeCtrlEx>(QT::IDC_PRUEFUNGEN);
    m_filling = true;
    tree->DeleteAllItems();
    const int groups[] = {kQsMsgStandard, kQsMsgKommunikation, kQsMsgAuswertungen};
    QTreeWidgetItem* first = nullptr;
    for (int group = 0; group < 3; ++group) {
        QTreeWidgetItem* groupItem = tree->InsertItem(Msg(groups[group]));
        tree->SetItemData(groupItem, kGroupItem);
        groupItem->setFlags(groupItem->flags() | Qt::ItemIsUserCheckable);
        groupItem->setCheckState(0, Qt::Unchecked);
        if (!first)
            first = groupItem;
        for (int index = 0; index < m_checks.size(); ++index) {
            const Kind kind = m_checks.at(index).kind;
            // Maps the four kinds to the three groups; both communication kinds share group 1. The
            // numbers must match the order of the groups array.
            const int of = kind == Kind::Standard                                      ? 0
                           : kind == Kind::NameWithout || kind == Kind::CompanyWithout ? 1
                                                                                       : 2;
            if (of != group)
                continue;
            QTreeWidgetItem* item = tree->InsertItem(QString(), -1, groupItem);
            // The item stores the index into m_checks, not its position within the group.
            // OnAnalyse depends on it to find the check that belongs to a check box.
            tree->SetItemData(item, index);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(0, Qt::Unchecked);
            SetItemCount(item, index);
        }
        groupItem->setExpanded(true);
    }
    tree->setCurrentItem(first);
    m_filling = false;
}

// Acts on top-level items alone: a change to a single check has a parent and leaves its group's
// box untouched.
void CDlgQualitaet::OnItemChanged(QTreeWidgetItem* item) {
    if (m_filling || !item || item->parent())
        return;
    // A group's check box checks or clears its checks.
    m_filling = true;
    // Each setCheckState raises itemChanged again and comes back into this method, where m_filling
    // ends the call at once.
    for (int i = 0; i < item->childCount(); ++i)
        item->child(i)->setCheckState(0, item->checkState(0));
    item->setExpanded(true);
    m_filling = false;
}

// Forwarding needs both a finished analysis and the follow-up choice. It has to be called after
// every change to m_analysed or to the radio buttons made by code.
void CDlgQualitaet::UpdateForwarding() {
    EnableDlgItem(QT::IDC_WEITERGEBEN,
                  m_analysed && IsDlgButtonChecked(QT::IDC_WIEDERVORLAGE) == 1);
}

// Turns a check into the SQL text that lists its addresses. A stored evaluation is read anew on
// each call, so changes to it since the dialog opened take effect; if it can't be read, the empty
// result makes OnAnalyse count 0 without running a query.
QString CDlgQualitaet::SelectionOf(const Check& check) {
    using namespace QualitaetChecks;
    if (check.kind == Kind::Evaluation) {
        CAuswertung evaluation;
        if (m_evaluations->Read(check.owner, check.evaluation, &evaluation) != 0)
            return QString();
        // The statement leaves its order in the login record; the login's own stays.
        const QString order = m_pLogIn->Order;
        const QString sql =
            m_evaluations->BuildSelectSQL(m_pLogIn, evaluation, m_kinds, CSortFilter(),
                                          CBerFilter(), CSuchFilter(), CAttrFilter());
        m_pLogIn->Order = order;
        return sql;
    }
    // The communication kind's number is added to a base to form the condition's code, so kind 3
    // becomes kKommBase + 3. The two kinds of check ask opposite things of kName: true for name
    // without, false for company without.
    const int komm = kKommBase + check.number;
    if (check.kind == Kind::NameWithout)
        return Selection(*m_evaluations, m_pLogIn, m_kinds, {{kName, true}, {komm, false}});
    if (check.kind == Kind::CompanyWithout)
        return Selection(*m_evaluations, m_pLogIn, m_kinds,
                         {{kFirma, true}, {komm, false}, {kName, false}});
    return Selection(*m_evaluations, m_pLogIn, m_kinds, kStandard[check.number].conditions);
}

// Starts from empty findings on every run, reads the check boxes into m_selected, runs the
// selected checks and merges their addresses. The old findings are dropped even if no check is
// selected, and the dialog still counts as analysed then, with nothing found.
void CDlgQualitaet::OnAnalyse() {
    using namespace QualitaetChecks;
    CWaitCursor wait;
    m_found.clear();
    m_problems.clear();
    m_selected.fill(false);
    SetDlgItemText(QT::IDC_STATUS, QString());
    auto* tree = Item<CTreeCtrlEx>(QT::IDC_PRUEFUNGEN);
    // Maps a check's index back to its tree item, as the checks do not run in tree order. An entry
    // stays null when no item carries that index, which is why it is tested before use below.
    QList<QTreeWidgetItem*> itemOf(m_checks.size(), nullptr);
    for (int g = 0; g < tree->topLevelItemCount(); ++g) {
        QTreeWidgetItem* group = tree->topLevelItem(g);
        for (int c = 0; c < group->childCount(); ++c) {
            QTreeWidgetItem* item = group->child(c);
            const qint64 index = tree->GetItemData(item);
            // An item whose stored index doesn't fit m_checks is marked and passed over, which
            // keeps the two writes below within their lists.
            if (index < 0 || index >= m_checks.size()) {
                item->setText(0, QStringLiteral("Sync-Probleme!"));
                continue;
            }
            itemOf[index] = item;
            m_selected[index] = item->checkState(0) == Qt::Checked;
        }
    }
    // The standard checks run in their own order and the others follow by index. This decides the
    // order of the names in a problem text, but not the order in the tree.
    QList<int> order;
    for (int i : kStandardRunOrder)
        order << i;
    for (int i = int(kStandard.size()); i < m_checks.size(); ++i)
        order << i;
    m_filling = true;
    for (int index : order) {
        m_counts[index] = 0;
        // A check that isn't selected gets its count set back to 0 in the tree too, so no number
        // from an earlier run remains.
        if (!m_selected.at(index)) {
            if (itemOf.at(index))
                SetItemCount(itemOf.at(index), index);
            continue;
        }
        QList<uint32_t> numbers;
        const QString sql = SelectionOf(m_checks.at(index));
        if (!sql.isEmpty())
            m_cache->ListTesNr(sql, &numbers);
        m_counts[index] = int(numbers.size());
        if (QTreeWidgetItem* item = itemOf.at(index)) {
            SetItemCount(item, index);
            tree->scrollToItem(item);
        }
        // An address found by several checks is entered once and its problem text grows. If checks
        // A and B both find 17, m_found holds one 17 and its text is "\nA\nB". The counts in the
        // tree can therefore add up to more than the size of m_found.
        for (uint32_t nr : numbers) {
            qsizetype at = m_found.indexOf(nr);
            if (at < 0) {
                m_found << nr;
                m_problems << QString();
                at = m_found.size() - 1;
            }
            // The newline stands in front of the name, so the text can be appended directly to a
            // note's heading; the report turns it into a tab.
            m_problems[at] += QLatin1Char('\n') + m_checks.at(index).name;
        }
    }
    m_filling = false;
    m_analysed = true;
    EnableDlgItem(QT::IDC_BERICHT, true);
    EnableDlgItem(QT::IDC_KEINE_WEITERGABE, true);
    EnableDlgItem(QT::IDC_WIEDERVORLAGE, true);
    // Every analysis goes back to no forwarding, so sending notes takes a new choice by the user.
    // This must come before UpdateForwarding, which reads the radio buttons.
    CheckRadioButton(QT::IDC_KEINE_WEITERGABE, QT::IDC_WIEDERVORLAGE, QT::IDC_KEINE_WEITERGABE);
    UpdateForwarding();
}

QString CDlgQualitaet::ShowProgress(int message, int done, int total) {
    const QString text =
        CTextTable::Format(Msg(message), {QString::number(done), QString::number(total)});
    SetDlgItemText(QT::IDC_STATUS, text);
    return text;
}

// Reads each found address again and writes its data and problems as one block of text. Addresses
// that can't be read are left out of the report but still count as done.
void CDlgQualitaet::OnBericht() {
    CWaitCursor wait;
    CIOAdressen addresses(DB1());
    QString report;
    int done = 0;
    const int total = int(m_found.size());
    {
        m_busy = true;
        // The enclosing block ends the watch before the message box opens; otherwise the filter
        // would swallow the key or click that closes the box.
        EscapeWatch escape;
        for (; done < total; ++done) {
            CAdresse a;
            if (addresses.Read(long(m_found.at(done)), &a)) {
                QString problems = m_problems.at(done);
                // The text begins with a newline, so after the replacement the problems follow the
                // last field on the same line, divided by tabs: "\nA\nB" becomes "\tA\tB".
                problems.replace(QLatin1Char('\n'), QLatin1Char('\t'));
                report += CTextTable::Format(QStringLiteral("%s:\n%s\n%s %s %s %s\n%s\n%s %s\n%s"),
                                             {StripBlanked(a.ADRESSE), StripBlanked(a.FIRMA),
                                              StripBlanked(a.ANREDE), StripBlanked(a.TITEL),
                                              StripBlanked(a.VORNAME), StripBlanked(a.NAME),
                                              StripBlanked(a.STRASSE), StripBlanked(a.PLZ),
                                              StripBlanked(a.ORT), StripBlanked(a.MODIFYUSER)}) +
                          problems + QStringLiteral("\n\n");
            }
            // Updates the status line at every hundredth address: at index 99, done + 1 is 100.
            if ((done + 1) % 100 == 0)
                ShowProgress(kQsMsgCopied, done + 1, total);
            if (escape.Pressed()) {
                // The current address is already handled, but break skips the loop's own
                // increment. Stopped at index 4, the report covers five addresses and done must be
                // 5 for the final status.
                ++done;
                break;
            }
        }
        m_busy = false;
    }
    // After Escape the part gathered so far is still put on the clipboard, and the status line
    // then shows how far it got.
    CServices::Clipboard().SetText(report, true);
    ShowProgress(kQsMsgCopied, done, total);
    CServices::Messages().Show(Msg(kQsMsgOnClipboard), MessageButtons::Ok,
                               MessageIcon::Information);
}

// Adds one note per readable address in m_found, dated today. The test at the start repeats the
// condition of UpdateForwarding, so a direct call without an analysis does nothing.
void CDlgQualitaet::OnWeitergeben() {
    if (!m_analysed || IsDlgButtonChecked(QT::IDC_WIEDERVORLAGE) != 1)
        return;
    CWaitCursor wait;
    CIOAdressen addresses(DB1());
    CIOAdminUser users(DB1(), m_pLogIn);
    CIONotizen notes(DB1());
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
    // The name of the user running the dialog goes into the note's text. OnAlteLoeschen later
    // finds the notes by the part before that name, so the heading has to stay at the very start
    // of the note.
    const QString heading = CTextTable::Format(Msg(kQsMsgNote), {Me()});
    const int total = int(m_found.size());
    for (int done = 0; done < total; ++done) {
        CAdresse a;
        if (addresses.Read(long(m_found.at(done)), &a)) {
            // The note goes to whoever changed the address last, if he is a user here.
            CAdminUser changer;
            const QString modifier = StripBlanked(a.MODIFYUSER);
            // The lookup is skipped for an empty name, and a result of 0 means that the user was
            // found. In all other cases the note goes to the user of this login.
            const int32_t recipient =
                !modifier.isEmpty() && users.Read(0, modifier, &changer, true) == 0
                    ? changer.USERNR
                    : m_pLogIn->UserNr;
            notes.AddTextNote(int32_t(m_found.at(done)), m_pLogIn, heading + m_problems.at(done),
                              recipient, today);
        }
        ShowProgress(kQsMsgProgress, done + 1, total);
    }
}

// Counts first, asks, and then deletes with the same prefix and login. A negative count, a refusal
// or a failed deletion ends it without the closing message; a count of 0 skips the question and
// reports 0.
void CDlgQualitaet::OnAlteLoeschen() {
    // The notes begin with the note's text up to the name of the one who ran the checks.
    QString prefix = Msg(kQsMsgNote);
    prefix.truncate(prefix.indexOf(QLatin1String("%s")));
    CIONotizen notes(DB1());
    int count = 0;
    {
        // The block ends the wait cursor before the question is shown.
        CWaitCursor wait;
        count = notes.CountWithPrefix(prefix, *m_pLogIn);
    }
    if (count < 0)
        return;
    if (count > 0) {
        if (CServices::Messages().Show(
                CTextTable::Format(Msg(kQsMsgDeleteCount), {QString::number(count)}) +
                    Msg(kQsMsgReallyDo),
                MessageButtons::YesNo, MessageIcon::Question) != IDYES)
            return;
        CWaitCursor wait;
        if (!notes.DeleteWithPrefix(prefix, *m_pLogIn))
            return;
    }
    CServices::Messages().Show(CTextTable::Format(Msg(kQsMsgDeleted), {QString::number(count)}),
                               MessageButtons::Ok, MessageIcon::Information);
}
