// The deletes of the administration programs under the table lock: an import definition, an
// attribute and a process, each refused unless the deleting user holds the lock, and each
// written whole in one transaction with what hangs on it.

#include "address/Attribut.h"
#include "address/IOAttribute.h"
#include "core/BoundStatement.h"
#include "filters/IOImportFilter.h"
#include "history/IOVorgaenge.h"
#include "testing/LookupTestFixture.h"

#include <functional>
#include <sqlext.h>

namespace {

class LockedDeletesTest : public LookupTest {
protected:
    void SetUp() override {
        LookupTest::SetUp();
        if (HasFatalFailure())
            return;
        Seed();
    }
    void Seed() {
        Exec("INSERT INTO IMPORTFILTER (FILTERNR, NAME, CREATEUSER, MODIFYUSER, CREATEDATE, "
             "MODIFYDATE) VALUES (3, 'Kunden', 'Otto Other', 'Otto Other', '01.01.2026 10:00:00', "
             "'02.01.2026 10:00:00'), (4, 'Rest', ' ', ' ', ' ', ' ')");
        Exec("INSERT INTO ATTRIBUTE (ATTRNR, ATTRBEZ) VALUES (5, 'Kunde'), (6, 'Lieferant')");
        Exec("INSERT INTO VORGANG (NR, VORGANGBEZ) VALUES (7, 'Messe'), (8, 'Umzug')");
        Exec("INSERT INTO INFODATA (NR, TESNR, VORGANG) VALUES (1, 1, 7), (1, 2, 7), (2, 1, 8)");
    }

    // Two columns of every row of the statement as "a:b".
    QStringList Rows(const QString& sql) {
        QStringList rows;
        CBoundStatement statement(db.get());
        EXPECT_TRUE(SQL_SUCCEEDED(statement.Execute(sql, "rows"))) << sql.toStdString();
        QString a, b;
        statement.BindText(&a, 100);
        statement.BindText(&b, 100);
        while (statement.Fetch() == SQL_SUCCESS)
            rows << a + ":" + b;
        return rows;
    }
    // The deleted tables and what hangs on them, row for row.
    QStringList Snapshot() {
        return Rows("SELECT FILTERNR, NAME FROM IMPORTFILTER ORDER BY FILTERNR") +
               Rows("SELECT ATTRNR, ATTRBEZ FROM ATTRIBUTE ORDER BY ATTRNR") +
               Rows("SELECT NR, VORGANGBEZ FROM VORGANG ORDER BY NR") +
               Rows("SELECT TESNR, VORGANG FROM INFODATA ORDER BY NR, TESNR");
    }

    int DeleteImportFilter() {
        CIOImportFilter table(db.get());
        CImportFilter filter;
        EXPECT_EQ(table.Read(3, &filter), SQL_SUCCESS);
        // The caller stamps the deleting user; the stored changer was another.
        filter.MODIFYUSER = login.GetVollerName();
        return table.Delete(filter);
    }
    int DeleteAttribute() {
        CAttribut attribute;
        attribute.ATTRNR = 5;
        attribute.ModifyUser = login.GetVollerName();
        return CIOAttribute(db.get()).Delete(attribute, &login, db.get());
    }
    int DeleteProcess() {
        CIOVorgang process(&login, db.get(), CTesCommonObj::LockRows, 1000);
        process.SetNr(7);
        return process.Delete();
    }
    // Attribute 5 on address 1, as its flag string holds it.
    void GiveAttribute5() {
        Exec("INSERT INTO TESATTR (TESNR, ATTRNR1, ATTRNR2) VALUES (1, '" + QString(4, '0') + "1" +
             QString(245, '0') + "', '" + QString(250, '0') + "')");
    }
};

TEST_P(LockedDeletesTest, OnlyTheLockHolderDeletesAndNothingElseChanges) {
    const struct {
        const char* table;
        std::function<int()> run;
        QStringList after; // when the lock holder deletes
    } operations[] = {
        {"IMPORTFILTER",
         [this] { return DeleteImportFilter(); },
         {"4:Rest", "5:Kunde", "6:Lieferant", "7:Messe", "8:Umzug", "1:7", "2:7", "1:8"}},
        {"ATTRIBUTE",
         [this] { return DeleteAttribute(); },
         {"3:Kunden", "4:Rest", "6:Lieferant", "7:Messe", "8:Umzug", "1:7", "2:7", "1:8"}},
        {"VORGANG",
         [this] { return DeleteProcess(); },
         {"3:Kunden", "4:Rest", "5:Kunde", "6:Lieferant", "8:Umzug", "1:-1", "2:-1", "1:8"}},
    };
    const QStringList before = Snapshot();
    for (const auto& op : operations) {
        const std::string table = op.table;
        // Held by another user, then no DBINFO row at all: refused, nothing written.
        SetLockHolder(op.table, "Otto Other");
        for (int refusal = 0; refusal < 2; ++refusal) {
            services.messages.Answer(IDOK);
            EXPECT_EQ(op.run(), 0) << table << refusal;
            EXPECT_EQ(Shown().last(), Msg(337)) << table << refusal;
            EXPECT_FALSE(db->IsInTransaction()) << table;
            EXPECT_EQ(Snapshot(), before) << table << refusal;
            Exec(QStringLiteral("DELETE FROM DBINFO WHERE TABLENAME = '%1'").arg(op.table));
        }
        AddDbInfo(op.table, "'Anna Admin'");
        const qsizetype shown = Shown().size();
        EXPECT_EQ(op.run(), 1) << table;
        EXPECT_EQ(Shown().size(), shown) << Shown().join("|").toStdString();
        EXPECT_FALSE(db->IsInTransaction()) << table;
        EXPECT_EQ(Snapshot(), op.after) << table;
        // Back to the start for the next operation.
        Exec("DELETE FROM IMPORTFILTER");
        Exec("DELETE FROM ATTRIBUTE");
        Exec("DELETE FROM VORGANG");
        Exec("DELETE FROM INFODATA");
        Seed();
    }
}

TEST_P(LockedDeletesTest, AnAttributeGoesOnlyTogetherWithItsFlags) {
    GiveAttribute5();
    SetLockHolder("ATTRIBUTE", login.GetVollerName());
    const QString flag = "SELECT ATTRNR1 FROM TESATTR WHERE TESNR = 1";
    const QString carried = Value(flag);
    services.messages.Answer(IDNO); // keep it: asked how many addresses carry it
    EXPECT_EQ(DeleteAttribute(), 0);
    EXPECT_EQ(Shown().size(), 1); // the question, nothing after it
    EXPECT_EQ(Value("SELECT COUNT(*) FROM ATTRIBUTE WHERE ATTRNR = 5"), "1");
    EXPECT_EQ(Value(flag), carried);
    EXPECT_FALSE(db->IsInTransaction());

    services.messages.Answer(IDYES);
    EXPECT_EQ(DeleteAttribute(), 1);
    EXPECT_EQ(Value("SELECT COUNT(*) FROM ATTRIBUTE WHERE ATTRNR = 5"), "0");
    EXPECT_EQ(Value(flag), QString(250, '0'));
}

TEST_P(LockedDeletesTest, AFailingDeleteLeavesTheHistoryOnItsProcess) {
    SetLockHolder("VORGANG", login.GetVollerName());
    CIOVorgang process(&login, db.get(), CTesCommonObj::LockRows, 1000);
    process.SetNr(7);
    Exec("ALTER TABLE VORGANG RENAME TO VORGANG_WEG");
    services.messages.Answer({IDNO, IDOK}); // the error report, then the rollback
    EXPECT_EQ(process.Delete(), 0);
    EXPECT_FALSE(db->IsInTransaction());
    EXPECT_EQ(Rows("SELECT TESNR, VORGANG FROM INFODATA ORDER BY NR, TESNR"),
              QStringList({"1:7", "2:7", "1:8"}));
    Exec("ALTER TABLE VORGANG_WEG RENAME TO VORGANG");
}

TEST_P(LockedDeletesTest, ImportFilterQuickInfoShowsBlankAuditColumnsEmpty) {
    CIOImportFilter table(db.get());
    CImportFilter filter;
    ASSERT_EQ(table.Read(4, &filter), SQL_SUCCESS);
    EXPECT_EQ(table.CreatedText(filter), "Erstellt:     /\nGeändert: /");
    ASSERT_EQ(table.Read(3, &filter), SQL_SUCCESS);
    EXPECT_EQ(table.CreatedText(filter), "Erstellt:     Otto Other/01.01.2026 10:00:00\nGeändert: "
                                         "Otto Other/02.01.2026 10:00:00");
}

TES_DB_TEST_SUITE(LockedDeletesTest);

} // namespace
