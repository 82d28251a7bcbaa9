/*
 * Lays a fixed stock over the database that the base fixture builds, and offers helpers for
 * changing it during a test. CreateTables lets the base class make the tables first, then fills
 * the recipient, the senders and the special addresses. The helpers write plain SQL through Exec:
 * Set updates rows that exist already, AddNote and AddSender insert new ones. A change to a
 * group's rights needs a logon after it, which LogOnAgain makes on the running document. Expected
 * values in the tests rest on these literals, so a changed text or number here must be changed
 * there too.
 */
#pragma once
// The stock the automation tests read through the document: a recipient whose every column is
// set, senders of the office product with their addresses, notes of several owners and levels,
// and addresses that a clerk may not see.

#include "TesTestSupport.h"

#include "MessageBox.h"

#include <QVariant>

#include <utility>

namespace TesAutomationStock {

// Addresses of the fixture stock whose columns the tests set.
enum : int {
    kRecipient = 4,
    // The three sender numbers do not follow the order of the names: listed by name they come as
    // 6, 5, 7, so a list sorted by number would fail the tests.
    kSender = 5,     // sender of user 1, department "Vertrieb"
    kSenderA = 6,    // sender of user 2, department "Vertrieb"
    kSenderZ = 7,    // sender of user 4, department "Technik", no first name
    kMobileOnly = 8, // no telephone entry, a mobile one
    kLowLevel = 9,   // level 1, below the clerk's
    kOthersPrivate = 10,
    kOwnPrivate = 11, // private, created by the clerk
    kMissing = 999,
};

// Users of the fixture: an administrator and a clerk of level 2 in the second group.
constexpr int kAdmin = 1;
// User numbers count from 1 while the fixture's user list counts from 0, hence the "- 1" where it
// is indexed: the clerk, number 3, is element 2.
constexpr int kClerk = 3;

inline const QString kProtected = QStringLiteral("** DATENSCHUTZ **");

} // namespace TesAutomationStock

// Base of the automation test classes. A class that overrides CreateTables again has to call this
// one before it uses Set on the stock's rows.
class TesAutomationTest : public TesProgramTest {
protected:
    using Values = std::initializer_list<std::pair<const char*, QVariant>>;

    bool WithFieldNames() const override { return true; }
    void CreateTables() override {
        using namespace TesAutomationStock;
        // Has to come first: Set only updates, so without the base rows it would match nothing.
        TesProgramTest::CreateTables();
        // A fatal assertion leaves only the function it stands in. Without this check the
        // statements below would still run against a half-built database.
        if (HasFatalFailure())
            return;
        AddRecipient();
        AddSenders();
        // Rows name their creator by full name, not by user number, so a private row belongs to
        // the user whose full name is in CREATEUSER.
        const QString admin = FixtureBuilder::Users()[kAdmin - 1].fullName;
        const QString clerk = FixtureBuilder::Users()[kClerk - 1].fullName;
        Set("ADRESSEN", kMobileOnly, {{"STUFE", 5}, {"PRIVAT", 0}});
        Set("TESKOMM", kMobileOnly, {{"KOMM1", " "}, {"KOMM3", "0172 1111111"}});
        Set("ADRESSEN", kLowLevel, {{"STUFE", 1}, {"PRIVAT", 0}, {"NAME", "Unten"}});
        Set("ADRESSEN", kOthersPrivate,
            {{"STUFE", 5}, {"PRIVAT", 1}, {"CREATEUSER", admin}, {"NAME", "Geheim"}});
        Set("ADRESSEN", kOwnPrivate,
            {{"STUFE", 5}, {"PRIVAT", 1}, {"CREATEUSER", clerk}, {"NAME", "Eigen"}});
        // Removes the notes the address may have already, so that the one added next is its only
        // note and the number 1 is free.
        Exec(QStringLiteral("delete from TESNOTIZ where TESNR = %1").arg(kLowLevel));
        // The note itself is public and of level 5. Only the level of its address, 1 against the
        // clerk's 2, hides it from him.
        AddNote(kLowLevel, 1, "20240101", 0, 5, admin, "Notiz einer unsichtbaren Adresse");
    }

    // Sets columns of one row of an address table: numbers as numbers, texts quoted.
    void Set(const char* table, int tesNr, Values values) {
        // Builds one "COLUMN = value" part per pair, for example STUFE = 5 from an int and NAME =
        // 'Eigen' from a text. Only a QVariant holding an int stays unquoted; a bool or a long
        // would be written as a text. A single quote inside a text is doubled, so that it does not
        // end the literal.
        QStringList assignments;
        for (const auto& [column, value] : values) {
            const QString text = value.toString();
            assignments << QString::fromLatin1(column) + QStringLiteral(" = ") +
                               (value.typeId() == QMetaType::Int
                                    ? text
                                    : QLatin1Char('\'') + QString(text).replace('\'', "''") +
                                          QLatin1Char('\''));
        }
        // All the values go into one arg call, which replaces the markers in a single pass. With
        // chained calls a "%2" inside a value would be taken for a marker.
        Exec(QStringLiteral("update %1 set %2 where TESNR = %3")
                 .arg(QString::fromLatin1(table), assignments.join(QStringLiteral(", ")),
                      QString::number(tesNr)));
    }

    // The caller gives privat before stufe, but the statement lists STUFE before PRIVAT; the arg
    // list below swaps them back. The texts are not escaped as in Set, so they must not contain a
    // single quote. The creator is entered as the last modifier too.
    void AddNote(int tesNr, int notizNr, const char* day, int privat, int stufe,
                 const QString& creator, const QString& text, const QString& second = " ") {
        Exec(QStringLiteral("insert into TESNOTIZ (TESNR, NOTIZNR, STUFE, PRIVAT, NOTIZ1, NOTIZ2, "
                            "NOTIZ3, NOTIZ4, TAGDATUM, VORLAGE, WVUSERNR, WVENDE, CREATEUSER, "
                            "MODIFYUSER, CREATEDATE, MODIFYDATE) values (%1, %2, %3, %4, '%5', "
                            "'%6', ' ', ' ', '%7', '99991231', 0, '99991231', '%8', '%8', "
                            "'20240101120000', '20240101120000')")
                 .arg(QString::number(tesNr), QString::number(notizNr), QString::number(stufe),
                      QString::number(privat), text, second, QString::fromLatin1(day), creator));
    }

    // Takes exactly 15 texts in the column order from UZ to MEM; one more or fewer and the insert
    // no longer matches its columns. The texts must not contain a single quote.
    void AddSender(int tesNr, int userNr, int durchwahl, const QStringList& texts) {
        QStringList quoted;
        for (const QString& text : texts)
            quoted << QLatin1Char('\'') + text + QLatin1Char('\'');
        Exec(QStringLiteral("insert into PELLFORM (TESNR, USERNR, DURCHWAHL, UZ, PIN, ROOM, NAME, "
                            "GRUSS, GRUSSA, POS, POSA, ABT, ABTA, BRIEF, KBRIEF, SBRIEF, FAX, MEM) "
                            "values (%1, %2, %3, %4)")
                 .arg(QString::number(tesNr), QString::number(userNr), QString::number(durchwahl),
                      quoted.join(QStringLiteral(", "))));
    }

    // Function right n of a group on or off, for the next logon.
    void SetGroupFunction(int groupNr, int n, bool allowed) {
        // Starts from the fixture's string, not from the stored row, so a second call for the same
        // group undoes the first. The index n counts from 0 and must lie within the string.
        QString functions = FixtureBuilder::GroupFunctions(groupNr);
        functions[n] = allowed ? QLatin1Char('1') : QLatin1Char('0');
        Exec(QStringLiteral("update ADMINGRUPPE set FUNKTIONEN = '%1' where GRUPPENR = %2")
                 .arg(functions, QString::number(groupNr)));
    }

    // A new logon of the same document (the logon dialog answered), as "Anmelden" makes it.
    void LogOnAgain(int userNr) {
        // Without a running program there is no document to log on again, so this becomes an
        // ordinary first logon.
        if (!app) {
            LogOnUser(userNr);
            return;
        }
        // Answers have to be in place before OnAnmelden runs, since it asks while it is being
        // called. The question comes only when somebody is still logged on.
        if (Doc().IsLoggedOn())
            services.messages.Answer(IDYES);
        services.logonPrompt.Confirm({Dsn(), UserName(userNr), Password(userNr)});
        Doc().OnAnmelden();
        ASSERT_TRUE(Doc().IsLoggedOn()) << Shown().join('|').toStdString();
        // Handles what the logon has posted, so that the caller finds the document settled.
        RunPostedEvents();
    }

private:
    void AddRecipient() {
        using namespace TesAutomationStock;
        const int r = kRecipient;
        // Similar columns get different values, such as the three pairs of postcode and town, so
        // that a getter reading the wrong column shows up. STUFE is beyond 16 bits: cut to that
        // size, 70000 would come back as 4464.
        Set("ADRESSEN", r,
            {{"ADRESSE", "K-4711"},
             {"ART", 3},
             {"STATUS", 1},
             {"LOKAL", 1},
             {"PRIVAT", 0},
             {"STUFE", 70000},
             {"FIRMA", "Müller & Söhne"},
             {"FIRMA2", "Werkzeugbau"},
             {"FIRMA3", " "},
             {"ABTEILUNG", "Einkauf"},
             {"GEBAEUDE", "Haus B"},
             {"BANREDE", "Sehr geehrter Herr Dr. Weiß"},
             {"ANREDE", "Herr"},
             {"TITEL", "Dr."},
             {"TITEL2", "Prof."},
             {"BERUF", "Ingenieur"},
             {"POSITION", "Leiter"},
             {"NAME", "Weiß"},
             {"VORNAME", "Jörg"},
             {"ZUSATZ", "jun."},
             {"BANREDE2", "Liebe Anna"},
             {"ANREDE2", "Frau"},
             {"TITEL21", "Dipl.-Ing."},
             {"TITEL22", "MBA"},
             {"BERUF2", "Ärztin"},
             {"POSITION2", "Oberärztin"},
             {"NAME2", "Weiß-Lange"},
             {"VORNAME2", "Anna"},
             {"ZUSATZ2", "sen."},
             {"STRASSE", "Hauptstraße 5"},
             {"STRZUSATZ", "Hinterhaus"},
             {"POSTFACH", "12 34"},
             {"LANDKENNUNG", "D"},
             {"LAND", "Deutschland"},
             {"STAAT", "NRW"},
             {"PLZ", "50667"},
             {"ORT", "Köln"},
             {"PPLZ", "50444"},
             {"PFORT", "Köln-Süd"},
             {"GPLZ", "50999"},
             {"GKORT", "Köln-Groß"},
             {"DATUM1", "19650412"},
             {"DATUM2", "99991231"},
             {"DATUM3", " "},
             {"DATUM4", "20001231"}});
        // Discounts and terms are ints, one of them negative; account and bank numbers are texts,
        // so the leading zero of KONTO2 reaches the database.
        Set("TESBANK", r,
            {{"BANK1", "Sparkasse Köln"},
             {"BLZ1", "37050198"},
             {"KONTO1", "1234567890"},
             {"BANK2", "Postbank"},
             {"BLZ2", "37010050"},
             {"KONTO2", "0987654321"},
             {"FILIALEVON", "Zentrale"},
             {"RABATTF", 250},
             {"RABATTV", -150},
             {"SKONTOF", 300},
             {"SKONTOV", 200},
             {"ZIELF", 30},
             {"ZIELV", 14},
             {"IDNUMMERF", "DE123456789"},
             {"IDNUMMERV", "DE987654321"},
             {"SONSTIGES", "Stammkunde"}});
        Set("TESKOMM", r,
            {{"KOMM1", "0221 12345-67"},
             {"KOMM2", "0221 12345-99"},
             {"KOMM3", "0171 5555555"},
             {"KOMM4", "joerg.weiss@example.de"},
             {"KOMM5", "https://www.example.de"},
             {"KOMM6", "0221 777"}});
        // Attributes 2 and 5.
        QString flags(250, QLatin1Char('0'));
        // Attribute n stands at index n - 1.
        flags[1] = flags[4] = QLatin1Char('1');
        Set("TESATTR", r, {{"ATTRNR1", flags}, {"ATTRNR2", QString(250, QLatin1Char('0'))}});

        const QString admin = FixtureBuilder::Users()[kAdmin - 1].fullName;
        const QString clerk = FixtureBuilder::Users()[kClerk - 1].fullName;
        Exec(QStringLiteral("delete from TESNOTIZ where TESNR = %1").arg(r));
        // Listed by day: 2, 1, 3, 4.
        AddNote(r, 1, "20240301", 0, 5, admin, "Anruf wegen", " Angebot");
        // Seen by the clerk, notes 2 and 3 differ in their creator: both are private and of level
        // 5, but only note 3 is his own. Note 4 is public and differs by its level, 1.
        AddNote(r, 2, "20230101", 1, 5, admin, "Privat von Martina");
        AddNote(r, 3, "20250101", 1, 5, clerk, "Privat von Hans-Peter");
        AddNote(r, 4, "20250601", 0, 1, admin, "Vertraulich");
    }

    void AddSenders() {
        using namespace TesAutomationStock;
        Set("ADRESSEN", kSender,
            {{"STUFE", 5},
             {"PRIVAT", 0},
             {"ANREDE", "Frau"},
             {"TITEL", "Dr."},
             {"TITEL2", " "},
             {"VORNAME", "Lena"},
             {"NAME", "Berger"},
             {"POSITION", "Referentin"},
             {"ABTEILUNG", "Vertrieb"}});
        // With the extension flag on, the first number is read as "432", the part after the
        // hyphen; with it off, as the whole number. The blank entries come out as empty values in
        // the sender file.
        Set("TESKOMM", kSender,
            {{"KOMM1", "0221 98765-432"},
             {"KOMM2", "0221 98765-9"},
             {"KOMM3", " "},
             {"KOMM4", "lena.berger@example.de"},
             {"KOMM5", " "}});
        QString flags(250, QLatin1Char('0'));
        // Attribute 3, one the recipient does not have.
        flags[2] = QLatin1Char('1');
        Set("TESATTR", kSender, {{"ATTRNR1", flags}, {"ATTRNR2", QString(250, QLatin1Char('0'))}});
        Exec(QStringLiteral("delete from TESNOTIZ where TESNR = %1").arg(kSender));
        AddNote(kSender, 1, "20240101", 0, 5, FixtureBuilder::Users().first().fullName,
                "Notiz der Absenderin");

        Set("ADRESSEN", kSenderA,
            {{"STUFE", 5},
             {"PRIVAT", 0},
             {"ANREDE", "Herr"},
             {"TITEL", " "},
             {"TITEL2", " "},
             {"VORNAME", "Tom"},
             {"NAME", "Albers"},
             {"POSITION", " "},
             {"ABTEILUNG", "Vertrieb"}});
        Set("TESKOMM", kSenderA, {{"KOMM1", "030 1111-22"}});
        // TESKOMM is not set for this sender, nor is POSITION; both stay as the base fixture left
        // them.
        Set("ADRESSEN", kSenderZ,
            {{"STUFE", 5},
             {"PRIVAT", 0},
             {"ANREDE", "Herr"},
             {"TITEL", "Prof."},
             {"TITEL2", " "},
             {"VORNAME", " "},
             {"NAME", "Zander"},
             {"ABTEILUNG", "Technik"}});

        // The sender's own DURCHWAHL is 0, yet the tests expect the extension flag to be on: it
        // comes from the global sender's row below. POS also differs from the address's POSITION,
        // which tells the two sources apart in the sender file.
        AddSender(kSender, 1, 0,
                  {"LB", "AB12", "R 101", "Berger, Lena", "Mit freundlichen Grüßen", "Viele Grüße",
                   "Referentin Vertrieb", "Ref.", "Vertrieb", "Vtr.", "brief.ott", "kbrief.ott",
                   "sbrief.ott", "fax.ott", "memo.ott"});
        AddSender(kSenderA, 2, 0,
                  {"TA", "CD34", "R 102", "Albers, Tom", "Gruß", " ", "Leiter", " ", "Vertrieb",
                   " ", " ", " ", " ", " ", " "});
        // The record's NAME has a first name, the address has none. The name line "Prof. Zander"
        // therefore shows that it is put together from the address. The blank POSA is read back as
        // an empty text.
        AddSender(kSenderZ, 4, 0,
                  {"UZ", "EF56", "R 201", "Zander, Uwe", " ", " ", " ", " ", "Technik", " ", " ",
                   " ", " ", " ", " "});
        // The global sender: its name sorts last, it is never listed.
        AddSender(0, -1, 1,
                  {"GLB", "GLOBAL", " ", "Zentrale", " ", " ", " ", " ", " ", " ", "brief.ott", " ",
                   " ", " ", " "});
        // Both departments are in group 1. For the PIN AB12 the department alone gives senders 5
        // and 6, while its groups add 7 from "Technik".
        Exec("insert into ABTGRUPPE (GRUPPENR, ABTEILUNG) values (1, 'Vertrieb')");
        Exec("insert into ABTGRUPPE (GRUPPENR, ABTEILUNG) values (1, 'Technik')");
    }
};
