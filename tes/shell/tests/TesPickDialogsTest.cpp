// The overview list and the address search that outside programs open, on the running
// program's document and every backend: the marks made in the overview are the main list's and
// become the number list, the last of them the recipient; OK without a mark cancels; Delete
// unmarks and deletes nothing; a filter button reorders the list while the overview shows it;
// the search takes over an address, marking it when the list shows it; the main window makes
// way while a dialog is open and comes back as it was.

#include "TesTestSupport.h"

#include "AddressListModel.h"
#include "DialogScript.h"
#include "DlgAdressSuche.h"
#include "DlgUeberblick.h"
#include "FilterFields.h"
#include "OverviewClick.h"
#include "TesDialog.h"
#include "address/AdressCache.h"
#include "address/Adresse.h"
#include "address/IOAdressen.h"

#include <QApplication>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <algorithm>

class TesPickDialogsTest : public TesProgramTest {
protected:
    bool WithFieldNames() const override { return true; }

    QList<uint32_t> Rows() { return Doc().Logon().Cache()->Ids().mid(0, Doc().List().RowCount()); }
    CAdresse Stored(long tesNr) {
        CAdresse address;
        EXPECT_TRUE(CIOAdressen(db.get()).Read(tesNr, &address)) << tesNr;
        return address;
    }
    void Check(const CDialogScript::Run& run) {
        EXPECT_FALSE(run.leftOpen);
        EXPECT_TRUE(run.problems.isEmpty()) << run.problems.join('|').toStdString();
    }
    // The row of a field in the filter dialogs' field lists.
    int FieldRow(int field) {
        CFilterFields fields;
        fields.Load(db.get(), db.get(), 1);
        return int(fields.Offered().indexOf(field));
    }
};

TEST_P(TesPickDialogsTest, TheOverviewsMarksBecomeTheNumberListAndTheLastIsTheRecipient) {
    LogOnUser();
    Frame().showMaximized();
    const QList<uint32_t> rows = Rows();
    ASSERT_EQ(rows.size(), AddressCount());

    bool answer = false;
    CDialogScript script;
    script.Do([this](CTesDialog& d) {
        EXPECT_EQ(d.GetWindowText(), QStringLiteral("Überblicksliste"));
        EXPECT_TRUE(Frame().isMinimized());
        ClickOverviewRow(d, 2);
        ClickOverviewRow(d, 7, Qt::ControlModifier);
        ClickOverviewRow(d, 4, Qt::ControlModifier);
        // The marks are the main list's.
        EXPECT_EQ(Doc().List().ListModel()->MarkedRows(), (QList<int>{2, 4, 7}));
        // A click makes its row's address the current one.
        EXPECT_EQ(Doc().List().CurrentTesNr(), long(Rows()[3]));
    });
    script.Press(IDOK);
    Check(script.RunWhile([&] { answer = Doc().Automation().Client().AnzeigenListe(); }));
    EXPECT_TRUE(answer);
    EXPECT_EQ(Doc().Automation().Numbers().EntnehmeTesNrListe(1), long(rows[1]));
    EXPECT_EQ(Doc().Automation().Numbers().EntnehmeTesNrListe(2), long(rows[3]));
    EXPECT_EQ(Doc().Automation().Numbers().EntnehmeTesNrListe(3), long(rows[6]));
    EXPECT_EQ(Doc().Automation().Numbers().EntnehmeTesNrListe(4), -1);
    EXPECT_EQ(Doc().Automation().Addresses().HoleName(0), StripBlanked(Stored(rows[6]).NAME));
    // The main window as it was.
    EXPECT_FALSE(Frame().isMinimized());
    EXPECT_TRUE(Frame().isMaximized());
}

TEST_P(TesPickDialogsTest, DeleteUnmarksWithoutDeletingAndOkWithoutMarksCancels) {
    LogOnUser();
    for (int row : {1, 3})
        Doc().List().ListModel()->MarkRows(row, row, true);
    const QList<uint32_t> rows = Rows();

    bool answer = true;
    CDialogScript script;
    script.Do([this](CTesDialog& d) {
        QTest::keyClick(d.GetDlgItem(CDlgUeberblick::IDC_GRID), Qt::Key_Delete);
        EXPECT_TRUE(Doc().List().ListModel()->MarkedRows().isEmpty());
    });
    script.Press(IDOK);
    const CDialogScript::Run run =
        script.RunWhile([&] { answer = Doc().Automation().Client().AnzeigenListe(); });
    Check(run);
    EXPECT_EQ(run.result, IDCANCEL);
    EXPECT_FALSE(answer);
    EXPECT_EQ(Rows(), rows);
    EXPECT_EQ(Value("select count(*) from ADRESSEN"), QString::number(AddressCount()));
    EXPECT_TRUE(Doc().Automation().Addresses().HoleName(0).isEmpty());
}

TEST_P(TesPickDialogsTest, AFilterButtonReordersTheListTheOverviewShows) {
    LogOnUser();
    bool answer = true;
    CDialogScript script;
    script.Press(CDlgUeberblick::IDC_SORTIERFILTER);
    // The sort dialog on top: by postcode, descending, applied.
    script.Select(1008, FieldRow(27) + 1).Press(1014).Press(1015);
    script.Do([this](CTesDialog& d) {
        ASSERT_EQ(d.Template().id, 211);
        auto* grid = qobject_cast<QTableView*>(d.GetDlgItem(CDlgUeberblick::IDC_GRID));
        ASSERT_TRUE(grid);
        EXPECT_EQ(grid->model(), Doc().List().ListModel());
        QStringList postcodes;
        for (uint32_t tesNr : Rows())
            postcodes << Stored(tesNr).PLZ;
        QStringList descending = postcodes;
        std::sort(descending.begin(), descending.end(), std::greater<QString>());
        EXPECT_EQ(postcodes, descending);
        EXPECT_EQ(grid->model()->rowCount(), AddressCount());
    });
    script.Press(IDCANCEL);
    Check(script.RunWhile([&] { answer = Doc().Automation().Client().AnzeigenListe(); }));
    EXPECT_FALSE(answer);
}

TEST_P(TesPickDialogsTest, TheSearchTakesOverAnAddressAndMarksItWhenTheListShowsIt) {
    LogOnUser();
    const QList<uint32_t> all = Rows();
    const uint32_t wanted = all.last();
    Exec(QStringLiteral("update ADRESSEN set NAME = 'Quastenberg' where TESNR = %1")
             .arg(QString::number(wanted)));
    const struct {
        const char* name;
        bool listed;
    } cases[] = {{"the last row of the list", true}, {"not in the list", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QList<uint32_t> shown = all;
        if (!c.listed)
            shown.removeLast();
        Doc().List().ShowAddressNumbers(shown);
        Doc().List().ListModel()->MarkRows(1, 2, true);

        bool answer = false;
        CDialogScript script;
        script.Type(CDlgAdressSuche::IDC_NAME, QStringLiteral("QUASTEN"));
        script.Press(CDlgAdressSuche::IDC_SUCHEN);
        script.Do([](CTesDialog& d) {
            auto* list = d.Item<CTesListCtrl>(CDlgAdressSuche::IDC_ERGEBNIS);
            ASSERT_TRUE(list);
            ASSERT_EQ(list->GetItemCount(), 1);
            QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                              list->visualItemRect(list->topLevelItem(0)).center());
            EXPECT_TRUE(d.IsDlgItemEnabled(IDOK));
        });
        script.Press(IDOK);
        Check(script.RunWhile([&] { answer = Doc().Automation().Client().AnzeigenSuchmaske(); }));
        EXPECT_TRUE(answer);
        EXPECT_EQ(Doc().Automation().Addresses().HoleName(0), QStringLiteral("Quastenberg"));
        if (c.listed) {
            EXPECT_EQ(Doc().List().ListModel()->MarkedRows(), QList<int>{int(all.size())});
            EXPECT_EQ(Doc().Automation().Numbers().ErfrageTesNrListe(true), 1);
            EXPECT_EQ(Doc().Automation().Numbers().EntnehmeTesNrListe(1), long(wanted));
        } else {
            EXPECT_EQ(Doc().List().ListModel()->MarkedRows(), (QList<int>{1, 2}));
        }
    }
}

TEST_P(TesPickDialogsTest, NobodyLoggedOnShowsNothing) {
    LogOnUser();
    Doc().Logout();
    // A dialog that opened all the same is closed and counted.
    int opened = 0;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&opened] {
        if (QWidget* top = QApplication::activeModalWidget()) {
            ++opened;
            top->close();
        }
    });
    closer.start(20);
    EXPECT_FALSE(Doc().Automation().Client().AnzeigenListe());
    EXPECT_FALSE(Doc().Automation().Client().AnzeigenSuchmaske());
    EXPECT_EQ(opened, 0);
}

TES_DB_TEST_SUITE(TesPickDialogsTest);
