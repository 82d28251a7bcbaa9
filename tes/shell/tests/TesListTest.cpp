// The address list of the main program on every backend: the columns and cells the logon
// shows, the layout and evaluation it starts with, sorting by a column, removing and adding
// columns, moving the current row, the combo of evaluations and layouts, and how few reads
// the cells cost.

#include "TesTestSupport.h"

#include "AddressListModel.h"
#include "SqlTrace.h"
#include "TesCommands.h"
#include "TesView.h"
#include "TextTable.h"
#include "address/AdressCache.h"
#include "address/Adresse.h"
#include "address/IOAdressen.h"
#include "admin/IOFeldnamen.h"
#include "admin/IOUEinst.h"
#include "core/DbmsDialect.h"
#include "filters/Auswertung.h"
#include "filters/Darstellung.h"
#include "filters/IOAuswertungen.h"
#include "filters/IODarstellungen.h"
#include "format/AdressFormatierer.h"

#include <QComboBox>

#include <algorithm>

namespace TesListTestLocal {

void SetLayoutText(CDarstellung* layout, const QString& column, const QString& value) {
    for (const auto& field : CDarstellung::Fields().texts) {
        if (column == QLatin1String(field.name))
            layout->*field.field = value;
    }
}

void SetLayoutNumber(CDarstellung* layout, const QString& column, int32_t value) {
    for (const auto& field : CDarstellung::Fields().numbers) {
        if (column == QLatin1String(field.name))
            layout->*field.field = value;
    }
}

QString Separator() {
    return QString(66, QLatin1Char('-'));
}

} // namespace TesListTestLocal

using namespace TesListTestLocal;

class TesListTest : public TesProgramTest {
protected:
    // The captions of the fields the tests show.
    void CreateTables() override {
        TesProgramTest::CreateTables();
        if (HasFatalFailure())
            return;
        for (const auto& [code, caption] : kCaptions) {
            Exec(QStringLiteral("insert into FELDINFO (FELDNR, NUTZUNG, MUSSKANNGESPERRT, FELDTYP, "
                                "LAENGE, NACHKOMMA, DDENAME, FELDCHECK) values (%1, '1', '0', "
                                "'C', 40, 0, ' ', 0)")
                     .arg(code));
            Exec(QStringLiteral("insert into FELDNAMEN (FELDNR, LANGUAGE, FELDBEZ, FELDKURZ, "
                                "ORIGINALFELDBEZ, ORIGINALFELDKURZ, CREATEUSER, CREATEDATE, "
                                "MODIFYUSER, MODIFYDATE) values (%1, 1, '%2', '%2', '%2', '%2', "
                                "'test', '01.12.2026 00:00:00', 'test', '01.12.2026 00:00:00')")
                     .arg(QString::number(code), QString::fromUtf8(caption)));
        }
    }
    static constexpr std::pair<int, const char*> kCaptions[] = {
        {1, "Nummer"}, {2, "Code"}, {5, "Firma"}, {6, "Firma 2"}, {71, "Ort"}, {73, "Land"}};

    // A stored layout of the owner: its slots and widths, the rest empty.
    void StoreLayout(int32_t owner, const QString& name, const QStringList& slotTexts,
                     const QList<int>& widths, int32_t listColour = 0) {
        CDarstellung layout;
        layout.USERNR = owner;
        layout.BEZ = name;
        layout.FENSTERTEILER = 60;
        layout.LFCOLOR = listColour;
        layout.BLINKS = QStringLiteral("00000000");
        layout.BRECHTS = QStringLiteral("00000000");
        for (int i = 0; i < CTesDoc::kSlots; ++i) {
            SetLayoutText(&layout, QStringLiteral("FELDNR%1").arg(i + 1),
                          slotTexts.value(i, QStringLiteral("000000")));
            SetLayoutNumber(&layout, QStringLiteral("BREITE%1").arg(i + 1), widths.value(i, 0));
        }
        ASSERT_EQ(CIODarstellungen(db.get()).Add(layout), 0);
    }
    // A stored evaluation of the owner that shows a stored layout.
    void StoreEvaluation(int32_t owner, const QString& name, int32_t layoutOwner,
                         const QString& layoutName) {
        CAuswertung evaluation;
        evaluation.USERNR = owner;
        evaluation.NAME = name;
        evaluation.FILTERART = 1;
        evaluation.OUTART = 1;
        evaluation.OUTUSERNR = layoutOwner;
        evaluation.OUTNAME = layoutName;
        ASSERT_EQ(CIOAuswertungen(db.get()).Add(evaluation), 0);
    }

    void LogOn() {
        Start(StartString(1));
        ASSERT_TRUE(Doc().IsLoggedOn()) << Shown().join('|').toStdString();
    }
    // The list's address numbers in row order.
    QList<uint32_t> Rows() { return Doc().Logon().Cache()->Ids().mid(0, Doc().List().RowCount()); }
    QList<int> Widths() {
        QList<int> widths;
        for (int c = 1; c <= Doc().List().ListModel()->ColCount(); ++c)
            widths << Doc().List().ListModel()->ColumnWidth(c);
        return widths;
    }
    // What the formatter makes of the whole stored address.
    QString FormattedField(uint32_t tesNr, int code) {
        CAdresse address;
        EXPECT_TRUE(CIOAdressen(db.get()).Read(long(tesNr), &address));
        return Doc().Logon().Formatter()->GetFieldText(address, code);
    }
    // The slots as the column dialog leaves them, shown.
    void ShowSlots(const QStringList& slotTexts, const QList<int>& widths) {
        for (int i = 0; i < CTesDoc::kSlots; ++i) {
            Doc().Layouts().ListLayout().columnSlots[size_t(i)] =
                slotTexts.value(i, QStringLiteral("000000"));
            Doc().Layouts().ListLayout().columnWidths[size_t(i)] = widths.value(i, 0);
        }
        Doc().Layouts().ApplyColumnChange();
    }
};

TEST_P(TesListTest, TheLogonShowsTheStockInTheBuiltInLayoutWithTheFormattersTexts) {
    LogOn();
    const CAddressListModel& grid = *Doc().List().ListModel();
    EXPECT_EQ(Doc().List().RowCount(), AddressCount());
    EXPECT_EQ(grid.RowCount(), AddressCount());
    ASSERT_EQ(Doc().List().ColumnCodes(), QList<int>({1, 2, 5, 71, 73}));
    EXPECT_EQ(grid.ColCount(), 5);
    EXPECT_EQ(Widths(), QList<int>({0, 100, 200, 250, 300}));
    EXPECT_TRUE(Frame().View()->isColumnHidden(0));
    EXPECT_EQ(grid.ColumnAlignment(2), Qt::AlignRight);
    EXPECT_EQ(grid.ColumnAlignment(3), Qt::AlignLeft);
    EXPECT_EQ(Doc().Layouts().Filters().Layout()->BEZ, CTesDoc::kInternal);

    QStringList headers;
    for (int c = 1; c <= 5; ++c)
        headers << grid.headerData(c - 1, Qt::Horizontal, Qt::DisplayRole).toString();
    EXPECT_EQ(headers, QStringList({"Nummer", "Code", "Firma", "Ort", "Land"}));
    const QList<uint32_t> rows = Rows();
    ASSERT_EQ(rows.size(), AddressCount());
    bool someText = false;
    for (int r = 1; r <= rows.size(); ++r) {
        for (int c = 1; c <= 5; ++c) {
            const QString shown = grid.data(grid.index(r - 1, c - 1), Qt::DisplayRole).toString();
            EXPECT_EQ(shown, FormattedField(rows[r - 1], Doc().List().ColumnCodes()[c - 1]))
                << "row " << r << " column " << c;
            someText |= c == 3 && !shown.isEmpty();
        }
    }
    EXPECT_TRUE(someText);
    // The built-in layout stands at the separator line of the combo.
    EXPECT_EQ(Doc().Layouts().ComboList(), QStringList({Separator()}));
    EXPECT_EQ(Frame().LayoutCombo()->currentIndex(), 0);
}

TEST_P(TesListTest, EveryCellOfAVisibleFirstColumnShowsItsOwnRow) {
    LogOn();
    ShowSlots({"002000", "005000"}, {120, 200});
    const QList<uint32_t> rows = Rows();
    // Cells asked in any order: no cell shows the address another cell has read.
    for (const auto& [row, column] : {std::pair{30, 2}, {1, 1}, {17, 2}, {2, 1}, {30, 1}}) {
        EXPECT_EQ(Doc().List().GetListCellText(row, column),
                  FormattedField(rows[row - 1], column == 1 ? 2 : 5))
            << row << "," << column;
    }
}

TEST_P(TesListTest, TheCellsReadTheShownRowsTogetherAndOnlyOnce) {
    LogOn();
    int statements = 0;
    QByteArray read;
    SqlTrace::SetObserver([&](const QByteArray& sql) {
        if (sql.contains("ADRESSEN.TESNR")) {
            ++statements;
            read = sql;
        }
    });
    const auto paint = [this] {
        for (int r = 1; r <= 10; ++r) {
            for (int c = 1; c <= Doc().List().ColumnCount(); ++c)
                Doc().List().GetListCellText(r, c);
        }
    };
    paint();
    const int first = statements;
    paint();
    SqlTrace::SetObserver({});
    // One statement for the rows from the first one on, none when they are drawn again.
    EXPECT_EQ(first, 1);
    EXPECT_EQ(statements, first);
    EXPECT_TRUE(read.contains("ADRESSEN.TESNR IN (")) << read.toStdString();
}

TEST_P(TesListTest, TheUsersStandardLayoutIsTakenAtLogonBeforeTheGlobalOne) {
    StoreLayout(-1, QStringLiteral("Standard"), {"002000", "071000"}, {80, 90});
    StoreLayout(1, QStringLiteral("Standard"), {"002000", "005000"}, {120, -1}, 0x0000FF);
    LogOn();
    EXPECT_EQ(Doc().List().ColumnCodes(), QList<int>({2, 5}));
    // -1 is the standard width, in the grid and in the layout.
    EXPECT_EQ(Widths(), QList<int>({120, 150}));
    EXPECT_EQ(Doc().Layouts().ListLayout().columnWidths[1], 150);
    EXPECT_EQ(Doc().List().ListModel()->TextColour(), QColor(255, 0, 0));
    EXPECT_EQ(Doc().Layouts().Evaluation()->OUTUSERNR, 1);
    EXPECT_EQ(Doc().Layouts().Evaluation()->OUTNAME, QStringLiteral("Standard"));
    // No evaluations, the separator, the user's layout first.
    EXPECT_EQ(Doc().Layouts().ComboList(), QStringList({Separator(), QStringLiteral("D Standard"),
                                                        QStringLiteral("D Standard")}));
    EXPECT_EQ(Frame().LayoutCombo()->currentIndex(), 1);
    EXPECT_EQ(Frame().LayoutCombo()->itemText(1), QStringLiteral("D Standard"));
}

TEST_P(TesListTest, TheLogonReadsEachThingOnceAndLaysTheColumnsOutOnlyForTheRows) {
    struct Case {
        const char* name;
        bool storedLayout;
        // Reads sent more than once: how often, by a name for the read.
        QMap<QString, int> repeats;
    };
    // The session marks are read once, by the logon: the two commands the start runs check
    // with them that no administrator has logged the user off.
    const QString marks = QStringLiteral("select AKTIVIN, LOGINTIME from ADMINUSER where USERNR");
    const Case cases[] = {
        {"built-in layout", false, {}},
        // A stored layout is read to choose it and by the start evaluation that applies it; the
        // sheet it retargets reads the events of no address, which the start reads as well.
        {"the user's standard layout",
         true,
         {{QStringLiteral("DARSTELLUNG"), 2}, {QStringLiteral("INFODATA"), 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.storedLayout)
            StoreLayout(1, QStringLiteral("Standard"), {"002000", "005000"}, {120, 90});
        QStringList sent;
        SqlTrace::SetObserver([&sent](const QByteArray& sql) { sent << QString::fromUtf8(sql); });
        LogOn();
        SqlTrace::SetObserver({});
        if (HasFatalFailure())
            return;
        QMap<QString, int> times;
        for (const QString& sql : sent)
            if (sql.startsWith(QStringLiteral("select"), Qt::CaseInsensitive))
                ++times[sql];
        QMap<QString, int> repeats;
        for (auto it = times.cbegin(); it != times.cend(); ++it) {
            if (it.value() < 2)
                continue;
            const QString key =
                it.key().startsWith(marks) ? marks
                : it.key().contains(QStringLiteral(" FROM INFODATA WHERE TESNR = 0 "))
                    ? QStringLiteral("INFODATA")
                : it.key().contains(QStringLiteral(" DARSTELLUNG ")) ? QStringLiteral("DARSTELLUNG")
                                                                     : it.key();
            repeats[key] += it.value();
        }
        EXPECT_EQ(repeats, c.repeats) << sent.join(QLatin1Char('\n')).toStdString();
        RecordProperty(std::string("statements, ") + c.name, int(sent.size()));
        std::printf("[ logon    ] %s, %s: %d statements\n", Backend().name.c_str(), c.name,
                    int(sent.size()));

        // A logon again: the columns are laid out once the selection has given the rows, never
        // on the empty list first.
        CAddressListModel& grid = *Doc().List().ListModel();
        int emptyLayouts = 0;
        int layouts = 0;
        const QMetaObject::Connection watch =
            QObject::connect(&grid, &CAddressListModel::ColumnsChanged, [&] {
                if (grid.ColCount() > 0)
                    ++(Doc().List().RowCount() == 0 ? emptyLayouts : layouts);
            });
        services.messages.Answer(IDYES);
        services.logonPrompt.Confirm({Dsn(), UserName(1), Password(1)});
        Doc().OnAnmelden();
        QObject::disconnect(watch);
        ASSERT_TRUE(Doc().IsLoggedOn()) << Shown().join('|').toStdString();
        ASSERT_GT(Doc().List().RowCount(), 0);
        EXPECT_EQ(emptyLayouts, 0);
        EXPECT_GT(layouts, 0);
        if (c.storedLayout) {
            EXPECT_EQ(Doc().List().ColumnCodes(), QList<int>({2, 5}));
        }
        EndProgram();
    }
}

TEST_P(TesListTest, AGlobalProfileStartsWithTheGlobalEvaluationAndItsLayout) {
    StoreLayout(-1, QStringLiteral("Breit"), {"002000", "071000", "073000"}, {60, 70, 80});
    StoreLayout(1, QStringLiteral("Schmal"), {"002000", "005000"}, {60, 70});
    StoreEvaluation(1, QStringLiteral("Kunden"), 1, QStringLiteral("Schmal"));
    StoreEvaluation(-1, QStringLiteral("Kunden"), -1, QStringLiteral("Breit"));
    LogOn();
    const QStringList evaluations = Doc().Layouts().SavedItemNames(TesCommands::ID_AUSWERTUNG_BASE);
    ASSERT_EQ(evaluations, QStringList({" Privat: Kunden", " Global: Kunden"}));
    EXPECT_EQ(Doc().Layouts().ComboList(),
              QStringList({"A Kunden", "A Kunden", Separator(), "D Schmal", "D Breit"}));
    for (int i = 0; i < Doc().Layouts().ComboList().size(); ++i)
        EXPECT_EQ(Frame().LayoutCombo()->itemText(i), Doc().Layouts().ComboList()[i]);

    // The profile a start string names lands in the login record; a profile with a blank in it
    // comes from there.
    Doc().LogIn()->SetProfil(QStringLiteral("Global: Kunden"));
    EXPECT_EQ(Doc().Layouts().SelectStartLayout(), 1);
    EXPECT_EQ(Doc().Layouts().Evaluation()->USERNR, -1);
    EXPECT_EQ(Doc().List().ColumnCodes(), QList<int>({2, 71, 73}));

    // Without the prefix the user's own evaluation comes first, asked together with the
    // global one.
    Doc().LogIn()->SetProfil(QStringLiteral("Kunden"));
    int evaluationReads = 0;
    SqlTrace::SetObserver([&evaluationReads](const QByteArray& sql) {
        if (sql.toUpper().contains(" FROM AUSWERTUNG WHERE "))
            ++evaluationReads;
    });
    const int ownFirst = Doc().Layouts().SelectStartLayout();
    SqlTrace::SetObserver({});
    EXPECT_EQ(ownFirst, 0);
    EXPECT_EQ(evaluationReads, 1);
    EXPECT_EQ(Doc().List().ColumnCodes(), QList<int>({2, 5}));

    // An evaluation of the menu shows its layout, whatever the combo shows.
    Doc().Layouts().SelectComboEntry(-1);
    Doc().OnSavedItem(TesCommands::ID_AUSWERTUNG_BASE + 2);
    EXPECT_EQ(Doc().Layouts().Evaluation()->USERNR, -1);
    EXPECT_EQ(Doc().List().ColumnCodes(), QList<int>({2, 71, 73}));
    // One of the combo is selected there.
    Doc().Layouts().ApplyDisplayLayout(0);
    EXPECT_EQ(Doc().Layouts().Evaluation()->USERNR, 1);
    EXPECT_EQ(Doc().List().ColumnCodes(), QList<int>({2, 5}));
    EXPECT_EQ(Frame().LayoutCombo()->currentIndex(), 0);

    // Without his own the global one is read, and its position noted.
    Exec(QStringLiteral("delete from AUSWERTUNG where USERNR = 1"));
    EXPECT_EQ(Doc().Layouts().SelectStartLayout(), 1);
    EXPECT_EQ(Doc().Layouts().Evaluation()->USERNR, -1);
    EXPECT_EQ(Doc().List().ColumnCodes(), QList<int>({2, 71, 73}));
}

TEST_P(TesListTest, TheFontsComeFromTheUsersSettingsElseFromTheGlobalOnes) {
    LogOn();
    Exec(QStringLiteral("delete from UEINST"));
    const auto store = [this](int32_t user, const QString& face) {
        CUEinst row;
        row.USERNR = user;
        row.SetLfFaceName(face + QStringLiteral(" Liste"));
        row.SetBLfFaceName(face);
        ASSERT_EQ(CIOUEinst(db.get(), &login).Save(&row, false), 0);
    };
    Doc().Layouts().ListLayout().reportFont = LogFont();
    Doc().Layouts().ApplyReportFont(true);
    EXPECT_EQ(Doc().Layouts().ListLayout().reportFont, LogFont());
    store(-1, QStringLiteral("Global"));
    Doc().Layouts().ApplyReportFont(true);
    EXPECT_EQ(Doc().Layouts().ListLayout().reportFont.lfFaceName, QStringLiteral("Global"));
    store(1, QStringLiteral("Eigen"));
    Doc().Layouts().ApplyReportFont(true);
    EXPECT_EQ(Doc().Layouts().ListLayout().reportFont.lfFaceName, QStringLiteral("Eigen"));
    Doc().Layouts().ApplyListFont(true);
    EXPECT_EQ(Doc().Layouts().ListLayout().listFont.lfFaceName, QStringLiteral("Eigen Liste"));
    EXPECT_EQ(Doc().List().ListModel()->StandardFont().family(), QStringLiteral("Eigen Liste"));
}

TEST_P(TesListTest, SortingByAColumnOrdersTheRowsAndTintsThatColumn) {
    LogOn();
    QList<uint32_t> ascending = Rows();
    std::sort(ascending.begin(), ascending.end());
    QList<uint32_t> descending = ascending;
    std::reverse(descending.begin(), descending.end());
    const struct {
        bool ascending;
        QList<uint32_t> rows;
        QColor tint;
    } cases[] = {{false, descending, QColor(255, 220, 220)},
                 {true, ascending, QColor(180, 220, 255)}};
    for (const auto& sort : cases) {
        // Column 1 shows the address number, the list's own order.
        Doc().List().SetClickedColumn(1);
        Doc().List().SortByColumn(sort.ascending);
        EXPECT_EQ(Rows(), sort.rows) << sort.ascending;
        EXPECT_EQ(Doc().List().ListModel()->ColumnInterior(1), sort.tint);
        EXPECT_EQ(Doc().List().ListModel()->ColumnInterior(2), QColor(Qt::white));
        EXPECT_EQ(Doc().List().SortedColumn(), 1);
        EXPECT_EQ(Doc().List().SortDirection(), sort.ascending ? 1 : -1);
        EXPECT_EQ(Doc().Layouts().Evaluation()->SORTNAME, CTesDoc::kInternal);
        EXPECT_EQ(Doc().Layouts().Evaluation()->SORTUSERNR, CTesDoc::kInternalUser);
    }

    // Field 5 descending: the list is selected again in the database's German order of that
    // field. The red marks stay on their addresses, in the rows of the new order.
    Doc().List().ListModel()->MarkRows(2, 3, true);
    const auto marked = [this] {
        QList<uint32_t> ids = Doc().List().ListModel()->MarkedIds(Doc().Logon().Cache()->Ids());
        std::sort(ids.begin(), ids.end());
        return ids;
    };
    const QList<uint32_t> markedBefore = marked();
    ASSERT_EQ(markedBefore.size(), 2);
    Doc().List().SetClickedColumn(3);
    Doc().List().SortByColumn(false);
    EXPECT_EQ(marked(), markedBefore);
    QList<uint32_t> expected;
    CAdressCache reader(db.get());
    reader.BulkReadIds(
        QStringLiteral("select ADRESSEN.TESNR from ADRESSEN order by %1 DESC, "
                       "ADRESSEN.TESNR")
            .arg(CDbmsDialect::GermanOrder(CDbmsDialect::Find(db->GetDBMSName().toUpper()),
                                           CIOFeldnamen::FieldColumnName(5))),
        &expected);
    EXPECT_EQ(Rows(), expected);
    EXPECT_EQ(Doc().List().ListModel()->ColumnInterior(3), QColor(255, 220, 220));
    EXPECT_EQ(Doc().List().ListModel()->ColumnInterior(1), QColor(Qt::white));

    // Attributes are not sorted: the message, and the order stays.
    ShowSlots({"001000", "002000", "250000"}, {0, 100, 40});
    EXPECT_EQ(Doc().List().ListModel()->ColumnAlignment(3), Qt::AlignHCenter);
    const QList<uint32_t> before = Rows();
    Doc().List().SetClickedColumn(3);
    services.messages.Answer(IDOK);
    Doc().List().SortByColumn(true);
    EXPECT_EQ(Shown().last(), Msg(885));
    EXPECT_EQ(Rows(), before);
}

TEST_P(TesListTest, RemovingAColumnMovesTheOthersForwardButKeepsTwo) {
    const QStringList five = {"001000", "002000", "005000", "071000", "073000"};
    const struct {
        QStringList slotTexts;
        QList<int> widths;
        int clicked;
        QList<int> codes;
        QList<int> shownWidths;
    } cases[] = {
        {five, {0, 100, 200, 250, 300}, 3, {1, 2, 71, 73}, {0, 100, 250, 300}},
        // The last column only empties its slot.
        {five, {0, 100, 200, 250, 300}, 5, {1, 2, 5, 71}, {0, 100, 200, 250}},
        {{"002000", "005000"}, {100, 200}, 1, {2, 5}, {100, 200}},
        // A click beside the columns removes nothing.
        {{"001000", "002000", "005000"}, {0, 100, 200}, 4, {1, 2, 5}, {0, 100, 200}},
    };
    LogOn();
    for (const auto& remove : cases) {
        ShowSlots(remove.slotTexts, remove.widths);
        Doc().Layouts().SelectComboEntry(0);
        Doc().Layouts().Evaluation()->OUTNAME = QStringLiteral("Standard");
        Doc().List().SetClickedColumn(remove.clicked);
        Doc().OnSpalteEntfernen();
        EXPECT_EQ(Doc().List().ColumnCodes(), remove.codes) << remove.clicked;
        EXPECT_EQ(Widths(), remove.shownWidths) << remove.clicked;
        EXPECT_EQ(Doc().Layouts().ListLayout().columnSlots[size_t(remove.codes.size())],
                  QStringLiteral("000000"));
        EXPECT_EQ(Doc().Layouts().ListLayout().columnWidths[size_t(remove.codes.size())], 0);
        const bool removed = remove.codes.size() < remove.slotTexts.size();
        EXPECT_EQ(Doc().Layouts().Evaluation()->OUTNAME,
                  removed ? CTesDoc::kInternal : QStringLiteral("Standard"));
        EXPECT_EQ(Frame().LayoutCombo()->currentIndex(), removed ? -1 : 0);
    }
}

TEST_P(TesListTest, AColumnAddedByTheColumnDialogIsShownAsAnUnsavedLayout) {
    StoreLayout(1, QStringLiteral("Standard"), {"002000", "005000"}, {120, 200});
    LogOn();
    ASSERT_EQ(Frame().LayoutCombo()->currentIndex(), 1);
    ShowSlots({"002000", "005000", "006000"}, {120, 200, -1});
    EXPECT_EQ(Doc().List().ColumnCodes(), QList<int>({2, 5, 6}));
    EXPECT_EQ(Widths(), QList<int>({120, 200, 150}));
    EXPECT_EQ(Doc().List().GetListCellText(1, 3), FormattedField(Rows().first(), 6));
    EXPECT_EQ(Doc().Layouts().Evaluation()->OUTART, 1);
    EXPECT_EQ(Doc().Layouts().Evaluation()->OUTUSERNR, CTesDoc::kInternalUser);
    EXPECT_EQ(Doc().Layouts().Evaluation()->OUTNAME, CTesDoc::kInternal);
    EXPECT_EQ(Frame().LayoutCombo()->currentIndex(), -1);
    // A width the user dragged goes into the layout.
    Frame().View()->setColumnWidth(1, 222);
    Doc().Layouts().TakeListLayout();
    Doc().Layouts().CollectLayout();
    EXPECT_EQ(Doc().Layouts().Filters().Layout()->BREITE2, 222);
    EXPECT_EQ(Doc().Layouts().Filters().Layout()->FELDNR3, QStringLiteral("006000"));

    // The layout chosen from the menu again replaces it.
    Doc().OnSavedItem(TesCommands::ID_DARSTELLUNG_BASE + 1);
    EXPECT_EQ(Doc().List().ColumnCodes(), QList<int>({2, 5}));
    EXPECT_EQ(Frame().LayoutCombo()->currentIndex(), 1);
    EXPECT_EQ(Doc().Layouts().Evaluation()->OUTNAME, QStringLiteral("Standard"));

    // Deleted by another program meanwhile: the list stays as it is.
    ShowSlots({"002000", "006000"}, {120, 200});
    Exec(QStringLiteral("delete from DARSTELLUNG"));
    Doc().OnSavedItem(TesCommands::ID_DARSTELLUNG_BASE + 1);
    EXPECT_EQ(Doc().List().ColumnCodes(), QList<int>({2, 6}));
}

TEST_P(TesListTest, MovingToAnAddressFramesItsRowAndAStrangerKeepsTheRow) {
    LogOn();
    const QList<uint32_t> rows = Rows();
    const CAddressListModel& grid = *Doc().List().ListModel();
    EXPECT_EQ(Doc().List().MoveToAddress(long(rows[4]), 0), 1);
    EXPECT_EQ(Doc().List().CurrentRow(), 5);
    EXPECT_EQ(grid.FramedRow(), 5);
    EXPECT_EQ(grid.FrameColour(), QColor(0, 20, 255));
    EXPECT_EQ(Doc().List().MoveToAddress(-1, 1), 1);
    EXPECT_EQ(Doc().List().CurrentRow(), 6);

    const uint32_t stranger = *std::max_element(rows.begin(), rows.end()) + 1000;
    EXPECT_EQ(Doc().List().MoveToAddress(long(stranger), 0), 0);
    EXPECT_EQ(Doc().List().CurrentRow(), 6);
    // Beyond the last row: it acted, and the row stays.
    EXPECT_EQ(Doc().List().MoveToAddress(-1, 100), 1);
    EXPECT_EQ(Doc().List().CurrentRow(), 6);
    EXPECT_EQ(grid.FramedRow(), 6);

    Doc().List().ClearCurrentRowMark();
    EXPECT_EQ(Doc().List().CurrentRow(), 0);
    EXPECT_EQ(grid.FramedRow(), 0);
}

TES_DB_TEST_SUITE(TesListTest);
