// The search-and-replace dialog on every backend, driven through its controls: the fields it
// offers, composing rules and their limit, the texts a rule keeps by field class, and a run
// with its message, event and refreshed list.

#include "PoolDialogTest.h"

#include "DialogScript.h"
#include "DlgErsetzen.h"
#include "FocusComboBox.h"
#include "address/Adresse.h"

#include <QDate>

namespace DlgErsetzenTestLocal {

using D = CDlgErsetzen;
using namespace AdressFieldCode;

// Wires the dialog to the pool and the logins of the base class and drives single rules through
// its controls; the helpers need a dialog that Run has opened.
class ErsetzenTest : public PoolDialogTest {
protected:
    // Everything the dialog reads, such as rights, pool list and queued message answers, has to be
    // set before this call, because the script opens and finishes the dialog inside it. Problems
    // the script noted fail the test here, so callers only look at the result.
    CDialogScript::Run Run(CDialogScript& script) {
        D dialog;
        dialog.m_pDoc = &pool;
        dialog.m_pLogIn = &login;
        dialog.m_pIOLogIn = logon.get();
        const CDialogScript::Run run = script.RunModal(dialog);
        EXPECT_TRUE(run.problems.isEmpty()) << run.problems.join("|").toStdString();
        return run;
    }
    // Chooses the field in the field list and adds its rule with ">>" (or a double click).
    static void AddRule(CTesDialog& d, int field, bool doubleClick = false) {
        auto& dialog = static_cast<D&>(d);
        // A row of the field list is the field's index in FieldMap, not its number. A field that
        // is not offered gives -1, and the assertion then leaves only this helper, not the test
        // that called it.
        const int row = int(dialog.FieldMap().indexOf(field));
        ASSERT_GE(row, 0) << field;
        d.Item<CTesListBox>(D::IDC_FELDER)->SetCurSel(row);
        // The row is set first and then announced, in the order of a user's click, so that the
        // dialog knows the field before the button or the double click arrives.
        d.SendNotify(D::IDC_FELDER, Notify::SelChange);
        if (doubleClick)
            d.SendNotify(D::IDC_FELDER, Notify::DoubleClicked);
        else
            d.SendNotify(D::IDC_HINZU, Notify::Clicked);
    }
    // Types the texts of the current rule and stores them.
    static void Store(CTesDialog& d, const QString& search, const QString& replacement,
                      bool inside = false) {
        // All three controls are filled before the button is pressed, since the press is what
        // stores them in the current rule. Row 1 of the manner list stands for a text inside the
        // field, row 0 for the other manner.
        d.Item<CFocusComboBox>(D::IDC_SUCHEN)->SetWindowText(search);
        d.Item<CFocusComboBox>(D::IDC_ERSETZEN)->SetWindowText(replacement);
        d.Item<CFocusComboBox>(D::IDC_WIE)->SetCurSel(inside ? 1 : 0);
        d.SendNotify(D::IDC_AENDERN, Notify::Clicked);
    }
};

TEST_P(ErsetzenTest, OffersOnlyTheFieldsTheUserMayChange) {
    // The rights hold one character per field, with field n at index n - 1. Only Name gets a '3'
    // here, and that takes it off the list.
    QString rights(100, QLatin1Char('1'));
    rights[Name - 1] = QLatin1Char('3');
    login.SetFelder(rights);
    CDialogScript script;
    script.Do([&](CTesDialog& d) {
        const QList<int>& fields = static_cast<D&>(d).FieldMap();
        EXPECT_FALSE(fields.isEmpty());
        for (int field : {Strasse, Vorname, Art, Stufe, Datum1, FirstKomm})
            EXPECT_TRUE(fields.contains(field)) << field;
        // Only Name is missing because of the rights set above; the others must be absent although
        // this test does not touch their rights.
        for (int field : {TesNr, Name, CreateUser, ModifyDate, Variante, XStrasse})
            EXPECT_FALSE(fields.contains(field)) << field;
        // AddRule uses an index of the map as a row of the list, so the two must have the same
        // length.
        EXPECT_EQ(d.Item<CTesListBox>(D::IDC_FELDER)->GetCount(), fields.size());
        EXPECT_EQ(d.windowTitle(), texts.GetDlgText6(138));
        // With no field chosen and no rule made there is nothing to add and nothing to run.
        EXPECT_FALSE(d.IsDlgItemEnabled(D::IDC_ALLES_ERSETZEN));
        EXPECT_FALSE(d.IsDlgItemEnabled(D::IDC_HINZU));
    });
    script.Press(IDCANCEL);
    EXPECT_EQ(Run(script).result, IDCANCEL);
}

TEST_P(ErsetzenTest, ARuleKeepsItsTextsInTheFormOfItsFieldClass) {
    const QString today = QDate::currentDate().toString("dd.MM.yyyy");
    // What is typed stands beside what must be stored. Typed values are brought into the form of
    // the field: "12.3.24" becomes "12.03.2024", "3,5" becomes "3,50" and "30 Tage" becomes "30".
    // Text that does not fit turns into the empty value, "" for a date and "0,00" for an amount.
    // Only the text fields keep the manner "I"; the others store "L" even when inside was asked
    // for.
    const struct {
        const char* what;
        int field;
        QString preset;
        QString search, replacement;
        bool inside;
        QString storedSearch, storedReplacement, manner;
    } cases[] = {
        {"text inside", Strasse, "", "str.", "straße", true, "str.", "straße", "I"},
        {"level", Stufe, "6", "2", "3", true, "2", "3", "L"},
        {"kind", Art, Msg(391), Msg(391), Msg(579), true, Msg(391), Msg(579), "L"},
        {"date", Datum1, today, "12.3.24", "Ostern", true, "12.03.2024", "", "L"},
        {"second bank is a text", Bank2, "", "12.3.24", "Sparkasse", true, "12.3.24", "Sparkasse",
         "I"},
        {"amount", SkontoF, "", "3,5", "x", true, "3,50", "0,00", "L"},
        {"term", ZielF, "", "30 Tage", "14", false, "30", "14", "L"},
    };
    // A new dialog for each case makes the case's rule the first one, so index 0 and row 0 below
    // are right.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CDialogScript script;
        script.Do([&](CTesDialog& d) {
            auto& dialog = static_cast<D&>(d);
            AddRule(d, c.field);
            ASSERT_EQ(dialog.RuleFields(), QList<int>{c.field});
            EXPECT_EQ(dialog.RuleSearches().at(0), c.preset);
            EXPECT_EQ(dialog.RuleReplacements().at(0), c.preset);
            // A new rule is current at once, which lets Store work on it without choosing it in
            // the rule list.
            EXPECT_EQ(dialog.CurrentRule(), 0);
            EXPECT_TRUE(d.IsDlgItemEnabled(D::IDC_AENDERN));
            EXPECT_TRUE(d.IsDlgItemEnabled(D::IDC_ALLES_ERSETZEN));
            Store(d, c.search, c.replacement, c.inside);
            EXPECT_EQ(dialog.RuleSearches().at(0), c.storedSearch);
            EXPECT_EQ(dialog.RuleReplacements().at(0), c.storedReplacement);
            EXPECT_EQ(dialog.RuleManners().at(0), c.manner);
            auto* rules = d.Item<CTesListCtrl>(D::IDC_REGELN);
            EXPECT_EQ(rules->GetItemText(0, 1), c.storedSearch);
            // The list shows the manner as a text, message 429 for "I" and 373 for "L".
            EXPECT_EQ(rules->GetItemText(0, 3), Msg(c.manner == QLatin1String("I") ? 429 : 373));
            // The button was enabled before storing and goes off once the texts are stored.
            EXPECT_FALSE(d.IsDlgItemEnabled(D::IDC_AENDERN));
        });
        script.Press(IDCANCEL);
        Run(script);
    }
}

TEST_P(ErsetzenTest, TenRulesAtMostAndTheCurrentOneCanBeRemoved) {
    CDialogScript script;
    script.Do([&](CTesDialog& d) {
        auto& dialog = static_cast<D&>(d);
        // The same field may have several rules. Nine equal ones and a different tenth make it
        // visible later which rule was removed.
        for (int i = 0; i < 9; ++i)
            AddRule(d, Vorname);
        AddRule(d, Strasse, true);
        EXPECT_EQ(dialog.RuleFields().size(), 10);
        // Neither the button nor a double click adds an eleventh.
        AddRule(d, Ort);
        EXPECT_FALSE(d.IsDlgItemEnabled(D::IDC_HINZU));
        AddRule(d, Ort, true);
        EXPECT_EQ(dialog.RuleFields().size(), 10);
        EXPECT_EQ(d.Item<CTesListCtrl>(D::IDC_REGELN)->GetItemCount(), 10);

        // Selecting the row is not the whole click; the notification after it is what the dialog
        // answers by making rule 9 current.
        d.Item<CTesListCtrl>(D::IDC_REGELN)->SetSelected(9, true);
        d.SendNotify(D::IDC_REGELN, Notify::Clicked);
        EXPECT_EQ(dialog.CurrentRule(), 9);
        EXPECT_TRUE(d.IsDlgItemEnabled(D::IDC_WEG));
        d.SendNotify(D::IDC_WEG, Notify::Clicked);
        // The Strasse rule, the last of the ten, is gone and the nine for Vorname stay.
        EXPECT_EQ(dialog.RuleFields(), QList<int>(9, Vorname));
        EXPECT_FALSE(d.IsDlgItemEnabled(D::IDC_WEG));
    });
    script.Press(IDCANCEL);
    Run(script);
}

TEST_P(ErsetzenTest, ARunChangesThePoolAddressesThatMatchAndSaysHowMany) {
    PutInPool({1, 2, 3});
    pool.list << 4; // listed, but not in the pool
    // Each address is there for one outcome: 1 matches and is changed, 2 matches but is held, 3
    // has "strasse" without the searched "str.", and 4 matches but is outside the pool.
    // QString::arg fills both places of %1 with the same number.
    for (int tesNr : {1, 2, 4})
        Exec(QStringLiteral("UPDATE ADRESSEN SET STRASSE = 'Hauptstr. %1' WHERE TESNR = %1")
                 .arg(tesNr));
    Exec("UPDATE ADRESSEN SET STRASSE = 'Hauptstrasse 3' WHERE TESNR = 3");
    // Address 2 is open in somebody's sheet.
    Exec("UPDATE ADRESSEN SET SEMAPHORE = 'Jemand Anderes' WHERE TESNR = 2");
    // An arbitrary number that must come back unchanged in the event.
    pool.process = 7;
    services.messages.Answer(IDOK);
    CDialogScript script;
    script.Do([&](CTesDialog& d) {
        AddRule(d, Strasse);
        Store(d, "str.", "straße", true);
        d.SendNotify(D::IDC_ALLES_ERSETZEN, Notify::Clicked);
    });
    script.Press(IDCANCEL);
    Run(script);
    // The message is nested: 1 and 4 fill message 368, and its result goes with another 1 into
    // message 57.
    const QString counted =
        CTextTable::Format(Msg(368), {QStringLiteral("1"), QStringLiteral("4")});
    EXPECT_EQ(Shown(), QStringList{CTextTable::Format(Msg(57), {counted, QStringLiteral("1")})});
    EXPECT_EQ(Value("SELECT STRASSE FROM ADRESSEN WHERE TESNR = 1"), "Hauptstraße 1");
    EXPECT_EQ(Value("SELECT STRASSE FROM ADRESSEN WHERE TESNR = 2"), "Hauptstr. 2");
    EXPECT_EQ(Value("SELECT STRASSE FROM ADRESSEN WHERE TESNR = 3"), "Hauptstrasse 3");
    EXPECT_EQ(Value("SELECT STRASSE FROM ADRESSEN WHERE TESNR = 4"), "Hauptstr. 4");
    // Asserted, because the lines below index the first event.
    ASSERT_EQ(pool.events.size(), 1);
    EXPECT_EQ(pool.events[0].tesNrs, QList<int32_t>{1});
    EXPECT_EQ(pool.events[0].process, 7);
    EXPECT_EQ(pool.events[0].type, 0);
    EXPECT_EQ(pool.refreshes, 1);
}

TEST_P(ErsetzenTest, AnEmptyListOnlySaysSo) {
    // The pool list is left empty here, so the complete rule made below has nothing to work on.
    services.messages.Answer(IDOK);
    CDialogScript script;
    script.Do([&](CTesDialog& d) {
        AddRule(d, Strasse);
        Store(d, "str.", "straße", true);
        d.SendNotify(D::IDC_ALLES_ERSETZEN, Notify::Clicked);
    });
    script.Press(IDCANCEL);
    Run(script);
    EXPECT_EQ(Shown(), QStringList{Msg(412)});
    // Without a changed address nobody is told and the list is not read again.
    EXPECT_TRUE(pool.events.isEmpty());
    EXPECT_EQ(pool.refreshes, 0);
}

TEST_P(ErsetzenTest, SpeaksTheUsersLanguageAndF1OpensItsTopic) {
    SetLanguage(2);
    pool.kindNames = doc.kindNames;
    // A new help double starts without topics, so the single one counted below comes from the F1
    // key of this script.
    services.help = TestHelp();
    CDialogScript script;
    script.Do([&](CTesDialog& d) {
        EXPECT_EQ(d.windowTitle(), texts.GetDlgText6(138));
        EXPECT_EQ(d.Item<CTesListCtrl>(D::IDC_REGELN)->headerItem()->text(0), Msg(383));
        AddRule(d, Art);
        EXPECT_EQ(static_cast<D&>(d).RuleSearches().at(0), Msg(391));
    });
    script.Key(0, Qt::Key_F1).Press(IDCANCEL);
    Run(script);
    ASSERT_EQ(services.help.Topics().size(), 1);
    // The file number is one less than the language: language 2 opens file 1.
    EXPECT_EQ(services.help.Topics().first().fileNumber, 1);
    EXPECT_TRUE(services.help.Topics().first().topic.endsWith("avsue.htm"));
}

// A TEST_P body does not run until its suite is instantiated, which happens here.
TES_DB_TEST_SUITE(ErsetzenTest);

} // namespace DlgErsetzenTestLocal
