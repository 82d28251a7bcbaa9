// The address list view on every backend: red marks by clicks with and without Shift and Ctrl
// in both list behaviours, double click and Enter, the jump by a typed letter in a sorted list
// and its statement, the context menus of rows and column headers, dragging a column's width
// into the layout, and printing the red rows into a PDF file with their contact-history events.

#include "TesTestSupport.h"

#include "AddressListModel.h"
#include "Anschrift.h"
#include "DlgAdresse.h"
#include "FTesBericht.h"
#include "KeyComboBox.h"
#include "SqlTrace.h"
#include "TesBerichtView.h"
#include "TesCommands.h"
#include "TesView.h"
#include "TestWait.h"
#include "TextTable.h"
#include "address/AdressCache.h"
#include "address/Adresse.h"
#include "templates/AnschriftTemplate.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <vector>

// The document's view flags that only later commands switch.
class TesDocTestAccess {
public:
    // List() is not open to tests as it stands, so this class passes the flag through. The test
    // that sets it puts it back to false itself, because nothing here restores it.
    static void SetPoolView(CTesDoc& doc, bool on) { doc.List().SetPoolView(on); }
    static void SetSortedColumn(CTesDoc& doc, int column) { doc.List().SetSortedColumn(column); }
    // Returns a reference into the logon's lookups, so names appended by a test are the ones the
    // row menu reads when it is built next.
    static QStringList& LinkFormatNames(CTesDoc& doc) {
        return doc.Logon().Lookups().linkFormatNames;
    }
};

namespace TesViewTestLocal {

// Every statement the program runs while the object lives.
struct StatementLog {
    // Kept in the order the statements ran, as raw bytes. The list grows for the object's whole
    // life, so a narrow scope around the key press under test keeps it readable.
    QList<QByteArray> statements;
    StatementLog() {
        // The lambda holds this object's address. The log therefore has to stay where it was built
        // until the destructor removes the observer.
        SqlTrace::SetObserver([this](const QByteArray& sql) { statements << sql; });
    }
    // Puts an empty function in place of the lambda, which would otherwise append to a destroyed
    // list at the next statement.
    ~StatementLog() { SqlTrace::SetObserver({}); }
    // Compares bytes with case, so the part must be spelled as the program writes it. The order of
    // the matches is the order in which they ran.
    QList<QByteArray> With(const QByteArray& part) const {
        QList<QByteArray> found;
        for (const QByteArray& sql : statements)
            if (sql.contains(part))
                found << sql;
        return found;
    }
};

// The defaulted comparison checks id and text together, so a whole expected menu can be compared
// as one list.
struct MenuItem {
    int id;
    QString text;
    bool operator==(const MenuItem&) const = default;
};

// The menu's items as the user sees them; separators have id 0 and no text.
QList<MenuItem> ItemsOf(const QMenu& menu) {
    QList<MenuItem> items;
    // An action without data also yields id 0, since an empty QVariant converts to 0. Only the
    // empty text then tells a separator from it.
    for (QAction* action : menu.actions())
        items << MenuItem{action->isSeparator() ? 0 : action->data().toInt(), action->text()};
    return items;
}

// The texts appear on the line in this order.
bool LineShows(const QString& line, const QStringList& texts) {
    // Start of the part of the line not yet used up. It moves behind each hit, so two equal cells
    // need two occurrences: "Kiel", "Kiel" fails on the line "Kiel", because the second search
    // starts at 4.
    qsizetype from = 0;
    for (const QString& text : texts) {
        const QString wanted = text.trimmed();
        // An empty cell leaves nothing to find on paper and is skipped. A row whose cells are all
        // empty therefore matches every line.
        if (wanted.isEmpty())
            continue;
        const qsizetype at = line.indexOf(wanted, from);
        if (at < 0)
            return false;
        from = at + wanted.size();
    }
    return true;
}

} // namespace TesViewTestLocal

using namespace TesViewTestLocal;

// Rows and columns are counted from 1 throughout, as the document counts them, while Qt's indexes
// and sections start at 0. The helpers convert between the two, and row 0 stands for the captions.
class TesViewTest : public TesProgramTest {
protected:
    // Dereferences the frame's view, so it can be used only after the program has been started,
    // which LogOn() does.
    CTesView& View() { return *Frame().View(); }
    CAddressListModel& Grid() { return *Doc().List().ListModel(); }

    // Checks that the list holds the fixture's whole stock, since the tests address rows by
    // number. The posted events run last, so that a test begins on a view that has settled.
    void LogOn() {
        Start(StartString(1));
        ASSERT_TRUE(Doc().IsLoggedOn()) << Shown().join('|').toStdString();
        ASSERT_EQ(Doc().List().RowCount(), AddressCount());
        RunPostedEvents();
    }
    // Number (hidden), code, first name and name, with captions of their own (the fixture
    // stock has none for these fields).
    void ShowNameColumns() {
        Doc().Logon().m_fieldCaptions[2] = QStringLiteral("Kürzel");
        Doc().Logon().m_fieldCaptions[19] = QStringLiteral("Vorname");
        Doc().Logon().m_fieldCaptions[20] = QStringLiteral("Nachname");
        // Matched by position with the widths below. The number's slot gets width 0, so the code
        // in column 2 becomes the first shown column and the name is column 4.
        const QStringList slotTexts = {"001000", "002000", "019000", "020000"};
        const QList<int> widths = {0, 100, 120, 150};
        // Runs over all slots and not just the four used. The rest get "000000" and width 0, so no
        // column of the layout loaded before is left over.
        for (int i = 0; i < CTesDoc::kSlots; ++i) {
            Doc().Layouts().ListLayout().columnSlots[size_t(i)] =
                slotTexts.value(i, QStringLiteral("000000"));
            Doc().Layouts().ListLayout().columnWidths[size_t(i)] = widths.value(i, 0);
        }
        // Both arrays must be filled by now, because this call carries the layout into the list.
        // The posted events after it let the view follow before a test looks for a column.
        Doc().Layouts().ApplyColumnChange();
        RunPostedEvents();
    }
    // Row 3 reads entry 2 of the cache's ids. The result follows the present order of the list, so
    // after a sort the same row gives another address. Row 0 has no address and must not be
    // passed.
    long TesNrOfRow(int row) { return long(Doc().Logon().Cache()->Ids().at(row - 1)); }
    int FirstShownColumn() {
        // The loop counts from 1 and the view from 0, hence c - 1. If every column is hidden the
        // result is 0, which is no valid column for the callers.
        for (int c = 1; c <= Grid().ColCount(); ++c)
            if (!View().isColumnHidden(c - 1))
                return c;
        return 0;
    }
    // Scrolls first, because visualRect() is measured in the viewport and a row out of sight has
    // no point there to click on. The point holds only until the list scrolls again.
    QPoint CellCentre(int row) {
        const QModelIndex index = Grid().index(row - 1, FirstShownColumn() - 1);
        View().scrollTo(index);
        return View().visualRect(index).center();
    }
    // Goes to the viewport and not to the view, as the viewport is the widget that receives a
    // table's mouse events.
    void Click(int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
               Qt::MouseButton button = Qt::LeftButton) {
        QTest::mouseClick(View().viewport(), button, modifiers, CellCentre(row));
    }
    // A double click as the window system delivers it: press, release, a second press soon
    // after, the double click, release.
    void DoubleClick(int row) {
        const QPoint pos = CellCentre(row);
        QWidget* viewport = View().viewport();
        const QPoint global = viewport->mapToGlobal(pos);
        // Own timestamps keep the gaps the same on a slow machine. Each event comes 40 ms after
        // the last: the first press at 1000040, the second at 1000120, the double click at
        // 1000160.
        ulong time = 1000000;
        const auto send = [&](QEvent::Type type, Qt::MouseButtons buttons) {
            // The button that caused the event is the left one throughout, while the last but one
            // argument is the state after it: left held on a press, none on a release.
            QMouseEvent event(type, pos, global, Qt::LeftButton, buttons, Qt::NoModifier);
            event.setTimestamp(time += 40);
            // Delivered synchronously, so the event may live on the stack and its effects are
            // there when the next one is sent.
            QApplication::sendEvent(viewport, &event);
        };
        send(QEvent::MouseButtonPress, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, Qt::NoButton);
        send(QEvent::MouseButtonPress, Qt::LeftButton);
        send(QEvent::MouseButtonDblClick, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, Qt::NoButton);
    }
    QList<int> Red() { return Grid().MarkedRows(); }
    void SetBehaviour(int behaviour) { Doc().LogIn()->ListenVerhalten = behaviour; }
    // Sends the table's text through the caption conversion first, so that it can be compared with
    // the text of an action.
    QString MenuText(int number) {
        return CTextTable::ToWidgetCaption(app->Texts()->GetMenuText(number));
    }
    // Counts over all addresses and includes whatever the fixture holds, so a test compares the
    // numbers before and after a step.
    int Events(int type) {
        return Value(QStringLiteral("select count(*) from INFODATA where TYPE = %1")
                         .arg(QString::number(type)))
            .toInt();
    }
};

// Each case plays its clicks on a list without marks and compares the red rows at the end. The
// marks are read from the model, so the check does not depend on how rows are painted.
TEST_P(TesViewTest, ClicksMarkRowsRedByTheKeysAndTheUsersListBehaviour) {
    LogOn();
    const Qt::KeyboardModifiers none = Qt::NoModifier;
    const Qt::KeyboardModifiers shift = Qt::ShiftModifier;
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    struct Case {
        const char* name;
        int behaviour;
        std::vector<std::pair<int, Qt::KeyboardModifiers>> clicks;
        QList<int> red;
    };
    // In the second case 3, 5 and 8 turn red and the second click on 5 takes it out, leaving 3 and
    // 8. In the last one the span still starts at 4: rows 4 to 7 are red, Shift on the red row 6
    // unmarks 4 to 6, and 7 remains.
    const Case cases[] = {
        {"the first click marks the row alone", 0, {{6, none}}, {6}},
        {"behaviour 0 toggles and keeps the others",
         0,
         {{3, none}, {5, none}, {8, none}, {5, none}},
         {3, 8}},
        {"any other behaviour leaves only the clicked row", 1, {{3, none}, {5, none}}, {5}},
        {"ctrl toggles in either behaviour",
         1,
         {{3, none}, {5, ctrl}, {8, ctrl}, {3, ctrl}},
         {5, 8}},
        {"shift spans down to the clicked row", 1, {{4, none}, {7, shift}}, {4, 5, 6, 7}},
        {"shift spans up to the clicked row", 0, {{7, none}, {4, shift}}, {4, 5, 6, 7}},
        {"shift on a marked row unmarks the span", 0, {{4, none}, {7, shift}, {6, shift}}, {7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Needed between the cases because behaviour 0 keeps earlier marks, so rows left red by
        // one case would show up in the next.
        Grid().ClearMarks();
        SetBehaviour(c.behaviour);
        for (const auto& [row, modifiers] : c.clicks)
            Click(row, modifiers);
        EXPECT_EQ(Red(), c.red);
        // The clicked row's address is the current one.
        EXPECT_EQ(Doc().List().CurrentTesNr(), TesNrOfRow(c.clicks.back().first));
    }
    EXPECT_TRUE(Shown().isEmpty()) << Shown().join('|').toStdString();
}

// The marks are the user's selection for an output: a refresh, a sort and a list that lost an
// address keep them on the addresses still listed, wherever their rows went.
TEST_P(TesViewTest, TheMarksStayOnTheirAddressesThroughRefreshAndSort) {
    LogOn();
    SetBehaviour(1);
    // Turns the marked rows into address numbers and sorts them. Two results are then equal
    // whenever the same addresses are marked, in whatever rows they stand.
    const auto markedAddresses = [this] {
        QList<uint32_t> ids = Grid().MarkedIds(Doc().Logon().Cache()->Ids());
        std::sort(ids.begin(), ids.end());
        return ids;
    };
    Click(2);
    // Under behaviour 1 a plain click would leave only its own row red. Ctrl adds rows 3 and 5 to
    // row 2, which makes the three marks.
    Click(3, Qt::ControlModifier);
    Click(5, Qt::ControlModifier);
    QList<uint32_t> marked = markedAddresses();
    ASSERT_EQ(marked.size(), 3);

    // F5 on the list.
    QTest::keyClick(&View(), Qt::Key_F5);
    RunPostedEvents();
    EXPECT_EQ(markedAddresses(), marked);

    // "Absteigend" from the header menu of the first column: other rows, the same addresses.
    View().SetMenuRunner([](QMenu& menu, const QPoint&) {
        // The runner receives the finished menu in place of the user. Triggering the entry by its
        // id runs the command without a popup waiting for input.
        for (QAction* action : menu.actions())
            if (action->data().toInt() == TesCommands::ID_ABSTEIGEND)
                action->trigger();
    });
    QHeaderView* header = View().horizontalHeader();
    const int column = FirstShownColumn() - 1;
    // Ten pixels into the section keeps the click on the caption of that column and off the edge
    // to its neighbour.
    QTest::mouseClick(header->viewport(), Qt::RightButton, Qt::NoModifier,
                      QPoint(header->sectionViewportPosition(column) + 10, header->height() / 2));
    RunPostedEvents();
    ASSERT_LT(Doc().List().SortDirection(), 0);
    EXPECT_EQ(markedAddresses(), marked);
    // Shows that the sort really moved the marked addresses. If the rows had stayed the same, the
    // check above would pass even with marks tied to row numbers.
    EXPECT_NE(Red(), QList<int>({2, 3, 5}));

    // Another user deleted one of them meanwhile: the refresh drops it, the others stay.
    const uint32_t gone = marked.takeAt(1);
    // Goes straight to the table, past the program's own delete, so the list can learn of it only
    // from the refresh. The number was taken out of the expected marks, which now hold the other
    // two.
    Exec(QStringLiteral("delete from ADRESSEN where TESNR = %1").arg(gone));
    QTest::keyClick(&View(), Qt::Key_F5);
    RunPostedEvents();
    EXPECT_EQ(markedAddresses(), marked);
    EXPECT_EQ(Red().size(), 2);

    // Removing the marks is the command's: Ctrl+Del.
    QTest::keyClick(&View(), Qt::Key_Delete, Qt::ControlModifier);
    RunPostedEvents();
    EXPECT_TRUE(Red().isEmpty());
    EXPECT_TRUE(Shown().isEmpty()) << Shown().join('|').toStdString();
}

// Behaviour 0 is used because a click toggles there. Each surplus or swallowed click of the double
// click would change the red rows and show up in the checks.
TEST_P(TesViewTest, ADoubleClickTakesTheRowUnderTheMouseAndEnterTheFirstRedRow) {
    LogOn();
    SetBehaviour(0);
    Click(3);
    // The double click's second press is no click of its own: it would unmark the row again.
    DoubleClick(6);
    // Row 3 is red from the single click. The first press of the double click marks 6, and the
    // second press must not toggle it back.
    EXPECT_EQ(Red(), QList<int>({3, 6}));
    EXPECT_EQ(Doc().List().CurrentTesNr(), TesNrOfRow(6));

    View().setFocus();
    // Row 6 is current at this point, but Enter goes by the marks and takes 3, the first red row.
    // The marks themselves stay.
    QTest::keyClick(&View(), Qt::Key_Return);
    EXPECT_EQ(Doc().List().CurrentTesNr(), TesNrOfRow(3));
    EXPECT_EQ(Red(), QList<int>({3, 6}));

    // A double click on a red row unmarks it with its first click and still opens it.
    DoubleClick(6);
    // Row 6 was red, so the first press toggles it off and only 3 remains. What is opened goes by
    // the row under the mouse, not by its mark.
    EXPECT_EQ(Red(), QList<int>({3}));
    EXPECT_EQ(Doc().List().CurrentTesNr(), TesNrOfRow(6));
    ASSERT_NE(Doc().SheetHost().AddressSheet(), nullptr);
    EXPECT_EQ(Doc().SheetHost().AddressSheet()->m_pAdresse->TESNR, TesNrOfRow(6));

    // Without red rows the double click opens its row, Enter the current one.
    Grid().ClearMarks();
    // Calls the handler directly with the row, without the clicks before it. The list therefore
    // still has no red row when the handler runs.
    View().OnLButtonDblClk(9);
    EXPECT_EQ(Doc().List().CurrentTesNr(), TesNrOfRow(9));
    // Moves the current row away from 9, so the Enter that follows can only reach address 4 by
    // going by the current row.
    ASSERT_TRUE(Doc().List().MoveToAddress(TesNrOfRow(4), 0));
    View().setFocus();
    QTest::keyClick(&View(), Qt::Key_Return);
    EXPECT_EQ(Doc().SheetHost().AddressSheet()->m_pAdresse->TESNR, TesNrOfRow(4));
}

// The keys a user moves through the list with: the row they reach is the current address for
// the preview, the open sheet and the page commands, and it stays in sight.
TEST_P(TesViewTest, TheMoveKeysTakeTheRowForThePreviewTheSheetAndThePageCommands) {
    LogOn();
    SetBehaviour(1);
    // Fewer rows than the list has fit in the window.
    Frame().resize(700, 320);
    Frame().activateWindow();
    // Activation is granted by the window system some time later. The test waits for it, since the
    // view needs an active window to hold the focus.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Frame()));
    RunPostedEvents();
    // Sends the key the given number of times and runs the posted events once at the end. The
    // preview and the sheet are read after they had the chance to follow.
    const auto press = [this](Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                              int times = 1) {
        for (int i = 0; i < times; ++i)
            QTest::keyClick(&View(), key, modifiers);
        RunPostedEvents();
    };
    const auto shownReport = [this] { return Frame().ReportFrame()->ReportView()->ReportTesNr(); };
    // Asks for the whole cell to lie in the viewport, so a row cut off at the edge counts as out
    // of sight.
    const auto inSight = [this](int row) {
        const QRect cell = View().visualRect(Grid().index(row - 1, FirstShownColumn() - 1));
        return View().viewport()->rect().contains(cell);
    };
    Click(1);
    View().setFocus();
    // From row 1, 25 steps down end on row 26.
    press(Qt::Key_Down, Qt::NoModifier, 25);
    EXPECT_EQ(Doc().List().CurrentRow(), 26);
    EXPECT_EQ(Grid().FramedRow(), 26);
    EXPECT_EQ(Doc().List().CurrentTesNr(), TesNrOfRow(26));
    EXPECT_EQ(shownReport(), TesNrOfRow(26));
    EXPECT_TRUE(inSight(26));
    // Proves that the list had to scroll. In a window tall enough for every row the check on row
    // 26 would say nothing.
    EXPECT_FALSE(inSight(1));
    EXPECT_EQ(Red(), QList<int>({26}));

    // Alt+A opens the address the user sees.
    press(Qt::Key_A, Qt::AltModifier);
    // The pointer is kept for the rest of the test: the moves below must load the next address
    // into this sheet, not open another.
    CDlgAdresse* sheet = Doc().SheetHost().AddressSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->m_pAdresse->TESNR, TesNrOfRow(26));

    // The menu's keys of the list move as the arrows do, and the open sheet follows.
    struct Move {
        Qt::Key key;
        int row;
    };
    // The moves build on one another, so their order matters: from 26 Up gives 25, Page Up 24,
    // Home 1, Page Down 2 and End the last row. The page keys move by one address and not by a
    // screenful.
    for (const Move& m : {Move{Qt::Key_Up, 25}, Move{Qt::Key_PageUp, 24}, Move{Qt::Key_Home, 1},
                          Move{Qt::Key_PageDown, 2}, Move{Qt::Key_End, AddressCount()}}) {
        SCOPED_TRACE(m.row);
        press(m.key);
        EXPECT_EQ(Doc().List().CurrentRow(), m.row);
        EXPECT_EQ(sheet->m_pAdresse->TESNR, TesNrOfRow(m.row));
        EXPECT_EQ(shownReport(), TesNrOfRow(m.row));
        EXPECT_TRUE(inSight(m.row));
    }
    // At the end the key stays there.
    press(Qt::Key_Down);
    EXPECT_EQ(Doc().List().CurrentRow(), AddressCount());

    // A change typed on the sheet is asked for; keeping it keeps the row and the sheet.
    auto* vorname =
        qobject_cast<QLineEdit*>(sheet->Anschrift()->GetDlgItem(AnschriftTemplate::IDC_VORNAME));
    ASSERT_NE(vorname, nullptr);
    QTest::keyClicks(vorname, QStringLiteral("x"));
    ASSERT_TRUE(sheet->IsModified());
    // The answer has to be queued before the key, since the question comes up while the key press
    // is being handled.
    services.messages.Answer(IDYES);
    press(Qt::Key_Up);
    EXPECT_EQ(Shown().last(), Msg(328));
    EXPECT_EQ(Doc().List().CurrentRow(), AddressCount());
    EXPECT_EQ(sheet->m_pAdresse->TESNR, TesNrOfRow(AddressCount()));
    EXPECT_TRUE(vorname->text().endsWith('x'));
    // Nothing is left in the queue, so the question was really put and used up its answer.
    EXPECT_EQ(services.messages.Pending(), 0);
    // Drops the typed change, so that closing the sheet afterwards has no reason to ask again.
    sheet->SetModifiedFlag(false);
}

// Shift and Ctrl with the move keys, and Space, in both list behaviours.
TEST_P(TesViewTest, TheMoveKeysMarkRowsByShiftCtrlAndTheUsersListBehaviour) {
    LogOn();
    const Qt::KeyboardModifiers none = Qt::NoModifier;
    const Qt::KeyboardModifiers shift = Qt::ShiftModifier;
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    struct Case {
        const char* name;
        int behaviour;
        // Pressed after the click on row 5. For the span alone: Up makes row 4 current and red,
        // then two Shift+Down reach 6, so 4 to 6 are red and 5 lost nothing by being passed twice.
        std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>> keys;
        int current;
        // The span is worked out afresh from its anchor at each step. In the last case 5 is red,
        // the current row moves to 7 without marking, Shift reaches 9 and comes back to 8: 9 is
        // let go, and 5, 7 and 8 remain.
        QList<int> red;
    };
    // Every case starts with a click on row 5.
    const Case cases[] = {
        {"wie Windows: the row reached is marked alone", 1, {{Qt::Key_Down, none}}, 6, {6}},
        {"ctrl moves without marking", 1, {{Qt::Key_Down, ctrl}, {Qt::Key_Down, ctrl}}, 7, {5}},
        {"ctrl and space toggle the current row",
         1,
         {{Qt::Key_Down, ctrl}, {Qt::Key_Down, ctrl}, {Qt::Key_Space, ctrl}},
         7,
         {5, 7}},
        {"shift marks the span alone",
         1,
         {{Qt::Key_Up, none}, {Qt::Key_Down, shift}, {Qt::Key_Down, shift}},
         6,
         {4, 5, 6}},
        {"a span that shrinks lets its rows go",
         1,
         {{Qt::Key_Down, shift}, {Qt::Key_Down, shift}, {Qt::Key_Up, shift}},
         6,
         {5, 6}},
        {"shift across the anchor",
         1,
         {{Qt::Key_Down, shift}, {Qt::Key_Up, shift}, {Qt::Key_Up, shift}},
         4,
         {4, 5}},
        {"shift and home span to the first row", 1, {{Qt::Key_Home, shift}}, 1, {1, 2, 3, 4, 5}},
        {"keeping the marks: a plain key only moves", 0, {{Qt::Key_Down, none}}, 6, {5}},
        {"keeping the marks: space toggles as a click does",
         0,
         {{Qt::Key_Down, none}, {Qt::Key_Down, none}, {Qt::Key_Space, none}},
         7,
         {5, 7}},
        {"keeping the marks: a span adds to them and shrinks back",
         0,
         {{Qt::Key_Down, none},
          {Qt::Key_Down, none},
          {Qt::Key_Down, shift},
          {Qt::Key_Down, shift},
          {Qt::Key_Up, shift}},
         8,
         {5, 7, 8}},
    };
    View().setFocus();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Must come before the click: under behaviour 0 a row 5 still red from the last case would
        // be toggled off by it.
        Grid().ClearMarks();
        SetBehaviour(c.behaviour);
        Click(5);
        for (const auto& [key, modifiers] : c.keys)
            QTest::keyClick(&View(), key, modifiers);
        EXPECT_EQ(Doc().List().CurrentRow(), c.current);
        EXPECT_EQ(Doc().List().CurrentTesNr(), TesNrOfRow(c.current));
        EXPECT_EQ(Red(), c.red);
    }
    EXPECT_TRUE(Shown().isEmpty()) << Shown().join('|').toStdString();
}

// These functions are static and work on text alone, so this is a plain test without a program or
// a database.
TEST(TesViewTypeAhead, TheKeyTheConditionAndTheStatement) {
    EXPECT_EQ(CTesView::TypeAheadChar(Qt::Key_M, false), QChar('M'));
    // In a descending list the search is for the first value below the next letter. Names with M
    // sort below 'N', so the first hit is the start of the M block and not its end.
    EXPECT_EQ(CTesView::TypeAheadChar(Qt::Key_M, true), QChar('N'));
    EXPECT_EQ(CTesView::TypeAheadChar(Qt::Key_7, false), QChar('7'));
    // A null character means that the key starts no search.
    for (int key : {int(Qt::Key_Comma), int(Qt::Key_Odiaeresis), int(Qt::Key_Space),
                    int(Qt::Key_F1), int(Qt::Key_Apostrophe)})
        EXPECT_TRUE(CTesView::TypeAheadChar(key, false).isNull()) << key;

    EXPECT_EQ(CTesView::TypeAheadCondition(QStringLiteral("ADRESSEN.NAME"), 'N', true,
                                           QStringLiteral("LTRIM"), QStringLiteral("SQLITE"),
                                           false),
              QStringLiteral("LTRIM(ADRESSEN.NAME) < 'N'"));
    // A field of several columns searches in its first one.
    EXPECT_EQ(CTesView::TypeAheadCondition(QStringLiteral("ADRESSEN.PLZ, ADRESSEN.PPLZ"), '4',
                                           false, QStringLiteral("LTRIM"),
                                           QStringLiteral("POSTGRESQL"), true),
              QStringLiteral("LTRIM(ADRESSEN.PLZ) >= '4'"));
    // Oracle's nlssort() turns a text into its key in the linguistic order. Both sides have to go
    // through it, or a sort key would be compared with plain text.
    EXPECT_EQ(CTesView::TypeAheadCondition(QStringLiteral("ADRESSEN.NAME"), 'M', false,
                                           QStringLiteral("LTRIM"), QStringLiteral("ORACLE"),
                                           false),
              QStringLiteral("nlssort(LTRIM(ADRESSEN.NAME)) >= nlssort('M')"));
    // Without a field there is nothing to compare, and the empty condition tells the caller so.
    EXPECT_TRUE(CTesView::TypeAheadCondition(QString(), 'M', false, QStringLiteral("LTRIM"),
                                             QStringLiteral("SQLITE"), false)
                    .isEmpty());

    // The condition stays the same in all cases, because only the place where it goes into the
    // statement is under test.
    const QString c = QStringLiteral("LTRIM(ADRESSEN.NAME) >= 'M'");
    const QString select = QStringLiteral("select ADRESSEN.tesnr, ADRESSEN.adresse from ADRESSEN");
    struct Case {
        const char* name;
        QString list;
        QString expected;
    };
    // A WHERE of the statement itself is extended with AND, otherwise one is added, in both cases
    // ahead of ORDER BY. The first case keeps the blank at the end of the list's statement, so two
    // blanks stand before WHERE.
    const Case cases[] = {
        {"neither where nor order", select + ' ', select + "  WHERE " + c},
        {"a where clause", select + " WHERE (ADRESSEN.STUFE <= 3)",
         select + " WHERE (ADRESSEN.STUFE <= 3) AND " + c},
        {"an order clause", select + " ORDER BY ADRESSEN.NAME DESC, ADRESSEN.TESNR",
         select + " WHERE " + c + " ORDER BY ADRESSEN.NAME DESC, ADRESSEN.TESNR"},
        {"both, in lower case",
         "select tesnr, ADRESSEN.adresse from ADRESSEN where tesnr in (select tesnr from "
         "sammelpool where usernr = 1) order by ADRESSEN.NAME",
         "select tesnr, ADRESSEN.adresse from ADRESSEN where tesnr in (select tesnr from "
         "sammelpool where usernr = 1) AND " +
             c + " order by ADRESSEN.NAME"},
        {"the words inside a literal or a sub-select do not count",
         select + " WHERE (UPPER(ADRESSEN.FIRMA) LIKE '%BORDER% ORDER BY') ORDER BY ADRESSEN.NAME",
         select + " WHERE (UPPER(ADRESSEN.FIRMA) LIKE '%BORDER% ORDER BY') AND " + c +
             " ORDER BY ADRESSEN.NAME"},
        {"a where only in a sub-select",
         select + ", (select tesnr from TESKOMM where KOMM1 = 'x') K ORDER BY ADRESSEN.NAME",
         select + ", (select tesnr from TESKOMM where KOMM1 = 'x') K WHERE " + c +
             " ORDER BY ADRESSEN.NAME"},
    };
    for (const Case& k : cases)
        EXPECT_EQ(CTesView::TypeAheadStatement(k.list, c, false), k.expected) << k.name;
}

// The list is sorted by name in descending order, so M has to search with "< 'N'". The expected
// row is found independently, by asking the database about one address after the other.
TEST_P(TesViewTest, ALetterJumpsToTheFirstAddressFromItInTheSortedColumn) {
    LogOn();
    ShowNameColumns();
    // The clicked column has to be set before the sort command, which sorts the column clicked
    // last. Column 4 is the name in the layout just made.
    Doc().List().SetClickedColumn(4);
    Doc().OnAbsteigend();
    ASSERT_EQ(Doc().List().SortedColumn(), 4);
    ASSERT_LT(Doc().List().SortDirection(), 0);

    // The first row in list order whose name sorts below 'N', as the database compares.
    int expected = 0;
    // Walks the rows in list order and stops at the first match. The database does the comparing
    // because its collation, not that of C++, decides what sorts below 'N'.
    for (int r = 1; r <= Doc().List().RowCount() && expected == 0; ++r) {
        if (Value(QStringLiteral("select count(*) from ADRESSEN where TESNR = %1 and "
                                 "LTRIM(NAME) < 'N'")
                      .arg(QString::number(TesNrOfRow(r)))) == QLatin1String("1"))
            expected = r;
    }
    // A hit in row 1 would prove nothing, as the list might simply not have moved.
    ASSERT_GT(expected, 1) << "the fixture's names should span the letter";

    View().setFocus();
    {
        // The block ends this log before the next one is made, so the first observer is gone when
        // the second is set.
        StatementLog log;
        QTest::keyClick(&View(), Qt::Key_M);
        const QList<QByteArray> searches = log.With("LTRIM(ADRESSEN.NAME) < 'N'");
        // One key press costs one search statement.
        ASSERT_EQ(searches.size(), 1) << log.statements.join('\n').toStdString();
        // The condition must stand ahead of the sort clause, or the statement would not be valid
        // SQL.
        EXPECT_LT(searches[0].indexOf("< 'N'"), searches[0].toUpper().indexOf("ORDER BY"));
    }
    EXPECT_EQ(Doc().List().CurrentRow(), expected);
    EXPECT_EQ(Grid().FramedRow(), expected);

    // A punctuation key, and any key without a sorted column, search nothing.
    StatementLog log;
    QTest::keyClick(&View(), Qt::Key_Comma);
    // Cleared only after the comma, so that key is tried with a sorted column and fails by its own
    // kind. The letter A then meets a list without one.
    TesDocTestAccess::SetSortedColumn(Doc(), 0);
    QTest::keyClick(&View(), Qt::Key_A);
    EXPECT_TRUE(log.With("LTRIM(").isEmpty()) << log.statements.join('\n').toStdString();
    EXPECT_EQ(Doc().List().CurrentRow(), expected);
    EXPECT_TRUE(Shown().isEmpty()) << Shown().join('|').toStdString();
}

TEST_P(TesViewTest, TheContextMenusOfARowAndOfAColumnHeader) {
    LogOn();
    // Gives the menu plenty of names to choose from, as it takes no more than kMaxLinkFormats of
    // them. The numbers in the texts show that it takes the first ones in order.
    for (int i = 0; i < 150; ++i)
        TesDocTestAccess::LinkFormatNames(Doc()) << QStringLiteral("Link %1").arg(i);
    QList<MenuItem> shown;
    int menus = 0;
    int chosen = 0;
    // Stands in for showing the menu. It counts the calls, copies the items for the comparison
    // and, if an id is chosen, triggers the entry as the user would.
    View().SetMenuRunner([&](QMenu& menu, const QPoint&) {
        ++menus;
        shown = ItemsOf(menu);
        // The check for chosen matters: it is 0 during the row menu, and separators carry the
        // value 0 as well.
        for (QAction* action : menu.actions())
            if (chosen && action->data().toInt() == chosen)
                action->trigger();
    });

    Click(4, Qt::NoModifier, Qt::RightButton);
    ASSERT_EQ(menus, 1);
    EXPECT_EQ(Doc().List().ContextRow(), 4);
    EXPECT_EQ(Doc().List().ClickedColumn(), FirstShownColumn());
    EXPECT_EQ(Doc().List().CurrentTesNr(), TesNrOfRow(4));
    using namespace TesCommands;
    QList<MenuItem> row = {
        {ID_ANWAEHLEN, MenuText(117)},          {ID_EMAIL_FAX_SMS, MenuText(118)},
        {ID_INTERNET_SEITE, MenuText(119)},     {ID_ADRESSE_IN_SAMMELPOOL, MenuText(120)},
        {ID_ROTE_IN_SAMMELPOOL, MenuText(121)}, {ID_ROTE_BESCHENKEN, MenuText(122)}};
    // The ids run on from the base, so the index of a name can be got back from the chosen id.
    for (int i = 0; i < CTesView::kMaxLinkFormats; ++i)
        row << MenuItem{ID_LINK_FORMAT_BASE + i, QStringLiteral("Link %1").arg(i)};
    EXPECT_EQ(shown, row);

    // In the collection pool the two pool items take them out again.
    TesDocTestAccess::SetPoolView(Doc(), true);
    // ContextMenu() only builds the menu and does not go through the runner. The count of menus
    // therefore stays at 1 until the click on the header.
    const auto pool = View().ContextMenu(2, 2);
    ASSERT_TRUE(pool);
    EXPECT_EQ(ItemsOf(*pool).at(3).text, MenuText(123));
    EXPECT_EQ(ItemsOf(*pool).at(4).text, MenuText(124));
    TesDocTestAccess::SetPoolView(Doc(), false);

    // The header of column 3: its menu, and its "Absteigend" sorts that column.
    QHeaderView* header = View().horizontalHeader();
    // Set only now, so that the runner leaves the row menu alone and acts on the header's.
    chosen = ID_ABSTEIGEND;
    QTest::mouseClick(header->viewport(), Qt::RightButton, Qt::NoModifier,
                      QPoint(header->sectionViewportPosition(2) + 10, header->height() / 2));
    ASSERT_EQ(menus, 2);
    EXPECT_EQ(shown, QList<MenuItem>({{ID_AUFSTEIGEND, MenuText(112)},
                                      {ID_ABSTEIGEND, MenuText(113)},
                                      {0, QString()},
                                      {ID_SPALTE_EINFUEGEN, MenuText(114)},
                                      {ID_SPALTE_ENTFERNEN, MenuText(115)}}));
    // Section 2 of the header is column 3 of the document, as Qt counts from 0.
    EXPECT_EQ(Doc().List().ClickedColumn(), 3);
    EXPECT_EQ(Doc().List().SortedColumn(), 3);
    EXPECT_LT(Doc().List().SortDirection(), 0);

    // No menu on the header row's row header, nor beyond the rows.
    EXPECT_FALSE(View().ContextMenu(0, 0));
    EXPECT_FALSE(View().ContextMenu(Doc().List().RowCount() + 1, 2));
    EXPECT_EQ(menus, 2);
}

// Drags the right edge of the first shown column by 40 pixels and checks that the view, the layout
// and the model agree on the new width.
TEST_P(TesViewTest, DraggingAColumnsEdgeTakesItsWidthIntoTheLayout) {
    LogOn();
    // The selected entry is a marker: a click on the caption must leave it selected, and the drag
    // must clear the selection.
    Frame().QuickSearchCombo()->addItem(QStringLiteral("Meyer"));
    Frame().QuickSearchCombo()->setCurrentIndex(0);
    QHeaderView* header = View().horizontalHeader();
    const int column = FirstShownColumn();
    const int before = Doc().Layouts().ListLayout().columnWidths[size_t(column - 1)];
    // The first pixel to the right of the section, measured in the header's viewport.
    const int edge = header->sectionViewportPosition(column - 1) + header->sectionSize(column - 1);
    const int y = header->height() / 2;

    // A click on the caption does nothing.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(edge - 30, y));
    EXPECT_EQ(Frame().QuickSearchCombo()->currentIndex(), 0);
    EXPECT_EQ(Doc().List().SortedColumn(), 0);

    // Pressed one pixel inside the edge and released 39 beyond it, which makes 39 + 1 = 40 pixels
    // of width. The moves between keep the button down, as a drag needs.
    QTest::mousePress(header->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(edge - 1, y));
    QTest::mouseMove(header->viewport(), QPoint(edge + 20, y));
    QTest::mouseMove(header->viewport(), QPoint(edge + 39, y));
    QTest::mouseRelease(header->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(edge + 39, y));
    EXPECT_EQ(View().columnWidth(column - 1), before + 40);
    EXPECT_EQ(Doc().Layouts().ListLayout().columnWidths[size_t(column - 1)], before + 40);
    EXPECT_EQ(Grid().ColumnWidth(column), before + 40);
    EXPECT_EQ(Frame().QuickSearchCombo()->currentIndex(), -1);
    EXPECT_TRUE(Red().isEmpty());
}

// Prints into a PDF file and reads the text back with pdftotext, so the check covers what reaches
// the page. The tool is required, and the test fails at once without it.
TEST_P(TesViewTest, PrintingTheListPrintsTheHeaderAndTheRedRowsAndRecordsTheirEvents) {
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    ASSERT_FALSE(pdftotext.isEmpty()) << "poppler-utils is missing (scripts/install-deps)";
    LogOn();
    ShowNameColumns();
    const QList<int> red = {2, 5, 9};
    // Marks through the model, one row at a time. The rows are not neighbours, so printing a whole
    // span by mistake would show.
    for (int row : red)
        Grid().MarkRows(row, row, true);
    const int before = Events(CTesView::kPrintEventType);

    QTemporaryDir dir;
    // Prints once, checks that no rows are left waiting to be printed, and returns the lines of
    // the file that carry text.
    const auto print = [&](const QString& name, bool preview) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath(name));
        EXPECT_TRUE(View().PrintMarked(&printer, preview));
        EXPECT_TRUE(View().PrintRows().isEmpty());
        QProcess text;
        // "-layout" keeps the cells of a row side by side on one line, which LineShows() relies
        // on. The final "-" writes the text to standard output instead of a file.
        text.start(pdftotext, {QStringLiteral("-layout"), dir.filePath(name), QStringLiteral("-")});
        EXPECT_TRUE(text.waitForFinished(TestWait::Limit(30000)));
        QStringList lines = QString::fromUtf8(text.readAllStandardOutput()).split('\n');
        // Blank lines come from the spacing on the page. Without them the number of lines is the
        // number of printed rows.
        lines.removeIf([](const QString& line) { return line.trimmed().isEmpty(); });
        return lines;
    };
    // Starts at column 2, because column 1 is the number and is hidden. Row 0 gives the captions.
    const auto rowTexts = [&](int row) {
        QStringList texts;
        for (int c = 2; c <= Grid().ColCount(); ++c)
            texts << Doc().List().GetListCellText(row, c);
        return texts;
    };

    const QStringList lines = print(QStringLiteral("list.pdf"), false);
    // The header and three red rows make four lines. The check stops the test here, since the
    // lines are accessed by index below.
    ASSERT_EQ(lines.size(), 1 + red.size()) << lines.join('\n').toStdString();
    EXPECT_TRUE(LineShows(lines[0], rowTexts(0))) << lines[0].toStdString();
    for (int i = 0; i < red.size(); ++i)
        EXPECT_TRUE(LineShows(lines[i + 1], rowTexts(red[i]))) << lines[i + 1].toStdString();
    // The reverse check: no line may show a row that is not red. The red rows are skipped, as they
    // are on the paper by design.
    for (int row = 1; row <= Doc().List().RowCount(); ++row) {
        if (red.contains(row))
            continue;
        for (const QString& line : lines)
            EXPECT_FALSE(LineShows(line, rowTexts(row))) << row << ": " << line.toStdString();
    }

    // One event of kind 13 for each red address.
    EXPECT_EQ(Events(CTesView::kPrintEventType), before + int(red.size()));
    // The total could also be right with three events on one address, so each red address is
    // checked by itself.
    for (int row : red)
        EXPECT_EQ(Value(QStringLiteral("select count(*) from INFODATA where TYPE = 13 and "
                                       "TESNR = %1")
                            .arg(QString::number(TesNrOfRow(row)))),
                  QStringLiteral("1"));

    // A preview records nothing.
    EXPECT_EQ(print(QStringLiteral("preview.pdf"), true), lines);
    EXPECT_EQ(Events(CTesView::kPrintEventType), before + int(red.size()));

    // Nor does the preview dialog, which paints its pages as it opens.
    int previewPages = 0;
    // OnFilePrintPreview() does not return while its dialog is open. The timer is set beforehand
    // and fires inside the dialog's own event loop, where it reads the page count and closes the
    // dialog.
    QTimer::singleShot(0, [&previewPages] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_TRUE(dialog);
        if (auto* pages = dialog->findChild<QPrintPreviewWidget*>())
            previewPages = pages->pageCount();
        static_cast<QDialog*>(dialog)->reject();
    });
    View().OnFilePrintPreview();
    EXPECT_EQ(previewPages, 1);
    EXPECT_EQ(Events(CTesView::kPrintEventType), before + int(red.size()));

    // Printing directly needs a default printer.
    services.messages.Answer(IDOK);
    // The answer for message 613 is queued beforehand. The print ends with that message and leaves
    // the number of events unchanged.
    View().OnFilePrintDirect();
    EXPECT_EQ(Shown(), QStringList{Msg(613)});
    EXPECT_EQ(Events(CTesView::kPrintEventType), before + int(red.size()));
}

// Instantiates the TEST_P tests above for the backends. The plain TEST for the typed letter does
// not need it.
TES_DB_TEST_SUITE(TesViewTest);
