// The two link dialogs on every backend: linking namesakes and unlinking them writes both
// directions, a comment belongs to one direction, the collection pool links once per address,
// and the list of links hands back the address double-clicked.

#include "DlgVerknuepfungen.h"
#include "DlgLinkListe.h"

#include "DialogScript.h"
#include "FixtureBuilder.h"
#include "RawOdbc.h"
#include "TesListBox.h"
#include "TesListCtrl.h"
#include "history/IOVerknuepfungen.h"
#include "testing/DataTestFixture.h"

namespace DlgVerknuepfungenTestLocal {

using LinksDlg = CDlgVerknuepfungen;

// Selects the entries of a list box as the user's clicks do.
void Pick(CTesDialog& d, int id, std::initializer_list<int> rows) {
    // The selection is replaced, not extended: whatever was selected before is cleared first, and
    // a call with several rows leaves them selected together with the last one current. Each row
    // must exist, since item() gives null outside the list.
    auto* list = d.Item<CTesListBox>(id);
    list->clearSelection();
    for (int row : rows) {
        list->setCurrentRow(row, QItemSelectionModel::Select);
        list->item(row)->setSelected(true);
    }
}

// Reads the box from top to bottom, so the result can be compared by position with the page's own
// list of lines.
QStringList Lines(CTesDialog& d, int id) {
    QStringList lines;
    auto* list = d.Item<CTesListBox>(id);
    for (int i = 0; i < list->count(); ++i)
        lines << list->GetText(i);
    return lines;
}

} // namespace DlgVerknuepfungenTestLocal

using namespace DlgVerknuepfungenTestLocal;

class DlgVerknuepfungenTest : public DataTest {
protected:
    void CreateTables() override {
        RawOdbc raw;
        // A failed ASSERT leaves only this function, so `table` stays null when the connection or
        // the fixture fails.
        ASSERT_TRUE(raw.Connect(ConnectString())) << raw.LastError().toStdString();
        FixtureBuilder builder(raw, Dialect());
        ASSERT_TRUE(builder.CreateSchema() && builder.AddUsersAndGroups() &&
                    builder.AddCommunicationKinds() && builder.AddAttributes(2) &&
                    builder.AddAddresses(8, 7, 2))
            << builder.LastError().toStdString();
        login.SetUserNr(1);
        // These names decide the candidates: address 1 has exactly the namesakes 2 and 3. Renaming
        // the rest to 'Huber' keeps a generated name from adding another one.
        Exec("update ADRESSEN set NAME = 'Meier' where TESNR in (1, 2, 3)");
        Exec("update ADRESSEN set NAME = 'Huber' where TESNR not in (1, 2, 3)");
        table = std::make_unique<CIOVerknuepfungen>(&login, db.get());
    }
    void TearDown() override {
        // The table object was built on the raw pointer from db.get(), so it goes before the base
        // class takes down the connection.
        table.reset();
        DataTest::TearDown();
    }
    // What the address page lends the dialogs for address tesNr.
    CDlgVerknuepfungen::PageLinks LinksOf(int32_t tesNr) {
        // The dialogs get pointers to the fixture's own lists, which is why a test can read
        // `numbers` and `comments` while a dialog runs and after it has closed. The name is fixed,
        // so it only fits an address called 'Meier'; the tests pass 1.
        return {table.get(), tesNr, QStringLiteral("Meier"), &numbers, &comments, &lines};
    }
    void Prepare(CDlgVerknuepfungen& d, int32_t tesNr) {
        d.m_pTexts = &texts;
        d.m_pLogIn = &login;
        d.m_pDB = db.get();
        d.m_links = LinksOf(tesNr);
    }
    // Counts directions, not links: one link between two addresses is two rows, (a, b) and (b, a).
    int Rows(const QString& where) {
        return Value("select count(*) from TESLINKS where " + where).toInt();
    }
    // The order of the arguments matters, as (1, 2) and (2, 1) are separate rows with separate
    // comments. Trimming makes a comment stored as a single blank compare equal to an empty one.
    QString Komment(int nr, int ltesnr) {
        return Value(QStringLiteral("select KOMMENT from TESLINKS where NR = %1 and LTESNR = %2")
                         .arg(QString::number(nr), QString::number(ltesnr)))
            .trimmed();
    }

    std::unique_ptr<CIOVerknuepfungen> table;
    // The three lists run in parallel: entry i of each describes the same link, in the order of
    // the rows in the dialog's list of links.
    QList<int32_t> numbers;
    QStringList comments;
    QStringList lines;
};

// The steps are only recorded here and run inside RunModal, so each Do block sees the state left
// by the press before it. Row 0 of the candidates {2, 3} is address 2, so linking writes (1, 2)
// and (2, 1) and leaves {3}.
TEST_P(DlgVerknuepfungenTest, LinkingANamesakeWritesBothDirectionsAndUnlinkingRemovesThem) {
    LinksDlg dialog;
    Prepare(dialog, 1);
    CDialogScript script;
    script
        .Do([&](CTesDialog& d) {
            EXPECT_EQ(d.GetWindowText(), texts.GetDlgText6(293));
            EXPECT_EQ(static_cast<LinksDlg&>(d).Candidates(), (QList<int32_t>{2, 3}));
            EXPECT_FALSE(d.IsDlgItemEnabled(LinksDlg::IDC_VERKNUEPFEN));
            Pick(d, LinksDlg::IDC_KANDIDATEN, {0});
            EXPECT_TRUE(d.IsDlgItemEnabled(LinksDlg::IDC_VERKNUEPFEN));
        })
        .Press(LinksDlg::IDC_VERKNUEPFEN)
        .Do([&](CTesDialog& d) {
            EXPECT_EQ(Rows("NR = 1 and LTESNR = 2"), 1);
            EXPECT_EQ(Rows("NR = 2 and LTESNR = 1"), 1);
            // The page's lists follow: b is linked and no longer a candidate.
            EXPECT_EQ(numbers, (QList<int32_t>{2}));
            EXPECT_EQ(Lines(d, LinksDlg::IDC_VERKNUEPFT), lines);
            EXPECT_EQ(static_cast<LinksDlg&>(d).Candidates(), (QList<int32_t>{3}));
            Pick(d, LinksDlg::IDC_VERKNUEPFT, {0});
            EXPECT_TRUE(d.IsDlgItemEnabled(LinksDlg::IDC_AUFHEBEN));
        })
        .Press(LinksDlg::IDC_AUFHEBEN)
        .Do([&](CTesDialog& d) {
            // Looks at both columns, so a leftover of either direction would be counted.
            EXPECT_EQ(Rows("NR in (1, 2) or LTESNR in (1, 2)"), 0);
            EXPECT_TRUE(numbers.isEmpty());
            // Address 2 comes back in its old place before 3, not at the end.
            EXPECT_EQ(static_cast<LinksDlg&>(d).Candidates(), (QList<int32_t>{2, 3}));
        })
        .Key(0, Qt::Key_Escape);
    const CDialogScript::Run run = script.RunModal(dialog);
    EXPECT_TRUE(run.problems.isEmpty()) << run.problems.join('|').toStdString();
    EXPECT_FALSE(run.leftOpen);
    EXPECT_TRUE(Shown().isEmpty()) << Shown().join('|').toStdString();
}

TEST_P(DlgVerknuepfungenTest, ACommentBelongsToTheDirectionItWasStoredFrom) {
    LinksDlg dialog;
    Prepare(dialog, 1);
    CDialogScript script;
    script.Do([&](CTesDialog& d) {
              // Both namesakes are linked with one press, which gives the two links whose comments
              // are told apart below.
              Pick(d, LinksDlg::IDC_KANDIDATEN, {0, 1});
          })
        .Press(LinksDlg::IDC_VERKNUEPFEN)
        .Do([&](CTesDialog& d) {
            ASSERT_EQ(numbers.size(), 2);
            Pick(d, LinksDlg::IDC_VERKNUEPFT, {0});
            // ChosenLink gives the position in the list of links, not an address number.
            EXPECT_EQ(static_cast<LinksDlg&>(d).ChosenLink(), 0);
            EXPECT_TRUE(d.IsDlgItemEnabled(LinksDlg::IDC_KOMMENT));
        })
        .SetText(LinksDlg::IDC_KOMMENT, QStringLiteral("Schwager"))
        .Press(LinksDlg::IDC_KOMMENT_SPEICHERN)
        .Do([&](CTesDialog& d) {
            EXPECT_FALSE(d.IsDlgItemEnabled(LinksDlg::IDC_KOMMENT_SPEICHERN));
            EXPECT_EQ(comments.value(0), "Schwager");
            // Choosing the other link shows its own, empty comment; the first shows again.
            Pick(d, LinksDlg::IDC_VERKNUEPFT, {1});
            EXPECT_TRUE(d.GetDlgItemText(LinksDlg::IDC_KOMMENT).isEmpty());
            Pick(d, LinksDlg::IDC_VERKNUEPFT, {0});
            EXPECT_EQ(d.GetDlgItemText(LinksDlg::IDC_KOMMENT), "Schwager");
        })
        .Key(0, Qt::Key_Escape);
    script.RunModal(dialog);
    // Which namesake stands first is not assumed but read from the list. value() gives 0 for a
    // missing entry, so a failed size check above does not end in an access out of range.
    const int32_t first = numbers.value(0);
    const int32_t second = numbers.value(1);
    EXPECT_EQ(Komment(1, first), "Schwager");
    // The row of the opposite direction has to stay blank, although linking created both rows
    // together.
    EXPECT_EQ(Komment(first, 1), "");
    EXPECT_EQ(Komment(1, second), "");

    // A link made after a comment was stored starts without one.
    Exec("update ADRESSEN set NAME = 'Meier' where TESNR = 4");
    LinksDlg again;
    Prepare(again, 1);
    CDialogScript more;
    more.Do([&](CTesDialog& d) {
            // Addresses 2 and 3 are linked by now, so the renamed address 4 is the only namesake
            // left.
            ASSERT_EQ(static_cast<LinksDlg&>(d).Candidates(), (QList<int32_t>{4}));
            Pick(d, LinksDlg::IDC_VERKNUEPFT, {0});
        })
        .SetText(LinksDlg::IDC_KOMMENT, QStringLiteral("Nachbar"))
        .Press(LinksDlg::IDC_KOMMENT_SPEICHERN)
        .Do([&](CTesDialog& d) { Pick(d, LinksDlg::IDC_KANDIDATEN, {0}); })
        .Press(LinksDlg::IDC_VERKNUEPFEN)
        .Key(0, Qt::Key_Escape);
    more.RunModal(again);
    // 'Nachbar' was stored for another link in this same dialog just before 4 was linked, so text
    // carried over from the comment field would show up in one of these two rows.
    EXPECT_EQ(Komment(1, 4), "");
    EXPECT_EQ(Komment(4, 1), "");
}

TEST_P(DlgVerknuepfungenTest, TheCollectionPoolLinksEachOtherAddressOnce) {
    // The address itself lies in the pool too.
    for (int tesNr : {1, 5, 6})
        Exec(QStringLiteral("insert into SAMMELPOOL (USERNR, TESNR) values (1, %1)")
                 .arg(QString::number(tesNr)));
    // The second run meets links that exist already and must add nothing, hence the same
    // expectations for both.
    for (int run = 0; run < 2; ++run) {
        LinksDlg dialog;
        Prepare(dialog, 1);
        CDialogScript script;
        script.Press(LinksDlg::IDC_POOL_VERKNUEPFEN)
            .Do([&](CTesDialog& d) {
                EXPECT_FALSE(d.IsDlgItemEnabled(LinksDlg::IDC_POOL_VERKNUEPFEN));
                EXPECT_EQ(Lines(d, LinksDlg::IDC_VERKNUEPFT).size(), 2);
            })
            .Key(0, Qt::Key_Escape);
        script.RunModal(dialog);
        QList<int32_t> linked = numbers;
        // Sorts a copy, because the order of the links is not under test and `numbers` has to stay
        // in step with the other two lists.
        std::sort(linked.begin(), linked.end());
        EXPECT_EQ(linked, (QList<int32_t>{5, 6})) << run;
        // Two links in two directions: (1, 5), (5, 1), (1, 6) and (6, 1). A repeated link or one
        // from 1 to itself would raise the count.
        EXPECT_EQ(Rows("NR = 1 or LTESNR = 1"), 4) << run;
        EXPECT_EQ(Rows("NR = 1 and LTESNR = 1"), 0) << run;
    }
    EXPECT_TRUE(Shown().isEmpty()) << Shown().join('|').toStdString();
}

TEST_P(DlgVerknuepfungenTest, TheLinkListHandsBackTheAddressDoubleClicked) {
    // Both directions are inserted by hand, but only the row from 1 to 7 has a comment; the others
    // hold a blank.
    for (auto [a, b] : {std::pair{1, 5}, {5, 1}, {1, 7}, {7, 1}})
        Exec(QStringLiteral("insert into TESLINKS (NR, LTESNR, KOMMENT) values (%1, %2, '%3')")
                 .arg(QString::number(a), QString::number(b),
                      a == 1 && b == 7 ? QStringLiteral("Steuerberater") : QStringLiteral(" ")));
    const QString code7 = Value("select ADRESSE from ADRESSEN where TESNR = 7").trimmed();

    const auto view = [](CTesDialog& d) { return d.Item<CTesListCtrl>(CDlgLinkListe::IDC_LINKS); };
    // Finds the row through the position in `numbers`, relying on the view showing the links in
    // that order: with {5, 7}, address 7 is row 1. An address that is not linked, or whose
    // position lies beyond the view's rows, gives -1.
    const auto rowOf = [&](CTesDialog& d, int32_t tesNr) {
        return int(numbers.indexOf(tesNr)) < view(d)->GetItemCount() ? int(numbers.indexOf(tesNr))
                                                                     : -1;
    };
    // Closed without a choice.
    CDlgLinkListe closed;
    closed.m_pTexts = &texts;
    closed.m_links = LinksOf(1);
    CDialogScript escape;
    escape.Key(0, Qt::Key_Escape);
    escape.RunModal(closed);
    // -1 stands for no choice, which keeps it apart from an address number.
    EXPECT_EQ(closed.m_nResult, -1);

    CDlgLinkListe list;
    list.m_pTexts = &texts;
    list.m_links = LinksOf(1);
    CDialogScript script;
    script.Do([&](CTesDialog& d) {
        EXPECT_EQ(d.GetWindowText(), texts.GetMsgText(1039));
        ASSERT_EQ(view(d)->GetItemCount(), 2);
        ASSERT_EQ(view(d)->columnCount(), 5);
        const int row = rowOf(d, 7);
        // Stops the step before topLevelItem is asked for row -1, which would give null.
        ASSERT_GE(row, 0);
        EXPECT_EQ(view(d)->GetItemText(row, 0), code7);
        // The comment is read from the tooltip of column 2, and it is the one stored from 1 to 7.
        EXPECT_EQ(view(d)->topLevelItem(row)->toolTip(2), "Steuerberater");
        // The notification carries only the control and the event, so the row has to be made
        // current first.
        view(d)->setCurrentItem(view(d)->topLevelItem(row));
        d.SendNotify(CDlgLinkListe::IDC_LINKS, Notify::DoubleClicked);
    });
    const CDialogScript::Run run = script.RunModal(list);
    // The script has no Escape step, so the double click itself must have closed the dialog. The
    // address comes back in m_nResult, while the modal result is 0.
    EXPECT_FALSE(run.leftOpen);
    EXPECT_EQ(run.result, 0);
    EXPECT_EQ(list.m_nResult, 7);
}

TES_DB_TEST_SUITE(DlgVerknuepfungenTest);
