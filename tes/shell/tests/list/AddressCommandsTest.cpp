// The document's address commands on every backend: the red addresses into the collection pool
// and out of it, deleting the red addresses, and the commands that open the address sheet in
// its modes.

#include "TesTestSupport.h"

#include "AddressListModel.h"
#include "DlgAdresse.h"
#include "FTesBericht.h"
#include "KeyComboBox.h"
#include "TesBerichtView.h"
#include "TesCommands.h"

using namespace TesCommands;

class AddressCommandsTest : public TesProgramTest {
protected:
    void LogOn() { LogOnUser(1); }
    QString PoolOf(int userNr) {
        QStringList numbers;
        for (int tesNr = 1; tesNr <= AddressCount(); ++tesNr)
            if (Value(QStringLiteral("select count(*) from SAMMELPOOL where USERNR = %1 and "
                                     "TESNR = %2")
                          .arg(QString::number(userNr), QString::number(tesNr))) != "0")
                numbers << QString::number(tesNr);
        return numbers.join(',');
    }
    long TesNrOfRow(int row) { return long(Doc().List().AddressSelection().at(row - 1)); }
};

TEST_P(AddressCommandsTest, RedAddressesGoIntoTheCollectionPool) {
    LogOn();
    services.messages.Answer(IDOK);
    Doc().OnCommand(ID_IN_SAMMELPOOL_AUFNEHMEN);
    EXPECT_EQ(Shown().last(), Msg(619));
    EXPECT_EQ(PoolOf(1), QString());

    Doc().List().ListModel()->MarkRows(2, 3, true);
    const QString expected =
        QStringLiteral("%1,%2").arg(QString::number(TesNrOfRow(2)), QString::number(TesNrOfRow(3)));
    services.messages.Answer(IDOK);
    Doc().OnCommand(ID_IN_SAMMELPOOL_AUFNEHMEN);
    EXPECT_EQ(Shown().last(), Msg(584));
    EXPECT_EQ(PoolOf(1), expected);
    EXPECT_EQ(services.messages.Pending(), 0);
}

TEST_P(AddressCommandsTest, DeletingTheRedAddressesAsksTwiceAndRefreshesTheList) {
    LogOn();
    services.messages.Answer(IDOK);
    Doc().OnCommand(ID_ROTE_ADRESSEN_LOESCHEN);
    EXPECT_EQ(Shown().last(), Msg(600));

    Doc().List().ListModel()->MarkRows(4, 5, true);
    const long first = TesNrOfRow(4);
    const long second = TesNrOfRow(5);
    // The report shows one of them.
    Frame().ReportFrame()->ShowReport(second);
    services.messages.Answer({IDYES, IDYES, IDOK});
    Doc().OnCommand(ID_ROTE_ADRESSEN_LOESCHEN);
    EXPECT_EQ(services.messages.Pending(), 0);
    EXPECT_EQ(Frame().ReportFrame()->ReportView()->ReportTesNr(), Doc().List().CurrentTesNr());
    EXPECT_NE(Frame().ReportFrame()->ReportView()->ReportTesNr(), second);
    for (long tesNr : {first, second})
        EXPECT_EQ(Value(QStringLiteral("select count(*) from ADRESSEN where TESNR = %1")
                            .arg(QString::number(tesNr))),
                  "0");
    EXPECT_EQ(Doc().List().RowCount(), AddressCount() - 2);
    EXPECT_FALSE(Doc().List().AddressSelection().contains(uint32_t(first)));

    // No at the first question deletes nothing.
    Doc().List().ListModel()->MarkRows(1, 1, true);
    services.messages.Answer(IDNO);
    Doc().OnCommand(ID_ROTE_ADRESSEN_LOESCHEN);
    EXPECT_EQ(Doc().List().RowCount(), AddressCount() - 2);
}

TEST_P(AddressCommandsTest, TheSheetOpensInTheModeOfItsCommand) {
    LogOn();
    Doc().OnCommand(ID_ADRESSE_NEU);
    RunPostedEvents();
    CDlgAdresse* sheet = Doc().SheetHost().AddressSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->m_nMode, CDlgAdresse::ModeNew);
    EXPECT_EQ(sheet->m_pAdresse->TESNR, 0);

    // The search command first keeps the quick-search text in the box's list.
    CKeyComboBox* quick = Frame().QuickSearchCombo();
    ASSERT_NE(quick, nullptr);
    quick->setEditText(QStringLiteral("zzzz-nirgends"));
    // The search runs at once with that text; nothing matches it.
    services.messages.Answer(IDOK);
    Doc().OnCommand(ID_ADRESSE_SUCHEN);
    RunPostedEvents();
    EXPECT_EQ(Shown().last(), Msg(449));
    EXPECT_EQ(Doc().SheetHost().AddressSheet(), sheet);
    EXPECT_EQ(sheet->m_nMode, CDlgAdresse::ModeSearch);
    EXPECT_GE(quick->findText(QStringLiteral("zzzz-nirgends")), 0);

    // Editing the current address: loaded and locked.
    ASSERT_TRUE(Doc().List().MoveToAddress(12, 0));
    Doc().OnCommand(ID_ANSCHRIFT);
    RunPostedEvents();
    EXPECT_EQ(sheet->m_nMode, CDlgAdresse::ModeEdit);
    EXPECT_EQ(sheet->m_pAdresse->TESNR, 12);
}

TES_DB_TEST_SUITE(AddressCommandsTest);
