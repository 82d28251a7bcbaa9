// The attributes page on every backend, driven through its controls as a clerk of group 2 at
// level 3 uses it: attributes move between the two trees within the user's level and reach the
// stored address; a once-only attribute goes to one address of a code, also inside a multiple
// selection; a local address, a missing right or the search form leave nothing to move; the
// check-list view ticks attributes; a new variant drops once-only attributes and those below
// the user's level.

#include "SheetTestSupport.h"

#include "Anschrift.h"

#include "Attribute.h"
#include "DlgAdresse.h"
#include "TreeCtrlEx.h"
#include "address/Adresse.h"

#include <QTest>

class AttributeTest : public SheetTest {
public:
    enum {
        IdVariante = 3,
        IdZugewiesen = 1094,
        IdZuweisbar = 1096,
        IdZuweisen = 1097,
        IdEntfernen = 1098,
        IdSpeichern = 1187,
        IdCheckliste = 1386,
    };
    // The clerk at level 3 (group 2).
    static constexpr int kClerk = 4;
    // Attribute numbers of the fixture as the test names them.
    enum { Gold = 1, Silber = 2, Presse = 3, Nord = 4, Intern = 5, Archiv = 6 };

    // Flags with '1' at the given attributes.
    static QString Flags(std::initializer_list<int> held) {
        QString flags(CAdresse::AttributeCount, QLatin1Char('0'));
        for (int n : held)
            flags[n - 1] = QLatin1Char('1');
        return flags;
    }
    static QString Texts(QTreeWidgetItem* parent) {
        QStringList texts;
        for (int i = 0; i < parent->childCount(); ++i)
            texts << parent->child(i)->text(0);
        return texts.join(QLatin1Char('|'));
    }
    static QString TopTexts(QTreeWidget* tree) {
        QStringList texts;
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            texts << tree->topLevelItem(i)->text(0);
        return texts.join(QLatin1Char('|'));
    }

protected:
    // Two groups, a once-only attribute and two of level 1, below the clerk's level.
    void LogOn(int userNr = kClerk) {
        const char* rows[][3] = {
            {"Kunde-Gold.2004", "5", "n"}, {"Kunde-Silber", "5", "n"}, {"Presse", "5", "n"},
            {"Vertrieb.Nord", "5", "j"},   {"Intern", "1", "n"},       {"Archiv", "1", "n"},
        };
        for (int i = 0; i < 6; ++i)
            Exec(QStringLiteral("update ATTRIBUTE set ATTRBEZ = '%1', ATTRLEVEL = %2, "
                                "ATTREINMALIG = '%3' where ATTRNR = %4")
                     .arg(QString::fromLatin1(rows[i][0]), QString::fromLatin1(rows[i][1]),
                          QString::fromLatin1(rows[i][2]), QString::number(i + 1)));
        LogOnUser(userNr);
    }
    void SetFlags(long tesNr, const QString& flags) {
        Exec(QStringLiteral("update TESATTR set ATTRNR1 = '%1', ATTRNR2 = '%2' where TESNR = %3")
                 .arg(flags.left(CAdresse::AttributesPerColumn),
                      flags.mid(CAdresse::AttributesPerColumn), QString::number(tesNr)));
    }
    QString StoredFlags(long tesNr) {
        return Value(QStringLiteral("select ATTRNR1 from TESATTR where TESNR = %1")
                         .arg(QString::number(tesNr))) +
               Value(QStringLiteral("select ATTRNR2 from TESATTR where TESNR = %1")
                         .arg(QString::number(tesNr)));
    }
    // The sheet on the address, with the attributes page active.
    CAttribute* Open(long tesNr, const QString& flags) {
        SetFlags(tesNr, flags);
        EXPECT_TRUE(Doc().MoveToAddress(tesNr, 0));
        Doc().OnAnschrift();
        RunPostedEvents();
        CDlgAdresse* sheet = Doc().AddressSheet();
        EXPECT_TRUE(sheet && sheet->m_pAdresse->TESNR == tesNr);
        if (!sheet)
            return nullptr;
        sheet->SetActivePage(CDlgAdresse::PageAttribute);
        RunPostedEvents();
        return sheet->Attribute();
    }
    CDlgAdresse* Sheet() { return Doc().AddressSheet(); }
    CAttribute* Page() { return Sheet()->Attribute(); }

    // The leaf of the tree with the text, groups opened as the user opens them.
    QTreeWidgetItem* Find(CTreeCtrlEx* tree, const QString& text) {
        const QList<QTreeWidgetItem*> found =
            tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
        if (found.isEmpty())
            return nullptr;
        for (QTreeWidgetItem* up = found.first()->parent(); up; up = up->parent())
            up->setExpanded(true);
        return found.first();
    }
    // A click on the item of the tree, Ctrl held to add it to the selection.
    void Click(CTreeCtrlEx* tree, const QString& text, bool add = false) {
        QTreeWidgetItem* item = Find(tree, text);
        ASSERT_NE(item, nullptr) << text.toStdString();
        QTest::mouseClick(tree->viewport(), Qt::LeftButton,
                          add ? Qt::ControlModifier : Qt::NoModifier,
                          tree->visualItemRect(item).center());
    }
    void Press(int id) { Page()->SendNotify(id, Notify::Clicked); }
    bool Enabled(int id) { return Page()->IsDlgItemEnabled(id); }
    void SetRight(int n, bool on) {
        Doc().LogIn()->Funktionen[n] = on ? QLatin1Char('1') : QLatin1Char('0');
    }
    // Gives the two addresses one code: they are variants of each other.
    void MakeVariants(long a, long b) {
        Exec(QStringLiteral("update ADRESSEN set ADRESSE = (select ADRESSE from ADRESSEN "
                            "where TESNR = %1) where TESNR = %2")
                 .arg(QString::number(a), QString::number(b)));
    }
};

TEST_P(AttributeTest, AttributesMoveWithinTheUsersLevelAndReachTheStoredAddress) {
    LogOn();
    CAttribute* page = Open(5, Flags({Presse, Intern}));
    ASSERT_TRUE(page);
    CTreeCtrlEx* left = page->Zuweisbar();
    CTreeCtrlEx* right = page->Zugewiesen();
    // One group level: the text before the first separator, the rest as written.
    QTreeWidgetItem* kunde = left->findItems(QStringLiteral("Kunde"), Qt::MatchExactly).value(0);
    ASSERT_TRUE(kunde);
    EXPECT_EQ(Texts(kunde), QStringLiteral("Gold.2004|Silber"));
    EXPECT_TRUE(Find(right, QStringLiteral("Presse")) &&
                !Find(right, QStringLiteral("Presse"))->parent());
    EXPECT_FALSE(Find(left, QStringLiteral("Presse")));
    EXPECT_EQ(page->m_states.value(page->m_attrNumbers.indexOf(Intern)),
              CAttribute::StateBelowLevel);
    EXPECT_FALSE(Enabled(IdZuweisen));

    // A group node moves nothing; a leaf within the level may move.
    Click(left, QStringLiteral("Kunde"));
    EXPECT_FALSE(Enabled(IdZuweisen));
    Click(left, QStringLiteral("Archiv"));
    EXPECT_FALSE(Enabled(IdZuweisen));
    EXPECT_EQ(page->TipColor(), QColor(255, 0, 0));
    Click(left, QStringLiteral("Gold.2004"), true);
    ASSERT_TRUE(Enabled(IdZuweisen));
    EXPECT_EQ(page->TipColor(), QColor(Qt::black));
    // Who made the attribute, and its description.
    EXPECT_TRUE(page->TipText().contains(QString::fromUtf8("Merkmal „Kunde“")));
    Press(IdZuweisen);
    // Archiv, below the level, stayed behind.
    EXPECT_TRUE(Find(right, QStringLiteral("Gold.2004")));
    EXPECT_TRUE(Find(left, QStringLiteral("Archiv")));
    EXPECT_FALSE(Enabled(IdZuweisen));
    EXPECT_TRUE(Enabled(IdSpeichern));

    Click(right, QStringLiteral("Intern"));
    EXPECT_FALSE(Enabled(IdEntfernen));
    Click(right, QStringLiteral("Presse"), true);
    ASSERT_TRUE(Enabled(IdEntfernen));
    Press(IdEntfernen);
    EXPECT_TRUE(Find(left, QStringLiteral("Presse")));
    EXPECT_TRUE(Find(right, QStringLiteral("Intern")));

    Press(IdSpeichern);
    EXPECT_FALSE(Sheet()->IsModified());
    EXPECT_EQ(StoredFlags(5), Flags({Gold, Intern}));
}

TEST_P(AttributeTest, AOnceOnlyAttributeGoesToOneAddressOfACode) {
    const struct {
        const char* name;
        bool variantHolds;   // the other address of the code carries the attribute
        bool otherCodeHolds; // an address of another code carries it
        bool assignable;
    } cases[] = {
        {"variant holds it", true, false, false},
        {"nobody holds it", false, false, true},
        {"another code holds it", false, true, true},
    };
    LogOn();
    MakeVariants(5, 6);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetFlags(6, c.variantHolds ? Flags({Nord}) : Flags({}));
        SetFlags(7, c.otherCodeHolds ? Flags({Nord}) : Flags({}));
        CAttribute* page = Open(5, Flags({}));
        ASSERT_TRUE(page);
        CTreeCtrlEx* left = page->Zuweisbar();
        Click(left, QStringLiteral("Nord"));
        EXPECT_EQ(Enabled(IdZuweisen), c.assignable);
        EXPECT_EQ(page->TipColor() == QColor(255, 0, 0), !c.assignable);
        // Selected last, Presse enables the button; Nord still has to pass on its own.
        Click(left, QStringLiteral("Presse"), true);
        ASSERT_TRUE(Enabled(IdZuweisen));
        Press(IdZuweisen);
        EXPECT_EQ(Sheet()->m_changes.attrFlags.at(Nord - 1) == QLatin1Char('1'), c.assignable);
        EXPECT_EQ(Sheet()->m_changes.attrFlags.at(Presse - 1), QLatin1Char('1'));
        Doc().CloseAddressSheet();
        RunPostedEvents();
    }
}

TEST_P(AttributeTest, NothingMovesWhereTheUserMayNotChangeTheAddress) {
    const struct {
        const char* name;
        bool local;
        int missingRight;
    } cases[] = {
        {"local address without right 80", true, 80},
        {"no right 78", false, 78},
    };
    LogOn();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetRight(78, true);
        SetRight(80, true);
        CAttribute* page = Open(5, Flags({Presse}));
        ASSERT_TRUE(page);
        SetRight(c.missingRight, false);
        Sheet()->m_bLocal = c.local;
        // The page is shown again under the new conditions.
        Sheet()->SetActivePage(CDlgAdresse::PageAnschrift);
        Sheet()->SetActivePage(CDlgAdresse::PageAttribute);
        Click(page->Zuweisbar(), QStringLiteral("Silber"));
        EXPECT_FALSE(Enabled(IdZuweisen));
        Click(page->Zugewiesen(), QStringLiteral("Presse"));
        EXPECT_FALSE(Enabled(IdEntfernen));
        EXPECT_FALSE(Enabled(IdSpeichern));
        Doc().CloseAddressSheet();
        RunPostedEvents();
    }

    // The search form shows the trees read only.
    Doc().OnAdresseSuchen();
    RunPostedEvents();
    ASSERT_TRUE(Sheet());
    ASSERT_EQ(Sheet()->m_nMode, CDlgAdresse::ModeSearch);
    Sheet()->SetActivePage(CDlgAdresse::PageAttribute);
    Click(Page()->Zuweisbar(), QStringLiteral("Silber"));
    EXPECT_FALSE(Enabled(IdZuweisen));
    EXPECT_FALSE(Enabled(IdSpeichern));
}

TEST_P(AttributeTest, TheCheckListViewTicksTheAttributesOfAGroup) {
    LogOn();
    CAttribute* page = Open(5, Flags({Presse}));
    ASSERT_TRUE(page);
    Page()->CheckDlgButton(IdCheckliste, 1);
    Press(IdCheckliste);
    ASSERT_TRUE(page->IsCheckListView());
    CTreeCtrlEx* lists = page->Zuweisbar();
    CTreeCtrlEx* points = page->Zugewiesen();
    EXPECT_EQ(TopTexts(lists), Msg(764) + QStringLiteral("|Kunde|Vertrieb"));

    // The attributes without separator, whole.
    Click(lists, Msg(764));
    EXPECT_TRUE(Find(points, QStringLiteral("Presse")) && Find(points, QStringLiteral("Intern")));
    EXPECT_FALSE(Find(points, QStringLiteral("Gold.2004")) ||
                 Find(points, QStringLiteral("Silber")));
    EXPECT_TRUE(points->GetCheck(Find(points, QStringLiteral("Presse"))));

    Click(lists, QStringLiteral("Kunde"));
    EXPECT_EQ(TopTexts(points), QStringLiteral("Gold.2004|Silber"));
    // Selecting a point changes nothing; the space bar ticks its box.
    Click(points, QStringLiteral("Silber"));
    EXPECT_EQ(Sheet()->m_changes.attrFlags.at(Silber - 1), QLatin1Char('0'));
    QTest::keyClick(points, Qt::Key_Space);
    EXPECT_TRUE(points->GetCheck(Find(points, QStringLiteral("Silber"))));
    EXPECT_TRUE(Enabled(IdSpeichern));
    EXPECT_EQ(Sheet()->m_changes.attrFlags.at(Silber - 1), QLatin1Char('1'));

    // A point below the level keeps its box.
    Click(lists, Msg(764));
    Click(points, QStringLiteral("Intern"));
    QTest::keyClick(points, Qt::Key_Space);
    EXPECT_FALSE(points->GetCheck(Find(points, QStringLiteral("Intern"))));
    EXPECT_EQ(page->TipColor(), QColor(255, 0, 0));

    Press(IdSpeichern);
    EXPECT_EQ(StoredFlags(5), Flags({Silber, Presse}));
}

TEST_P(AttributeTest, ANewVariantDropsOnceOnlyAttributesAndThoseBelowTheLevel) {
    // Whether or not the attributes page was shown before, which fills the page's list.
    for (const bool pageShown : {false, true}) {
        SCOPED_TRACE(pageShown ? "page shown" : "page not shown");
        if (!doc)
            LogOn();
        const int before = Value(QStringLiteral("select max(TESNR) from ADRESSEN")).toInt();
        SetFlags(5, Flags({Presse, Nord, Intern}));
        ASSERT_TRUE(Doc().MoveToAddress(5, 0));
        Doc().OnAnschrift();
        RunPostedEvents();
        if (pageShown) {
            Sheet()->SetActivePage(CDlgAdresse::PageAttribute);
            Sheet()->SetActivePage(CDlgAdresse::PageAnschrift);
        }
        services.messages.Answer(IDYES);
        Sheet()->Anschrift()->SendNotify(IdVariante, Notify::Clicked);
        ASSERT_EQ(Value(QStringLiteral("select max(TESNR) from ADRESSEN")).toInt(), before + 1);
        EXPECT_EQ(StoredFlags(before + 1), Flags({Presse}));
        // The original keeps its attributes.
        EXPECT_EQ(StoredFlags(5), Flags({Presse, Nord, Intern}));
        Doc().CloseAddressSheet();
        RunPostedEvents();
    }
}

TES_DB_TEST_SUITE(AttributeTest);
