// The view commands of the main program on every backend: the red marks, the collection pool
// shown instead of the overview list and left again, addresses into the pool and out of it,
// emptying the pool, the indented overview list, the division of the main window and the
// DIN 5008 mode.

#include "TesTestSupport.h"

#include "AddressListModel.h"
#include "CommandMenus.h"
#include "LogIn.h"
#include "MainFrame.h"
#include "TesCommands.h"
#include "TesView.h"
#include "address/AdressCache.h"
#include "filters/Auswertung.h"

#include <QAction>
#include <QSplitter>

using namespace TesCommands;

class TesViewCommandsTest : public TesProgramTest {
protected:
    QList<uint32_t> Rows() { return Doc().Logon().Cache()->Ids().mid(0, Doc().List().RowCount()); }
    QList<uint32_t> PoolOf(int userNr) {
        QList<uint32_t> numbers;
        for (int tesNr = 1; tesNr <= AddressCount(); ++tesNr)
            if (Value(QStringLiteral("select count(*) from SAMMELPOOL where USERNR = %1 and "
                                     "TESNR = %2")
                          .arg(QString::number(userNr), QString::number(tesNr))) != "0")
                numbers << uint32_t(tesNr);
        return numbers;
    }
    // The items of the menu "Ansicht" that carry a check mark, of the ids given.
    QList<int> Checked(std::initializer_list<int> ids) {
        Frame().Menus()->Update();
        QList<int> checked;
        for (int id : ids)
            if (QAction* action = Frame().Menus()->Action(id); action && action->isChecked())
                checked << id;
        return checked;
    }
    QString PoolCommandText() {
        QAction* action = Frame().Menus()->Action(ID_ROTE_IN_SAMMELPOOL);
        return action ? action->text() : QString();
    }
    QString MenuText(int number) { return Text(*Doc().Texts(), kMenuTexts, number); }
    bool Trigger(int id) { return Frame().Menus()->Trigger(id); }
    int FilterArt() { return Doc().Layouts().Evaluation()->FILTERART; }
};

TEST_P(TesViewCommandsTest, TheMarksAreSetOnEveryRowAndRemoved) {
    LogOnUser(1);
    ASSERT_TRUE(Trigger(ID_ALLES_AUSWAEHLEN));
    EXPECT_EQ(Doc().List().ListModel()->MarkedRows().size(), AddressCount());
    ASSERT_TRUE(Trigger(ID_MARKIERUNGEN_AUFHEBEN));
    EXPECT_TRUE(Doc().List().ListModel()->MarkedRows().isEmpty());
}

TEST_P(TesViewCommandsTest, ThePoolIsShownInsteadOfTheListAndLeftAgain) {
    LogOnUser(1);
    const QList<uint32_t> all = Rows();
    ASSERT_EQ(all.size(), AddressCount());
    const int baseSet = FilterArt();
    EXPECT_EQ(Checked({ID_UEBERBLICKSLISTE, ID_UEBERBLICKSLISTE_EINGERUECKT, ID_SAMMELPOOL}),
              QList<int>{ID_UEBERBLICKSLISTE});
    EXPECT_EQ(PoolCommandText(), MenuText(121));

    // Two red addresses into the pool, then the pool in the list.
    Doc().List().ListModel()->MarkRows(2, 3, true);
    services.messages.Answer(IDOK);
    ASSERT_TRUE(Trigger(ID_ROTE_IN_SAMMELPOOL));
    const QList<uint32_t> pooled{all.at(1), all.at(2)};
    ASSERT_EQ(PoolOf(1),
              (QList<uint32_t>{std::min(pooled[0], pooled[1]), std::max(pooled[0], pooled[1])}));
    ASSERT_TRUE(Trigger(ID_SAMMELPOOL));
    EXPECT_TRUE(Doc().List().ShowsCollectionPool());
    EXPECT_EQ(FilterArt(), -1);
    QList<uint32_t> shown = Rows();
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(shown, PoolOf(1));
    EXPECT_EQ(Checked({ID_UEBERBLICKSLISTE, ID_UEBERBLICKSLISTE_EINGERUECKT, ID_SAMMELPOOL}),
              QList<int>{ID_SAMMELPOOL});
    EXPECT_EQ(PoolCommandText(), MenuText(124));
    // Emptying the pool and running the selection again are not offered in the pool view.
    EXPECT_FALSE(Trigger(ID_SAMMELPOOL_LEEREN));
    EXPECT_FALSE(Trigger(ID_AUSWAHL_AKTUALISIEREN));

    // The context row's address out of the pool: the pool view runs again.
    Doc().List().SetContextRow(1);
    const uint32_t removed = Rows().at(0);
    services.messages.Answer(IDOK);
    Doc().OnCommand(ID_ADRESSE_IN_SAMMELPOOL); // the row menu's command
    EXPECT_EQ(Shown().last(), Msg(729));
    EXPECT_FALSE(PoolOf(1).contains(removed));
    EXPECT_EQ(Rows(), PoolOf(1));

    // Back to the overview list of the base set, run at once.
    ASSERT_TRUE(Trigger(ID_UEBERBLICKSLISTE));
    EXPECT_FALSE(Doc().List().ShowsCollectionPool());
    EXPECT_EQ(FilterArt(), std::abs(baseSet));
    EXPECT_EQ(Rows(), all);
    EXPECT_EQ(PoolCommandText(), MenuText(121));
    EXPECT_EQ(services.messages.Pending(), 0);
}

TEST_P(TesViewCommandsTest, TheOverviewListsTakeTheBaseSetAsTheirKindSays) {
    LogOnUser(1);
    // The pool chosen twice remembers its own base set; the overview list takes its absolute
    // value.
    ASSERT_TRUE(Trigger(ID_SAMMELPOOL));
    ASSERT_TRUE(Trigger(ID_SAMMELPOOL));
    ASSERT_TRUE(Trigger(ID_UEBERBLICKSLISTE));
    EXPECT_EQ(FilterArt(), 1);

    // The indented list from the pool: the current base set's absolute value, the cells merged.
    ASSERT_TRUE(Trigger(ID_SAMMELPOOL));
    ASSERT_TRUE(Trigger(ID_UEBERBLICKSLISTE_EINGERUECKT));
    EXPECT_EQ(FilterArt(), 1);
    EXPECT_TRUE(Frame().View()->MergeCells());
    EXPECT_EQ(Checked({ID_UEBERBLICKSLISTE, ID_UEBERBLICKSLISTE_EINGERUECKT, ID_SAMMELPOOL}),
              QList<int>{ID_UEBERBLICKSLISTE_EINGERUECKT});
    ASSERT_TRUE(Trigger(ID_UEBERBLICKSLISTE));
    EXPECT_FALSE(Frame().View()->MergeCells());

    // Outside the pool the plain list only takes the remembered base set; the selection does
    // not run.
    Doc().Layouts().Evaluation()->FILTERART = 0;
    const int rows = Doc().List().RowCount();
    ASSERT_TRUE(Trigger(ID_UEBERBLICKSLISTE));
    EXPECT_EQ(FilterArt(), 1);
    EXPECT_EQ(Doc().List().RowCount(), rows);
}

TEST_P(TesViewCommandsTest, AddressesGoIntoThePoolOnceAndThePoolIsEmptiedAfterTheQuestion) {
    LogOnUser(1);
    Doc().List().SetContextRow(4);
    const uint32_t address = Rows().at(3);
    for (int i = 0; i < 2; ++i) {
        services.messages.Answer(IDOK);
        Doc().OnCommand(ID_ADRESSE_IN_SAMMELPOOL); // the row menu's command
        EXPECT_EQ(Shown().last(), Msg(344));
    }
    EXPECT_EQ(PoolOf(1), QList<uint32_t>{address});
    EXPECT_EQ(Value(QStringLiteral("select count(*) from SAMMELPOOL where USERNR = 1")), "1");

    services.messages.Answer(IDNO);
    ASSERT_TRUE(Trigger(ID_SAMMELPOOL_LEEREN));
    EXPECT_EQ(Shown().last(), Msg(701));
    EXPECT_EQ(PoolOf(1), QList<uint32_t>{address});
    services.messages.Answer(IDYES);
    ASSERT_TRUE(Trigger(ID_SAMMELPOOL_LEEREN));
    EXPECT_TRUE(PoolOf(1).isEmpty());
    EXPECT_EQ(services.messages.Pending(), 0);
}

TEST_P(TesViewCommandsTest, TheWindowIsDividedAndTheDinModeSet) {
    LogOnUser(1);
    Frame().resize(801, 600);
    RunPostedEvents();
    QSplitter* splitter = Frame().InnerSplitter();
    ASSERT_NE(splitter, nullptr);
    const int width = Frame().centralWidget()->width();
    const struct {
        int id;
        QList<int> sizes;
    } cases[] = {{ID_NUR_LISTE, {width, 0}},
                 {ID_NUR_BERICHT, {0, width}},
                 {ID_LISTE_UND_BERICHT, {width / 2, width / 2}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        ASSERT_TRUE(Trigger(c.id));
        const QList<int> sizes = splitter->sizes();
        // The splitter takes its handle from the room it shares out.
        EXPECT_EQ(sizes.at(0) == 0, c.sizes.at(0) == 0);
        EXPECT_EQ(sizes.at(1) == 0, c.sizes.at(1) == 0);
        if (c.sizes.at(0) > 0 && c.sizes.at(1) > 0) {
            EXPECT_LE(std::abs(sizes.at(0) - sizes.at(1)), 1);
        }
        EXPECT_EQ(Checked({ID_LISTE_UND_BERICHT, ID_NUR_LISTE, ID_NUR_BERICHT}), QList<int>{c.id});
    }

    const struct {
        int id;
        int mode;
    } din[] = {{ID_DIN5008_IMMER_PERSOENLICH, 1},
               {ID_DIN5008_IMMER_GESCHAEFTLICH, 2},
               {ID_DIN5008_WIE_IN_ADRESSE, 0}};
    for (const auto& d : din) {
        SCOPED_TRACE(d.id);
        ASSERT_TRUE(Trigger(d.id));
        EXPECT_EQ(Doc().LogIn()->DinModus, d.mode);
        EXPECT_EQ(Checked({ID_DIN5008_WIE_IN_ADRESSE, ID_DIN5008_IMMER_PERSOENLICH,
                           ID_DIN5008_IMMER_GESCHAEFTLICH}),
                  QList<int>{d.id});
    }
}

TES_DB_TEST_SUITE(TesViewCommandsTest);
