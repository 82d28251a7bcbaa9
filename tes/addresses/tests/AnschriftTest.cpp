// The address page on every backend, driven through its controls: which fields each mode, kind
// and field right leaves usable; an address shown and stored back (codes, two persons, country,
// level); the search form's condition and hits, the quick search and browsing the hits; the
// postal fields by country and the towns of a postcode; a new address read from the clipboard.

#include "SheetTestSupport.h"

#include "Anschrift.h"
#include "DlgAdresse.h"
#include "FocusComboBox.h"
#include "KeyComboBox.h"
#include "TextTable.h"
#include "address/Adresse.h"

#include <QLabel>
#include <QPushButton>

namespace AnschriftTestLocal {
// The numbers are the control ids handed to GetDlgItem, Item, SendNotify and the text calls of the
// page, so they must agree with the ids the page gives its controls. The enum is unscoped so that
// a name passes as a plain int, both to those calls and into the case tables below.
enum {
    Variante = 3,
    Adresse = 1082,
    Art = 1083,
    Stufe = 1084,
    Lokal = 1085,
    Firma = 1087,
    Firma2 = 1088,
    Firma3 = 1089,
    Abteilung = 1090,
    Gebaeude = 1091,
    Person1 = 1092,
    Person2 = 1093,
    BAnrede = 1094,
    Anrede = 1095,
    Beruf = 1096,
    Vorname = 1097,
    Name = 1098,
    Landkennung = 1099,
    Position = 1100,
    Titel = 1101,
    Land = 1103,
    Staat = 1104,
    Zusatz = 1105,
    Status = 1106,
    Strasse = 1107,
    Ort = 1108,
    Plz = 1109,
    StrZusatz = 1110,
    Postfach = 1111,
    PfOrt = 1112,
    PPlz = 1113,
    GkOrt = 1115,
    GPlz = 1116,
    Vorherige = 1151,
    Naechste = 1152,
    Speichern = 1187,
    Gruppe = 1192,
};
} // namespace AnschriftTestLocal

using namespace AnschriftTestLocal;

// Drives the address page through a real document: a test changes rows with Exec, logs on, lets
// the document open the sheet, then works the controls and reads back the page, the sheet or the
// record. Sheet() and Page() look their object up afresh on each call, so they follow a sheet that
// was replaced, and give null while there is none. The other helpers use that result unchecked, so
// a page must be open before they are called.
class AnschriftTest : public SheetTest {
protected:
    void LogOn(int userNr = 1) { LogOnUser(userNr); }
    // Moves to the address, issues the command and runs the posted events before looking for the
    // page. The move is checked with EXPECT because a fatal assertion cannot be used in a function
    // that returns a value. A missing sheet comes back as null, which callers test with ASSERT_NE.
    CAnschrift* OpenOn(long tesNr) {
        EXPECT_TRUE(Doc().MoveToAddress(tesNr, 0));
        Doc().OnAnschrift();
        RunPostedEvents();
        return Page();
    }
    // The flag has to be cleared before the base class tears the document down. The check of doc
    // comes first because a test may have ended before there was a document, and the second check
    // covers tests that leave no sheet open.
    void TearDown() override {
        // Changes left on the page are dropped without the question of a closing sheet.
        if (doc && Doc().AddressSheet())
            Doc().AddressSheet()->SetModifiedFlag(false);
        SheetTest::TearDown();
    }
    CDlgAdresse* Sheet() { return Doc().AddressSheet(); }
    CAnschrift* Page() { return Sheet() ? Sheet()->Anschrift() : nullptr; }
    // Refers to the sheet's own record, not a copy: what a test writes here is what the next
    // FillFromRecord shows, and what StoreToRecord wrote can be read here without going to the
    // database.
    CAdresse& Record() { return *Sheet()->m_pAdresse; }
    // Asks for isHidden and not isVisible, because isVisible would also be false for a field whose
    // parent window is not on the screen. Only the field's own hidden state is wanted.
    bool Shows(int id) { return !Page()->GetDlgItem(id)->isHidden(); }
    bool Enabled(int id) { return Page()->IsDlgItemEnabled(id); }
    CFocusComboBox* Combo(int id) { return Page()->Item<CFocusComboBox>(id); }
    // Selects by position in the list, then sends the page the selection notification, so that its
    // handler runs with the new index already in place.
    void Choose(int id, int index) {
        Combo(id)->setCurrentIndex(index);
        Page()->SendNotify(id, Notify::SelChange);
    }
    void Click(int id) { Page()->SendNotify(id, Notify::Clicked); }
    static QString Blanks(int n) { return QString(n, QLatin1Char(' ')); }
    // The field rights of the administrators' group: code n at position n - 1.
    void SetFieldRights(std::initializer_list<std::pair<int, char>> rights) {
        // Starts from the fixture's complete string for group 1 and overwrites just the given
        // positions, so codes that are not named keep their usual right. A code must lie between 1
        // and the length of the string: code 5 lands at index 4, and code 0 would index before the
        // start.
        QString fields = FixtureBuilder::GroupFields(1);
        for (auto [code, right] : rights)
            fields[code - 1] = QLatin1Char(right);
        Exec(QStringLiteral("update ADMINGRUPPE set FELDER = '%1' where GRUPPENR = 1").arg(fields));
    }
    // Three countries that differ in their four postal flags: D has them all set, CH has all at
    // '0', and A has one '1', one '0' and two blanks. The blanks let a test check that an unset
    // flag counts like '0'.
    void AddCountries() {
        Exec("insert into LKZL (ID, LAND, PFPLZ, PFORT, GKPLZ, GKORT) values "
             "('D', 'Deutschland', '1', '1', '1', '1')");
        Exec("insert into LKZL (ID, LAND, PFPLZ, PFORT, GKPLZ, GKORT) values "
             "('CH', 'Schweiz', '0', '0', '0', '0')");
        Exec(QString::fromUtf8("insert into LKZL (ID, LAND, PFPLZ, PFORT, GKPLZ, GKORT) values "
                               "('A', 'Österreich', '1', '0', ' ', ' ')"));
    }
};

// Field rights: '3' locks a field in every mode, '0', '1' and '2' leave it to the mode.
TEST_P(AnschriftTest, ModesAndFieldRightsDecideWhichFieldsAreUsable) {
    // Sets the rights before the logon, so that the user is logged on with the changed group. The
    // two codes given '3' go with the two controls expected to be unusable even in mode 0, Firma
    // and GkOrt; the codes with '0', '1' and '2' show that the lower values lock nothing by
    // themselves.
    SetFieldRights({{5, '3'}, {20, '2'}, {25, '0'}, {27, '1'}, {36, '3'}});
    LogOn();
    struct Case {
        int mode;
        int id;
        bool enabled;
    };
    const Case cases[] = {
        {0, Firma, false},    {0, Name, true},      {0, Strasse, true},   {0, Plz, true},
        {0, GkOrt, false},    {0, Art, true},       {0, Variante, true},  {0, Vorherige, true},
        {1, Firma, false},    {1, Name, true},      {1, Variante, false}, {1, Vorherige, false},
        {1, Status, true},    {2, Firma, false},    {2, Name, true},      {2, Art, false},
        {2, Firma2, false},   {2, PPlz, false},     {2, GPlz, false},     {2, Status, false},
        {2, Variante, false}, {2, Speichern, true},
    };
    // The order of the modes matters. The checks after the loop look at the level list of the
    // search form, so mode 2 has to be the last one opened.
    for (int mode : {0, 1, 2}) {
        if (mode == 0)
            OpenOn(5);
        else if (mode == 1)
            Doc().OnAdresseNeu();
        else
            Doc().OnAdresseSuchen();
        RunPostedEvents();
        ASSERT_NE(Page(), nullptr);
        ASSERT_EQ(Sheet()->m_nMode, mode);
        EXPECT_EQ(Page()->GetDlgItemText(Speichern), Msg(mode == 2 ? 736 : 735)) << mode;
        // The table lists the cases of the three modes together, and each pass picks its own.
        // Firma stands in it for every mode because its lock must hold in all of them, while Art
        // and Status change from usable to locked in the search form.
        for (const Case& c : cases) {
            if (c.mode == mode) {
                EXPECT_EQ(Enabled(c.id), c.enabled) << "mode " << mode << ", control " << c.id;
            }
        }
    }
    // The search form offers every level but selects none.
    EXPECT_EQ(Combo(Stufe)->count(), 6);
    EXPECT_EQ(Combo(Stufe)->currentIndex(), -1);
}

// The kind is changed on one open page, so each row also proves that fields hidden by the kind
// before come back. Going from 4 to 5, for example, has to bring back the company and street
// addition fields and take away the second person and the profession's neighbour field stays as it
// was.
TEST_P(AnschriftTest, EachKindShowsItsFields) {
    LogOn();
    ASSERT_NE(OpenOn(5), nullptr);
    struct Case {
        int kind;
        bool company;
        bool streetAddition;
        bool profession;
        bool twoPersons;
    };
    // The kind equals the index in the list here. Kinds 0 and 5 have company fields, 5 alone has
    // the street addition, and 2 and 4 have two persons, which also changes the caption of the
    // group from message 564 to 565.
    const Case cases[] = {
        {0, true, false, true, false},  {1, false, false, true, false},
        {2, false, false, false, true}, {3, false, false, false, false},
        {4, false, false, true, true},  {5, true, true, true, false},
    };
    for (const Case& c : cases) {
        Choose(Art, c.kind);
        EXPECT_EQ(Shows(Firma), c.company) << c.kind;
        EXPECT_EQ(Shows(Abteilung), c.company) << c.kind;
        EXPECT_EQ(Shows(StrZusatz), c.streetAddition) << c.kind;
        EXPECT_EQ(Shows(Beruf), c.profession) << c.kind;
        EXPECT_EQ(Shows(Person2), c.twoPersons) << c.kind;
        EXPECT_EQ(Page()->GetDlgItemText(Gruppe), Msg(c.twoPersons ? 565 : 564)) << c.kind;
        // A label goes with the fields it names.
        EXPECT_EQ(!Page()->GetDlgItem(1156)->isHidden(), c.company) << c.kind;
    }
}

TEST_P(AnschriftTest, AProtocolKindFixesSalutationAndLetterSalutation) {
    // Stored kind 7 is shown at list index 6, so index and stored value are not the same for this
    // entry. Taking the index as the kind when storing would write 6, which is why the test ends
    // by expecting 7 in the record.
    Exec("update ADRESSEN set ART = 7 where TESNR = 6");
    LogOn();
    ASSERT_NE(OpenOn(6), nullptr);
    ASSERT_EQ(Combo(Art)->count(), 7);
    EXPECT_EQ(Combo(Art)->currentIndex(), 6);
    EXPECT_FALSE(Combo(Art)->currentText().isEmpty());
    EXPECT_FALSE(Enabled(Anrede));
    EXPECT_FALSE(Enabled(BAnrede));
    EXPECT_TRUE(Page()->GetDlgItemText(Anrede) == "Herr" ||
                Page()->GetDlgItemText(Anrede) == "Frau");
    // Stored back, the kind stays the protocol's.
    ASSERT_EQ(Page()->StoreToRecord(6), 1);
    EXPECT_EQ(Record().ART, 7);
}

// A plain number is set flush right in 18 characters: "123" gets 15 blanks in front. A letter, a
// leading zero or a leading blank means that the text is kept exactly as typed. The cases are
// stored one after another on the same page, so each result must depend on the new text alone.
TEST_P(AnschriftTest, CodesAreStoredAlignedOnlyWhenPlainNumbers) {
    LogOn();
    ASSERT_NE(OpenOn(5), nullptr);
    const struct {
        const char* typed;
        QString stored;
    } cases[] = {
        {"123", Blanks(15) + "123"},
        {"A123", "A123"},
        {"0123", "0123"},
        {" 123", " 123"},
    };
    for (const auto& c : cases) {
        Page()->SetDlgItemText(Adresse, QString::fromLatin1(c.typed));
        ASSERT_EQ(Page()->StoreToRecord(5), 1);
        EXPECT_EQ(Record().ADRESSE, c.stored) << c.typed;
    }
    // Shown again without the alignment.
    Record().SetAdresse(Blanks(15) + "123");
    // The aligned code is put straight into the record and the page is filled from it, so this
    // checks the way back by itself: 15 blanks and "123" must appear as "123".
    Page()->FillFromRecord();
    EXPECT_EQ(Page()->GetDlgItemText(Adresse), "123");
}

// Both persons share the one set of name fields, and the Person1 and Person2 buttons choose whose
// data is in it. A click therefore has to put away what is typed for the person shown before it
// loads the other one.
TEST_P(AnschriftTest, BothPersonsSurviveSwitchingAndAreStored) {
    LogOn();
    ASSERT_NE(OpenOn(5), nullptr);
    Choose(Art, 2); // a married couple: two persons
    ASSERT_TRUE(Shows(Person2));
    Page()->SetDlgItemText(Vorname, "Anna");
    Combo(Name)->setEditText("Alt");
    Click(Person2);
    EXPECT_EQ(Page()->IsDlgButtonChecked(Person2), 1);
    EXPECT_EQ(Page()->IsDlgButtonChecked(Person1), 0);
    Page()->SetDlgItemText(Vorname, "Bernd");
    Combo(Name)->setEditText("Berg");
    // Two rounds are needed because the first switch back could succeed from values that were kept
    // once and then overwritten. In the second round the values have already been put away and
    // loaded again, so a mix-up between the persons would show.
    for (int twice = 0; twice < 2; ++twice) {
        Click(Person1);
        EXPECT_EQ(Page()->GetDlgItemText(Vorname), "Anna");
        EXPECT_EQ(Page()->GetDlgItemText(Name), "Alt");
        Click(Person2);
        EXPECT_EQ(Page()->GetDlgItemText(Vorname), "Bernd");
        EXPECT_EQ(Page()->GetDlgItemText(Name), "Berg");
    }
    // Stored while person 2 is shown: both go into the record.
    ASSERT_EQ(Page()->StoreToRecord(5), 1);
    EXPECT_EQ(Record().VORNAME, "Anna");
    EXPECT_EQ(Record().NAME, "Alt");
    EXPECT_EQ(Record().VORNAME2, "Bernd");
    EXPECT_EQ(Record().NAME2, "Berg");
    EXPECT_TRUE(Sheet()->IsModified());
}

TEST_P(AnschriftTest, EmptyCountryAndMissingLevelGetTheDefaults) {
    LogOn();
    ASSERT_NE(OpenOn(5), nullptr);
    // Takes away both the selection and the text, since an editable combo box can hold a text that
    // belongs to no entry.
    Combo(Landkennung)->setCurrentIndex(-1);
    Combo(Landkennung)->setEditText(QString());
    Record().STUFE = -1;
    Page()->FillFromRecord();
    EXPECT_EQ(Combo(Stufe)->currentIndex(), -1);
    // The text is cleared a second time because FillFromRecord has just filled the page from the
    // record. Without this, storing might meet the record's own country and the default would go
    // untested.
    Combo(Landkennung)->setEditText(QString());
    ASSERT_EQ(Page()->StoreToRecord(5), 1);
    // A level of -1 is shown as no selection and is stored as 5, while the empty country takes the
    // one from the logon data, compared without its padding.
    EXPECT_EQ(Record().STUFE, 5);
    EXPECT_EQ(Record().LANDKENNUNG, Doc().LogIn()->Landkennung.trimmed());
    // Nothing is stored for no address outside new mode.
    EXPECT_EQ(Page()->StoreToRecord(0), 0);
}

// --- The search form ---------------------------------------------------------------------------

TEST_P(AnschriftTest, TheSearchFormBuildsItsConditionAndFindsTheHits) {
    // Each row is prepared for one way of matching: 6 holds a number aligned to 18 characters, 7 a
    // code with a quotation mark, 8 a plain code, 9 and 10 share a name, and 11 and 12 carry the
    // company in the second and third company column. The logon follows afterwards.
    Exec(QStringLiteral("update ADRESSEN set ADRESSE = '%1' where TESNR = 6")
             .arg(Blanks(14) + "4711"));
    Exec("update ADRESSEN set ADRESSE = 'A''47' where TESNR = 7");
    Exec("update ADRESSEN set ADRESSE = 'AB12' where TESNR = 8");
    Exec("update ADRESSEN set NAME = 'Meier' where TESNR in (9, 10)");
    Exec("update ADRESSEN set FIRMA2 = 'Acme Werke' where TESNR = 11");
    Exec("update ADRESSEN set FIRMA3 = 'bei acme' where TESNR = 12");
    LogOn();
    const QString upper = Doc().LogIn()->UpperFunc.trimmed();
    // Builds the expected comparison from the logon's own upper-case function and case conversion,
    // because these may differ between the backends. The three-argument arg replaces the markers
    // in one pass, and the percent signs around %3 stay as the wildcards of LIKE, so a text is
    // found anywhere in the column.
    const auto like = [&](const char* column, const char* text) {
        return QStringLiteral("%1(%2) like '%%3%'")
            .arg(upper, QString::fromLatin1(column), Doc().LogIn()->ToDBCase(text));
    };
    // Codes are compared for equality and the other texts with LIKE. "4711" is aligned with 14
    // blanks just as it is stored, and the quotation mark in "A'47" is doubled to stay inside the
    // SQL literal. The company is looked for in three columns; the brackets keep the OR parts
    // together, since AND binds more tightly in SQL.
    const struct {
        int id;
        const char* text;
        QString condition;
        QList<uint32_t> hits;
    } cases[] = {
        {Adresse, "4711", "Adresse = '" + Blanks(14) + "4711'", {6}},
        {Adresse, "A'47", "Adresse = 'A''47'", {7}},
        {Adresse, "AB12", "Adresse = 'AB12'", {8}},
        {Name, "meier", like("Name", "meier"), {9, 10}},
        {Firma,
         "Acme",
         "(" + like("Firma", "Acme") + " OR " + like("Firma2", "Acme") + " OR " +
             like("Firma3", "Acme") + ")",
         {11, 12}},
    };
    for (const auto& c : cases) {
        Doc().OnAdresseSuchen();
        RunPostedEvents();
        ASSERT_EQ(Sheet()->m_nMode, 2);
        Page()->SetDlgItemText(c.id, QString::fromLatin1(c.text));
        Click(Speichern);
        EXPECT_EQ(Page()->m_strCondition, c.condition) << c.text;
        // Works on a copy, because the order in which the hits come back is not what is checked
        // here. The sheet's own list keeps its order, and the record shown is compared with the
        // first entry of that list further down.
        QList<uint32_t> hits = Sheet()->m_searchResults;
        std::sort(hits.begin(), hits.end());
        EXPECT_EQ(hits, c.hits) << c.text;
        // The first hit is shown at once; the count pane has the counts.
        EXPECT_TRUE(Sheet()->m_bSearchResults) << c.text;
        EXPECT_EQ(Record().TESNR, long(Sheet()->m_searchResults.first())) << c.text;
        // Both markers are %1, so one arg call fills in the number of hits twice: two hits give
        // "2/2" behind the message text.
        EXPECT_EQ(Doc().searchResultText,
                  Msg(395) + QStringLiteral("%1/%1").arg(QString::number(c.hits.size())));
        // Back to edit mode so that the next search starts from an empty form.
        Doc().SetSheetMode(2, 0, Record().TESNR);
    }
}

// Ten fields get a text in the loop and the code is the eleventh, one more than the filter holds.
// The search itself keeps 11 criteria, while FilterFields stops at 10.
TEST_P(AnschriftTest, ElevenCriteriaWarnAndStillSearchButTheFilterTakesTen) {
    LogOn();
    Doc().OnAdresseSuchen();
    RunPostedEvents();
    ASSERT_EQ(Sheet()->m_nMode, 2);
    for (int id :
         {Firma, Gebaeude, Vorname, Name, Staat, Strasse, Plz, StrZusatz, Postfach, Abteilung})
        Page()->SetDlgItemText(id, "zzq");
    Page()->SetDlgItemText(Adresse, "zzq-1");
    // The answers are laid in before the click, since the two messages come up while the click is
    // being handled. Their order is checked as well: 748 first, then 449.
    services.messages.Answer({IDOK, IDOK});
    Click(Speichern);
    ASSERT_EQ(Shown().size(), 2);
    EXPECT_EQ(Shown().at(0), Msg(748));
    EXPECT_EQ(Shown().at(1), Msg(449));
    EXPECT_EQ(Page()->m_searchFields.size(), 11);
    EXPECT_EQ(Page()->FilterFields().size(), 10);
    // The string has ten characters, as many as there are filter fields, so it pins the order of
    // the criteria as well as their number. It changes if a field moves or another one is the one
    // left out.
    EXPECT_EQ(Page()->FilterCompare(), "LAIIAAIIAI");
    EXPECT_FALSE(Sheet()->m_bSearchResults);
}

TEST_P(AnschriftTest, TheQuickSearchRunsOnOpeningAndTheHitsAreBrowsed) {
    Exec("update ADRESSEN set STRASSE = 'Zwiebelgasse 1' where TESNR in (3, 13, 20)");
    LogOn();
    CKeyComboBox* quick = Doc().QuickSearchCombo();
    ASSERT_NE(quick, nullptr);
    // The text is in the document's quick search box before the search form is opened, and nothing
    // is clicked on the form itself. Opening has to start the search, leave three hits with the
    // first one current, and empty the box.
    quick->setEditText("zwiebelgasse");
    Doc().OnAdresseSuchen();
    RunPostedEvents();
    ASSERT_NE(Page(), nullptr);
    EXPECT_TRUE(quick->currentText().isEmpty());
    ASSERT_EQ(Sheet()->m_searchResults.size(), 3);
    EXPECT_EQ(Sheet()->m_nResultIndex, 0);
    const auto icon = [&](int id) { return Page()->GetDlgItem(id)->property("tesIcon").toInt(); };

    Page()->OnNaechste();
    Page()->OnNaechste();
    EXPECT_EQ(Sheet()->m_nResultIndex, 2);
    EXPECT_EQ(Record().TESNR, long(Sheet()->m_searchResults.at(2)));
    // With three hits the last index is 2, so this third step has nowhere to go. The index stays
    // and the button's icon changes to 165; going back three times from 2 gives 1, 0 and again 0,
    // with icon 166 on the other button.
    Page()->OnNaechste(); // past the last: stays, and says so
    EXPECT_EQ(Sheet()->m_nResultIndex, 2);
    EXPECT_EQ(icon(Naechste), 165);
    Page()->OnVorherige();
    Page()->OnVorherige();
    Page()->OnVorherige();
    EXPECT_EQ(Sheet()->m_nResultIndex, 0);
    EXPECT_EQ(icon(Vorherige), 166);
    EXPECT_EQ(Record().TESNR, long(Sheet()->m_searchResults.at(0)));

    // Leaving the page makes the shown hit the address being edited.
    Page()->OnKillActive();
    EXPECT_EQ(Sheet()->m_nMode, 0);
}

// --- Country and town --------------------------------------------------------------------------

TEST_P(AnschriftTest, TheCountryDecidesThePostalFieldsAndANameSelectsItsCode) {
    AddCountries();
    // Kind 0 is set together with the country because a kind without company fields hides the
    // postal fields in any country, and the flags could then not be told apart.
    Exec("update ADRESSEN set LANDKENNUNG = 'CH', ART = 0 where TESNR = 5");
    LogOn();
    ASSERT_NE(OpenOn(5), nullptr);
    // Gives the four fields in the same order as the flags are listed in AddCountries, so an
    // expected row can be compared with the inserted values directly: A with '1', '0' and two
    // blanks becomes true, false, false, false.
    const auto shown = [&] {
        return std::vector<bool>{Shows(PPlz), Shows(PfOrt), Shows(GPlz), Shows(GkOrt)};
    };
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, false, false}));
    EXPECT_EQ(Page()->GetDlgItemText(Land), "Schweiz");

    // The names are in name order, the codes in code order.
    const int austria = Combo(Land)->findText(QString::fromUtf8("Österreich"));
    ASSERT_GE(austria, 0);
    // Austria has the first code of the three, but its name comes after Deutschland. Carrying the
    // index over from one list to the other would therefore select a wrong code, so the page has
    // to find the entry that belongs to the name.
    Choose(Land, austria);
    EXPECT_EQ(Page()->GetDlgItemText(Landkennung), "A");
    EXPECT_EQ(shown(), (std::vector<bool>{true, false, false, false}));
    EXPECT_TRUE(Sheet()->IsModified());

    Combo(Landkennung)->setEditText("D");
    // The code is only written into the box, so the test calls the layout itself to have it
    // applied. It returns 0 for D, where all four fields appear.
    EXPECT_EQ(Page()->ApplyCountryLayout(1), 0);
    EXPECT_EQ(shown(), (std::vector<bool>{true, true, true, true}));
    // A private person has none of them, whatever the country.
    Choose(Art, 1);
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, false, false}));
    // An unknown code changes nothing but forgets the country.
    Combo(Landkennung)->setEditText("XX");
    Page()->ApplyCountryLayout(1);
    // The index must be reset to -1, or the page would go on treating the country chosen before as
    // the current one although the box holds an unknown code.
    EXPECT_EQ(Page()->m_nCountryIndex, -1);
}

// The towns are looked up by country and postcode together, so the ID in PLZINT must equal the
// LANDKENNUNG of the address. The lookup belongs to leaving the field, which is why the test sends
// KillFocus after setting the text.
TEST_P(AnschriftTest, LeavingThePostcodeListsItsTownsBehindTheTypedOne) {
    AddCountries();
    Exec("insert into PLZINT (ID, PLZ, ORT) values ('D', '10115', 'Berlin')");
    Exec("insert into PLZINT (ID, PLZ, ORT) values ('D', '10115', 'Berlin-Mitte')");
    Exec("update ADRESSEN set LANDKENNUNG = 'D' where TESNR = 5");
    LogOn();
    // Checks that function 107 is allowed for the user first, so that a missing right shows here
    // and not as an empty list of towns further down.
    ASSERT_TRUE(Doc().IsFunctionAllowed(107));
    ASSERT_NE(OpenOn(5), nullptr);
    const auto towns = [&] {
        QStringList items;
        for (int i = 0; i < Combo(Ort)->count(); ++i)
            items << Combo(Ort)->itemText(i);
        return items;
    };
    Page()->SetDlgItemText(Plz, "10115");
    Combo(Ort)->setEditText("Getippt");
    Page()->SendNotify(Plz, Notify::KillFocus);
    EXPECT_EQ(towns(), (QStringList{"Getippt", "Berlin", "Berlin-Mitte"}));
    EXPECT_EQ(Combo(Ort)->currentIndex(), 0);
    // No row has this postcode. The towns of the former one must go, but the typed town stays as
    // the single entry.
    Page()->SetDlgItemText(Plz, "99999");
    Page()->SendNotify(Plz, Notify::KillFocus);
    EXPECT_EQ(towns(), (QStringList{"Getippt"}));
}

// --- A new address ----------------------------------------------------------------------------

TEST_P(AnschriftTest, ZurodEzadShowsTheAddressFromTheClipboard) {
    LogOn();
    // The block has no labels, so the fields have to be told apart by their lines: "Herrn" becomes
    // the salutation "Herr", the second line is split into title, first name and name, and the
    // last one into postcode and town.
    services.clipboard.SetText(
        QString::fromUtf8("Herrn\nDr. Hans Meier\nMeier AG\nHauptstr. 5\n12345 Musterstadt"));
    Doc().OnZurodEzad();
    RunPostedEvents();
    ASSERT_NE(Page(), nullptr);
    ASSERT_EQ(Sheet()->m_nMode, 1);
    const struct {
        int id;
        const char* text;
    } fields[] = {
        {Firma, "Meier AG"}, {Anrede, "Herr"},         {Titel, "Dr."}, {Vorname, "Hans"},
        {Name, "Meier"},     {Strasse, "Hauptstr. 5"}, {Plz, "12345"}, {Ort, "Musterstadt"},
    };
    for (const auto& f : fields)
        EXPECT_EQ(Page()->GetDlgItemText(f.id), QString::fromUtf8(f.text)) << f.id;
    // Read from the clipboard counts as typed: it may be saved at once.
    EXPECT_TRUE(Sheet()->IsModified());
    EXPECT_TRUE(Enabled(Speichern));
    // The block contains no address code, so the page must have proposed one itself.
    EXPECT_FALSE(Page()->GetDlgItemText(Adresse).isEmpty());
    EXPECT_TRUE(Doc().statusText.isEmpty());
}

// Without a person's line the rest of the block is still taken over, which the postcode shows. The
// two blocks run in this order on one document because the second must also remove the message
// left by the first.
TEST_P(AnschriftTest, ZurodEzadSaysSoWhenTheBlockHasNoName) {
    LogOn();
    // The status line tells of a block without a name, and the next block with one clears it.
    const struct {
        const char* block;
        bool named;
    } cases[] = {
        {"Meier AG\nHauptstr. 5\n12345 Musterstadt", false},
        {"Frau Eva Roth\nRoth KG\nRingstr. 2\n12345 Musterstadt", true},
    };
    for (const auto& c : cases) {
        services.clipboard.SetText(QString::fromUtf8(c.block));
        Doc().OnZurodEzad();
        RunPostedEvents();
        ASSERT_NE(Page(), nullptr);
        EXPECT_EQ(Page()->GetDlgItemText(Plz), "12345") << c.block;
        EXPECT_EQ(Doc().statusText, c.named ? QString() : QStringLiteral("Kein Name erkannt!"))
            << c.block;
    }
}

TEST_P(AnschriftTest, ANewAddressStartsEmptyAndACopyKeepsTheDataButNoDates) {
    // Row 5 is given a company, a name and a date, so that the copy has something to keep and
    // something to lose.
    Exec("update ADRESSEN set FIRMA = 'Kopie GmbH', NAME = 'Vorlage' where TESNR = 5");
    Exec("update ADRESSEN set DATUM1 = '20240101' where TESNR = 5");
    LogOn();
    Doc().OnAdresseNeu();
    RunPostedEvents();
    ASSERT_NE(Page(), nullptr);
    EXPECT_EQ(Sheet()->windowTitle(), Msg(523));
    EXPECT_TRUE(Page()->GetDlgItemText(Firma).isEmpty());
    EXPECT_FALSE(Page()->GetDlgItemText(Adresse).isEmpty());
    // The page already holds a proposed code here and still counts as unchanged, unlike an address
    // read from the clipboard.
    EXPECT_FALSE(Sheet()->IsModified());

    // From a shown address: its data stays, its dates and its lock do not.
    Doc().SetSheetMode(1, 0, 5);
    OpenOn(5);
    ASSERT_EQ(Record().TESNR, 5);
    // Makes a new address out of the one shown. The sheet goes to mode 1 with company and name
    // still filled in, while DATUM1 must hold 99991231 and not the 20240101 of the original.
    Page()->OnNeueAdresseVorgeben();
    EXPECT_EQ(Sheet()->m_nMode, 1);
    EXPECT_EQ(Page()->GetDlgItemText(Firma), "Kopie GmbH");
    EXPECT_EQ(Page()->GetDlgItemText(Name), "Vorlage");
    EXPECT_EQ(Record().DATUM1, "99991231");
    EXPECT_TRUE(Record().SEMAPHORE.trimmed().isEmpty());
    // Looks at the original row too: after the page has moved on to the copy, address 5 must not
    // stay locked in the database.
    EXPECT_EQ(Value("select SEMAPHORE from ADRESSEN where TESNR = 5").trimmed(), QString());
}

TES_DB_TEST_SUITE(AnschriftTest);
