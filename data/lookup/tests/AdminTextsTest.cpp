// Texts through the administration operations: apostrophes, backslashes, accents and umlauts
// reach the database and come back exactly, on every backend (MariaDB reads backslashes in
// literals as escapes); and the quick-info texts as whole strings.

#include "TextWidth.h"
#include "admin/IOFeldnamen.h"
#include "admin/IOUEinst.h"
#include "lookup/IOAbteilungen.h"
#include "output/IOAFormate.h"
#include "output/IOPrinter.h"
#include "postal/IOBLZ.h"
#include "postal/IOLandDaten.h"
#include "postal/IOPLZ.h"
#include "testing/LookupTestFixture.h"

#include <functional>

namespace {

// Both tests work through what LookupTest supplies: the connection db, the login, Exec and Value
// for direct SQL, and Shown for the messages that appeared. Rows written by Exec bypass the table
// objects, so a text stored by one route is read or deleted by the other.
class AdminTextsTest : public LookupTest {
protected:
    // The same string serves as lock holder and as MODIFYUSER of the records handed to Delete. If
    // the two differed, the operations would run for a user who does not hold the lock.
    QString Me() const { return login.GetVollerName(); }
    // The text cut to a column, so that every operation gets its special character.
    static QString Cut(const QString& text, int width) { return LeftCodePoints(text, width); }
};

// One text after another goes through departments, countries, formats, postcodes, banks and
// printers. The blocks reuse fixed numbers and count whole tables, so rows that would disturb the
// next pass are removed. The departments stay, because Add gives every text a new number.
TEST_P(AdminTextsTest, TextsAreFoundAndStoredExactly) {
    const QString texts[] = {QStringLiteral("L'Aquila"), QStringLiteral("\\\\srv\\Etiketten\\"),
                             QStringLiteral("´Café´"), QStringLiteral("Größe Ärger")};
    // Set once for all passes, since nothing in the loop gives the locks away. The postcode, bank
    // and printer blocks run without a lock being set for them.
    for (const char* table : {"VGABTEILUNGEN", "LKZL", "AUSFORMATE"})
        SetLockHolder(QString::fromLatin1(table), Me());
    Exec("insert into PLZINT (ID, PLZ, ORT) values ('I', '00000', 'Roma')");
    for (const QString& text : texts) {
        // The same assertions run four times; without the trace a failure would not tell which
        // text caused it.
        SCOPED_TRACE(text.toStdString());

        CIOAbteilungen departments(db.get());
        CAbteilung department;
        departments.MakeNew(&department, text, &login);
        const int number = departments.Add(&department);
        // Has to stop the test: Read answers 0 for key 0 without reading, so a refused Add would
        // slip through the next assertion.
        ASSERT_GT(number, 0);
        ASSERT_EQ(departments.Read(number, &department), 0);
        EXPECT_EQ(department.AbtBez, text);
        // The added apostrophe makes the update change something. With the second text the name
        // now ends in a backslash followed by an apostrophe, the pair that goes wrong if just one
        // of them is escaped.
        department.AbtBez = text + QStringLiteral("'");
        EXPECT_EQ(departments.Modify(&department), 1);
        ASSERT_EQ(departments.Read(number, &department), 0);
        EXPECT_EQ(department.AbtBez, text + QStringLiteral("'"));

        // A country found by its old key, then deleted by its key.
        const QString id = Cut(text, CLandDaten::IDWidth);
        // One arg call fills both %1 places, so ID and OLDID hold the same text. The check of
        // ReadID therefore proves that the text is matched and returned intact, not which of the
        // two columns it came from.
        Exec(QStringLiteral("insert into LKZL (ID, OLDID, LAND) values ('%1', '%1', 'x')")
                 .arg(db->Quote(id)));
        CIOLandDaten countries(db.get(), &login);
        EXPECT_EQ(countries.ReadID(id), id);
        CLandDaten land;
        land.ID = id;
        land.MODIFYUSER = Me();
        EXPECT_EQ(countries.Delete(land), 1);
        EXPECT_EQ(Value("select count(*) from LKZL"), "0");

        const QString name = Cut(text, CAFormat::FORMATBEZWidth);
        // The format and its AFCHOP row are tied together by the name alone here. Delete has to
        // match the text in both tables, yet answers 1 for the two rows that go.
        Exec(QStringLiteral("insert into AUSFORMATE (FORMATNR, FORMATBEZ) values (1, '%1')")
                 .arg(db->Quote(name)));
        Exec(QStringLiteral("insert into AFCHOP (FORMATBEZ, FORMATLGRUPPENID, CHOPNR, FORMATDEF) "
                            "values ('%1', 0, 0, 'NAME')")
                 .arg(db->Quote(name)));
        CIOAFormate formats(db.get(), &login);
        CAFormat format;
        format.FORMATBEZ = name;
        format.MODIFYUSER = Me();
        EXPECT_EQ(formats.Delete(format), 1);
        EXPECT_EQ(Value("select count(*) from AUSFORMATE"), "0");
        EXPECT_EQ(Value("select count(*) from AFCHOP"), "0");

        // The rebuild learns the town of an address; Read finds it by its postcode.
        Exec("delete from ADRESSEN");
        // Both values go into one arg call, which replaces them in a single pass, so text from the
        // first is not searched for the second marker. TESNR 1 is used again in each pass, which
        // is why the address table is emptied first.
        Exec(QStringLiteral("insert into ADRESSEN (TESNR, LANDKENNUNG, PLZ, ORT) values (1, 'I', "
                            "'%1', '%2')")
                 .arg(db->Quote(Cut(text, 15)), db->Quote(text)));
        CIOPLZ postcodes(db.get());
        // There is one address at this point, hence 1. Towns learned in earlier passes remain in
        // the table, but under other postcodes, so they do not affect the Read below.
        EXPECT_EQ(postcodes.Update(0, db.get()), 1);
        CPLZINT town;
        EXPECT_EQ(postcodes.Read(Cut(text, 15), &town), 0);
        EXPECT_EQ(town.ORT, text);

        CIOBLZ banks(db.get());
        CBLZ bank;
        bank.BLZ = Cut(text, CBLZ::BLZWidth);
        bank.BANK = text;
        // Both overloads write the same bank key. The count of 1 further down shows that the
        // second call replaced the row instead of adding another.
        EXPECT_EQ(banks.Replace(0, bank), SQL_SUCCESS);
        EXPECT_EQ(banks.Replace(bank), SQL_SUCCESS);
        EXPECT_EQ(
            Value(QStringLiteral("select BANK from BLZ where BLZ = '%1'").arg(db->Quote(bank.BLZ))),
            text);
        EXPECT_EQ(Value("select count(*) from BLZ"), "1");
        // Without this the next text, having its own key, would bring the count to 2.
        Exec("delete from BLZ");

        // Printer names, written, changed and copied to the label being edited.
        CIOPrinter printers(db.get());
        CPrinter printer;
        printer.LABELNR = 5;
        printer.USERNR = 1;
        printer.PRINTER = text;
        printer.PORT = Cut(text, CPrinter::PORTWidth);
        EXPECT_EQ(printers.Add(printer), 1);
        // Set after Add, so the device name can reach the table through Modify alone, while
        // printer and port came with the insert.
        printer.DEVICE = Cut(text, CPrinter::DEVICEWidth);
        EXPECT_EQ(printers.Modify(printer), 1);
        EXPECT_TRUE(printers.CopyPrintersOfLabel(5));
        CPrinter copy;
        // Label -1 is where CopyPrintersOfLabel puts the rows of label 5; the last argument is the
        // user number, 1 as in the original row.
        EXPECT_EQ(printers.Read(-1, &copy, 1), 0);
        EXPECT_EQ(copy.PRINTER, text);
        EXPECT_EQ(copy.DEVICE, printer.DEVICE);
        EXPECT_EQ(copy.PORT, printer.PORT);
        // Clears the row of label 5 and its copy under -1. The next pass adds the same label and
        // user again.
        Exec("delete from LABELUSERPRINTERS");
    }
    // Checked once for the whole loop: an SQL error in one of the operations would have left a
    // message. The texts are joined so that a failure shows them.
    EXPECT_TRUE(Shown().isEmpty()) << Shown().join("|").toStdString();
}

// The records are filled by hand and no row is inserted. The expected side is put together from
// the numbered message and its parts, so the comparison covers the order of the parts and the line
// breaks too.
TEST_P(AdminTextsTest, QuickInfosAreWholeStrings) {
    // Most tables stamp as "dd.MM.yyyy HH:mm:ss"; rows that older programs wrote carry the
    // fourteen digits of the address rows. The texts show either as stored.
    const QString created = QStringLiteral("20261218093000");
    const QString modified = QStringLiteral("18.12.2026 10:15:00");
    // Creator, creation stamp, line break, modifier, modification stamp, in the order the message
    // takes them. The modifier is empty here although the records below hold one blank:
    // CreatedText must turn that blank into nothing.
    const QStringList stamps{"Carl Creator", created, "\n", "", modified};

    CAFormat format;
    format.CREATEUSER = QStringLiteral("Carl Creator");
    format.CREATEDATE = created;
    format.MODIFYUSER = QStringLiteral(" ");
    format.MODIFYDATE = modified;
    CIOAFormate formats(db.get(), &login);
    CFeldname field;
    field.CreateUser = format.CREATEUSER;
    field.CreateDate = created;
    field.ModifyUser = QStringLiteral(" ");
    field.ModifyDate = modified;
    field.OriginalFeldBez = QStringLiteral("Straße");
    field.OriginalFeldKurz = QStringLiteral("Str.");
    CLandDaten land;
    land.CREATEUSER = format.CREATEUSER;
    land.CREATEDATE = created;
    land.MODIFYUSER = QStringLiteral(" ");
    land.MODIFYDATE = modified;
    CUEinst settings;
    settings.CreateUser = format.CREATEUSER;
    settings.CreateDate = created;
    settings.ModifyUser = QStringLiteral(" ");
    settings.ModifyDate = modified;

    // The calls are wrapped in functions so that they run in the loop, under their trace, and not
    // while the table is built. The order of the entries matters, because the lambdas share format
    // by reference and the third one changes it.
    const struct {
        const char* name;
        std::function<QString()> text;
        QString expected;
    } cases[] = {
        {"format", [&] { return formats.CreatedText(format); }, Msg(358, stamps)},
        {"format, no description", [&] { return formats.CreatedText(format, true); },
         Msg(358, stamps)},
        {"format, description",
         [&] {
             // From here on format has a description, which moves the text from message 358 to
             // 359. The entry before expects 358 with the same flag, so it must run earlier.
             format.FORMATBESCHREIBUNG = QStringLiteral("Serienbrief 50%");
             return formats.CreatedText(format, true);
         },
         Msg(359, stamps + QStringList{"\n", "\n", "Serienbrief 50%"})},
        {"field name", [&] { return CIOFeldnamen(db.get()).CreatedText(field); },
         Msg(360, stamps + QStringList{"\n", "Straße", "\n", "Str."})},
        {"country", [&] { return CIOLandDaten(db.get(), &login).CreatedText(land, true); },
         Msg(358, stamps)},
        {"settings", [&] { return CIOUEinst(db.get(), &login).CreatedText(settings); },
         Msg(358, stamps)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.text(), c.expected);
    }
}

} // namespace

TES_DB_TEST_SUITE(AdminTextsTest);
