// The country codes editor on every backend: the '!' mark against the system's locales, the
// buttons that follow the typed code and name, a new country of the typed values alone, a
// code that another row has, and change and delete under the table lock.

#include "DlgLaendercodes.h"
#include "templates/LaendercodesTemplate.h"

#include "DialogScript.h"
#include "EditorsFixture.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QLocale>
#include <QTest>
#include <QTreeWidgetItem>

namespace {

namespace CountryIds = LaendercodesTemplate;

// Language in the upper 16 bits, territory in the lower: language 2 and territory 3 give
// 0x00020003. The language is made unsigned before the shift.
uint32_t LocaleOf(QLocale::Language language, QLocale::Territory territory) {
    return (uint32_t(language) << 16) | uint32_t(territory);
}

class LaendercodesDialogTest : public EditorsTest {
protected:
    void SetUp() override {
        EditorsTest::SetUp();
        if (HasFatalFailure())
            return;
        // The four rows differ where the tests look. AUT fills KENNZ, VAZ, STRASSENKONV, PLZDATEI
        // and OLDID, so a value carried over into a new country would be seen; 'fra' is in small
        // letters; XYZ has WINDOWSPOINTER 1 and ORTKONV 7.
        const char* rows[] = {
            "'AUT', 'A', '0043', 'Österreich', 0, 'Postfach', '1', '0', '1', '1', '0', '0', "
            "'a.txt', 'OE'",
            "'DEU', 'D', '0049', 'Deutschland', 0, 'Postfach', '0', '0', '1', '1', '1', '1', '', "
            "''",
            "'fra', 'F', '0033', 'Frankreich', 0, 'BP', '0', '1', '1', '0', '0', '0', '', ''",
            "'XYZ', 'X', '', 'Nirgendwo', 1, '', '0', '7', '0', '0', '0', '0', '', ''",
        };
        for (const char* row : rows)
            Exec(QStringLiteral("insert into LKZL (ID, KENNZ, VAZ, LAND, WINDOWSPOINTER, "
                                "POSTFACHNAME, STRASSENKONV, ORTKONV, PFPLZ, PFORT, GKPLZ, GKORT, "
                                "PLZDATEI, OLDID, CREATEUSER, CREATEDATE, MODIFYUSER, MODIFYDATE) "
                                "values (%1, 'Carl', '01.01.2026 08:00:00', 'Carl', "
                                "'01.01.2026 08:00:00')")
                     .arg(Str(row)));
        // Only Germany and France are known to the login, so AUT and XYZ have no locale to match.
        login.Locales = {LocaleOf(QLocale::German, QLocale::Germany),
                         LocaleOf(QLocale::French, QLocale::France)};
    }
    CDialogScript::Run Run(const CDialogScript& script) {
        CDlgLaendercodes dialog;
        dialog.m_pLogIn = &login;
        dialog.m_pIOLogIn = logon.get();
        return script.RunModal(dialog);
    }
    static CDlgLaendercodes& Editor(CTesDialog& d) { return static_cast<CDlgLaendercodes&>(d); }
    // Compares the exact letters and gives -1 for a code that is not there. The position serves
    // for Codes, Icons and the list alike, which therefore have to stay in the same order.
    static int Row(CTesDialog& d, const char* code) {
        return int(Editor(d).Codes().indexOf(QLatin1String(code)));
    }
    QString Stored(const char* column, const char* code) {
        return Value(QStringLiteral("select %1 from LKZL where ID = '%2'")
                         .arg(QLatin1String(column), QLatin1String(code)))
            .trimmed();
    }
    // The user's mouse on a row of the list and on a button.
    static void ClickRow(CTesDialog& d, int row) {
        auto* list = d.Item<CTesListCtrl>(CountryIds::IDC_LISTE);
        QTreeWidgetItem* item = list->topLevelItem(row);
        ASSERT_NE(item, nullptr);
        list->scrollToItem(item);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(item).center());
    }
    // A disabled button ignores the mouse, so a click on it also tests that nothing happens.
    static void ClickButton(CTesDialog& d, int id) {
        QTest::mouseClick(d.GetDlgItem(id), Qt::LeftButton);
    }
    // For the states in which "Neu" and "Ändern" agree. With a typed country and no row clicked
    // they differ, and the test checks each by itself.
    static void ExpectButtons(CTesDialog& d, bool enabled) {
        EXPECT_EQ(d.IsDlgItemEnabled(CountryIds::IDC_NEU), enabled);
        EXPECT_EQ(d.IsDlgItemEnabled(CountryIds::IDC_AENDERN), enabled);
    }
};

TEST_P(LaendercodesDialogTest, TheMarkFollowsTheLocalesAndTheButtonsTheTypedTexts) {
    // The script only records its steps; they run in order inside Run, while the dialog is open.
    // Rows are therefore looked up within a step, when the list has its current order.
    CDialogScript script;
    script.Do([&](CTesDialog& d) {
        // Held while the dialog is open; after Run the same query must find no holder.
        EXPECT_EQ(LockHolder("LKZL"), Me());
        EXPECT_EQ(Editor(d).Codes().size(), 4);
        const struct {
            const char* code;
            int icon;
        } marks[] = {{"DEU", CDlgLaendercodes::IconTelephony},
                     {"AUT", CDlgLaendercodes::IconNoLocale},
                     {"fra", CDlgLaendercodes::IconNoLocale}, // "FRA" in other letters
                     {"XYZ", CDlgLaendercodes::IconNoLocale}};
        // A code that is missing ends this step at the ASSERT, before -1 is used as an index; the
        // later steps still run.
        for (const auto& m : marks) {
            const int row = Row(d, m.code);
            ASSERT_GE(row, 0) << m.code;
            EXPECT_EQ(Editor(d).Icons().at(row), m.icon) << m.code;
        }
        const int fra = Row(d, "fra");
        // The columns against the row of 'fra': PFPLZ '1' shows as a dot, PFORT '0' as nothing,
        // and ORTKONV '1' as the order of town and postcode without a comma.
        EXPECT_EQ(Column(d, CountryIds::IDC_LISTE, 3).at(fra), Str("•"));
        EXPECT_EQ(Column(d, CountryIds::IDC_LISTE, 4).at(fra), "");
        EXPECT_EQ(Column(d, CountryIds::IDC_LISTE, 7).at(fra), "ORT PLZ/LAND");
        EXPECT_EQ(Column(d, CountryIds::IDC_LISTE, 7).at(Row(d, "XYZ")), "ORT, PLZ/LAND");
        EXPECT_EQ(Column(d, CountryIds::IDC_LISTE, 8).at(Row(d, "XYZ")), Str("•"));
        ExpectButtons(d, false);
        EXPECT_FALSE(d.IsDlgItemEnabled(CountryIds::IDC_LOESCHEN));
    });
    // A new country needs no row clicked first: the typed code and name enable "Neu", a click
    // on it stores them; "Ändern" waits for the country it would rewrite.
    script.Type(CountryIds::IDC_CODE, "XKX")
        .Type(CountryIds::IDC_LAND, "Kosovo")
        .Type(CountryIds::IDC_POSTFACH, "Kutia postare")
        .Do([&](CTesDialog& d) {
            EXPECT_TRUE(d.IsDlgItemEnabled(CountryIds::IDC_NEU));
            EXPECT_FALSE(d.IsDlgItemEnabled(CountryIds::IDC_AENDERN));
            // Disabled, so the count stays at 4; the click on "Neu" after it makes it 5 and leaves
            // both buttons off again.
            ClickButton(d, CountryIds::IDC_AENDERN);
            EXPECT_EQ(Value("select count(*) from LKZL"), "4");
            ClickButton(d, CountryIds::IDC_NEU);
            EXPECT_EQ(Value("select count(*) from LKZL"), "5");
            ExpectButtons(d, false);
            ClickRow(d, Row(d, "AUT"));
            ExpectButtons(d, true);
        });
    // The clicked AUT had enabled both buttons; a code of two letters turns them off although the
    // name is still there.
    script.SetText(CountryIds::IDC_CODE, "CH").Do([&](CTesDialog& d) { ExpectButtons(d, false); });
    // Typed behind "CH" this makes "CHE", and three letters are enough again.
    script.Type(CountryIds::IDC_CODE, "E").Do([&](CTesDialog& d) { ExpectButtons(d, true); });
    script.SetText(CountryIds::IDC_LAND, "").Do([&](CTesDialog& d) { ExpectButtons(d, false); });
    const auto run = Run(script);
    EXPECT_TRUE(run.problems.isEmpty()) << run.problems.join("|").toStdString();
    EXPECT_EQ(LockHolder("LKZL"), "");
    // The stored values come from the three typed fields; columns the editor does not show stay
    // empty.
    EXPECT_EQ(Stored("LAND", "XKX") + '|' + Stored("POSTFACHNAME", "XKX"), "Kosovo|Kutia postare");
    EXPECT_EQ(Stored("KENNZ", "XKX") + Stored("VAZ", "XKX") + Stored("OLDID", "XKX"), "");
}

// The English column titles are longer than the German ones; none may be cut off, and the
// columns still fit into the list.
TEST_P(LaendercodesDialogTest, EveryColumnTitleFitsInBothLanguages) {
    for (int language : {1, 2}) {
        SCOPED_TRACE(language);
        // The login and the text table each hold a language, and both are set before the dialog is
        // built.
        login.SetSprache(language);
        texts.SetLanguage(language);
        CDialogScript script;
        script.Do([&](CTesDialog& d) {
            const auto* list = d.Item<CTesListCtrl>(CountryIds::IDC_LISTE);
            const QFontMetrics metrics(list->header()->font());
            int total = 0;
            for (int column = 0; column < list->columnCount(); ++column) {
                const QString title = list->headerItem()->text(column);
                // Strictly greater: a column exactly as wide as its text would leave no room for
                // the margins of the header.
                EXPECT_GT(list->columnWidth(column), metrics.horizontalAdvance(title))
                    << title.toStdString();
                total += list->columnWidth(column);
            }
            // The sum is held against the viewport, not the widget, since frame and scroll bar
            // take their share; anything wider could not be seen without scrolling sideways.
            EXPECT_LE(total, list->viewport()->width());
        });
        Run(script);
    }
    texts.SetLanguage(1);
}

TEST_P(LaendercodesDialogTest, NewStoresWhatTheDialogShowsAndAnotherRowsCodeSelectsIt) {
    CDialogScript script;
    script.Do([&](CTesDialog& d) {
        ClickRow(d, Row(d, "AUT"));
        EXPECT_EQ(d.GetDlgItemText(CountryIds::IDC_LAND), Str("Österreich"));
        EXPECT_EQ(d.IsDlgButtonChecked(CountryIds::IDC_PFPLZ), 1);
        EXPECT_EQ(d.IsDlgButtonChecked(CountryIds::IDC_GKPLZ), 0);
        ExpectButtons(d, true);
        EXPECT_TRUE(d.IsDlgItemEnabled(CountryIds::IDC_LOESCHEN));
    });
    // Another row's code, in other letters, selects that row.
    script.SetText(CountryIds::IDC_CODE, "xyz").Press(CountryIds::IDC_NEU).Do([&](CTesDialog& d) {
        const auto* list = d.Item<CTesListCtrl>(CountryIds::IDC_LISTE);
        EXPECT_EQ(list->GetNextSelected(-1), Row(d, "XYZ"));
        EXPECT_EQ(Value("select count(*) from LKZL"), "4");
    });
    // The fields still hold the values of AUT, because selecting XYZ did not load it. PFPLZ and
    // PFORT are therefore 1 and GKPLZ 0, and pressing GKORT turns its 0 into 1: stored as "1101".
    // With XYZ loaded it would be "0001".
    script.SetText(CountryIds::IDC_CODE, "CHE")
        .SetText(CountryIds::IDC_LAND, "  Schweiz")
        .SetText(CountryIds::IDC_POSTFACH, "Postfach CH")
        .Press(CountryIds::IDC_GKORT)
        .Select(CountryIds::IDC_ORTKONV, 4)
        .Press(CountryIds::IDC_ASIEN)
        .Press(CountryIds::IDC_NEU);
    script.Do([&](CTesDialog& d) {
        EXPECT_NE(Row(d, "CHE"), -1);
        EXPECT_EQ(Editor(d).ClickedRow(), -1);
        // Changed to a new code; then deleted.
        Editor(d).OnClickList(Row(d, "XYZ"));
    });
    // The code alone is replaced, so the row of XYZ lives on as NOW with its name Nirgendwo.
    script.SetText(CountryIds::IDC_CODE, "NOW").Press(CountryIds::IDC_AENDERN);
    // Looked up in a step of its own, since storing and renaming have changed the rows of the list
    // since the start.
    script.Do([&](CTesDialog& d) { Editor(d).OnClickList(Row(d, "fra")); });
    script.Press(CountryIds::IDC_LOESCHEN);
    const auto run = Run(script);
    EXPECT_TRUE(run.problems.isEmpty()) << run.problems.join("|").toStdString();

    EXPECT_EQ(Stored("LAND", "CHE"), "Schweiz");
    EXPECT_EQ(Stored("POSTFACHNAME", "CHE"), "Postfach CH");
    const QString flags = Stored("PFPLZ", "CHE") + Stored("PFORT", "CHE") + Stored("GKPLZ", "CHE") +
                          Stored("GKORT", "CHE");
    EXPECT_EQ(flags, "1101");
    EXPECT_EQ(Stored("ORTKONV", "CHE"), "4");
    EXPECT_EQ(Stored("WINDOWSPOINTER", "CHE"), "1");
    // Nothing the editor does not show comes from the country clicked before.
    EXPECT_EQ(Stored("KENNZ", "CHE") + Stored("VAZ", "CHE") + Stored("STRASSENKONV", "CHE") +
                  Stored("PLZDATEI", "CHE") + Stored("OLDID", "CHE"),
              "");
    EXPECT_EQ(Stored("CREATEUSER", "CHE"), Me());
    EXPECT_EQ(Stored("LAND", "NOW"), "Nirgendwo");
    EXPECT_EQ(Value("select count(*) from LKZL where ID = 'XYZ'"), "0");
    EXPECT_EQ(Value("select count(*) from LKZL where LAND = 'Frankreich'"), "0");
    // Four at the start, one more with CHE, one less with 'fra'; the change to NOW adds none.
    EXPECT_EQ(Value("select count(*) from LKZL"), "4");
}

} // namespace

TES_DB_TEST_SUITE(LaendercodesDialogTest);
