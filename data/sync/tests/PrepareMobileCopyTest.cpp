// Stripping a filled mobile copy down to its one user, on a copy on SQLite beside a stock on
// every backend.

#include "admin/PasswordHash.h"
#include "sync/MobileSyncRecord.h"
#include "testing/CopyTablesFixture.h"

class PrepareMobileCopyTest : public CopyTablesTest {
protected:
    QString CopyValue(const QString& sql) {
        QString text;
        source->SQL_FetchString(sql, &text);
        return text;
    }
};

TEST_P(PrepareMobileCopyTest, TheCopyKnowsOneUserInGroupFourWithTheMobileRights) {
    struct Case {
        int scheme;
        QChar change; // FUNKTIONEN at 70 and 148 in the copy
    };
    const Case cases[] = {{1, '0'}, {3, '1'}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scheme);
        QStringList rows;
        for (int owner : {-1, 1, 3})
            for (const char* table :
                 {"ATTRIBUTSFILTER", "BEREICHSFILTER", "SORTIERFILTER", "SUCHFILTER", "AUSWERTUNG"})
                rows << QString("insert into %1 (FILTERNR, USERNR, NAME) values (1, %2, 'F')")
                            .arg(table)
                            .arg(owner);
        for (int owner : {-1, 1, 3})
            rows << QString("insert into DARSTELLUNG (DNR, USERNR, BEZ) values (1, %1, 'D')")
                        .arg(owner);
        rows
            << "insert into PELLFORM (TESNR, USERNR, NAME) values (10, 1, 'Eigen')"
            << "insert into PELLFORM (TESNR, USERNR, NAME) values (11, 3, 'Fremd')"
            << "insert into UEINST (USERNR, SPRACHE) values (-1, 1)"
            << "insert into UEINST (USERNR, SPRACHE) values (3, 1)"
            << "insert into ADMINGRUPPE (GRUPPENR, GRUPPEBEZ, FUNKTIONEN) values (1, 'Admin', '1')"
            << "insert into ADMINUSER (USERNR, GRUPPENR, VOLLERNAME, NAME) values (3, 2, 'X', 'x')";
        source.reset();
        OpenSource(rows);
        login.SetMobilSchema(c.scheme);
        login.SetMobilSemaphore("MOB1MartinaMüller");
        login.SetPWD("Mobil-Kennwort");
        CAdminUser user;
        user.USERNR = 1;
        user.GRUPPENR = 2;
        user.SetVollerName(Me());
        user.SetName("mmueller");
        user.SetAktivIn("__A_______");
        user.SetPos1(QString::number(c.scheme));
        user.SetPos2("01.03.2026 09:00:00");
        user.SetCheck1("MOB1MartinaMüller");
        CAdminGruppe group;
        group.GRUPPENR = 2;
        group.SetGruppeBez("Sachbearbeiter");
        group.SetFunktionen(QString(250, '1'));
        group.SetFelder(QString(100, '1'));
        CUEinst settings;
        settings.USERNR = 1;
        settings.Sprache = 2;
        auto record =
            std::make_unique<CMobileSyncRecord>(db.get(), source.get(), 0, &login, nullptr);
        record->PrepareMobileCopy(source.get(), &login, user, group, settings);

        for (const char* table : {"ATTRIBUTSFILTER", "BEREICHSFILTER", "SORTIERFILTER",
                                  "SUCHFILTER", "AUSWERTUNG", "DARSTELLUNG"})
            EXPECT_EQ(
                CopyValue(QString("select count(*) from %1 where USERNR in (-1, 1)").arg(table)) +
                    CopyValue(QString("select count(*) from %1").arg(table)),
                "22")
                << table;
        EXPECT_EQ(CopyValue("select USERNR from PELLFORM where TESNR = 11"), "0");
        EXPECT_EQ(CopyValue("select USERNR from PELLFORM where TESNR = 10"), "1");
        EXPECT_EQ(CopyValue("select count(*) from UEINST"), "1");
        EXPECT_EQ(CopyValue("select SPRACHE from UEINST where USERNR = 1"), "2");
        EXPECT_EQ(CopyValue("select count(*) from ADMINGRUPPE"), "1");
        EXPECT_EQ(CopyValue("select GRUPPEBEZ from ADMINGRUPPE where GRUPPENR = 4"),
                  QString::fromUtf8("MOB1MartinaMüller"));
        const QString rights = CopyValue("select FUNKTIONEN from ADMINGRUPPE");
        ASSERT_EQ(rights.size(), 250);
        EXPECT_EQ(rights[45], '0');
        EXPECT_EQ(rights[67], '0');
        EXPECT_EQ(rights[70], c.change);
        EXPECT_EQ(rights[148], c.change);
        EXPECT_EQ(rights.count('0'), c.change == '0' ? 4 : 2);
        EXPECT_EQ(CopyValue("select count(*) from ADMINUSER"), "1");
        EXPECT_EQ(CopyValue("select GRUPPENR from ADMINUSER where USERNR = 1"), "4");
        EXPECT_EQ(CopyValue("select AKTIVIN from ADMINUSER"), "__________");
        EXPECT_EQ(CopyValue("select trim(CHECK1) from ADMINUSER"), "");
        EXPECT_EQ(CopyValue("select POS1 from ADMINUSER"), QString::number(c.scheme));
        EXPECT_EQ(CopyValue("select POS2 from ADMINUSER"), "01.03.2026 09:00:00");
        const QString hash = CopyValue("select PASSWORT from ADMINUSER");
        EXPECT_NE(hash, "Mobil-Kennwort");
        EXPECT_TRUE(CPasswordHash::Verify(hash, "Mobil-Kennwort"));
        EXPECT_TRUE(Shown().isEmpty()) << Shown().join("|").toStdString();
    }
}

TES_DB_TEST_SUITE(PrepareMobileCopyTest);
