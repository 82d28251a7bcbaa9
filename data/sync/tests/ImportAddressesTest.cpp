// The addresses of another stock into the logged-on one: new numbers, the rule for codes in
// use, media and attributes in this stock's numbering, links turned to the new numbers; and
// the referring tables with their references translated once.

#include "sync/MobileSyncRecord.h"
#include "testing/StockImportFixture.h"

namespace {
QString Flags(std::initializer_list<int> set) {
    QString flags(250, QLatin1Char('0'));
    for (int n : set)
        flags[n - 1] = QLatin1Char('1');
    return flags;
}
} // namespace

class ImportAddressesTest : public StockImportTest {
protected:
    void SetUp() override {
        StockImportTest::SetUp();
        RawOdbc raw;
        ASSERT_TRUE(raw.Connect(ConnectString()));
        FixtureBuilder builder(raw, Dialect());
        ASSERT_TRUE(builder.AddAddresses(2, 7, 0, 1)) << builder.LastError().toStdString();
        Run(raw, {"update ADRESSEN set ADRESSE = 'K7' where TESNR = 1",
                  "insert into KOMMUNIKATION (KOMMNR, KOMMBEZ) values (5, 'Fax')",
                  "insert into ATTRIBUTE (ATTRNR, ATTRBEZ) values (4, 'Kunde')"});
        OpenSource([](FixtureBuilder& b, RawOdbc& r) {
            ASSERT_TRUE(b.AddAddresses(4, 3, 0, 5)) << b.LastError().toStdString();
            Run(r, {"update ADRESSEN set ADRESSE = 'A1' where TESNR = 5",
                    "update ADRESSEN set ADRESSE = 'B2' where TESNR = 6",
                    "update ADRESSEN set ADRESSE = 'K7', VARIANTE = 0 where TESNR = 7",
                    "update ADRESSEN set ADRESSE = 'K7', VARIANTE = 1 where TESNR = 8",
                    "update TESKOMM set KOMM3 = '030 1234' where TESNR = 5",
                    // Attribute 9 is in neither stock: its flag is dropped.
                    "update TESATTR set ATTRNR1 = '" + Flags({2, 9}) + "' where TESNR = 5",
                    "insert into TESLINKS (NR, LTESNR, KOMMENT) values (5, 6, 'Chef')",
                    "insert into TESLINKS (NR, LTESNR, KOMMENT) values (6, 5, 'Assistenz')",
                    "insert into KOMMUNIKATION (KOMMNR, KOMMBEZ) values (3, 'Fax')",
                    "insert into ATTRIBUTE (ATTRNR, ATTRBEZ) values (2, 'Kunde')"});
        });
    }

    // A record with the media and attributes of both stocks paired, as the steps before the
    // addresses leave it.
    std::unique_ptr<CMobileSyncRecord> Record() {
        auto r = std::make_unique<CMobileSyncRecord>(db.get(), source.get(), 1, &login, nullptr);
        r->SyncKommunikation(false, &login, &r->m_first->kommMedien, &r->m_second->kommMedien,
                             &r->m_maps.kommunikation, &r->m_buffers.kommMedium);
        r->SyncAttribute(false, &login, &r->m_first->attribute, &r->m_second->attribute,
                         &r->m_maps.attribute, &r->m_buffers.attribut);
        return r;
    }
    QString Import(CMobileSyncRecord& r, bool testRun, CMobileSyncRecord::CAddressGroups groups) {
        QString line;
        r.ImportAdressenListe(testRun, groups, [&](const QString& l) { line = l; }, {});
        return line;
    }
    QString Code(int32_t tesNr) {
        return Value(QString("select ADRESSE from ADRESSEN where TESNR = %1").arg(tesNr));
    }
};

TEST_P(ImportAddressesTest, NewNumbersMediaAttributesAndLinksOfThisStock) {
    auto r = Record();
    CMobileSyncRecord::CAddressGroups groups;
    EXPECT_EQ(Import(*r, true, groups), Msg(33, {"4", "4"}));
    EXPECT_EQ(Value("select count(*) from ADRESSEN"), "2");
    EXPECT_EQ(r->m_arrAdressNrAlt, (QList<int32_t>{5, 6, 7, 8}));
    EXPECT_TRUE(r->m_arrAdressNrNeu.isEmpty());

    // Rule 0: the two addresses whose code is in use are left out, their numbers skipped.
    EXPECT_EQ(Import(*r, false, groups), Msg(31, {"2", "4"}));
    EXPECT_EQ(r->m_arrAdressNrNeu, (QList<int32_t>{3, 4, 0, 0}));
    EXPECT_EQ(r->m_nInserted, 2);
    EXPECT_EQ(Value("select count(*) from ADRESSEN"), "4");
    EXPECT_EQ(Value("select KOMM5 from TESKOMM where TESNR = 3"), "030 1234");
    EXPECT_EQ(Value("select KOMM3 from TESKOMM where TESNR = 3").trimmed(), "");
    EXPECT_EQ(Value("select ATTRNR1 from TESATTR where TESNR = 3"), Flags({4}));
    EXPECT_EQ(Value("select KOMMENT from TESLINKS where NR = 3 and LTESNR = 4"), "Chef");
    EXPECT_EQ(Value("select KOMMENT from TESLINKS where NR = 4 and LTESNR = 3"), "Assistenz");
    EXPECT_EQ(Value("select count(*) from TESLINKS"), "2");
    EXPECT_EQ(Value("select MODIFYUSER from ADRESSEN where TESNR = 3"), Me());

    // Rule 1, attributes not chosen: every code is in use now, each address a variant.
    groups.codeRule = 1;
    groups.attributes = false;
    auto again = Record();
    Import(*again, false, groups);
    EXPECT_EQ(again->m_arrAdressNrNeu, (QList<int32_t>{5, 6, 7, 8}));
    EXPECT_EQ(Code(5), "A1");
    EXPECT_EQ(Value("select VARIANTE from ADRESSEN where TESNR = 7"), "1");
    EXPECT_EQ(Value("select ATTRNR1 from TESATTR where TESNR = 5"), Flags({}));

    // Rule 2: new codes, one for an address and its variant together.
    groups.codeRule = 2;
    auto third = Record();
    Import(*third, false, groups);
    const QList<int32_t>& n = third->m_arrAdressNrNeu;
    ASSERT_EQ(n.size(), 4);
    EXPECT_EQ(Code(n[2]), Code(n[3]));
    EXPECT_NE(Code(n[0]), Code(n[1]));
    EXPECT_NE(Code(n[0]), Code(n[2]));
    for (int32_t nr : n) {
        EXPECT_EQ(Code(nr).size(), 18) << nr;
        EXPECT_NE(Code(nr).trimmed(), "K7");
    }
    EXPECT_TRUE(Shown().isEmpty()) << Shown().join("|").toStdString();
}

TEST_P(ImportAddressesTest, UsersTakeGroupAttributeAndLabelsOfThisStockOnce) {
    Exec("insert into ADMINGRUPPE (GRUPPENR, GRUPPEBEZ, FUNKTIONEN, FELDER) values (7, "
         "'Verkauf', 'alt', 'alt')");
    const QString myHash = Value("select PASSWORT from ADMINUSER where USERNR = 1");
    RawOdbc raw;
    ASSERT_TRUE(raw.Connect(SourceConnect()));
    Run(raw, {"insert into ADMINGRUPPE (GRUPPENR, GRUPPEBEZ, FUNKTIONEN, FELDER) values (3, "
              "'Verkauf', 'neu', 'neu')",
              "insert into ADMINUSER (USERNR, GRUPPENR, STUFE, BENUTZERATTRIBUT, VOLLERNAME, NAME, "
              "AKTIVIN) values (9, 3, 2, 2, 'Vera Verkauf', 'vera', '1_________')",
              "insert into ADMINUSER (USERNR, GRUPPENR, STUFE, BENUTZERATTRIBUT, VOLLERNAME, NAME) "
              "values (10, 3, 2, 17, 'Otto Ohne', 'otto')",
              "update ADMINUSER set PASSWORT = 'fremd', AKTIVIN = '1_________' where USERNR = 1",
              "insert into LABELS (LABELNR, USERNR, BEZ) values (4, 9, 'Veras Etikett')",
              "insert into LABELS (LABELNR, USERNR, BEZ) values (5, -1, 'Alle')",
              "insert into AUSFORMATE (FORMATNR, FORMATBEZ, FORMATLGRUPPENID, FORMATLABELNR) "
              "values (1, 'Brief', 0, 4)"});
    auto r = Record();
    // Counting only lists the formats and writes nothing.
    r->SyncAusformateUebersetzt(true);
    EXPECT_EQ(r->m_nCount2, 1);
    EXPECT_EQ(Value("select count(*) from LABELS"), "0");

    r->SyncAusformateUebersetzt(false);
    EXPECT_EQ(r->m_nCount2, 1);
    EXPECT_EQ(r->m_nInserted, 1);
    EXPECT_EQ(Value("select count(*) from ADMINGRUPPE"), "3");
    EXPECT_EQ(Value("select FUNKTIONEN from ADMINGRUPPE where GRUPPENR = 7"), "neu");
    EXPECT_EQ(Value("select GRUPPENR from ADMINUSER where VOLLERNAME = 'Vera Verkauf'"), "7");
    EXPECT_EQ(Value("select BENUTZERATTRIBUT from ADMINUSER where VOLLERNAME = 'Vera Verkauf'"),
              "4");
    EXPECT_EQ(Value("select AKTIVIN from ADMINUSER where VOLLERNAME = 'Vera Verkauf'"),
              CLogIn::kNowhere);
    // Attribute 17 is not in this stock.
    EXPECT_EQ(Value("select BENUTZERATTRIBUT from ADMINUSER where VOLLERNAME = 'Otto Ohne'"), "0");
    EXPECT_TRUE(r->m_protocol.join("|").contains("Otto Ohne"))
        << r->m_protocol.join("|").toStdString();
    // The logged-on user keeps his password and logon marks.
    EXPECT_EQ(Value("select PASSWORT from ADMINUSER where USERNR = 1"), myHash);
    EXPECT_EQ(Value("select AKTIVIN from ADMINUSER where USERNR = 1"), "__________");
    const QString vera = Value("select USERNR from ADMINUSER where VOLLERNAME = 'Vera Verkauf'");
    EXPECT_EQ(Value("select USERNR from LABELS where BEZ = 'Veras Etikett'"), vera);
    EXPECT_EQ(Value("select USERNR from LABELS where BEZ = 'Alle'"), "-1");
    EXPECT_EQ(Value("select FORMATLABELNR from AUSFORMATE where FORMATBEZ = 'Brief'"),
              Value("select LABELNR from LABELS where BEZ = 'Veras Etikett'"));
}

TEST_P(ImportAddressesTest, AnAddressThatCannotBeWrittenIsLeftOutAlone) {
    // A link row left behind under the second new number, as the address brings it: that
    // address cannot be written whole, and its batch is written again without it.
    Exec("insert into TESLINKS (NR, LTESNR, KOMMENT) values (4, 5, 'Rest')");
    RawOdbc raw;
    ASSERT_TRUE(raw.Connect(SourceConnect()));
    // Medium 6 is in neither stock.
    Run(raw, {"update TESKOMM set KOMM6 = 'verloren' where TESNR = 5"});
    auto r = Record();
    // The error report of the one address that fails alone: not sent.
    services.messages.Answer({IDNO});
    Import(*r, false, {});
    EXPECT_EQ(Shown().size(), 1) << Shown().join("\n----\n").toStdString();
    EXPECT_EQ(r->m_arrAdressNrNeu, (QList<int32_t>{3, 0, 0, 0}));
    EXPECT_EQ(r->m_nInserted, 1);
    EXPECT_EQ(Value("select count(*) from ADRESSEN"), "3");
    EXPECT_EQ(Value("select count(*) from TESKOMM where TESNR = 4"), "0");
    EXPECT_EQ(Value("select KOMM5 from TESKOMM where TESNR = 3"), "030 1234");
    EXPECT_EQ(Value("select KOMM6 from TESKOMM where TESNR = 3").trimmed(), "");
    const QString lines = r->m_protocol.join("\n");
    EXPECT_TRUE(lines.contains(Msg(1202, {"A1", "6"}))) << lines.toStdString();
    // The refused address, and the driver's word on why.
    const QString refused = Msg(1205, {"B2", ""});
    const QString prefix = refused.left(refused.indexOf('('));
    qsizetype at = -1;
    for (qsizetype k = 0; k < r->m_protocol.size() && at < 0; ++k)
        if (r->m_protocol[k].startsWith(prefix))
            at = k;
    ASSERT_GE(at, 0) << lines.toStdString();
    EXPECT_FALSE(r->m_protocol.value(at + 1).isEmpty()) << lines.toStdString();
    EXPECT_FALSE(db->IsInTransaction());
}

TEST_P(ImportAddressesTest, AStopKeepsWhatWasWrittenAndFreesTheLock) {
    auto r = Record();
    int asked = 0;
    r->ImportAdressenListe(false, {}, {}, [&] { return asked++ == 1; });
    EXPECT_EQ(r->m_arrAdressNrNeu, (QList<int32_t>{3}));
    EXPECT_FALSE(db->IsInTransaction());
    EXPECT_EQ(Value("select count(*) from ADRESSEN"), "3");
    // Its link points to an address not imported: it keeps the source number.
    EXPECT_EQ(Value("select LTESNR from TESLINKS where NR = 3"), "6");
    EXPECT_EQ(Value("select SEMAPHORE from DBINFO where TABLENAME = 'ADRESSEN'").trimmed(), "");
}

TEST_P(ImportAddressesTest, TheStockKeepsAMemberOfTheAdministrators) {
    RawOdbc raw;
    ASSERT_TRUE(raw.Connect(SourceConnect()));
    // In the source both administrators of this stock are clerks.
    Run(raw, {"update ADMINUSER set GRUPPENR = 2 where GRUPPENR = 1"});
    auto r = Record();
    services.messages.Answer({IDOK});
    r->SyncAdminuserUebersetzt(false, 1);
    EXPECT_EQ(Value("select count(*) from ADMINUSER where GRUPPENR = 1"), "1");
    EXPECT_EQ(r->m_nUpdated, 3) << "the refused user is not counted";
    EXPECT_TRUE(r->m_protocol.contains(Msg(893))) << r->m_protocol.join("|").toStdString();
}

TES_DB_TEST_SUITE(ImportAddressesTest);
