// The gift commands of the main program on every backend: the red addresses get a gift through
// the assignment dialog, the gift management turns a campaign's recipients into the address
// list and "Überblicksliste" brings the base set back; without red addresses message 614.

#include "TesTestSupport.h"

#include "AddressListModel.h"
#include "CommandMenus.h"
#include "DialogScript.h"
#include "DlgGeschenkAktion.h"
#include "DlgGeschenke.h"
#include "TesCommands.h"
#include "filters/Auswertung.h"

#include <QAction>

#include <algorithm>

using namespace TesCommands;

class TesGiftsTest : public TesProgramTest {
protected:
    // The example stock's campaign 1, its articles and user 1's sender.
    void AddChoices() {
        RawOdbc raw;
        ASSERT_TRUE(raw.Connect(ConnectString())) << raw.LastError().toStdString();
        FixtureBuilder builder(raw, Dialect());
        ASSERT_TRUE(builder.AddGiftChoices()) << builder.LastError().toStdString();
    }
    bool Trigger(int id) { return Frame().Menus()->Trigger(id); }
    int FilterArt() { return Doc().Layouts().Evaluation()->FILTERART; }
    static QList<uint32_t> Sorted(QList<uint32_t> numbers) {
        std::sort(numbers.begin(), numbers.end());
        return numbers;
    }
    void Check(const CDialogScript::Run& run) {
        EXPECT_FALSE(run.leftOpen);
        EXPECT_TRUE(run.problems.isEmpty()) << run.problems.join('|').toStdString();
    }
};

TEST_P(TesGiftsTest, TheRedAddressesGetAGiftAndTheCampaignsRecipientsBecomeTheList) {
    AddChoices();
    LogOnUser(1);
    Frame().Menus()->Update();
    for (int id : {int(ID_GESCHENKEVERWALTUNG), int(ID_ROTE_BESCHENKEN)})
        EXPECT_TRUE(Frame().Menus()->Action(id)->isEnabled()) << id;
    EXPECT_EQ(Frame().Menus()->Action(ID_GESCHENKEVERWALTUNG)->shortcut(),
              QKeySequence(QStringLiteral("Ctrl+G")));

    // Without a red address no dialog opens.
    Doc().List().ListModel()->ClearMarks();
    services.messages.Answer(IDOK);
    ASSERT_TRUE(Trigger(ID_ROTE_BESCHENKEN));
    EXPECT_EQ(Shown().last(), Msg(614));
    EXPECT_EQ(services.messages.Pending(), 0);
    EXPECT_EQ(Value("select count(*) from GVTESARTIKEL"), "0");

    const QList<uint32_t> all = Rows();
    const int baseSet = FilterArt();
    Doc().List().ListModel()->MarkRows(2, 3, true);
    const QList<uint32_t> red = Sorted({all.at(1), all.at(2)});
    CDialogScript give;
    give.Press(IDOK);
    services.messages.Answer(IDOK);
    Check(give.RunWhile([this] { Trigger(ID_ROTE_BESCHENKEN); }));
    EXPECT_EQ(Shown().last(), Msg(427));
    EXPECT_EQ(Value("select count(*) from GVTESARTIKEL where AKTIONNR = 1 and ARTNR = 1 and "
                    "STESNR = 1"),
              "2");
    QList<uint32_t> recipients;
    for (const char* which : {"min", "max"})
        recipients << Value(QStringLiteral("select %1(ETESNR) from GVTESARTIKEL")
                                .arg(QLatin1String(which)))
                          .toUInt();
    EXPECT_EQ(recipients, red);

    // The campaign's recipients as the list, then the base set again.
    CDialogScript manage;
    manage.Press(CDlgGeschenke::IDC_ADRESSENLISTE);
    Check(manage.RunWhile([this] { Trigger(ID_GESCHENKEVERWALTUNG); }));
    EXPECT_EQ(FilterArt(), CDlgGeschenke::CampaignFilterArt(1));
    EXPECT_EQ(Sorted(Rows()), red);
    ASSERT_TRUE(Trigger(ID_UEBERBLICKSLISTE));
    EXPECT_EQ(FilterArt(), baseSet);
    EXPECT_EQ(Rows(), all);
}

TES_DB_TEST_SUITE(TesGiftsTest);
