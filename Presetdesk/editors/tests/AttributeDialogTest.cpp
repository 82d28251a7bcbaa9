// The attributes editor on every backend: the rights per attribute, a name in other letters,
// the 500 limit and the reuse of a freed number, a deletion that asks with the count and leaves
// a note, and an extension that the main program's attribute filter then finds.

#include "DlgAttributErweitern.h"
#include "DlgAttribute.h"
#include "templates/AttributeTemplate.h"

#include "DialogScript.h"
#include "EditorsFixture.h"
#include "TesListBox.h"
#include "core/DataDialogs.h"
#include "filters/AttrFilter.h"
#include "filters/FilterConditions.h"
#include "program/DlgAttributLoeschen.h"

namespace {

namespace AttrIds = AttributeTemplate;

// The icon number adds up: 1 for once only, 2 for a warning text, and 2 more when that warning is
// permanent. "j", "j", "Vorsicht" gives 1 + 2 + 2 = 5. Single blanks count as nothing set.
TEST(AttributeStateIcon, SixStatesFromOnceOnlyAndWarnings) {
    const struct {
        const char* once;
        const char* permanent;
        const char* warning;
        int icon;
    } cases[] = {
        {"n", "n", "", 0},         {"j", "n", "", 1},         {"n", "n", "Vorsicht", 2},
        {"j", "n", "Vorsicht", 3}, {"n", "j", "Vorsicht", 4}, {"j", "j", "Vorsicht", 5},
        {" ", " ", " ", 0},
    };
    for (const auto& c : cases) {
        CAttribut attribute;
        attribute.AttrEinmalig = c.once;
        attribute.AttrWarnDel = c.permanent;
        attribute.AttrWarntext = c.warning;
        EXPECT_EQ(CDlgAttribute::StateIcon(attribute), c.icon)
            << c.once << c.permanent << c.warning;
    }
}

class AttributeDialogTest : public EditorsTest {
protected:
    // Each test starts with every function granted and takes away what it needs to. The delete
    // dialog is installed here, because the deletion asks through a prompt that is registered from
    // outside.
    void SetUp() override {
        EditorsTest::SetUp();
        if (HasFatalFailure())
            return;
        login.SetFunktionen(QString(200, '1'));
        InstallAttributeDeleteDialog();
    }
    void TearDown() override {
        // The prompt is set through DataDialogs and not held by this fixture, so it is cleared
        // here before the base class takes its parts down.
        DataDialogs::SetAttributeDeletePrompt({});
        EditorsTest::TearDown();
    }
    // The creator fills %4, which stands for both CREATEUSER and MODIFYUSER. Name and creator go
    // in with one call, so a percent sign in the name is not taken for a place marker.
    void AddAttribute(int number, const QString& name, int level, const QString& creator) {
        Exec(QStringLiteral("insert into ATTRIBUTE (ATTRNR, ATTRLEVEL, AKTUSER, ATTRBEZ, "
                            "ATTRBESCHREIBUNG, ATTRWARNTEXT, ATTRWARNDEL, ATTREINMALIG, "
                            "CREATEUSER, MODIFYUSER, CREATEDATE, MODIFYDATE) values (%1, %2, 0, "
                            "'%3', '', '', 'n', 'n', '%4', '%4', '01.01.2026 08:00:00', "
                            "'01.01.2026 08:00:00')")
                 .arg(number)
                 .arg(level)
                 .arg(name, creator));
    }
    // An address whose flags carry the attributes.
    void AddFlags(int tesNr, std::initializer_list<int> attributes) {
        QString flags(500, '0');
        for (int n : attributes)
            flags[n - 1] = '1';
        Exec(QStringLiteral("insert into TESATTR (TESNR, ATTRNR1, ATTRNR2) values (%1, '%2', '%3')")
                 .arg(tesNr)
                 .arg(flags.left(250), flags.mid(250)));
    }
    // Reads ATTRNR1 alone, so it serves attributes 1 to 250, and the address must have a row in
    // TESATTR.
    QChar FlagOf(int tesNr, int attribute) {
        return Value(QStringLiteral("select ATTRNR1 from TESATTR where TESNR = %1").arg(tesNr))
            .at(attribute - 1);
    }
    CDialogScript::Run Run(const CDialogScript& script) {
        CDlgAttribute dialog;
        dialog.m_pLogIn = &login;
        dialog.m_pIOLogIn = logon.get();
        return script.RunModal(dialog);
    }
    // Valid only in a step where the editor itself is the dialog handed in. While the delete or
    // extend dialog is in front, the steps below use its controls through d instead.
    static CDlgAttribute& Editor(CTesDialog& d) { return static_cast<CDlgAttribute&>(d); }
    // Finds a row by the text in column 0 and gives -1 when no row shows it, which the tests use
    // to prove a deletion.
    static int Row(CTesDialog& d, const QString& name) {
        return RowShowing(d, AttrIds::IDC_LISTE, 0, name);
    }
    QString Other() {
        return Value(QStringLiteral("select VOLLERNAME from ADMINUSER where USERNR = 2")).trimmed();
    }
};

// Attributes 1 to 6 have the levels 0 to 5 and belong to the user; attribute 7 has level 5 and
// belongs to somebody else. One run per case then tells the ownership rule from the level rule.
TEST_P(AttributeDialogTest, RightsLockOthersAttributesAndThoseAtOrBelowTheOwnLevel) {
    for (int level = 0; level <= 5; ++level)
        AddAttribute(level + 1, QStringLiteral("Stufe %1").arg(level), level, Me());
    AddAttribute(7, QStringLiteral("Fremd"), 5, Other());
    const struct {
        const char* name;
        int missing; // the function the user lacks, 0 none
        int level;
        // Without function 4 at level 2 the levels 0, 1 and 2 are locked, which are attributes 1
        // to 3: "0001111". Attribute 7 stays open there, because function 3 is the one that covers
        // other users' attributes.
        const char* editable; // per attribute 1 to 7: '1' change and delete enabled
        bool extend;          // "Erweitern..." on an editable attribute
    } cases[] = {
        {"every right", 0, 2, "1111111", true},
        {"without function 3", 3, 2, "1111110", true},
        {"without function 4 at level 2", 4, 2, "0001111", true},
        {"without function 2", 2, 2, "1111111", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QString functions(200, '1');
        // The function number is used directly as the index, so function 3 is the fourth
        // character. 0 means no function is missing and must not clear the first one.
        if (c.missing)
            functions[c.missing] = '0';
        login.SetFunktionen(functions);
        login.Stufe = c.level;
        CDialogScript script;
        script.Do([&](CTesDialog& d) {
            for (int n = 1; n <= 7; ++n) {
                // The list need not follow the numbers, so the row is looked up for each
                // attribute. The assertion after it ends this step alone and not the whole test.
                const int row = int(Editor(d).Numbers().indexOf(n));
                ASSERT_GE(row, 0);
                Editor(d).OnClickList(row);
                const bool editable = c.editable[n - 1] == '1';
                EXPECT_EQ(d.IsDlgItemEnabled(AttrIds::IDC_AENDERN), editable) << n;
                EXPECT_EQ(d.IsDlgItemEnabled(AttrIds::IDC_LOESCHEN), editable) << n;
                EXPECT_EQ(d.IsDlgItemEnabled(AttrIds::IDC_ERWEITERN), editable && c.extend) << n;
            }
        });
        Run(script);
    }
}

// Fills every number from 1 to 500, so that one deletion leaves exactly one free number and the
// next new attribute has to take it.
TEST_P(AttributeDialogTest, NamesAreUniqueAndAFreedNumberIsGivenAgain) {
    // The number is padded to three digits, so 17 becomes "A017" and no name is the beginning of
    // another.
    for (int n = 1; n <= 500; ++n)
        AddAttribute(n, QStringLiteral("A%1").arg(n, 3, 10, QLatin1Char('0')), 5, Me());
    CDialogScript script;
    script.Do([&](CTesDialog& d) {
        EXPECT_EQ(LockHolder("ATTRIBUTE"), Me());
        EXPECT_FALSE(d.IsDlgItemEnabled(AttrIds::IDC_NEU)) << "500 attributes";
        Editor(d).OnClickList(Row(d, "A017"));
    });
    // No address carries A017, so the deletion goes through without the count dialog and the
    // script has no step for one.
    script.Press(AttrIds::IDC_LOESCHEN).Do([&](CTesDialog& d) {
        EXPECT_EQ(Row(d, "A017"), -1);
        EXPECT_TRUE(d.IsDlgItemEnabled(AttrIds::IDC_NEU));
    });
    // Another case of a name selects its row and writes nothing.
    script.SetText(AttrIds::IDC_NAME, "a018").Press(AttrIds::IDC_NEU).Do([&](CTesDialog&) {
        EXPECT_EQ(Value("select count(*) from ATTRIBUTE"), "499");
    });
    // The leading blanks are dropped before storing, as the query for 'Messe' below finds the row.
    // With 500 attributes again, the button for a new one goes off.
    script.SetText(AttrIds::IDC_NAME, "  Messe").Press(AttrIds::IDC_NEU).Do([&](CTesDialog& d) {
        EXPECT_NE(Row(d, "Messe"), -1);
        EXPECT_FALSE(d.IsDlgItemEnabled(AttrIds::IDC_NEU));
    });
    Run(script);
    // 17 is the number that A017 gave up.
    EXPECT_EQ(Value("select ATTRNR from ATTRIBUTE where ATTRBEZ = 'Messe'"), "17");
    EXPECT_EQ(Value("select CREATEUSER from ATTRIBUTE where ATTRNR = 17").trimmed(), Me());
    EXPECT_EQ(LockHolder("ATTRIBUTE"), "");
}

// The box follows the warning text: after a click on an attribute without one, a new
// attribute still gets its permanent warning.
TEST_P(AttributeDialogTest, APermanentWarningNeedsOnlyAWarningText) {
    AddAttribute(1, "Kunde", 5, Me());
    CDialogScript script;
    script.Do([&](CTesDialog& d) {
        Editor(d).OnClickList(Row(d, "Kunde"));
        EXPECT_FALSE(d.IsDlgItemEnabled(AttrIds::IDC_PERMANENT));
    });
    // The order matters: the warning text enables the box, so it must be set before the box is
    // pressed. After the new attribute the box is off again, and typing "x" and then clearing it
    // must end in the same state.
    script.SetText(AttrIds::IDC_NAME, "Messe")
        .SetText(AttrIds::IDC_WARNTEXT, "Nur nach Rücksprache")
        .Press(AttrIds::IDC_PERMANENT)
        .Press(AttrIds::IDC_NEU)
        .Do([&](CTesDialog& d) { EXPECT_FALSE(d.IsDlgItemEnabled(AttrIds::IDC_PERMANENT)); })
        .SetText(AttrIds::IDC_WARNTEXT, "x")
        .SetText(AttrIds::IDC_WARNTEXT, "")
        .Do([&](CTesDialog& d) { EXPECT_FALSE(d.IsDlgItemEnabled(AttrIds::IDC_PERMANENT)); });
    const auto run = Run(script);
    EXPECT_TRUE(run.problems.isEmpty()) << run.problems.join("|").toStdString();
    EXPECT_EQ(Value("select ATTRWARNDEL from ATTRIBUTE where ATTRBEZ = 'Messe'"), "j");
}

// Ten addresses carry both attributes and an eleventh carries only "Kunde". The count of 10
// therefore shows that the deletion counts carriers of "Messe" and not all addresses with flags.
TEST_P(AttributeDialogTest, DeletingAskWithTheCountAndLeavesTheNote) {
    AddAttribute(5, "Messe", 5, Me());
    AddAttribute(6, "Kunde", 5, Me());
    for (int tesNr = 1; tesNr <= 10; ++tesNr)
        AddFlags(tesNr, {5, 6});
    AddFlags(11, {6});
    // Kept outside the script, because the delete dialog is gone by the time the text is compared.
    QString count;
    CDialogScript script;
    script.Do([&](CTesDialog& d) { Editor(d).OnClickList(Row(d, "Messe")); })
        .Press(AttrIds::IDC_LOESCHEN)
        .Do([&](CTesDialog& d) { count = d.GetDlgItemText(CDlgAttributLoeschen::IDC_ANZAHL); })
        .Type(CDlgAttributLoeschen::IDC_NOTIZ, Str("Messe 2026 entfällt"))
        .Press(IDOK)
        .Do([&](CTesDialog& d) { EXPECT_EQ(Row(d, "Messe"), -1); });
    const auto run = Run(script);
    EXPECT_TRUE(run.problems.isEmpty()) << run.problems.join("|").toStdString();
    EXPECT_EQ(count, Msg(361).replace("%ld", "10"));
    // The flag of "Messe" must be cleared on every address while its neighbour "Kunde" stays set,
    // so the rest of the flag string is left as it was.
    for (int tesNr = 1; tesNr <= 11; ++tesNr) {
        EXPECT_EQ(FlagOf(tesNr, 5), '0') << tesNr;
        EXPECT_EQ(FlagOf(tesNr, 6), '1') << tesNr;
    }
    // One note for each address that lost the attribute, and none for address 11.
    EXPECT_EQ(Value("select count(*) from TESNOTIZ"), "10");
    EXPECT_EQ(Value("select NOTIZ1 from TESNOTIZ where TESNR = 10").trimmed(),
              Str("Messe 2026 entfällt"));
    EXPECT_EQ(Value("select count(*) from ATTRIBUTE"), "1");
}

// Extends "Messe" to "Presse" and checks the effect in three places: the flags of the addresses, a
// stored filter, and the condition the main program builds from a filter.
TEST_P(AttributeDialogTest, ExtendingGivesTheChosenAttributeToAddressesAndFilters) {
    AddAttribute(5, "Messe", 5, Me());
    AddAttribute(6, "Kunde", 5, Me());
    AddAttribute(7, "Presse", 5, Me());
    AddFlags(1, {5});
    AddFlags(2, {5, 7});
    AddFlags(3, {7});
    AddFlags(4, {6});
    // A filter that excludes Messe.
    QString excluded(250, '0');
    // Index 4 is attribute 5, and '2' excludes it. A '1', as in the filter at the end of this
    // test, asks for the attribute.
    excluded[4] = '2';
    Exec(QStringLiteral("insert into ATTRIBUTSFILTER (FILTERNR, USERNR, NAME, ANDMIT, ANDOHNE, "
                        "ATTRNR1, ATTRNR2) values (1, 1, 'Ohne Messe', 0, 0, '%1', '%2')")
             .arg(excluded, QString(250, '0')));
    QStringList listed;
    CDialogScript script;
    script.Do([&](CTesDialog& d) { Editor(d).OnClickList(Row(d, "Messe")); })
        .Press(AttrIds::IDC_ERWEITERN)
        .Do([&](CTesDialog& d) {
            // Extending is possible only once a target is chosen, so the button starts disabled.
            EXPECT_FALSE(d.IsDlgItemEnabled(AttrIds::IDC_ERWEITERN_JETZT));
            const auto* list = d.Item<CTesListBox>(AttrIds::IDC_ATTRIBUTE);
            for (int i = 0; i < list->GetCount(); ++i)
                listed << list->GetText(i);
            EXPECT_EQ(d.GetDlgItemText(AttrIds::IDC_ERWEITERT), "Messe" + Msg(84));
        })
        .Select(AttrIds::IDC_ATTRIBUTE, 1) // Presse
        .Press(AttrIds::IDC_ERWEITERN_JETZT)
        .Do([&](CTesDialog& d) {
            // After the extension the selection is cleared and the button is off again, so a
            // second press cannot repeat it by accident.
            EXPECT_FALSE(d.IsDlgItemEnabled(AttrIds::IDC_ERWEITERN_JETZT));
            EXPECT_EQ(d.Item<CTesListBox>(AttrIds::IDC_ATTRIBUTE)->GetCurSel(), -1);
        })
        .Press(IDCANCEL)
        .Do([&](CTesDialog& d) { EXPECT_EQ(Editor(d).ClickedRow(), Row(d, "Messe")); });
    const auto run = Run(script);
    EXPECT_TRUE(run.problems.isEmpty()) << run.problems.join("|").toStdString();
    EXPECT_EQ(listed, (QStringList{"Kunde", "Presse"})) << "never the attribute itself";
    // Addresses 1 and 2 carried "Messe" and now have both. Address 3 had "Presse" alone and does
    // not gain "Messe", as the extension works in one direction. Address 4 has neither.
    const char* expected[] = {"11", "11", "01", "00"}; // Messe, Presse per address
    for (int tesNr = 1; tesNr <= 4; ++tesNr)
        EXPECT_EQ(QString(FlagOf(tesNr, 5)) + FlagOf(tesNr, 7), expected[tesNr - 1]) << tesNr;
    // The three characters are attributes 5, 6 and 7: the exclusion of "Messe" now covers "Presse"
    // too, and "Kunde" between them stays 0.
    EXPECT_EQ(Value("select ATTRNR1 from ATTRIBUTSFILTER").mid(4, 3), "202");

    // The main program's filter on Presse finds the addresses that carried Messe.
    CAttrFilter filter;
    filter.ATTRNR1 = QString(250, '0');
    filter.ATTRNR1[6] = '1';
    filter.ATTRNR2 = QString(250, '0');
    const QString where = FilterConditions::AttrWhere(login, filter);
    // Addresses 1 and 2 gained "Presse" from the extension and address 3 had it before, which
    // makes 3.
    EXPECT_EQ(Value("select count(*) from TESATTR where " + where), "3") << where.toStdString();
}

} // namespace

TES_DB_TEST_SUITE(AttributeDialogTest);
