// The DIN 5008 address block: name part by kind and mode, postal lines by the country's
// conventions and block order, the country line and the postcode-and-town forms.

#include "FormatterFixture.h"

#include <functional>

namespace {

// Sets up countries with different postal conventions and builders for typical addresses. The
// builders return records by value and mostly extend Street(), so a test can change the fields it
// is about without touching another case.
class Din5008BlockTest : public FormatterTest {
protected:
    Din5008BlockTest() {
        AddCountry(Germany());

        // A country with postcodes of their own for P.O. boxes and large customers.
        CLandDaten austria;
        austria.ID = "A";
        austria.LAND = "Österreich";
        austria.POSTFACHNAME = "Postfach";
        austria.ORTKONV = "0";
        // With these flags set, the P.O. box and the large customer bring their own postcode and
        // town: 1011 WIEN-POST or 1300 WIEN-FLUGHAFEN in place of 1010 WIEN.
        austria.PFPLZ = austria.PFORT = austria.GKPLZ = austria.GKORT = "1";
        austria.OLDID = "A";
        AddCountry(austria);

        CLandDaten france;
        france.ID = "F";
        france.LAND = "Frankreich";
        france.POSTFACHNAME = "BP";
        // Form 3 puts the old country mark before the postcode when the letter goes abroad, as in
        // F-75001 PARIS.
        france.ORTKONV = "3";
        france.OLDID = "F";
        AddCountry(france);

        CLandDaten japan;
        japan.ID = "J";
        japan.LAND = "Japan";
        japan.ORTKONV = "0";
        // Japan alone sets this among the countries built here; its case expects the surname
        // first, "Yamada Taro".
        japan.WINDOWSPOINTER = 1;
        japan.OLDID = "J";
        AddCountry(japan);
    }

    // The defaults are the business layout with the street variant preferred, so tests name mode
    // and order only where they matter.
    QString Block(const CAdresse& a, int mode = CAdressFormatierer::DinBusiness,
                  const QString& order = "SPG") {
        return formatter.GetDIN5008Block(&login, a, mode, order);
    }

    // With the default country the expected blocks have no country line and the town keeps its
    // case.
    static CAdresse Street(const char* country = "D") {
        CAdresse a = Address();
        a.LANDKENNUNG = country;
        a.STRASSE = "Hauptstr. 1";
        a.PLZ = "80331";
        a.ORT = "München";
        return a;
    }
    static CAdresse Private() {
        CAdresse a = Street();
        a.ART = 1;
        a.ANREDE = "Frau";
        a.VORNAME = "Erika";
        a.NAME = "Muster";
        return a;
    }
    // Kind 0 with both a company and a person; the mode decides which of the two comes first.
    static CAdresse Business() {
        CAdresse a = Street();
        a.ART = 0;
        a.FIRMA = "Muster GmbH";
        a.ANREDE = "Herr";
        a.VORNAME = "Max";
        a.NAME = "Muster";
        return a;
    }
    // Sets neither salutation nor names, so that the block goes from the company lines straight to
    // the postal lines.
    static CAdresse Company() {
        CAdresse a = Street();
        a.ART = 0;
        a.FIRMA = "Muster GmbH";
        return a;
    }
    // The man is the first person and the woman the second. That lets the case of kind 4 show that
    // the block can turn this order round.
    static CAdresse Couple(int kind) {
        CAdresse a = Street();
        a.ART = kind;
        a.ANREDE = "Herr";
        a.VORNAME = "Hans";
        a.NAME = "Muster";
        a.ANREDE2 = "Frau";
        a.VORNAME2 = "Erika";
        a.NAME2 = "Muster";
        return a;
    }
    // Street, P.O. box and large customer in the country with the flags.
    static CAdresse AllVariants() {
        // Each variant has a postcode of its own, so the expected text shows at once which one was
        // chosen: 1010 street, 1011 P.O. box, 1300 large customer.
        CAdresse a = Company();
        a.LANDKENNUNG = "A";
        a.PLZ = "1010";
        a.ORT = "Wien";
        a.POSTFACH = "55";
        a.PPLZ = "1011";
        a.PFORT = "Wien-Post";
        a.GPLZ = "1300";
        a.GKORT = "Wien-Flughafen";
        return a;
    }
};

// The address is a function and not a record, so each case builds its own when the loop reaches
// it. The expected text has its lines separated by line feeds, with none after the last.
struct BlockCase {
    const char* name;
    std::function<CAdresse()> address;
    int mode;
    const char* order;
    const char* expected;
};

TEST_F(Din5008BlockTest, WholeBlocks) {
    constexpr int business = CAdressFormatierer::DinBusiness;
    constexpr int personal = CAdressFormatierer::DinPersonal;
    const BlockCase cases[] = {
        {"private person", [] { return Private(); }, business, "SPG",
         "Frau\nErika Muster\nHauptstr. 1\n80331 München"},
        {"private person never shows the company",
         [] {
             // Company and department are filled, yet the expected text equals that of the plain
             // private person: kind 1 leaves them out.
             CAdresse a = Private();
             a.FIRMA = "Muster GmbH";
             a.ABTEILUNG = "Einkauf";
             return a;
         },
         business, "SPG", "Frau\nErika Muster\nHauptstr. 1\n80331 München"},
        {"person at a company, business", [] { return Business(); }, business, "SPG",
         "Muster GmbH\nHerrn Max Muster\nHauptstr. 1\n80331 München"},
        {"person at a company, personal", [] { return Business(); }, personal, "SPG",
         "Herrn\nMax Muster\nMuster GmbH\nHauptstr. 1\n80331 München"},
        {"person with position",
         [] {
             // A position joins the salutation on its line and pushes title and name to the next
             // one. Without it the business layout keeps "Herrn Max Muster" on a single line.
             CAdresse a = Business();
             a.POSITION = "Geschäftsführer";
             a.TITEL = "Dr.";
             return a;
         },
         business, "SPG",
         "Muster GmbH\nHerrn Geschäftsführer\nDr. Max Muster\nHauptstr. 1\n80331 München"},
        {"company alone, business",
         [] {
             CAdresse a = Company();
             a.FIRMA2 = "Niederlassung Süd";
             return a;
         },
         business, "SPG", "Muster GmbH\nNiederlassung Süd\nHauptstr. 1\n80331 München"},
        {"company alone, personal",
         [] {
             // With no person to put first, the personal layout gives the same block as the
             // business one above.
             CAdresse a = Company();
             a.FIRMA2 = "Niederlassung Süd";
             return a;
         },
         personal, "SPG", "Muster GmbH\nNiederlassung Süd\nHauptstr. 1\n80331 München"},
        {"extreme address as a company",
         [] {
             // Kind 5 gives the same block as kind 0 for the same person and company.
             CAdresse a = Business();
             a.ART = 5;
             return a;
         },
         business, "SPG", "Muster GmbH\nHerrn Max Muster\nHauptstr. 1\n80331 München"},
        {"titles and nobility",
         [] {
             // Both titles stand before the first name, in field order, and the nobility part
             // simply stays in the surname. "Herr" is written "Herrn" in the address, while "Frau"
             // does not change.
             CAdresse a = Private();
             a.ANREDE = "Herr";
             a.TITEL = "Prof.";
             a.TITEL2 = "Dr.";
             a.VORNAME = "Karl-Theodor";
             a.NAME = "Freiherr von Muster";
             return a;
         },
         business, "SPG",
         "Herrn\nProf. Dr. Karl-Theodor Freiherr von Muster\nHauptstr. 1\n80331 München"},
        {"married couple", [] { return Couple(2); }, business, "SPG",
         "Eheleute\nHans und Erika Muster\nHauptstr. 1\n80331 München"},
        {"family",
         [] {
             // Only the surname is filled; the label line comes from the kind, not from a
             // salutation field.
             CAdresse a = Street();
             a.ART = 3;
             a.NAME = "Muster";
             return a;
         },
         business, "SPG", "Familie\nMuster\nHauptstr. 1\n80331 München"},
        {"two-person household, the woman first",
         [] {
             // Different surnames give each person a line with its own salutation, and the second
             // person of the record comes first here.
             CAdresse a = Couple(4);
             a.NAME2 = "Beispiel";
             return a;
         },
         business, "SPG", "Frau Erika Beispiel\nHerrn Hans Muster\nHauptstr. 1\n80331 München"},
        {"negative kind has no name part",
         [] {
             // The name part is empty but its line break stays, so the block starts with a line
             // feed.
             CAdresse a = Business();
             a.ART = -1;
             return a;
         },
         business, "SPG", "\nHauptstr. 1\n80331 München"},
        {"P.O. box above the street without country flags",
         [] {
             // The box line is added above the street, but its postcode 80001 is not used: without
             // the flags the block keeps 80331.
             CAdresse a = Private();
             a.POSTFACH = "1234";
             a.PPLZ = "80001";
             return a;
         },
         business, "PGS", "Frau\nErika Muster\nPostfach 1234\nHauptstr. 1\n80331 München"},
        {"P.O. box without street, no country flags",
         [] {
             // The box takes the place of the missing street even though the order prefers the
             // street, and the ordinary postcode and town stay.
             CAdresse a = Private();
             a.STRASSE.clear();
             a.POSTFACH = "1234";
             return a;
         },
         business, "SPG", "Frau\nErika Muster\nPostfach 1234\n80331 München"},
        {"large customer ignored without country flags",
         [] {
             // The order asks for the large customer first, but without the flags the block falls
             // back to the street with 80331.
             CAdresse a = Company();
             a.GPLZ = "80290";
             a.GKORT = "München GK";
             return a;
         },
         business, "GSP", "Muster GmbH\nHauptstr. 1\n80331 München"},
        {"flagged country, street first", [] { return AllVariants(); }, business, "SPG",
         "Muster GmbH\nHauptstr. 1\n1010 WIEN\nÖSTERREICH"},
        {"flagged country, P.O. box first", [] { return AllVariants(); }, business, "PSG",
         "Muster GmbH\nPostfach 55\n1011 WIEN-POST\nÖSTERREICH"},
        {"flagged country, P.O. box without street",
         [] {
             // Fields holding only a blank count as empty. With street and large customer both
             // gone, the P.O. box is used although the order is SPG.
             CAdresse a = AllVariants();
             a.STRASSE = a.PLZ = a.ORT = " ";
             a.GPLZ = a.GKORT = "";
             return a;
         },
         business, "SPG", "Muster GmbH\nPostfach 55\n1011 WIEN-POST\nÖSTERREICH"},
        {"large-customer postcode has no street line", [] { return AllVariants(); }, business,
         "GSP", "Muster GmbH\n1300 WIEN-FLUGHAFEN\nÖSTERREICH"},
        {"abroad: old country mark and upper case",
         [] {
             // Town and country are in upper case abroad, while the street keeps its spelling.
             CAdresse a = Company();
             a.LANDKENNUNG = "F";
             a.STRASSE = "12 rue de la Paix";
             a.PLZ = "75001";
             a.ORT = "Paris";
             return a;
         },
         business, "SPG", "Muster GmbH\n12 rue de la Paix\nF-75001 PARIS\nFRANKREICH"},
        {"the address's country name wins",
         [] {
             // The name in the address replaces "Frankreich" from the country table. Its two
             // leading blanks are dropped, and accented letters are raised to upper case as well.
             CAdresse a = Company();
             a.LANDKENNUNG = "F";
             a.LAND = "  République française";
             a.PLZ = "75001";
             a.ORT = "Paris";
             return a;
         },
         business, "SPG", "Muster GmbH\nHauptstr. 1\nF-75001 PARIS\nRÉPUBLIQUE FRANÇAISE"},
        {"unknown country code",
         [] {
             // A code that is not in the country table gives no country line, yet the address
             // still counts as foreign: the town is in upper case.
             CAdresse a = Company();
             a.LANDKENNUNG = "ZZ";
             return a;
         },
         business, "SPG", "Muster GmbH\nHauptstr. 1\n80331 MÜNCHEN"},
        {"surname first",
         [] {
             CAdresse a = Private();
             a.LANDKENNUNG = "J";
             a.ANREDE = "Herr";
             a.VORNAME = "Taro";
             a.NAME = "Yamada";
             a.STRASSE = "1-1 Chiyoda";
             a.PLZ = "100-0001";
             a.ORT = "Tokyo";
             return a;
         },
         business, "SPG", "Herrn\nYamada Taro\n1-1 Chiyoda\n100-0001 TOKYO\nJAPAN"},
        {"department and building",
         [] {
             // Department and building share one line, which stands between the company and the
             // person.
             CAdresse a = Business();
             a.ABTEILUNG = "Einkauf";
             a.GEBAEUDE = "Haus 2";
             return a;
         },
         business, "SPG",
         "Muster GmbH\nEinkauf Haus 2\nHerrn Max Muster\nHauptstr. 1\n80331 München"},
        {"department too long for one line",
         [] {
             // 25 characters, a blank and 15 more make 41, one over the 40 that fit, so the
             // building moves to a line of its own.
             CAdresse a = Business();
             a.ABTEILUNG = "Abteilung Zentraleinkaufs";
             a.GEBAEUDE = "Gebäude Nord 12";
             return a;
         },
         business, "SPG",
         "Muster GmbH\nAbteilung Zentraleinkaufs\nGebäude Nord 12\nHerrn Max Muster\nHauptstr. "
         "1\n80331 München"},
        {"long names are neither wrapped nor cut",
         [] {
             CAdresse a = Business();
             a.FIRMA = "Vereinigte Musterwerke & Beispielbau AG";
             a.FIRMA2 = "Niederlassung Beispielhausen an der Ach";
             a.NAME = "von und zu Musterhausen-Beispielheim";
             a.STRASSE = "Lange Straße zwischen Marktplatz und Bahnhof 123";
             a.ORT = "Sankt Musterhausen an der Beispielach";
             return a;
         },
         business, "SPG",
         "Vereinigte Musterwerke & Beispielbau AG\nNiederlassung Beispielhausen an der Ach\nHerrn "
         "Max von und zu Musterhausen-Beispielheim\nLange Straße zwischen Marktplatz und Bahnhof "
         "123\n80331 Sankt Musterhausen an der Beispielach"},
    };
    for (const BlockCase& c : cases) {
        // Names the case in a failure message; EXPECT_EQ lets the remaining cases run on.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Block(c.address(), c.mode, c.order), c.expected);
    }
}

TEST_F(Din5008BlockTest, KindLabelsFollowTheUsersLanguage) {
    CAdresse family = Street();
    family.ART = 3;
    family.NAME = "Muster";
    // Changes the labels that come from the kind; names and postal lines stay as they are.
    texts.SetLanguage(2);
    EXPECT_EQ(Block(Couple(2)), "Mr & Mrs\nHans und Erika Muster\nHauptstr. 1\n80331 München");
    EXPECT_EQ(Block(family), "Family\nMuster\nHauptstr. 1\n80331 München");
}

TEST_F(Din5008BlockTest, BlockOrderChoosesThePostalVariant) {
    const QString box = "Muster GmbH\nPostfach 55\n1011 WIEN-POST\nÖSTERREICH";
    const QString street = "Muster GmbH\nHauptstr. 1\n1010 WIEN\nÖSTERREICH";
    const QString large = "Muster GmbH\n1300 WIEN-FLUGHAFEN\nÖSTERREICH";
    // All three variants are filled, so the first letter of the order decides: P the box, S the
    // street, G the large customer, in either case of letters. An empty or unknown order gives the
    // box. The expected texts are references, so the strings above must outlive this table.
    const struct {
        const char* order;
        const QString& expected;
    } cases[] = {{"PGS", box},   {"PSG", box},    {"SPG", street}, {"SGP", street}, {"GSP", large},
                 {"GPS", large}, {"spg", street}, {"gps", large},  {"", box},       {"XYZ", box}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.order);
        EXPECT_EQ(Block(AllVariants(), CAdressFormatierer::DinBusiness, c.order), c.expected);
    }

    // PLZPrio.SGP is attribute 20, PLZPrio.PSG attribute 30, PLZPrio.GSP attribute 40.
    doc.blockOrderAttributes = {0, 30, 0, 20, 40, 0};
    CAdresse a = AllVariants();
    // The attribute of the address overrides the order passed in: PGS alone would give the box,
    // SGP gives the street.
    a.SetAttribute(20, '1');
    EXPECT_EQ(Block(a, CAdressFormatierer::DinBusiness, "PGS"), street);
    // Attributes 20 and 40 are now both set, and the street of attribute 20 still wins.
    a.SetAttribute(40, '1');
    EXPECT_EQ(Block(a, CAdressFormatierer::DinBusiness, "PGS"), street);
    // The character '0' switches the attribute off, which leaves 40 (GSP) to decide.
    a.SetAttribute(20, '0');
    EXPECT_EQ(Block(a, CAdressFormatierer::DinBusiness, "PGS"), large);
    // Attribute 40 is still set, but 30 (PSG) goes before it, and both outrank the SPG passed in.
    a.SetAttribute(30, '1');
    EXPECT_EQ(Block(a, CAdressFormatierer::DinBusiness, "SPG"), box);
}

TEST_F(Din5008BlockTest, PostcodeAndTownForms) {
    // One country per form; ORTKONV "" and "x" count as form 0, 8 has no town line.
    const char* forms[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "", "x"};
    for (const char* form : forms) {
        CLandDaten land;
        // The empty form gets the code "Xe", since a bare "X" would not show which form it stands
        // for.
        land.ID = QStringLiteral("X") + (*form ? form : "e");
        land.LAND = "Xland";
        land.ORTKONV = form;
        // Differs from each of the codes, so "XL-12345" proves that the old mark is printed and
        // not the code.
        land.OLDID = "XL";
        AddCountry(land);
    }
    const auto address = [](const QString& country) {
        CAdresse a = Company();
        a.LANDKENNUNG = country;
        a.STRASSE = "Main Street 1";
        a.PLZ = "12345";
        a.ORT = "Springfield";
        // The leading blank is deliberate input for the trimming: form 1 must give "SPRINGFIELD
        // ILLINOIS" with a single blank.
        a.STAAT = " Illinois";
        return a;
    };
    const QString head = "Muster GmbH\nMain Street 1\n";
    // Each form is expected twice. Seen from the same country, the country line and the mark of
    // forms 3 and 6 disappear and the town keeps its case, but form 2 writes the state in upper
    // case even then. Form 8 leaves out the country line too, so its block ends with the line feed
    // after the street.
    const struct {
        const char* country;
        const char* foreign;
        const char* domestic;
    } cases[] = {
        {"X0", "12345 SPRINGFIELD\nXLAND", "12345 Springfield"},
        {"X1", "SPRINGFIELD ILLINOIS 12345\nXLAND", "Springfield Illinois 12345"},
        {"X2", "SPRINGFIELD, ILLINOIS\n12345\nXLAND", "Springfield, ILLINOIS\n12345"},
        {"X3", "XL-12345 SPRINGFIELD\nXLAND", "12345 Springfield"},
        {"X4", "SPRINGFIELD-12345\nXLAND", "Springfield-12345"},
        {"X5", "SPRINGFIELD\n12345\nXLAND", "Springfield\n12345"},
        {"X6", "SPRINGFIELD, XL-12345\nXLAND", "Springfield, 12345"},
        {"X7", "SPRINGFIELD, 12345\nXLAND", "Springfield, 12345"},
        {"X8", "", ""},
        {"Xe", "12345 SPRINGFIELD\nXLAND", "12345 Springfield"},
        {"Xx", "12345 SPRINGFIELD\nXLAND", "12345 Springfield"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.country);
        // A user in another country makes the address a foreign one; setting the user's country to
        // that of the address below makes it domestic.
        login.Landkennung = "D";
        EXPECT_EQ(Block(address(c.country)), head + c.foreign);
        login.Landkennung = c.country;
        EXPECT_EQ(Block(address(c.country)), head + c.domestic);
    }

    // Forms with a missing part.
    login.Landkennung = "D";
    // The town stands alone, without the blank that would follow a postcode.
    CAdresse noPostcode = address("X0");
    noPostcode.PLZ.clear();
    EXPECT_EQ(Block(noPostcode), head + "SPRINGFIELD\nXLAND");
    // Without a town form 1 drops the state as well: only 12345 is left, although the record still
    // holds Illinois.
    CAdresse noTown = address("X1");
    noTown.ORT.clear();
    EXPECT_EQ(Block(noTown), head + "12345\nXLAND");
    // A state of blanks counts as missing, and the comma before it goes too.
    CAdresse noState = address("X2");
    noState.STAAT = " ";
    EXPECT_EQ(Block(noState), head + "SPRINGFIELD\n12345\nXLAND");
    // Without the state one blank is left between town and postcode, not two.
    CAdresse stateOnForm1 = address("X1");
    stateOnForm1.STAAT.clear();
    EXPECT_EQ(Block(stateOnForm1), head + "SPRINGFIELD 12345\nXLAND");
}

TEST_F(Din5008BlockTest, CompanyAndDepartmentLines) {
    // Tests the company part by itself, without person or postal lines. The limit shows in two
    // neighbouring rows: 24 + 1 + 15 = 40 characters stay on one line, 25 + 1 + 15 = 41 are split.
    // An empty company still leaves its line break when another line follows, as in "\nWerk Süd",
    // but nothing at all when none does.
    const struct {
        const char* firm;
        const char* firm2;
        const char* firm3;
        const char* department;
        const char* building;
        const char* lines;
    } cases[] = {
        {"Muster GmbH", "", "", "Einkauf", "Haus 2", "Muster GmbH\nEinkauf Haus 2"},
        {"Muster GmbH", "", "", "Abteilung Zentraleinkauf", "Gebäude Nord 12",
         "Muster GmbH\nAbteilung Zentraleinkauf Gebäude Nord 12"}, // exactly 40 characters
        {"Muster GmbH", "", "", "Abteilung Zentraleinkaufs", "Gebäude Nord 12",
         "Muster GmbH\nAbteilung Zentraleinkaufs\nGebäude Nord 12"},
        {"Muster GmbH", "", "", "Einkauf", "", "Muster GmbH\nEinkauf"},
        {"Muster GmbH", "", "", "Abteilung Zentraleinkauf, Logistik Nord.", "",
         "Muster GmbH\nAbteilung Zentraleinkauf, Logistik Nord."},
        {"Muster GmbH", "", "", "", "Haus 2", "Muster GmbH\nHaus 2"},
        {"Muster GmbH", "", "", "  Einkauf", "Haus 2", "Muster GmbH\nEinkauf Haus 2"},
        {"Muster GmbH", "Werk Süd", "Tor 3", " ", " ", "Muster GmbH\nWerk Süd\nTor 3"},
        {"Muster GmbH", "", "Tor 3", "", "", "Muster GmbH\nTor 3"},
        {"", "Werk Süd", "", "", "", "\nWerk Süd"},
        {"", "", "", "Einkauf", "", "\nEinkauf"},
        {" ", "", "", "", "", ""},
    };
    for (const auto& c : cases) {
        // The rows have no names, so the expected lines identify the failing one.
        SCOPED_TRACE(c.lines);
        CAdresse a = Address();
        a.FIRMA = c.firm;
        a.FIRMA2 = c.firm2;
        a.FIRMA3 = c.firm3;
        a.ABTEILUNG = c.department;
        a.GEBAEUDE = c.building;
        EXPECT_EQ(formatter.GetCompanyLines(a), c.lines);
    }
}

TEST_F(Din5008BlockTest, ModeFromTheUsersSetting) {
    // Setting 0 leaves the choice to the status of the address: 1 gives the personal layout, 0 and
    // 2 the business one. Settings 1 and 2 fix personal and business whatever the status, which is
    // why each is tried with two of them.
    const struct {
        int dinModus;
        int status;
        int mode;
    } cases[] = {{0, 1, CAdressFormatierer::DinPersonal}, {0, 0, CAdressFormatierer::DinBusiness},
                 {0, 2, CAdressFormatierer::DinBusiness}, {1, 0, CAdressFormatierer::DinPersonal},
                 {1, 1, CAdressFormatierer::DinPersonal}, {2, 1, CAdressFormatierer::DinBusiness},
                 {2, 0, CAdressFormatierer::DinBusiness}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dinModus << "/" << c.status);
        login.DinModus = c.dinModus;
        CAdresse a = Address();
        a.STATUS = c.status;
        EXPECT_EQ(CAdressFormatierer::DinModeFor(login, a), c.mode);
    }
}

TEST_F(Din5008BlockTest, NoLoginRecordGivesNoBlock) {
    // Without a login record the result is an empty text, even for an address that is complete.
    EXPECT_EQ(
        formatter.GetDIN5008Block(nullptr, Business(), CAdressFormatierer::DinBusiness, "SPG"), "");
}

} // namespace
