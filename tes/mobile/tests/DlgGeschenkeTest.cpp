// The gift management dialog on every backend: the campaigns that run today, the rows of a
// campaign's gifts in both languages, the sort by a column header, changing and deleting the
// chosen gift, and the campaign's recipients as the address list.

#include "DlgGeschenke.h"

#include "DialogResults.h"
#include "DialogScript.h"
#include "FixtureBuilder.h"
#include "TesComboBox.h"
#include "TesListCtrl.h"
#include "filters/SelectionSql.h"
#include "testing/DataTestFixture.h"

#include <QHeaderView>
#include <sql.h>

namespace DlgGeschenkeTestLocal {

using GiftsDlg = CDlgGeschenke;

// The document's part: its texts, and the FILTERART each "Adressenliste erzeugen" applied.
class FakeDocument : public CGeschenkeDocument {
public:
    // Keeps the pointer without owning the table, so the table has to outlive the document.
    explicit FakeDocument(CTextTable* texts) : m_texts(texts) {}
    CTextTable* Texts() const override { return m_texts; }
    // Only records the number. The test can then build the selection from it and check which
    // addresses it really finds.
    void ApplyFilterArt(int filterArt) override { applied << filterArt; }

    // Holds one entry for each call, so its size also shows that a button applied the filter
    // exactly once.
    QList<int> applied;

private:
    CTextTable* m_texts;
};

CTesListCtrl* View(CTesDialog& d) {
    return d.Item<CTesListCtrl>(GiftsDlg::IDC_LISTE);
}

// Column c of every row.
QStringList Column(CTesDialog& d, int c) {
    // Goes from the top row down as displayed, so a comparison also checks the order of the rows.
    QStringList texts;
    for (int r = 0; r < View(d)->GetItemCount(); ++r)
        texts << View(d)->GetItemText(r, c);
    return texts;
}

// A click on row r of the list.
void Click(CTesDialog& d, int r) {
    // The current item is moved first and the click reported after it, so that whoever handles the
    // notice finds row r as the current one. Rows count from 0.
    View(d)->setCurrentItem(View(d)->topLevelItem(r));
    d.SendNotify(GiftsDlg::IDC_LISTE, Notify::Clicked);
}

} // namespace DlgGeschenkeTestLocal

using namespace DlgGeschenkeTestLocal;

class DlgGeschenkeTest : public DataTest {
protected:
    void CreateTables() override {
        BuildFixture({.addresses = 8, .seed = 7, .attributes = 2});
        // A fatal failure inside BuildFixture returns only from that function. Without this check
        // the statements below would run against tables that may not exist.
        if (HasFatalFailure())
            return;
        login.SetUserNr(1);
        // Gives seven of the eight addresses known names, so the texts in the list can be compared
        // literally. Firm and title are a single blank and the address key starts with two blanks,
        // which the dialog must cope with: '  K1' has to appear as (K1). Only the first pair
        // spells out its type; the others follow from it.
        for (auto [tesNr, name] : {std::pair{1, "Abel"},
                                   {2, "Berg"},
                                   {3, "Cramer"},
                                   {4, "Dorn"},
                                   {5, "Schulz"},
                                   {6, "Albers"},
                                   {7, "Gast"}})
            Exec(QStringLiteral("update ADRESSEN set FIRMA = ' ', NAME = '%1', VORNAME = 'Eva', "
                                "TITEL = ' ', ADRESSE = '  K%2' where TESNR = %2")
                     .arg(QLatin1String(name), QString::number(tesNr)));
        // Two senders, listed by name: Albers (6) before Schulz (5).
        for (auto [tesNr, name] : {std::pair{5, "Schulz"}, {6, "Albers"}})
            Exec(QStringLiteral("insert into PELLFORM (TESNR, USERNR, NAME) values (%1, 1, '%2')")
                     .arg(QString::number(tesNr), QLatin1String(name)));
        // Articles by name: Honig (2) before Wein (1).
        Exec("insert into GVARTIKEL (ARTNR, BEZ, NETTO, UST, BESTAND) values (1, 'Wein', 1250, "
             "1900, 0)");
        Exec("insert into GVARTIKEL (ARTNR, BEZ, NETTO, UST, BESTAND) values (2, 'Honig', 500, "
             "700, 0)");
        // Running today: 1 since yesterday, 49 from today; 3 ended yesterday. By name: Ostern (49)
        // before Weihnachten (1).
        for (auto [nr, name, von, bis] :
             {std::tuple{1, "Weihnachten", FixtureBuilder::DayFromToday(-1),
                         FixtureBuilder::DayFromToday(1)},
              {49, "Ostern", FixtureBuilder::DayFromToday(0), FixtureBuilder::DayFromToday(10)},
              {3, "Alt", QStringLiteral("20200101"), FixtureBuilder::DayFromToday(-1)}})
            Exec(QStringLiteral("insert into GVAKTION (AKTIONNR, BEZ, VON, BIS) values (%1, '%2', "
                                "'%3', '%4')")
                     .arg(QString::number(nr), QLatin1String(name), von, bis));
        // Campaign 1: gift 2 has no sender and a date of the wrong length; campaign 49 gives
        // address 4 two gifts.
        for (auto [nr, art, aktion, menge, stesnr, etesnr, datum] :
             {std::tuple{1, 1, 1, 3, 5, 1, "20261201"},
              {2, 2, 1, 1, 0, 2, "2026121"},
              {3, 1, 1, 2, 6, 3, "20261130"},
              {4, 2, 49, 5, 5, 4, "20260401"},
              {5, 1, 49, 1, 6, 4, "20260402"},
              {6, 1, 3, 1, 5, 7, "20200101"}})
            Exec(QStringLiteral("insert into GVTESARTIKEL (NR, ARTNR, AKTIONNR, MENGE, STESNR, "
                                "ETESNR, DATUM) values (%1, %2, %3, %4, %5, %6, '%7')")
                     .arg(QString::number(nr), QString::number(art), QString::number(aktion),
                          QString::number(menge), QString::number(stesnr), QString::number(etesnr),
                          QLatin1String(datum)));
    }
    // Must run before the dialog is opened. Dialog and test share the connection db, so the test
    // reads the dialog's changes through the same connection that made them.
    void Prepare(GiftsDlg& d) {
        d.m_pDoc = &doc;
        d.m_pLogIn = &login;
        d.m_pDB = db.get();
    }
    // Column 1 of every row of the statement, ascending.
    QList<int> Numbers(const QString& sql) {
        QList<int> numbers;
        SQLHSTMT hstmt = SQL_NULL_HSTMT;
        // Goes to ODBC directly, because the statements tested here return many rows and not the
        // single value that Value reads.
        EXPECT_TRUE(SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, db->Hdbc(), &hstmt)));
        QByteArray text = sql.toUtf8();
        // SQLExecDirect takes a pointer to bytes that may be written to, so the converted
        // statement is kept in a variable of its own that lives until the call is over.
        EXPECT_TRUE(
            SQL_SUCCEEDED(SQLExecDirect(hstmt, reinterpret_cast<SQLCHAR*>(text.data()), SQL_NTS)))
            << text.constData();
        // Ends at the end of the rows and also at an error, as neither counts as success.
        while (SQL_SUCCEEDED(SQLFetch(hstmt))) {
            SQLINTEGER value = 0;
            SQLLEN indicator = 0;
            // The buffer length of 0 is fine because ODBC ignores it for a type of fixed size such
            // as SQL_C_SLONG. A NULL would leave value at the 0 it starts with.
            SQLGetData(hstmt, 1, SQL_C_SLONG, &value, 0, &indicator);
            numbers << int(value);
        }
        SQLFreeHandle(SQL_HANDLE_STMT, hstmt);
        // Sorted because the statements need not promise an order. Duplicates are kept, so an
        // address that a selection lists twice shows up in the comparison.
        std::sort(numbers.begin(), numbers.end());
        return numbers;
    }
    // Joins quantity, article and sender of one gift, read from the table and not from the dialog:
    // 7/1/5 is seven pieces of article 1 from sender 5.
    QString Gift(int nr) {
        return Value(QStringLiteral("select MENGE from GVTESARTIKEL where NR = %1")
                         .arg(QString::number(nr))) +
               QLatin1Char('/') +
               Value(QStringLiteral("select ARTNR from GVTESARTIKEL where NR = %1")
                         .arg(QString::number(nr))) +
               QLatin1Char('/') +
               Value(QStringLiteral("select STESNR from GVTESARTIKEL where NR = %1")
                         .arg(QString::number(nr)));
    }

    // The table of texts belongs to the base part of the fixture, which is constructed before this
    // member and destroyed after it.
    FakeDocument doc{&texts};
};

// Runs the same dialog once in each language. Only the fixed texts differ between the two passes;
// campaigns, gifts and dates have to come out alike.
TEST_P(DlgGeschenkeTest, ListsTheGiftsOfACampaignThatRunsTodayInBothLanguages) {
    struct Case {
        int language;
        const char* unassigned;
        const char* quantityTitle;
        const char* close;
    };
    for (const Case& c : {Case{1, "< noch nicht zugewiesen >", "Anzahl", "Beenden"},
                          Case{2, "< not yet assigned >", "Amount", "OK"}}) {
        texts.SetLanguage(c.language);
        GiftsDlg dialog;
        Prepare(dialog);
        CDialogScript script;
        script
            .Do([&](CTesDialog& d) {
                auto& g = static_cast<GiftsDlg&>(d);
                EXPECT_EQ(d.GetWindowText(), texts.GetDlgText6(88));
                EXPECT_EQ(d.GetDlgItemText(IDOK), c.close);
                // The campaign that ended yesterday is not offered, the one from today is, and
                // comes first by name.
                EXPECT_EQ(g.Campaigns(), (QList<uint32_t>{49, 1}));
                EXPECT_EQ(g.Articles(), (QList<uint32_t>{2, 1}));
                EXPECT_EQ(g.Senders(), (QList<uint32_t>{6, 5}));
                // Nothing is chosen in these two boxes at the start: they show the article and
                // sender of a gift, and no gift has been clicked yet.
                EXPECT_EQ(d.Item<CTesComboBox>(GiftsDlg::IDC_ARTIKEL)->GetCurSel(), -1);
                EXPECT_EQ(d.Item<CTesComboBox>(GiftsDlg::IDC_ABSENDER)->GetCurSel(), -1);
                EXPECT_EQ(View(d)->headerItem()->text(GiftsDlg::ColMenge), c.quantityTitle);
                // The first campaign in the box, 49, is preselected, so its gifts 4 and 5 are
                // listed before the script has chosen anything.
                EXPECT_EQ(g.Gifts(), (QList<uint32_t>{4, 5}));
            })
            .Select(GiftsDlg::IDC_AKTION, 1)
            .Do([&](CTesDialog& d) {
                // Index 1 is campaign 1, Weihnachten. Choosing it replaces the rows by its gifts
                // 1, 2 and 3.
                EXPECT_EQ(static_cast<GiftsDlg&>(d).Gifts(), (QList<uint32_t>{1, 2, 3}));
                // Gift 1 holds 20261201, eight digits that become 01.12.2026. Gift 2 holds
                // 2026121, one digit short, and is shown with question marks instead of a date
                // read from shifted digits.
                EXPECT_EQ(Column(d, GiftsDlg::ColDatum),
                          (QStringList{"01.12.2026", "??.??.????", "30.11.2026"}));
                // Blank firm and title: the one pass of the blank rule leaves two of three blanks.
                EXPECT_EQ(View(d)->GetItemText(0, GiftsDlg::ColEmpfaenger), " Abel, Eva  (K1)");
                EXPECT_EQ(Column(d, GiftsDlg::ColMenge), (QStringList{"3", "1", "2"}));
                EXPECT_EQ(Column(d, GiftsDlg::ColArtikel), (QStringList{"Wein", "Honig", "Wein"}));
                // Sender number 0 of gift 2 means that no sender is assigned, so the row shows the
                // text of the user's language in place of a name.
                EXPECT_EQ(Column(d, GiftsDlg::ColAbsender),
                          (QStringList{"Schulz, Eva ", c.unassigned, "Albers, Eva "}));
                EXPECT_EQ(Column(d, GiftsDlg::ColIndex), (QStringList{"1", "2", "3"}));
                // An alignment also carries a vertical part; the mask leaves only the bit in
                // question for the comparison.
                EXPECT_EQ(View(d)->topLevelItem(0)->textAlignment(GiftsDlg::ColMenge) &
                              Qt::AlignRight,
                          Qt::AlignRight);
            })
            .Key(0, Qt::Key_F1)
            .Press(IDOK);
        const CDialogScript::Run run = script.RunModal(dialog);
        EXPECT_TRUE(run.problems.isEmpty()) << run.problems.join('|').toStdString();
        EXPECT_FALSE(run.leftOpen);
        EXPECT_EQ(run.result, IDOK);
    }
    // The help file of each language.
    ASSERT_EQ(services.help.Topics().size(), 2);
    // The passes ran in the order of languages 1 and 2, so topic i belongs to language i + 1 and
    // must come from help file i.
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(services.help.Topics()[i].fileNumber, i);
        EXPECT_EQ(services.help.Topics()[i].topic, "/avgv.htm");
    }
    // Neither the malformed date nor the missing sender may bring up a message box.
    EXPECT_TRUE(Shown().isEmpty()) << Shown().join('|').toStdString();
}

// Campaign 1 has the quantities 3, 1 and 2 in the order of its gifts, so ascending, descending and
// unsorted rows all look different.
TEST_P(DlgGeschenkeTest, AHeaderClickedThreeTimesSortsUpDownUp) {
    GiftsDlg dialog;
    Prepare(dialog);
    CDialogScript script;
    script.Select(GiftsDlg::IDC_AKTION, 1).Do([&](CTesDialog& d) {
        auto& g = static_cast<GiftsDlg&>(d);
        // Emits the header's own signal instead of placing a mouse click, so the test does not
        // depend on column widths or positions.
        const auto click = [&](int column) { emit View(d)->header()->sectionClicked(column); };
        struct Step {
            int column, code;
            QStringList quantities;
        };
        // The sign of the code is the direction and its size stands for the column: 3 and -3 for
        // the quantity, 1 for the date. The step to the date follows a descending sort, so a
        // direction carried over would give -1 there.
        for (const Step& s : {Step{GiftsDlg::ColMenge, 3, {"1", "2", "3"}},
                              Step{GiftsDlg::ColMenge, -3, {"3", "2", "1"}},
                              Step{GiftsDlg::ColMenge, 3, {"1", "2", "3"}},
                              Step{GiftsDlg::ColMenge, -3, {"3", "2", "1"}},
                              // Another column starts ascending, whatever the last direction.
                              Step{GiftsDlg::ColDatum, 1, {"1", "2", "3"}}}) {
            click(s.column);
            EXPECT_EQ(g.SortCode(), s.code);
            if (s.column == GiftsDlg::ColMenge) {
                EXPECT_EQ(Column(d, GiftsDlg::ColMenge), s.quantities) << s.code;
            }
            // Every fill numbers its rows anew.
            EXPECT_EQ(Column(d, GiftsDlg::ColIndex), (QStringList{"1", "2", "3"}));
        }
    });
    script.Press(IDOK);
    EXPECT_TRUE(script.RunModal(dialog).problems.isEmpty());
}

// Takes away or adds one condition at a time and looks at the change button after each step, then
// saves and compares the row, the changed gift and its neighbours.
TEST_P(DlgGeschenkeTest, ChangingNeedsARowAnArticleASenderAndAQuantity) {
    GiftsDlg dialog;
    Prepare(dialog);
    // Asked anew at each step, as the button has to follow every choice and every edit of the
    // quantity.
    const auto enabled = [](CTesDialog& d) { return d.IsDlgItemEnabled(GiftsDlg::IDC_AENDERN); };
    CDialogScript script;
    script.Select(GiftsDlg::IDC_AKTION, 1)
        .Do([&](CTesDialog& d) { EXPECT_FALSE(enabled(d)); })
        // A quantity, an article and a sender without a row.
        .SetText(GiftsDlg::IDC_MENGE, QStringLiteral("4"))
        .Select(GiftsDlg::IDC_ARTIKEL, 0)
        .Select(GiftsDlg::IDC_ABSENDER, 0)
        .Do([&](CTesDialog& d) {
            // Quantity, article and sender are all filled in here, but without a chosen row there
            // is no gift to change.
            EXPECT_FALSE(enabled(d));
            d.Item<CTesComboBox>(GiftsDlg::IDC_ABSENDER)->SetCurSel(-1);
            // Gift 2 has no sender: the sender box stays as it was, empty.
            Click(d, 1);
            // Row 1 is gift 2. The click brings its quantity 1 and its article 2, Honig, into the
            // fields; Honig is first by name and so has index 0.
            EXPECT_EQ(static_cast<GiftsDlg&>(d).ChosenRow(), 1);
            EXPECT_EQ(d.GetDlgItemText(GiftsDlg::IDC_MENGE), "1");
            EXPECT_EQ(d.Item<CTesComboBox>(GiftsDlg::IDC_ARTIKEL)->GetCurSel(), 0);
            EXPECT_EQ(d.Item<CTesComboBox>(GiftsDlg::IDC_ABSENDER)->GetCurSel(), -1);
            // The row is chosen now, yet the sender is still missing. Choosing one in the next
            // step is what enables the button.
            EXPECT_FALSE(enabled(d));
        })
        .Select(GiftsDlg::IDC_ABSENDER, 1)
        .Do([&](CTesDialog& d) { EXPECT_TRUE(enabled(d)); })
        .SetText(GiftsDlg::IDC_MENGE, QString())
        .Do([&](CTesDialog& d) { EXPECT_FALSE(enabled(d)); })
        .SetText(GiftsDlg::IDC_MENGE, QStringLiteral("7"))
        .Select(GiftsDlg::IDC_ARTIKEL, 1)
        .Do([&](CTesDialog& d) { EXPECT_TRUE(enabled(d)); })
        .Press(GiftsDlg::IDC_AENDERN)
        .Do([&](CTesDialog& d) {
            // The row shows the new values at once and keeps its place: its index is still 2.
            EXPECT_EQ(View(d)->GetItemText(1, GiftsDlg::ColMenge), "7");
            EXPECT_EQ(View(d)->GetItemText(1, GiftsDlg::ColArtikel), "Wein");
            EXPECT_EQ(View(d)->GetItemText(1, GiftsDlg::ColAbsender), "Schulz, Eva ");
            EXPECT_EQ(View(d)->GetItemText(1, GiftsDlg::ColIndex), "2");
        })
        .Press(IDOK);
    EXPECT_TRUE(script.RunModal(dialog).problems.isEmpty());
    // Index 1 is Wein, article 1, among the articles and Schulz, address 5, among the senders;
    // with the typed 7 this makes 7/1/5.
    EXPECT_EQ(Gift(2), "7/1/5");
    // The other gifts are untouched.
    EXPECT_EQ(Gift(1), "3/1/5");
    EXPECT_EQ(Gift(3), "2/1/6");
    EXPECT_TRUE(Shown().isEmpty()) << Shown().join('|').toStdString();
}

// Unlike a new fill, which numbers the rows from 1, deleting takes one row out and leaves the
// others as they are.
TEST_P(DlgGeschenkeTest, DeletingKeepsThePositionsOfTheFollowingRows) {
    GiftsDlg dialog;
    Prepare(dialog);
    CDialogScript script;
    script
        .Select(GiftsDlg::IDC_AKTION, 1)
        // Nothing chosen yet: nothing to delete.
        .Press(GiftsDlg::IDC_LOESCHEN)
        .Do([&](CTesDialog& d) {
            EXPECT_EQ(View(d)->GetItemCount(), 3);
            Click(d, 0);
        })
        .Press(GiftsDlg::IDC_LOESCHEN)
        .Do([&](CTesDialog& d) {
            auto& g = static_cast<GiftsDlg&>(d);
            // Gift 1 is gone, and the rows left still carry the indexes 2 and 3 they had before.
            EXPECT_EQ(g.Gifts(), (QList<uint32_t>{2, 3}));
            EXPECT_EQ(Column(d, GiftsDlg::ColIndex), (QStringList{"2", "3"}));
            // The choice is dropped along with the deleted row. This is what keeps the second
            // press of the button from deleting the gift that has moved up into row 0.
            EXPECT_EQ(g.ChosenRow(), -1);
            EXPECT_FALSE(d.IsDlgItemEnabled(GiftsDlg::IDC_AENDERN));
        })
        // Again without a new choice: the next gift stays.
        .Press(GiftsDlg::IDC_LOESCHEN)
        .Press(IDOK);
    EXPECT_TRUE(script.RunModal(dialog).problems.isEmpty());
    // Of the six gifts only number 1 is missing, although the button was pressed three times.
    EXPECT_EQ(Numbers("select NR from GVTESARTIKEL"), (QList<int>{2, 3, 4, 5, 6}));
}

// The filter number is not compared with a fixed value. It is put into the selection and the
// statement is run, so the test holds for what the number finds and not for how it is made up.
TEST_P(DlgGeschenkeTest, TheAddressListOfACampaignListsExactlyItsRecipients) {
    struct Case {
        int index, campaign;
        QList<int> recipients;
    };
    // Index 0 is campaign 49, whose two gifts both go to address 4. The address list must name
    // that address once.
    for (const Case& c : {Case{1, 1, {1, 2, 3}}, Case{0, 49, {4}}}) {
        // The document is shared by both passes, so the number recorded in the first must not be
        // counted in the second.
        doc.applied.clear();
        GiftsDlg dialog;
        Prepare(dialog);
        CDialogScript script;
        script.Select(GiftsDlg::IDC_AKTION, c.index).Press(GiftsDlg::IDC_ADRESSENLISTE);
        // The script does not press OK: the button for the address list closes the dialog itself,
        // with IDOK.
        const CDialogScript::Run run = script.RunModal(dialog);
        EXPECT_FALSE(run.leftOpen);
        EXPECT_EQ(run.result, IDOK);
        ASSERT_EQ(doc.applied.size(), 1) << c.campaign;
        SelectionSql::Pieces pieces;
        pieces.filterArt = doc.applied.first();
        EXPECT_EQ(Numbers(SelectionSql::Build(&login, pieces).Text()), c.recipients) << c.campaign;
    }
}

TEST_P(DlgGeschenkeTest, WithoutARunningCampaignNothingIsListedNorChanged) {
    // Moves the end of all three campaigns into the past, while their gifts stay in the table. An
    // empty list then shows that gifts are reached only through a running campaign.
    Exec("update GVAKTION set BIS = '20200102'");
    GiftsDlg dialog;
    Prepare(dialog);
    CDialogScript script;
    script
        .Do([&](CTesDialog& d) {
            EXPECT_TRUE(static_cast<GiftsDlg&>(d).Campaigns().isEmpty());
            EXPECT_EQ(View(d)->GetItemCount(), 0);
            EXPECT_FALSE(d.IsDlgItemEnabled(GiftsDlg::IDC_ADRESSENLISTE));
            EXPECT_FALSE(d.IsDlgItemEnabled(GiftsDlg::IDC_AENDERN));
        })
        .Press(GiftsDlg::IDC_ADRESSENLISTE)
        .Press(IDOK);
    EXPECT_TRUE(script.RunModal(dialog).problems.isEmpty());
    // The button was pressed while disabled, and no filter may have reached the document.
    EXPECT_TRUE(doc.applied.isEmpty());
}

TES_DB_TEST_SUITE(DlgGeschenkeTest);
