// The address that outside programs load by number and read field by field, on every backend:
// every kind of getter on a recipient whose columns are known, the sender buffer by stufe, the
// values for nothing without a logon, addresses outside the user's visibility, the privacy of
// dates and communication entries, the telephone rules, notes and attributes, kinds and the
// info window's process.

#include "TesAutomationTestSupport.h"

#include "FTesInfo.h"
#include "InfoSearchBar.h"
#include "TesComboBox.h"
#include "address/Adresse.h"
#include "address/IOAdressen.h"
#include "format/AdressFormatierer.h"
#include "format/SalutationProtocol.h"

#include <functional>

using namespace TesAutomationStock;

// Loads an address by number into the recipient buffer with LeseAdresse, or into the sender buffer
// with LeseQFAdresse, and compares what the Hole getters then return with the columns of the test
// data. The getters take no address number, so a check depends on the last load before it, and a
// new logon is followed by a new load. Where a getter takes a stufe, it is the last argument and
// picks the buffer. Expected values are literals where the column is known and the output of the
// logon's formatter where the text is derived. Changes to rights, rows and attributes are written
// straight to the database between the calls.
class TesAutomationGettersTest : public TesAutomationTest {
protected:
    // The recipient as the formatter of the logon sees it, read on the test's own connection.
    CAdresse Stored(int tesNr) {
        // A failed read is reported by EXPECT_TRUE, since a gtest ASSERT cannot be used in a
        // function that returns a value. The caller then goes on with an address as its
        // constructor left it, so its own comparisons may fail as well.
        CAdresse address;
        CIOAdressen table(db.get());
        EXPECT_TRUE(table.Read(tesNr, &address));
        return address;
    }
};

// Runs as the administrator because the clerk gets the privacy text in place of dates and
// communication entries. The last part rewrites the recipient's ART, so checks that need the
// fixture's kind have to stay above it.
TEST_P(TesAutomationGettersTest, EveryGetterReadsItsFieldOfTheRecipient) {
    LogOnUser(kAdmin);
    ASSERT_TRUE(Doc().Automation().Addresses().LeseAdresse(kRecipient));
    CTesDoc& d = Doc();
    // The getters sit in lambdas and are called later in the loop, so building the table reads
    // nothing. A new text getter needs one more row here, with the name that a failure is to
    // print.
    const struct {
        const char* getter;
        std::function<QString()> get;
        QString expected;
    } texts[] = {
        // Plain columns; a lone blank reads as empty.
        {"AdressNr", [&] { return d.Automation().Addresses().HoleAdressNr(0); }, "K-4711"},
        {"Firma1", [&] { return d.Automation().Addresses().HoleFirma1(0); }, "Müller & Söhne"},
        {"Firma2", [&] { return d.Automation().Addresses().HoleFirma2(0); }, "Werkzeugbau"},
        {"Firma3", [&] { return d.Automation().Addresses().HoleFirma3(0); }, ""},
        {"Abteilung", [&] { return d.Automation().Addresses().HoleAbteilung(0); }, "Einkauf"},
        {"Gebaeude", [&] { return d.Automation().Addresses().HoleGebaeude(0); }, "Haus B"},
        {"Briefanrede", [&] { return d.Automation().Addresses().HoleBriefanrede(0); },
         "Sehr geehrter Herr Dr. Weiß"},
        {"Anrede", [&] { return d.Automation().Addresses().HoleAnrede(0); }, "Herr"},
        {"Position", [&] { return d.Automation().Addresses().HolePosition(0); }, "Leiter"},
        {"Beruf", [&] { return d.Automation().Addresses().HoleBeruf(0); }, "Ingenieur"},
        {"Titel", [&] { return d.Automation().Addresses().HoleTitel(0); }, "Dr."},
        {"Titel2", [&] { return d.Automation().Addresses().HoleTitel2(0); }, "Prof."},
        {"Zusatz", [&] { return d.Automation().Addresses().HoleZusatz(0); }, "jun."},
        {"Vorname", [&] { return d.Automation().Addresses().HoleVorname(0); }, "Jörg"},
        {"Name", [&] { return d.Automation().Addresses().HoleName(0); }, "Weiß"},
        {"Lkzl", [&] { return d.Automation().Addresses().HoleLkzl(0); }, "D"},
        {"Land", [&] { return d.Automation().Addresses().HoleLand(0); }, "Deutschland"},
        {"Staat", [&] { return d.Automation().Addresses().HoleStaat(0); }, "NRW"},
        {"PLZ", [&] { return d.Automation().Addresses().HolePLZ(0); }, "50667"},
        {"Ort", [&] { return d.Automation().Addresses().HoleOrt(0); }, "Köln"},
        {"Strasse", [&] { return d.Automation().Addresses().HoleStrasse(0); }, "Hauptstraße 5"},
        {"Strassenzusatz", [&] { return d.Automation().Addresses().HoleStrassenzusatz(0); },
         "Hinterhaus"},
        {"Postfach", [&] { return d.Automation().Addresses().HolePostfach(0); }, "12 34"},
        {"PFPLZ", [&] { return d.Automation().Addresses().HolePFPLZ(0); }, "50444"},
        {"PFOrt", [&] { return d.Automation().Addresses().HolePFOrt(0); }, "Köln-Süd"},
        {"GKPLZ", [&] { return d.Automation().Addresses().HoleGKPLZ(0); }, "50999"},
        {"GKOrt", [&] { return d.Automation().Addresses().HoleGKOrt(0); }, "Köln-Groß"},
        {"Briefanrede2", [&] { return d.Automation().Addresses().HoleBriefanrede2(0); },
         "Liebe Anna"},
        {"Anrede2", [&] { return d.Automation().Addresses().HoleAnrede2(0); }, "Frau"},
        {"Position2", [&] { return d.Automation().Addresses().HolePosition2(0); }, "Oberärztin"},
        {"Beruf2", [&] { return d.Automation().Addresses().HoleBeruf2(0); }, "Ärztin"},
        {"Zusatz2", [&] { return d.Automation().Addresses().HoleZusatz2(0); }, "sen."},
        {"Titel21", [&] { return d.Automation().Addresses().HoleTitel21(0); }, "Dipl.-Ing."},
        {"Titel22", [&] { return d.Automation().Addresses().HoleTitel22(0); }, "MBA"},
        {"Vorname2", [&] { return d.Automation().Addresses().HoleVorname2(0); }, "Anna"},
        {"Name2", [&] { return d.Automation().Addresses().HoleName2(0); }, "Weiß-Lange"},
        {"Bank1", [&] { return d.Automation().Addresses().HoleBank1(0); }, "Sparkasse Köln"},
        {"Bank2", [&] { return d.Automation().Addresses().HoleBank2(0); }, "Postbank"},
        {"BLZ1", [&] { return d.Automation().Addresses().HoleBLZ1(0); }, "37050198"},
        {"BLZ2", [&] { return d.Automation().Addresses().HoleBLZ2(0); }, "37010050"},
        {"Konto1", [&] { return d.Automation().Addresses().HoleKonto1(0); }, "1234567890"},
        {"Konto2", [&] { return d.Automation().Addresses().HoleKonto2(0); }, "0987654321"},
        {"UstID1", [&] { return d.Automation().Addresses().HoleUstID1(0); }, "DE123456789"},
        {"UstID2", [&] { return d.Automation().Addresses().HoleUstID2(0); }, "DE987654321"},
        {"Sonstiges", [&] { return d.Automation().Addresses().HoleSonstiges(0); }, "Stammkunde"},
        {"Nr", [&] { return d.Automation().Addresses().HoleNr(0); }, "Zentrale"},
        // Texts of the formatter.
        {"xAnrede", [&] { return d.Automation().Addresses().HolexAnrede(0); }, "Herrn"},
        {"xAnrede2", [&] { return d.Automation().Addresses().HolexAnrede2(0); }, "Frau"},
        {"xStrasse", [&] { return d.Automation().Addresses().HolexStrasse(0); }, "Hauptstraße 5"},
        {"xPLZ", [&] { return d.Automation().Addresses().HolexPLZ(0); }, "50667"},
        {"xOrt", [&] { return d.Automation().Addresses().HolexOrt(0); }, "Köln"},
        // Dates: a set date, the no-date value, an empty one; day, month and year of a set one.
        {"Datum1", [&] { return d.Automation().Addresses().HoleDatum1(0); }, "12.04.1965"},
        {"Tag1", [&] { return d.Automation().Addresses().HoleTag1(0); }, "12"},
        {"Monat1", [&] { return d.Automation().Addresses().HoleMonat1(0); }, "04"},
        {"Jahr1", [&] { return d.Automation().Addresses().HoleJahr1(0); }, "1965"},
        {"Datum2", [&] { return d.Automation().Addresses().HoleDatum2(0); }, ""},
        {"Tag2", [&] { return d.Automation().Addresses().HoleTag2(0); }, ""},
        {"Jahr3", [&] { return d.Automation().Addresses().HoleJahr3(0); }, ""},
        {"Datum4", [&] { return d.Automation().Addresses().HoleDatum4(0); }, "31.12.2000"},
        {"Tag4", [&] { return d.Automation().Addresses().HoleTag4(0); }, "31"},
        {"Monat4", [&] { return d.Automation().Addresses().HoleMonat4(0); }, "12"},
        {"Jahr4", [&] { return d.Automation().Addresses().HoleJahr4(0); }, "2000"},
        // Communication: the preferred entries by kind; SMS and WAP fall back to the telephone.
        {"Telefon", [&] { return d.Automation().Addresses().HoleTelefon(0); }, "0221 12345-67"},
        {"Telefax", [&] { return d.Automation().Addresses().HoleTelefax(0); }, "0221 12345-99"},
        {"Email", [&] { return d.Automation().Addresses().HoleEmail(0); },
         "joerg.weiss@example.de"},
        {"Internet", [&] { return d.Automation().Addresses().HoleInternet(0); },
         "https://www.example.de"},
        {"SMS", [&] { return d.Automation().Addresses().HoleSMS(0); }, "0221 12345-67"},
        {"WAP", [&] { return d.Automation().Addresses().HoleWAP(0); }, "0221 12345-67"},
        {"Komm(3)", [&] { return d.Automation().Addresses().HoleKomm(3, 0); }, "0171 5555555"},
        {"Komm(6)", [&] { return d.Automation().Addresses().HoleKomm(6, 0); }, "0221 777"},
        {"Komm(26)", [&] { return d.Automation().Addresses().HoleKomm(26, 0); }, ""},
        // 200 - 195 would be the company's field code.
        {"Komm(-195)", [&] { return d.Automation().Addresses().HoleKomm(-195, 0); }, ""},
        {"KommBez(3)", [&] { return d.Automation().Addresses().HoleKommBez(3); }, "Mobiltelefon"},
        {"KommBez(26)", [&] { return d.Automation().Addresses().HoleKommBez(26); }, ""},
        // Kind 3.
        {"Art", [&] { return d.Automation().Addresses().HoleArt(0); }, Msg(376)},
    };
    // Uses EXPECT and not ASSERT, so one wrong field does not hide the rows after it.
    for (const auto& row : texts)
        EXPECT_EQ(row.get(), row.expected) << row.getter;

    // Unlike the texts, these values are fetched while the table is built. They are widened to
    // long so that numbers and flags share one column, a true flag counting as 1. The stufe shows
    // the wrap at 16 bits: 70000 - 65536 = 4464.
    const struct {
        const char* getter;
        long value;
        long expected;
    } numbers[] = {
        // 70000 in 16 bits.
        {"Stufe", d.Automation().Addresses().HoleStufe(0), 4464},
        {"SkontoG", d.Automation().Addresses().HoleSkontoG(0), 300},
        {"SkontoE", d.Automation().Addresses().HoleSkontoE(0), 200},
        {"ZielG", d.Automation().Addresses().HoleZielG(0), 30},
        {"ZielE", d.Automation().Addresses().HoleZielE(0), 14},
        {"RabattG", d.Automation().Addresses().HoleRabattG(0), 250},
        {"RabattE", d.Automation().Addresses().HoleRabattE(0), -150},
        {"Persoenlich", d.Automation().Addresses().HolePersoenlich(0), 1},
        {"Lokal", d.Automation().Addresses().HoleLokal(0), 1},
        {"Privat", d.Automation().Addresses().HolePrivat(0), 0},
    };
    for (const auto& row : numbers)
        EXPECT_EQ(row.value, row.expected) << row.getter;

    // The derived texts and blocks are the formatter's for the same address.
    CAdresse stored = Stored(kRecipient);
    // The derived texts are checked against this formatter and not against literals, so a new
    // wording in the formatter does not break the test, while a getter that asks for the wrong
    // field does.
    CAdressFormatierer& formatter = *d.Logon().Formatter();
    const struct {
        const char* getter;
        QString value;
        int code;
    } derived[] = {
        {"xBriefanrede", d.Automation().Addresses().HolexBriefanrede(0), 11},
        {"xBriefanrede2", d.Automation().Addresses().HolexBriefanrede2(0), 57},
        {"xPosition", d.Automation().Addresses().HolexPosition(0), 16},
        {"xPosition2", d.Automation().Addresses().HolexPosition2(0), 62},
    };
    // The codes of the second person lie 46 above those of the first: 11 and 57 for the
    // salutation, 16 and 62 for the position. A getter that mixed up the two persons would fail
    // here.
    for (const auto& row : derived)
        EXPECT_EQ(row.value, formatter.GetFieldText(stored, row.code)) << row.getter;
    // Both forms are built from the same stored address, so the checks below can tell which of the
    // two a getter chose.
    const QString personal =
        formatter.GetDIN5008Block(d.LogIn(), stored, CAdressFormatierer::DinPersonal, "pgs");
    const QString business =
        formatter.GetDIN5008Block(d.LogIn(), stored, CAdressFormatierer::DinBusiness, "pgs");
    // Guards the comparisons that follow: if the formatter returned an empty block, an empty
    // answer of the getter would match it and prove nothing.
    EXPECT_TRUE(personal.contains(QStringLiteral("Weiß"))) << personal.toStdString();
    // The user's mode 0 follows the address's STATUS 1; the form letter decides otherwise.
    EXPECT_EQ(d.Automation().Addresses().HoleDIN5008("pgs", 0), personal);
    // The letter chooses the form in either case: a capital P gives the personal block and a small
    // g the business one. The unknown letter x in the last check gives the same block as the call
    // without a letter.
    EXPECT_EQ(d.Automation().Addresses().HoleDIN5008f("pgs", "P", 0), personal);
    EXPECT_EQ(d.Automation().Addresses().HoleDIN5008f("pgs", "g", 0), business);
    EXPECT_EQ(d.Automation().Addresses().HoleDIN5008f("pgs", "x", 0), personal);

    // The kind names the family or the formal title of its protocol entry.
    CSalutationProtocol protocol;
    ASSERT_TRUE(protocol.Fill());
    // The titles are looked up by the id that FindId returns for entry 1. An empty title has to
    // stop the test, because kind 7 below would otherwise be compared with nothing.
    const QString firstTitle = protocol.m_Titles.value(protocol.FindId(1));
    ASSERT_FALSE(firstTitle.isEmpty());
    // Covers the edges of ART: 0 and 5 give message texts, 7 gives the title of protocol entry 1,
    // while 6 just below it and the negative -1 give an empty text.
    const struct {
        int art;
        QString expected;
    } kinds[] = {{0, Msg(391)}, {5, Msg(375)}, {6, ""}, {7, firstTitle}, {-1, ""}};
    // ART is changed in the table, so the address must be loaded again before the getter can show
    // the new kind. After the loop the recipient's row is left with -1.
    for (const auto& kind : kinds) {
        Set("ADRESSEN", kRecipient, {{"ART", kind.art}});
        ASSERT_TRUE(d.Automation().Addresses().LeseAdresse(kRecipient));
        EXPECT_EQ(d.Automation().Addresses().HoleArt(0), kind.expected) << kind.art;
    }
}

// Holds a recipient and a sender at the same time and asks the same getters for both, so a getter
// that ignores its stufe shows up at once.
TEST_P(TesAutomationGettersTest, StufeOneOrMoreReadsTheSenderAndTheTelephoneHasItsRules) {
    LogOnUser(kAdmin);
    ASSERT_TRUE(Doc().Automation().Addresses().LeseAdresse(kRecipient));
    ASSERT_TRUE(Doc().Automation().Senders().LeseQFAdresse(kSender));
    // The border between the buffers lies between 0 and 1: 0 and negative numbers read the
    // recipient.
    for (short stufe : {0, -5})
        EXPECT_EQ(Doc().Automation().Addresses().HoleName(stufe), "Weiß") << stufe;
    // Numbers above 1 do not reach further buffers; 7 reads the same sender as 1.
    for (short stufe : {1, 7})
        EXPECT_EQ(Doc().Automation().Addresses().HoleName(stufe), "Berger") << stufe;
    EXPECT_EQ(Doc().Automation().Addresses().HoleEmail(1), "lena.berger@example.de");
    // The argument chooses the buffer and the result is that address's own STUFE: 5 for the
    // sender, where the recipient's column gives 4464.
    EXPECT_EQ(Doc().Automation().Addresses().HoleStufe(1), 5);
    // Attribute 3 is set for the sender and not for the recipient, so the pair of checks fails if
    // both calls read the same buffer.
    EXPECT_TRUE(Doc().Automation().Addresses().HoleAttribut(3, 1));
    EXPECT_FALSE(Doc().Automation().Addresses().HoleAttribut(3, 0));
    // The notes follow the buffer too: one for the sender here, four for the recipient below. In
    // HoleNotizText the note's position comes first and the stufe second.
    EXPECT_EQ(Doc().Automation().Addresses().HoleNotizAnzahl(1), 1);
    EXPECT_EQ(Doc().Automation().Addresses().HoleNotizText(1, 1), "Notiz der Absenderin");
    EXPECT_EQ(Doc().Automation().Addresses().HoleNotizAnzahl(0), 4);
    // The global sender's extension flag cuts the sender's numbers only.
    EXPECT_EQ(Doc().Automation().Addresses().HoleTelefon(1), "432");
    // The fax number is cut like the telephone number, so just the part after the hyphen is left.
    EXPECT_EQ(Doc().Automation().Addresses().HoleTelefax(1), "9");
    EXPECT_EQ(Doc().Automation().Addresses().HoleTelefon(0), "0221 12345-67");
    // Loads the sender's address as the recipient to show that the buffer decides and not the
    // address: 0221 98765-432 comes back whole here, while the same entry read with stufe 1 gave
    // 432.
    ASSERT_TRUE(Doc().Automation().Addresses().LeseAdresse(kSender));
    EXPECT_EQ(Doc().Automation().Addresses().HoleTelefon(0), "0221 98765-432");

    // An empty telephone entry takes the mobile one only with function right 168.
    ASSERT_TRUE(Doc().Automation().Addresses().LeseAdresse(kMobileOnly));
    EXPECT_EQ(Doc().Automation().Addresses().HoleTelefon(0), "0172 1111111");
    // The right is taken from group 1 in the database, and the user logs on again and loads the
    // address again before the next read, so the check does not rest on rights held from the
    // earlier logon.
    SetGroupFunction(1, 168, false);
    LogOnAgain(kAdmin);
    ASSERT_TRUE(Doc().Automation().Addresses().LeseAdresse(kMobileOnly));
    EXPECT_EQ(Doc().Automation().Addresses().HoleTelefon(0), QString());
    // Asking for the mobile kind directly still finds the number. What went with the right is the
    // fallback inside HoleTelefon and not the entry itself.
    EXPECT_EQ(Doc().Automation().Addresses().HoleKomm(3, 0), "0172 1111111");
}

// Both buffers and the attribute list are filled before the logout. Without that, empty answers
// could simply mean that nothing had been loaded.
TEST_P(TesAutomationGettersTest, NobodyLoggedOnGetsTheValuesForNothing) {
    LogOnUser(kAdmin);
    ASSERT_TRUE(Doc().Automation().Addresses().LeseAdresse(kRecipient));
    ASSERT_TRUE(Doc().Automation().Senders().LeseQFAdresse(kSender));
    // Proves that the list holds at least two attributes, so the -1 expected further down comes
    // from the logout and not from an empty list.
    ASSERT_GT(Doc().Automation().Addresses().HoleAttributAnzahl(), 1);
    Doc().Logout();
    CTesDoc& d = Doc();
    // Both values of the stufe are asked for the name, since the recipient and the sender buffer
    // have to fall silent alike. Position 0 and position 1 of HoleAttributBez stand for two
    // different answers, the recipient's names and one entry of the list.
    const struct {
        const char* getter;
        std::function<QString()> get;
    } texts[] = {
        {"Name(0)", [&] { return d.Automation().Addresses().HoleName(0); }},
        {"Name(1)", [&] { return d.Automation().Addresses().HoleName(1); }},
        {"Konto1", [&] { return d.Automation().Addresses().HoleKonto1(0); }},
        {"xAnrede", [&] { return d.Automation().Addresses().HolexAnrede(0); }},
        {"Datum1", [&] { return d.Automation().Addresses().HoleDatum1(0); }},
        {"Tag1", [&] { return d.Automation().Addresses().HoleTag1(0); }},
        {"Telefon", [&] { return d.Automation().Addresses().HoleTelefon(1); }},
        {"Email", [&] { return d.Automation().Addresses().HoleEmail(0); }},
        {"Komm", [&] { return d.Automation().Addresses().HoleKomm(1, 0); }},
        {"KommBez", [&] { return d.Automation().Addresses().HoleKommBez(1); }},
        {"NotizText", [&] { return d.Automation().Addresses().HoleNotizText(1, 0); }},
        {"AttributBez(1)", [&] { return d.Automation().Addresses().HoleAttributBez(1); }},
        {"AttributBez(0)", [&] { return d.Automation().Addresses().HoleAttributBez(0); }},
        {"Attribute", [&] { return d.Automation().Addresses().HoleAttribute(0); }},
        {"Art", [&] { return d.Automation().Addresses().HoleArt(0); }},
        {"DIN5008", [&] { return d.Automation().Addresses().HoleDIN5008("pgs", 0); }},
        {"DIN5008f", [&] { return d.Automation().Addresses().HoleDIN5008f("pgs", "p", 0); }},
        {"Vorgang", [&] { return d.Automation().Addresses().HoleVorgang(0); }},
        {"PersVorgang", [&] { return d.Automation().Addresses().HolePersVorgang(0); }},
    };
    // An empty and a null QString compare equal in Qt, so these rows do not tell the two apart.
    for (const auto& row : texts)
        EXPECT_EQ(row.get(), QString()) << row.getter;
    // Most numbers fall back to 0, but the attribute count and the attribute number answer -1,
    // which a caller has to tell from an empty list. The rows are evaluated from top to bottom, so
    // the flags after LeseAdresse are read after a refused load.
    const struct {
        const char* getter;
        long value;
        long expected;
    } numbers[] = {
        {"Stufe", d.Automation().Addresses().HoleStufe(0), 0},
        {"NotizAnzahl", d.Automation().Addresses().HoleNotizAnzahl(0), 0},
        {"SkontoG", d.Automation().Addresses().HoleSkontoG(0), 0},
        {"RabattE", d.Automation().Addresses().HoleRabattE(0), 0},
        {"AttributAnzahl", d.Automation().Addresses().HoleAttributAnzahl(), -1},
        {"AttributNr", d.Automation().Addresses().HoleAttributNr(1), -1},
        {"LeseAdresse", d.Automation().Addresses().LeseAdresse(kRecipient), 0},
        {"Lokal", d.Automation().Addresses().HoleLokal(0), 0},
        {"Privat", d.Automation().Addresses().HolePrivat(0), 0},
        {"Persoenlich", d.Automation().Addresses().HolePersoenlich(0), 0},
        {"Attribut", d.Automation().Addresses().HoleAttribut(2, 0), 0},
    };
    for (const auto& row : numbers)
        EXPECT_EQ(row.value, row.expected) << row.getter;
}

// Logs on as the clerk, whose level and ownership decide which addresses can be loaded, and then
// repeats the refused loads as the administrator to show that the rows do exist.
TEST_P(TesAutomationGettersTest, AnAddressOutsideTheUsersVisibilityReadsAsNone) {
    LogOnUser(kClerk);
    ASSERT_TRUE(Doc().Automation().Addresses().LeseAdresse(kRecipient));
    // A name must be in the buffer before the first refused load; otherwise the empty name
    // expected next would not show that the old address was cleared.
    ASSERT_EQ(Doc().Automation().Addresses().HoleName(0), "Weiß");

    // In the notes column -1 means that the count is not checked for that row. The one readable
    // address comes last, after four refusals, so it also shows that a refused load does not block
    // the next one.
    const struct {
        const char* what;
        long number;
        bool read;
        QString name;
        long notes;
    } reads[] = {
        {"none", 0, false, "", 0},
        {"missing", kMissing, false, "", 0},
        {"level below the user's", kLowLevel, false, "", 0},
        {"another user's private", kOthersPrivate, false, "", 0},
        {"own private", kOwnPrivate, true, "Eigen", -1},
    };
    // The rows share one recipient buffer and run in order. Each refused load has to leave it
    // empty rather than keep the address of an earlier read.
    for (const auto& row : reads) {
        EXPECT_EQ(Doc().Automation().Addresses().LeseAdresse(row.number), row.read) << row.what;
        EXPECT_EQ(Doc().Automation().Addresses().HoleName(0), row.name) << row.what;
        // The address number has to be empty exactly when the load was refused, so the check works
        // in both directions with one expression.
        EXPECT_EQ(Doc().Automation().Addresses().HoleAdressNr(0).isEmpty(), !row.read) << row.what;
        if (row.notes >= 0) {
            EXPECT_EQ(Doc().Automation().Addresses().HoleNotizAnzahl(0), row.notes) << row.what;
        }
    }
    // The invisible address's note is not reachable either.
    EXPECT_FALSE(Doc().Automation().Addresses().LeseAdresse(kLowLevel));
    // The note does exist, as the administrator's count of 1 further down shows, so the empty text
    // here comes from the refused load.
    EXPECT_EQ(Doc().Automation().Addresses().HoleNotizText(1, 0), QString());
    // Nor as a sender.
    AddSender(kLowLevel, 2, 0,
              {"UN", "GH78", " ", "Unten", " ", " ", " ", " ", " ", " ", " ", " ", " ", " ", " "});
    // The sender row is in place by now, so the refusal comes from the visibility of the address
    // behind it.
    EXPECT_FALSE(Doc().Automation().Senders().LeseQFAdresse(kLowLevel));
    EXPECT_EQ(Doc().Automation().Addresses().HoleName(1), QString());
    // A refused sender load still leaves something behind: it returns false and the name stays
    // empty, yet the short sign UN of the added sender row is available. Callers have to look at
    // the return value and not at this field.
    EXPECT_EQ(Doc().Automation().Senders().HoleQFUZ(), "UN");
    // The administrator sees them all.
    LogOnAgain(kAdmin);
    // The same numbers that were refused to the clerk now load, so the user made the difference
    // and not the data.
    EXPECT_TRUE(Doc().Automation().Addresses().LeseAdresse(kLowLevel));
    EXPECT_EQ(Doc().Automation().Addresses().HoleName(0), "Unten");
    EXPECT_EQ(Doc().Automation().Addresses().HoleNotizAnzahl(0), 1);
    EXPECT_TRUE(Doc().Automation().Addresses().LeseAdresse(kOthersPrivate));
}

// Follows one clerk through three states: the recipient without any release, the sender beside it,
// and the recipient again with one date released.
TEST_P(TesAutomationGettersTest, DatesAndEntriesWithoutReleaseShowThePrivacyText) {
    LogOnUser(kClerk);
    ASSERT_TRUE(Doc().Automation().Addresses().LeseAdresse(kRecipient));
    // The fixture's communication kinds are all private; plain columns are not protected.
    EXPECT_EQ(Doc().Automation().Addresses().HoleDatum1(0), kProtected);
    // The day, month and year each return the whole privacy text and not a piece cut out of it, as
    // a split of the protected date by position would give.
    for (const QString& part :
         {Doc().Automation().Addresses().HoleTag1(0), Doc().Automation().Addresses().HoleMonat1(0),
          Doc().Automation().Addresses().HoleJahr1(0)})
        EXPECT_EQ(part, kProtected);
    // A date that is not set stays empty for the clerk too. The privacy text stands in for a value
    // that exists.
    EXPECT_EQ(Doc().Automation().Addresses().HoleDatum2(0), QString());
    EXPECT_EQ(Doc().Automation().Addresses().HoleTelefon(0), kProtected);
    EXPECT_EQ(Doc().Automation().Addresses().HoleKomm(4, 0), kProtected);
    EXPECT_EQ(Doc().Automation().Addresses().HoleName(0), "Weiß");
    EXPECT_EQ(Doc().Automation().Addresses().HoleKonto1(0), "1234567890");

    // The sender's numbers and mail are the office's letterhead: the clerk gets them as an
    // administrator does, while the recipient's stay protected.
    ASSERT_TRUE(Doc().Automation().Senders().LeseQFAdresse(kSender));
    // HoleKomm returns the entry by its kind at full length, although HoleTelefon shortens the
    // same sender's number to 432.
    EXPECT_EQ(Doc().Automation().Addresses().HoleKomm(1, 1), "0221 98765-432");
    EXPECT_EQ(Doc().Automation().Addresses().HoleEmail(1), "lena.berger@example.de");
    // Asked once more after the sender was loaded: the exception for the sender must not lift the
    // protection of the recipient's entries.
    EXPECT_EQ(Doc().Automation().Addresses().HoleTelefon(0), kProtected);
    EXPECT_EQ(Doc().Automation().Addresses().HoleKomm(4, 0), kProtected);
    // Collects seven answers in a fixed order, so that the lists of two users can be compared as a
    // whole. It goes through Doc() on each call because it runs under different logons.
    const auto senderAnswers = [this] {
        CAutomationAddresses& a = Doc().Automation().Addresses();
        return QStringList{a.HoleTelefon(1), a.HoleTelefax(1), a.HoleEmail(1),  a.HoleInternet(1),
                           a.HoleKomm(1, 1), a.HoleKomm(2, 1), a.HoleKomm(4, 1)};
    };
    // Taken before the change of user and kept as a copy. Joining the answers lets one search
    // cover the list and prints it when the check fails.
    const QStringList clerks = senderAnswers();
    EXPECT_FALSE(clerks.join('|').contains(kProtected)) << clerks.join('|').toStdString();
    LogOnAgain(kAdmin);
    ASSERT_TRUE(Doc().Automation().Senders().LeseQFAdresse(kSender));
    // The sender had to be loaded again after the new logon; both lists then describe the same
    // address as two users see it.
    EXPECT_EQ(clerks, senderAnswers());
    LogOnAgain(kClerk);
    ASSERT_TRUE(Doc().Automation().Addresses().LeseAdresse(kRecipient));

    // A release of the first date for this user shows it.
    Exec(QStringLiteral("insert into DATENSCHUTZ (NR, CREATEUSER, CREATEDATE, MODIFYUSER, "
                        "MODIFYDATE, TESNR, FELDNR, SCHUTZ) values (%1, ' ', ' ', ' ', ' ', %2, "
                        "45, 0)")
             .arg(QString::number(kClerk), QString::number(kRecipient)));
    // The release was written after the address was loaded, and no new load follows. The getter
    // therefore has to take releases into account when it is called and not just at the load.
    EXPECT_EQ(Doc().Automation().Addresses().HoleDatum1(0), "12.04.1965");
    // The one released field number also opens the day, month and year of that date; they need no
    // releases of their own.
    EXPECT_EQ(Doc().Automation().Addresses().HoleTag1(0), "12");
    EXPECT_EQ(Doc().Automation().Addresses().HoleMonat1(0), "04");
    EXPECT_EQ(Doc().Automation().Addresses().HoleJahr1(0), "1965");
    // The release holds for its field alone: the fourth date of the same address and the same user
    // stays protected.
    EXPECT_EQ(Doc().Automation().Addresses().HoleDatum4(0), kProtected);
}

// Reads the same four notes as two users, and checks the count and the order as well as the texts.
TEST_P(TesAutomationGettersTest, NotesFollowTheNotePagesRules) {
    const QStringList byAdmin{"Privat von Martina", "Anruf wegen Angebot", "Privat von Hans-Peter",
                              "Vertraulich"};
    // The clerk reads neither another user's private note nor one below his level.
    const QStringList byClerk{"", "Anruf wegen Angebot", "Privat von Hans-Peter", ""};
    // Each round logs on anew and loads the recipient again, so the clerk's answers cannot come
    // from what the administrator had loaded.
    for (const auto& [user, expected] : {std::pair{kAdmin, byAdmin}, std::pair{kClerk, byClerk}}) {
        LogOnAgain(user);
        ASSERT_TRUE(Doc().Automation().Addresses().LeseAdresse(kRecipient));
        // The count includes notes that the user may not read. These keep their position and give
        // an empty text: the clerk gets 4 notes, with texts at 2 and 3 and nothing at 1 and 4. An
        // empty text is therefore no sign of the end of the list.
        ASSERT_EQ(Doc().Automation().Addresses().HoleNotizAnzahl(0), 4) << user;
        QStringList got;
        for (long i = 1; i <= 4; ++i)
            got << Doc().Automation().Addresses().HoleNotizText(i, 0);
        EXPECT_EQ(got, expected) << user;
        // Positions run from 1 to the count, so 0 and 5 lie just outside on either side and give
        // an empty text.
        EXPECT_EQ(Doc().Automation().Addresses().HoleNotizText(0, 0), QString());
        EXPECT_EQ(Doc().Automation().Addresses().HoleNotizText(5, 0), QString());
        // No sender is loaded in this test, and its count is 0 and not the recipient's 4.
        EXPECT_EQ(Doc().Automation().Addresses().HoleNotizAnzahl(1), 0);
    }
}

TEST_P(TesAutomationGettersTest, AttributesAreListedNamedForTheRecipientAndLoadedPerLogon) {
    LogOnUser(kAdmin);
    // The list of attributes is there right after the logon, before an address has been loaded; it
    // belongs to the logon and not to the recipient.
    ASSERT_EQ(Doc().Automation().Addresses().HoleAttributAnzahl(), AttributeCount());
    ASSERT_TRUE(Doc().Automation().Addresses().LeseAdresse(kRecipient));
    // Keyed by the attribute's number, so the test does not depend on the order in which the list
    // is handed out.
    QMap<long, QString> names;
    for (long i = 1; i <= AttributeCount(); ++i)
        names.insert(Doc().Automation().Addresses().HoleAttributNr(i),
                     Doc().Automation().Addresses().HoleAttributBez(i));
    // A number handed out twice would replace its earlier entry and make the map smaller than the
    // count.
    EXPECT_EQ(names.size(), AttributeCount());
    EXPECT_EQ(names.value(2), "Lieferant");
    EXPECT_EQ(names.value(5), "Weihnachtskarte");
    // Positions start at 1. Outside the list the number is -1 and the name is empty, checked at
    // both ends for the number.
    EXPECT_EQ(Doc().Automation().Addresses().HoleAttributNr(0), -1);
    EXPECT_EQ(Doc().Automation().Addresses().HoleAttributNr(AttributeCount() + 1), -1);
    EXPECT_EQ(Doc().Automation().Addresses().HoleAttributBez(AttributeCount() + 1), QString());

    // Position 0 is a request of its own for the name getter: it returns the names of the
    // attributes set for the recipient, each followed by a tab, the last one included.
    EXPECT_EQ(Doc().Automation().Addresses().HoleAttributBez(0), "Lieferant\tWeihnachtskarte\t");
    // One character for each number from 1 to 500, with attribute n at index n - 1. Attributes 2
    // and 5 thus give 010010 at the start, and the count of two ones rules out stray flags further
    // on.
    const QString flags = Doc().Automation().Addresses().HoleAttribute(0);
    EXPECT_EQ(flags.size(), 500);
    EXPECT_EQ(flags.left(6), "010010");
    EXPECT_EQ(flags.count(QLatin1Char('1')), 2);
    // Here the argument is the attribute's number and not its position in the list. Numbers
    // outside 1 to 500 count as not set.
    const struct {
        long number;
        bool set;
    } flagged[] = {{2, true}, {5, true}, {3, false}, {0, false}, {501, false}, {-1, false}};
    for (const auto& row : flagged)
        EXPECT_EQ(Doc().Automation().Addresses().HoleAttribut(row.number, 0), row.set)
            << row.number;
    // Always the recipient's, whatever the sender holds.
    ASSERT_TRUE(Doc().Automation().Senders().LeseQFAdresse(kSender));
    EXPECT_EQ(Doc().Automation().Addresses().HoleAttributBez(0), "Lieferant\tWeihnachtskarte\t");

    // The next logon's list is its own database's, even with the same document.
    Doc().Logout();
    // Written while nobody is logged on. A list kept from the first logon would still give the old
    // count and the name Lieferant.
    Exec("delete from ATTRIBUTE where ATTRNR > 2");
    Exec("update ATTRIBUTE set ATTRBEZ = 'Stammkunde' where ATTRNR = 2");
    LogOnAgain(kAdmin);
    EXPECT_EQ(Doc().Automation().Addresses().HoleAttributAnzahl(), 2);
    ASSERT_TRUE(Doc().Automation().Addresses().LeseAdresse(kRecipient));
    // The recipient had attributes 2 and 5. Number 5 is gone from the table and 2 has a new name,
    // so a single name with its tab remains.
    EXPECT_EQ(Doc().Automation().Addresses().HoleAttributBez(0), "Stammkunde\t");
}

// The value comes from a selection in the window and not from the loaded address, so the test sets
// the combo box itself between the reads.
TEST_P(TesAutomationGettersTest, TheProcessIsTheOneChosenInTheInfoWindow) {
    // Both rows carry the number 3, which ties the personal name in AKTEN to the process. They are
    // written before the logon, so that they are in the database when the window is used.
    Exec("insert into VORGANG (NR, VORGANGBEZ, DETAILS) values (3, 'Messe', ' ')");
    Exec(QStringLiteral("insert into AKTEN (NR, TESNR, AKTEBEZ) values (3, %1, 'Akte Weiß')")
             .arg(kRecipient));
    LogOnUser(kAdmin);
    ASSERT_TRUE(Doc().Automation().Addresses().LeseAdresse(kRecipient));
    ASSERT_TRUE(Doc().Automation().Senders().LeseQFAdresse(kSender));
    // Nothing has been selected yet, so both getters are empty although the matching rows exist.
    EXPECT_EQ(Doc().Automation().Addresses().HoleVorgang(0), QString());
    EXPECT_EQ(Doc().Automation().Addresses().HolePersVorgang(0), QString());

    CTesComboBox& processes = *Frame().InfoFrame()->SearchBar()->ProcessCombo();
    // Has to stop the test if the list is shorter, because entry 1 is selected next.
    ASSERT_EQ(processes.GetCount(), 2);
    processes.SetCurSel(1);
    // The selection takes effect without loading the address again, and the process name is the
    // same for either stufe.
    EXPECT_EQ(Doc().Automation().Addresses().HoleVorgang(0), "Messe");
    EXPECT_EQ(Doc().Automation().Addresses().HoleVorgang(1), "Messe");
    // The personal name depends on the address as well: the recipient has a row for process 3,
    // while the sender has none and gets an empty text.
    EXPECT_EQ(Doc().Automation().Addresses().HolePersVorgang(0), "Akte Weiß");
    EXPECT_EQ(Doc().Automation().Addresses().HolePersVorgang(1), QString());
}

// Tests written with TEST_P run only when they are instantiated, so this line has to stay for the
// cases above to run at all.
TES_DB_TEST_SUITE(TesAutomationGettersTest);
