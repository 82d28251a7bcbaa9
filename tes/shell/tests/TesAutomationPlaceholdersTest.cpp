// The placeholders of letters and mails, on every backend: the names of the recipient's and the
// sender's placeholders handed out by position or all at once, and a text with every
// placeholder of its kind replaced by the value of the recipient or the sender, numbers as
// their decimal text, in one pass, so that a value holding a placeholder's name stays text.

#include "TesTestSupport.h"

#include "address/Adresse.h"
#include "address/IOAdressen.h"

#include <QSet>

// Prepares addresses and sender rows with known values, then asks for the placeholder names and
// has texts filled in from the loaded buffers. ErsetzeEmpfPlatzhalter takes its values from the
// address of LeseAdresse and ErsetzeAbsPlatzhalter from the sender of LeseQFAdresse, so the loads
// have to come first. The name lists need a logon once and still answer after the logout, whereas
// a replacement then gives empty texts and zeros.
class TesAutomationPlaceholdersTest : public TesProgramTest {
protected:
    // Comes back as an ordinary text when the position or the kind does not exist, so a caller can
    // recognise it by its wording alone.
    static inline const QString kBadIndex = QStringLiteral("**** Fehlerhafter Index ****");

    // Address 3 the recipient, address 5 the user's sender, address 6 the global sender.
    void CreateTables() override {
        TesProgramTest::CreateTables();
        // A failed ASSERT in the base method ends just that method. Without this check the
        // statements below would run against tables that may be missing.
        if (HasFatalFailure())
            return;
        Exec(QStringLiteral("update ADRESSEN set BANREDE = 'Sehr geehrte Frau', NAME = 'Kranz', "
                            "FIRMA = 'Kranz & Co', STUFE = 5, LOKAL = 1, PRIVAT = 0 "
                            "where TESNR = 3"));
        // Negative, so that the replaced text also has to show the sign.
        Exec(QStringLiteral("update TESBANK set SKONTOV = -3 where TESNR = 3"));
        // A typed company that reads like a placeholder whose turn comes later.
        Exec(QStringLiteral("update ADRESSEN set FIRMA = '[EmpfKonto1]' where TESNR = 4"));
        // This is the value that would wrongly appear for the company if replaced text were
        // searched again.
        Exec(QStringLiteral("update TESBANK set KONTO1 = '4711' where TESNR = 4"));
        Exec(QStringLiteral("insert into PELLFORM (TESNR, USERNR, DURCHWAHL, NAME, PIN, UZ) "
                            "values (5, 1, 0, 'Martina', 'P-42', 'mm')"));
        // The two rows differ in each field the tests read. The user's own row gives the sign mm
        // and P-42, but the extension flag is expected as 1, which is this global row's value and
        // not the user's 0.
        Exec(QStringLiteral("insert into PELLFORM (TESNR, USERNR, DURCHWAHL, NAME, PIN, UZ) "
                            "values (6, -1, 1, 'Zentrale', 'P-1', 'zz')"));
    }
    CAdresse Stored(int tesNr) {
        CAdresse address;
        CIOAdressen table(db.get());
        EXPECT_TRUE(table.Read(tesNr, &address)) << tesNr;
        return address;
    }
};

TEST_P(TesAutomationPlaceholdersTest, TheNameListsHandOutEachNameByPositionOrAllJoined) {
    LogOnUser(1);
    // The sender's list is 17 names longer: its first 17 positions are the AbsQF names, and
    // position 18 is AbsAbteilung, the counterpart of the recipient's position 1.
    ASSERT_EQ(Doc().Automation().Placeholders().ErfragePlatzhalterListe(0), 90);
    ASSERT_EQ(Doc().Automation().Placeholders().ErfragePlatzhalterListe(1), 107);
    // The count treats an unknown kind as the sender's, while the call for a name rejects it, as
    // kind 2 does below.
    EXPECT_EQ(Doc().Automation().Placeholders().ErfragePlatzhalterListe(7), 107);

    // Checks both ends of each list and one step beyond. Position 0 asks for the joined list, but
    // with the invalid kind -1 it is an error too.
    const struct {
        long index;
        short kind;
        const char* name;
    } cases[] = {
        {1, 0, "[EmpfAbteilung]"}, {2, 0, "[EmpfAdresse]"},   {31, 0, "[EmpfFirma]"},
        {90, 0, "[EmpfInternet]"}, {1, 1, "[AbsQFAbsender]"}, {11, 1, "[AbsQFPIN]"},
        {17, 1, "[AbsQFZimmer]"},  {18, 1, "[AbsAbteilung]"}, {107, 1, "[AbsInternet]"},
        {91, 0, nullptr},          {108, 1, nullptr},         {-1, 0, nullptr},
        {1, 2, nullptr},           {0, -1, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.index) + "/" + std::to_string(c.kind));
        EXPECT_EQ(Doc().Automation().Placeholders().EntnehmePlatzhalterListe(c.index, c.kind),
                  c.name ? QString::fromLatin1(c.name) : kBadIndex);
    }

    for (short kind : {0, 1}) {
        SCOPED_TRACE(kind);
        const QString prefix = kind == 0 ? QStringLiteral("[Empf") : QStringLiteral("[Abs");
        QString joined;
        QSet<QString> names;
        for (long i = 1; i <= Doc().Automation().Placeholders().ErfragePlatzhalterListe(kind);
             ++i) {
            const QString name =
                Doc().Automation().Placeholders().EntnehmePlatzhalterListe(i, kind);
            EXPECT_TRUE(name.startsWith(prefix) && name.endsWith(']')) << name.toStdString();
            joined += name;
            names << name;
        }
        // The set drops duplicates, so equal sizes mean that no name occurs twice.
        EXPECT_EQ(names.size(), Doc().Automation().Placeholders().ErfragePlatzhalterListe(kind))
            << "each name once";
        EXPECT_EQ(Doc().Automation().Placeholders().EntnehmePlatzhalterListe(0, kind), joined);
    }
    EXPECT_TRUE(Doc().Automation().Placeholders().EntnehmePlatzhalterListe(0, 0).startsWith(
        "[EmpfAbteilung][EmpfAdresse]"));

    // The lists of the last logon answer after it.
    Doc().Logout();
    EXPECT_EQ(Doc().Automation().Placeholders().ErfragePlatzhalterListe(0), 90);
    EXPECT_EQ(Doc().Automation().Placeholders().EntnehmePlatzhalterListe(107, 1),
              QStringLiteral("[AbsInternet]"));
}

TEST_P(TesAutomationPlaceholdersTest, EachPlaceholderBecomesItsValueInOnePass) {
    LogOnUser(1);
    ASSERT_TRUE(Doc().Automation().Addresses().LeseAdresse(3));
    ASSERT_TRUE(Doc().Automation().Senders().LeseQFAdresse(5));
    const CAdresse recipient = Stored(3);
    const CAdresse sender = Stored(5);

    // The kind of a case picks the replacing method. Placeholders of the other kind, unknown
    // names, wrong case and an unclosed bracket have to stay in the text unchanged.
    const struct {
        const char* what;
        bool sender;
        QString text;
        QString expected;
    } cases[] = {
        {"text and its placeholders", false,
         "[EmpfBriefanrede] [EmpfName],\n[EmpfFirma] und [EmpfBriefanrede]!",
         "Sehr geehrte Frau Kranz,\nKranz & Co und Sehr geehrte Frau!"},
        {"numbers", false, "[EmpfStufe]|[EmpfLokal]|[EmpfPrivat]|[EmpfSkontoE]",
         QString::number(recipient.STUFE) + "|1|0|-3"},
        {"no placeholder: the getter's name, another case, no end, the other kind", false,
         "[EmpfFirma1] [empfName] [EmpfName [AbsName] [Empf]",
         "[EmpfFirma1] [empfName] "
         "[EmpfName [AbsName] [Empf]"},
        {"brackets around one", false, "[[EmpfName]]", "[Kranz]"},
        {"no placeholders at all", false, "Sehr geehrte Damen und Herren",
         "Sehr geehrte Damen "
         "und Herren"},
        {"sender and the office product's data", true,
         "[AbsName] ([AbsQFUZ], [AbsQFPIN]) [AbsQFDurchwahl] [EmpfName]",
         StripBlanked(sender.NAME) + " (mm, P-42) 1 [EmpfName]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.sender ? Doc().Automation().Placeholders().ErsetzeAbsPlatzhalter(c.text)
                           : Doc().Automation().Placeholders().ErsetzeEmpfPlatzhalter(c.text),
                  c.expected);
    }

    // The address block with its line breaks.
    const QString block = Doc().Automation().Placeholders().ErsetzeEmpfPlatzhalter("[EmpfAdresse]");
    EXPECT_EQ(block, Doc().Automation().Addresses().HoleDIN5008("pgs", 0));
    EXPECT_TRUE(block.contains('\n') && block.contains("Kranz")) << block.toStdString();

    // A value that holds a placeholder's name is not replaced again.
    ASSERT_TRUE(Doc().Automation().Addresses().LeseAdresse(4));
    // The company's value is itself [EmpfKonto1] and stays as it is, while the placeholder written
    // in the text becomes 4711. A second pass would give 4711 / 4711.
    EXPECT_EQ(
        Doc().Automation().Placeholders().ErsetzeEmpfPlatzhalter("[EmpfFirma] / [EmpfKonto1]"),
        QStringLiteral("[EmpfKonto1] / 4711"));
    EXPECT_EQ(services.messages.Pending(), 0);
}

TEST_P(TesAutomationPlaceholdersTest, WithoutLogonTextsGoAndNumbersAreZero) {
    LogOnUser(1);
    ASSERT_TRUE(Doc().Automation().Addresses().LeseAdresse(3));
    Doc().Logout();
    // The row holds stufe 5 and a set LOKAL, so both zeros come from the logout. The name and the
    // address block vanish, and a, b, c and d show where each one stood.
    EXPECT_EQ(Doc().Automation().Placeholders().ErsetzeEmpfPlatzhalter(
                  "a[EmpfName]b[EmpfStufe]c[EmpfLokal]d[EmpfAdresse]"),
              QStringLiteral("ab0c0d"));
    // The extension flag as the document holds it from the last logon.
    const QString extension = QString::number(int(Doc().Automation().Senders().HoleQFDurchwahl()));
    // The extension flag is not reset like the other numbers, so the expected text is built from
    // the sender's getter and not from a fixed 0.
    EXPECT_EQ(
        Doc().Automation().Placeholders().ErsetzeAbsPlatzhalter("[AbsQFName]<[AbsQFDurchwahl]>"),
        "<" + extension + ">");
    EXPECT_TRUE(Shown().isEmpty()) << Shown().join('|').toStdString();
}

TES_DB_TEST_SUITE(TesAutomationPlaceholdersTest);
