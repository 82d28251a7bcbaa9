// The expanded postal fields and their block order, positions, name suffixes and titles.

#include "FormatterFixture.h"

#include <functional>

namespace {

// Fills the formatter's position, suffix and title lists by hand and checks how stored fields
// become expanded texts. The postal tests pass a country record and a three-letter order code,
// which together decide whether street, P.O. box or large-customer data supplies a line. The other
// tests look a stored text up in the lists, where one index must mean the same row in each
// parallel list. GoogleTest builds a new fixture for each test, so rows added inside a test do not
// reach the next one.
class ExpandedFieldsTest : public FormatterTest {
protected:
    ExpandedFieldsTest() {
        AddPosition("Geschäftsführer", "Geschäftsführers");
        AddPosition("Vorstand", "");

        AddSuffix("jun.", ", ");
        AddSuffix("sen.", "_");
        AddSuffix("d. Ä.", "\r\n");
        AddSuffix("II", "\n");
        AddSuffix("Jr.", "");

        AddTitle("Dr.", "Doktor", 1);
        AddTitle("Prof.", "Professor", 2);
        // Status 2 allows a title in both slots, 1 only in the first and 0 in neither. The empty
        // long form makes the long title fall back to "Dipl.-Ing.".
        AddTitle("Dipl.-Ing.", "", 2);
        AddTitle("MdB", "Mitglied des Bundestages", 0);

        withFlags = Germany();
        withFlags.PFPLZ = withFlags.PFORT = withFlags.GKPLZ = withFlags.GKORT = "1";
        noFlags = Germany();
    }

    // The permission lists keep their extra entry for unknown positions at the end.
    void AddPosition(const QString& text, const QString& inflected) {
        formatter.m_PositionTexts.append(text);
        formatter.m_PositionInflected.append(inflected);
        // The index size() - 1 is that of the extra entry, so the insert pushes it back by one and
        // the new "j" lines up with the new position. Each list must already hold that entry, or
        // the index would be -1.
        for (QStringList& permissions : formatter.m_PositionPermissions)
            permissions.insert(permissions.size() - 1, "j");
    }
    void AddSuffix(const QString& text, const QString& separator) {
        formatter.m_SuffixTexts.append(text);
        formatter.m_SuffixSeparators.append(separator);
    }
    void AddTitle(const QString& shortForm, const QString& longForm, int status) {
        formatter.m_ShortTitles.append(shortForm);
        formatter.m_LongTitles.append(longForm);
        // The status list also ends in an extra entry. Appending behind it would shift each
        // title's status by one row.
        formatter.m_TitleStatus.insert(formatter.m_TitleStatus.size() - 1, status);
    }

    // Street, P.O. box and large-customer variants at once.
    static CAdresse AllVariants() {
        // Each variant has its own postcode and town, so a result shows which one was chosen:
        // 80331 for the street, 80001 for the P.O. box, 80290 for the large customer.
        CAdresse a = Address();
        a.STRASSE = "Hauptstr. 1";
        a.PLZ = "80331";
        a.ORT = "München";
        a.POSTFACH = "1234";
        a.PPLZ = "80001";
        a.PFORT = "München PF";
        a.GPLZ = "80290";
        a.GKORT = "München GK";
        return a;
    }

    CLandDaten withFlags;
    CLandDaten noFlags;
};

// Upper and lower case count the same, and an empty or unknown code falls back to order 1, that of
// "PGS".
TEST_F(ExpandedFieldsTest, BlockOrderCodes) {
    const struct {
        const char* code;
        int order;
    } cases[] = {{"PGS", 1}, {"PSG", 2}, {"SPG", 3}, {"SGP", 4}, {"GSP", 5},
                 {"GPS", 6}, {"spg", 3}, {"gPs", 6}, {"", 1},    {"XYZ", 1}};
    const CAdresse a = Address();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(formatter.GetBlockOrder(a, c.code), c.order);
    }
}

TEST_F(ExpandedFieldsTest, PlzPrioAttributesOverrideTheCode) {
    // PLZPrio.PSG is attribute 12, PLZPrio.GPS attribute 7; the others do not exist.
    doc.blockOrderAttributes = {0, 12, 0, 0, 0, 7};
    CAdresse a = Address();
    // No attribute is set yet, so the code decides: "SGP" is order 4.
    EXPECT_EQ(formatter.GetBlockOrder(a, "SGP"), 4);

    a.SetAttribute(7, '1');
    // Attribute 7 stands sixth in the list, and the place in the list is the order it selects,
    // here 6.
    EXPECT_EQ(formatter.GetBlockOrder(a, "SGP"), 6);
    EXPECT_EQ(formatter.GetBlockOrder(a, "xyz"), 6);
    // The first entry of the list wins, not the lower attribute number.
    a.SetAttribute(12, '1');
    // Attribute 12 stands second and 7 sixth; both are set now, and the search from the front
    // gives 2.
    EXPECT_EQ(formatter.GetBlockOrder(a, "SGP"), 2);

    // The expansions follow the attribute's order.
    CAdresse b = AllVariants();
    b.SetAttribute(12, '1');
    // Order 2 is "PSG", so the P.O. box comes first although the code asks for the street.
    EXPECT_EQ(formatter.GetExpandedStreet(withFlags, b, "SPG"), "Postfach 1234");
    EXPECT_EQ(formatter.GetExpandedPostcode(withFlags, b, "SPG"), "80001");

    // Flags the address does not reach, numbers outside 1 to 500 and no document: the code.
    CAdresse shortFlags = Address();
    // Only six flags are left, so attributes 7 and 12 lie past the end and count as not set.
    shortFlags.ATTRNR1 = "000000";
    shortFlags.ATTRNR2.clear();
    EXPECT_EQ(formatter.GetBlockOrder(shortFlags, "SGP"), 4);
    doc.blockOrderAttributes = {501, -1, 0, 0, 0, 0};
    // This address still has 7 and 12 set, so the fallback to 4 comes from the list's numbers
    // alone.
    EXPECT_EQ(formatter.GetBlockOrder(a, "SGP"), 4);
    // The valid list is put back first, so that only the missing document can explain the result.
    doc.blockOrderAttributes = {0, 12, 0, 0, 0, 7};
    formatter.m_pDoc = nullptr;
    EXPECT_EQ(formatter.GetBlockOrder(a, "SGP"), 4);
}

TEST_F(ExpandedFieldsTest, StreetPostcodeAndTownOfTheChosenVariant) {
    CLandDaten largeOnlyTown = withFlags;
    // Postcode and town each obey their own switch: with "GSP" the postcode moves on to the
    // street's 80331 while the town stays "München GK".
    largeOnlyTown.GKPLZ = "0";
    CLandDaten noName = withFlags;
    noName.POSTFACHNAME.clear();

    const std::function<CAdresse()> allVariants = [] { return AllVariants(); };
    const std::function<CAdresse()> streetAndBox = [] {
        CAdresse a = AllVariants();
        a.GPLZ.clear();
        a.GKORT.clear();
        return a;
    };
    const std::function<CAdresse()> streetWithSupplement = [] {
        CAdresse a = AllVariants();
        a.STRZUSATZ = "Hinterhaus";
        return a;
    };
    // One blank reads as empty.
    const std::function<CAdresse()> blankBox = [] {
        CAdresse a = AllVariants();
        a.POSTFACH = a.PPLZ = a.PFORT = " ";
        return a;
    };
    const std::function<CAdresse()> empty = [] { return Address(); };

    // The rows hold references to the builders and country records above, which therefore need to
    // outlive the table. Note that the street line does not depend on the country's switches:
    // without them "PGS" still gives "Postfach 1234", but postcode and town come from the street
    // address.
    const struct {
        const char* name;
        const std::function<CAdresse()>& address;
        const CLandDaten& country;
        const char* code;
        const char* street;
        const char* postcode;
        const char* city;
    } cases[] = {
        {"street first", allVariants, withFlags, "SPG", "Hauptstr. 1", "80331", "München"},
        {"P.O. box first", allVariants, withFlags, "PSG", "Postfach 1234", "80001", "München PF"},
        {"P.O. box before large", allVariants, withFlags, "PGS", "Postfach 1234", "80001",
         "München PF"},
        {"large customer has no street line", allVariants, withFlags, "GSP", "", "80290",
         "München GK"},
        {"large customer before P.O. box", allVariants, withFlags, "GPS", "", "80290",
         "München GK"},
        {"street before large", allVariants, withFlags, "SGP", "Hauptstr. 1", "80331", "München"},
        {"large postcode not used in country", allVariants, largeOnlyTown, "GSP", "", "80331",
         "München GK"},
        {"no country flags", allVariants, noFlags, "PGS", "Postfach 1234", "80331", "München"},
        {"without large customer", streetAndBox, withFlags, "GSP", "Hauptstr. 1", "80331",
         "München"},
        {"street supplement", streetWithSupplement, withFlags, "SPG", "Hauptstr. 1\nHinterhaus",
         "80331", "München"},
        {"blank P.O. box", blankBox, withFlags, "PSG", "Hauptstr. 1", "80331", "München"},
        {"P.O. box without name", streetAndBox, noName, "PSG", "POB 1234", "80001", "München PF"},
        {"nothing applies", empty, withFlags, "PGS", "", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Builds a new record for each case, so no case sees another's changes.
        const CAdresse a = c.address();
        EXPECT_EQ(formatter.GetExpandedStreet(c.country, a, c.code), c.street);
        EXPECT_EQ(formatter.GetExpandedPostcode(c.country, a, c.code), c.postcode);
        EXPECT_EQ(formatter.GetExpandedCity(c.country, a, c.code), c.city);
    }
}

// A line break joins street and supplement only when both hold text; a single blank counts as
// empty, so no blank line appears.
TEST_F(ExpandedFieldsTest, StreetLinesAndPOBoxLine) {
    const struct {
        const char* street;
        const char* supplement;
        const char* lines;
    } streets[] = {{"Hauptstr. 1", "Hinterhaus", "Hauptstr. 1\nHinterhaus"},
                   {"", "Hinterhaus", "Hinterhaus"},
                   {" ", "Hinterhaus", "Hinterhaus"},
                   {"Hauptstr. 1", " ", "Hauptstr. 1"},
                   {"", "", ""}};
    for (const auto& c : streets) {
        SCOPED_TRACE(c.lines);
        CAdresse a = Address();
        a.STRASSE = c.street;
        a.STRZUSATZ = c.supplement;
        EXPECT_EQ(formatter.GetStreetLines(a), c.lines);
    }

    CAdresse a = Address();
    EXPECT_EQ(formatter.GetExpandedPOBox(noFlags, a), "");
    a.POSTFACH = " ";
    EXPECT_EQ(formatter.GetExpandedPOBox(noFlags, a), "");
    a.POSTFACH = "1234";
    EXPECT_EQ(formatter.GetExpandedPOBox(noFlags, a), "Postfach 1234");
    CLandDaten france;
    france.POSTFACHNAME = "BP";
    EXPECT_EQ(formatter.GetExpandedPOBox(france, a), "BP 1234");
    // A blank name counts as missing and gives the general "POB", as an empty one does.
    france.POSTFACHNAME = " ";
    EXPECT_EQ(formatter.GetExpandedPOBox(france, a), "POB 1234");
}

// The lookup is exact, including case: "geschäftsführer" finds no row and comes back as stored, as
// does "Prokurist", which is not in the list.
TEST_F(ExpandedFieldsTest, ExpandedPositionTakesTheInflectedForm) {
    const struct {
        const char* position;
        const char* expanded;
    } cases[] = {
        {"Geschäftsführer", "Geschäftsführers"}, {"Vorstand", "Vorstand"}, // no inflected form
        {"geschäftsführer", "geschäftsführer"},  {"Prokurist", "Prokurist"}, {" ", ""}, {"", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.position);
        CAdresse a = Address();
        a.POSITION = c.position;
        EXPECT_EQ(formatter.GetExpandedPosition(a, 1), c.expanded);
        EXPECT_EQ(formatter.GetExpandedPosition(a, 2), "");
        a.POSITION2 = c.position;
        // The first slot now holds another text, so a result for slot 2 cannot be taken from it by
        // mistake, except in the "Vorstand" case.
        a.POSITION = "Vorstand";
        EXPECT_EQ(formatter.GetExpandedPosition(a, 2), c.expanded);
    }

    // A table row without text does not lend its inflected form to an empty position.
    AddPosition("", "Mitarbeiters");
    // An exact search for the empty position would find the row just added, so empty input has to
    // be settled before its result is used.
    EXPECT_EQ(formatter.GetExpandedPosition(Address(), 1), "");
}

// A stored "_" stands for a blank, and both "\r\n" and "\n" come out as one "\n". A suffix that is
// not in the list, such as "III", gets no separator.
TEST_F(ExpandedFieldsTest, SuffixSeparators) {
    const struct {
        const char* suffix;
        const char* kept;    // line breaks kept, as in the address block
        const char* dropped; // line breaks dropped, as in the field text
    } cases[] = {{"jun.", ", jun.", ", jun."},
                 {"sen.", " sen.", " sen."},
                 {"d. Ä.", "\nd. Ä.", "d. Ä."},
                 {"II", "\nII", "II"},
                 {"Jr.", "Jr.", "Jr."},
                 {"III", "III", "III"},
                 {" ", "", ""},
                 {"", "", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.suffix);
        CAdresse a = Address();
        a.ZUSATZ = c.suffix;
        EXPECT_EQ(formatter.GetSuffixWithSeparator(a, 1, false), c.kept);
        EXPECT_EQ(formatter.GetSuffixWithSeparator(a, 1, true), c.dropped);
        // The expanded suffix is the form without line breaks: "d. Ä." appears without its leading
        // break.
        EXPECT_EQ(formatter.GetExpandedSuffix(a, 1), c.dropped);
        EXPECT_EQ(formatter.GetExpandedSuffix(a, 2), "");
        a.ZUSATZ2 = c.suffix;
        a.ZUSATZ = "jun.";
        EXPECT_EQ(formatter.GetSuffixWithSeparator(a, 2, false), c.kept);
    }

    // A table row without text does not put its separator before an empty suffix.
    AddSuffix("", ", ");
    EXPECT_EQ(formatter.GetExpandedSuffix(Address(), 1), "");
}

// A title is found by its short or its long form, so a stored "Doktor" still gives "Dr." as the
// short title. Status restricts only titles in the list; an unknown "Dr. med." passes unchanged in
// both slots.
TEST_F(ExpandedFieldsTest, TitleFormsAndStatus) {
    const struct {
        const char* stored;
        const char* short1;
        const char* long1;
        const char* short2; // the same title in the second slot
        const char* long2;
    } cases[] = {
        {"Dr.", "Dr.", "Doktor", "", ""}, // status 1: first slot only
        {"Doktor", "Dr.", "Doktor", "", ""},
        {"Prof.", "Prof.", "Professor", "Prof.", "Professor"},
        {"Professor", "Prof.", "Professor", "Prof.", "Professor"},
        {"Dipl.-Ing.", "Dipl.-Ing.", "Dipl.-Ing.", "Dipl.-Ing.", "Dipl.-Ing."}, // no long form
        {"MdB", "", "", "", ""},                                                // status 0
        {"Dr. med.", "Dr. med.", "Dr. med.", "Dr. med.", "Dr. med."},           // not in table
        {"dr.", "dr.", "dr.", "dr.", "dr."},
        {" ", "", "", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        CAdresse a = Address();
        a.TITEL = a.TITEL2 = c.stored;
        EXPECT_EQ(formatter.GetShortTitle(a, 1, 1), c.short1);
        EXPECT_EQ(formatter.GetLongTitle(a, 1, 1), c.long1);
        EXPECT_EQ(formatter.GetShortTitle(a, 2, 1), c.short2);
        EXPECT_EQ(formatter.GetLongTitle(a, 2, 1), c.long2);
        // The last argument picks the person; titles of the first must not show up for the second.
        EXPECT_EQ(formatter.GetLongTitle(a, 1, 2), "");

        CAdresse second = Address();
        second.TITEL21 = second.TITEL22 = c.stored;
        EXPECT_EQ(formatter.GetShortTitle(second, 1, 2), c.short1);
        EXPECT_EQ(formatter.GetLongTitle(second, 2, 2), c.long2);
        EXPECT_EQ(formatter.GetShortTitle(second, 1, 1), "");
    }

    CAdresse a = Address();
    a.TITEL = a.TITEL2 = "Prof.";
    // "Prof." has status 2 and both slots are filled, so the empty results come from the slot
    // numbers 0 and 3.
    EXPECT_EQ(formatter.GetShortTitle(a, 0, 1), "");
    EXPECT_EQ(formatter.GetLongTitle(a, 3, 1), "");

    // A row with an empty form does not turn an empty title into its other form.
    AddTitle("", "Ehrenbürger", 2);
    EXPECT_EQ(formatter.GetLongTitle(Address(), 1, 1), "");
}

} // namespace
