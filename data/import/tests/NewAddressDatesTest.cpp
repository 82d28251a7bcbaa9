// Every way an address comes into a stock stores a date left empty as "99991231", the stored
// form of no date that every reader of the stock takes for none, and keeps a date that was
// given; the log row of each addition names the user who made it.

#include "address/AddressSave.h"
#include "address/AdressListReader.h"
#include "address/IOAdressen.h"
#include "address/MetaAdresse.h"
#include "import/ImportBatchWriter.h"
#include "sync/MobileCopyWriter.h"
#include "testing/UserTablesFixture.h"

#include <functional>

namespace NewAddressDatesTestLocal {

// What the user left: two dates empty, one of blanks, one typed.
void FillDates(CAdresse* a) {
    a->DATUM1.clear();
    // Eight blanks are as long as a stored date, so this value is not empty by its length; the
    // cases still expect it back as 99991231, just like the two cleared ones.
    a->DATUM2 = QStringLiteral("        ");
    a->DATUM3 = QStringLiteral("20240229");
    a->DATUM4.clear();
}

// Builds the record the cases start from. The code is the same for each call, so the addresses of
// one run differ by name and company, not by code; the sheet's case clears the code again.
CAdresse Typed(const QString& name) {
    CAdresse a;
    a.Reset();
    a.ADRESSE = CIOAdressen::StoredCode(QStringLiteral("7"));
    a.FIRMA = QStringLiteral("Firma ") + name;
    a.NAME = name;
    a.ATTRNR1 = a.ATTRNR2 = QString(CAdresse::AttributesPerColumn, QLatin1Char('0'));
    FillDates(&a);
    return a;
}

class NewAddressDatesTest : public UserTablesTest {
protected:
    void SetUp() override {
        UserTablesTest::SetUp();
        // A fatal assertion in the base SetUp only returns from that function, so without this
        // check the statements below would run on tables that were not set up.
        if (HasFatalFailure())
            return;
        login.SetFunktionen(QString(250, QLatin1Char('1')));
        login.SetFelder(QString(100, QLatin1Char('1')));
        Exec("UPDATE ADMININFO SET LOGONOFF = 'j'");
    }
    // The four dates of the address, joined by "|".
    QString Dates(long tesNr) {
        // One query brings the four columns as a single text, so a case compares them in one go,
        // and the position in the text tells which column is wrong.
        return Value(QStringLiteral("SELECT %1 FROM ADRESSEN WHERE TESNR = %2")
                         .arg(Concat({"DATUM1", "'|'", "DATUM2", "'|'", "DATUM3", "'|'",
                                      "DATUM4"}),
                              QString::number(tesNr)));
    }
    // MariaDB reads || as a logical OR by default, so the parts go into CONCAT there. DATUM1, '|',
    // DATUM2 becomes CONCAT(DATUM1, '|', DATUM2) on MariaDB and DATUM1 || '|' || DATUM2 elsewhere.
    // The parts enter the SQL as they are, so a literal has to bring its own quotes.
    QString Concat(std::initializer_list<const char*> parts) const {
        QStringList texts;
        for (const char* part : parts)
            texts << QLatin1String(part);
        if (Kind() == TestBackend::MariaDB)
            return QStringLiteral("CONCAT(") + texts.join(QStringLiteral(", ")) + ')';
        return texts.join(QStringLiteral(" || "));
    }
};

} // namespace NewAddressDatesTestLocal

using namespace NewAddressDatesTestLocal;

// The paths run one after the other on the same tables, so a later case finds the addresses of the
// earlier ones.
TEST_P(NewAddressDatesTest, EveryPathThatMakesAnAddressStoresNoDateForAnEmptyOne) {
    const QString given = QStringLiteral("99991231|99991231|20240229|99991231");
    const struct {
        const char* path;
        std::function<long()> make; // the number written, 0 or below: failed
        QString stored;
        bool sqliteOnly = false;
    } cases[] = {
        {"the sheet's new address",
         [this] {
             CAddressSave::Input input;
             input.change = AddressChange::Created;
             input.record = Typed(QStringLiteral("Neu"));
             input.record.ADRESSE.clear();
             input.attrFlags = QString(CAdresse::AttributeCount, QLatin1Char('0'));
             input.login = &login;
             return CAddressSave(db.get()).Save(input).tesNr;
         },
         given},
        {"a variant on the sheet, which takes no date of its address",
         [this] {
             // A variant needs a stored address to start from: it is added, then locked for the
             // user, and only then saved as a variant. If either step fails, the 0 returned ends
             // the test at the check of the number.
             CAdresse from = Typed(QStringLiteral("Vorlage"));
             CIOAdressen table(db.get());
             if (table.AddNew(&from, &login) <= 0 ||
                 table.LockAdresseForUser(&from, &login, true) != 1)
                 return 0L;
             CAddressSave::Input input;
             input.change = AddressChange::Variant;
             input.record = input.loaded = from;
             // Puts the typed 20240229 back into the record to be saved, but not into the loaded
             // one. The expected text has 99991231 in third place too, so even a date that was
             // given must not reach the variant.
             FillDates(&input.record);
             input.loadedTesNr = input.tesNr = from.TESNR;
             input.attrFlags = input.loadedAttrFlags = from.ATTRNR1 + from.ATTRNR2;
             input.login = &login;
             return CAddressSave(db.get()).Save(input).tesNr;
         },
         QStringLiteral("99991231|99991231|99991231|99991231")},
        {"the address table's insert (list copies, merges)",
         [this] {
             CAdresse a = Typed(QStringLiteral("Tabelle"));
             return long(CIOAdressen(db.get()).AddNew(&a, &login));
         },
         given},
        {"a new address checked in from a mobile copy",
         [this] {
             CMetaAdresse a;
             // Assigning through the base reference fills only the address part; whatever else the
             // record holds stays as constructed.
             static_cast<CAdresse&>(a) = Typed(QStringLiteral("Mobil"));
             return long(CAdressListReader(db.get()).AddMetaAs(&login, 0, &a));
         },
         given},
        {"an import",
         [this] {
             CImportBatchWriter writer(db.get(), &login, nullptr);
             long written = 0;
             // The writer hands the number over through this callback, so it is set before Add;
             // `written` stays 0 if the callback never comes.
             writer.SetDone([&written](const CImportAddress&, int tesNr, const QString&, bool) {
                 written = tesNr;
             });
             CImportAddress a;
             a.adresse = Typed(QStringLiteral("Import"));
             // The imported record names a foreign creator, yet the log row checked below must
             // carry the logged-on user.
             a.adresse.CREATEUSER = QStringLiteral("Quelle Fremd");
             return writer.Add(std::move(a)) && writer.Flush() ? written : 0L;
         },
         given},
        {"the copy a check-out writes",
         [this] {
             // Here the caller chooses the number: one above the highest in the table, so with 12
             // as the highest the copy is written as 13.
             int32_t nr = 0;
             db->SQL_FetchLong(QStringLiteral("SELECT MAX(TESNR) FROM ADRESSEN"), &nr);
             CMetaAdresse a;
             static_cast<CAdresse&>(a) = Typed(QStringLiteral("Kopie"));
             CMobileCopyWriter writer(db.get(), login.GetVollerName());
             return writer.Add(nr + 1, &a) ? long(nr + 1) : 0L;
         },
         given, true},
    };
    for (const auto& c : cases) {
        if (c.sqliteOnly && Kind() != TestBackend::SQLite)
            continue;
        SCOPED_TRACE(c.path);
        const long tesNr = c.make();
        // The queries below need a real number, so a failed path ends the test here, with the
        // boxes shown so far as the likely cause.
        ASSERT_GT(tesNr, 0) << Shown().join('|').toStdString();
        EXPECT_EQ(Dates(tesNr), c.stored);
        EXPECT_EQ(Value(QStringLiteral("SELECT CREATEUSER FROM USERLOG WHERE LOGACTION = 'A' AND "
                                       "TESNR = %1")
                            .arg(tesNr)),
                  Me());
    }
    // Checked after the loop, so a box from a path that otherwise succeeded fails the test too.
    EXPECT_TRUE(Shown().isEmpty()) << Shown().join('|').toStdString();
}

TES_DB_TEST_SUITE(NewAddressDatesTest);
