// The per-table synchronisation between the logged-on stock (first) and a second stock on
// SQLite, outward as a mobile copy is filled and inward as another stock is imported, on every
// backend.

#include "sync/MobileSyncRecord.h"
#include "testing/CopyTablesFixture.h"

class MobileSyncTablesTest : public CopyTablesTest {
protected:
    std::unique_ptr<CMobileSyncRecord> Record(int mode) {
        return std::make_unique<CMobileSyncRecord>(db.get(), source.get(), mode, &login, nullptr);
    }
    static QString Anrede(int nr, int baNr, const QString& name, const QString& by = "Alt") {
        return QString("insert into VGANREDEN (ANREDENR, BANR, ANREDEBEZ, CREATEUSER, MODIFYUSER, "
                       "CREATEDATE, MODIFYDATE) values (%1, %2, '%3', '%4', '%4', "
                       "'01.01.2020 10:00:00', '02.01.2020 10:00:00')")
            .arg(nr)
            .arg(baNr)
            .arg(name, by);
    }
    static QString User(int nr, const QString& fullName) {
        return QString("insert into ADMINUSER (USERNR, GRUPPENR, STUFE, VOLLERNAME, NAME, AKTIVIN) "
                       "values (%1, 2, 0, '%2', 'u%1', '__________')")
            .arg(nr)
            .arg(fullName);
    }
    static QString RangeFilter(int owner, const QString& name, int feldNr) {
        return QString("insert into BEREICHSFILTER (FILTERNR, USERNR, NAME, MAKEGLOBAL, FELDNR1, "
                       "CREATEUSER, MODIFYUSER, CREATEDATE, MODIFYDATE) values (1, %1, '%2', 0, "
                       "%3, 'Alt', 'Alt', '01.01.2020 10:00:00', '01.01.2020 10:00:00')")
            .arg(owner)
            .arg(name)
            .arg(feldNr);
    }
    // Salutations in the record's direction: the table the tests walk through.
    QString SyncAnreden(CMobileSyncRecord& record, bool countOnly = false) {
        return record.SyncAnreden(countOnly, &login, &record.m_first->anreden,
                                  &record.m_second->anreden, &record.m_maps.anreden,
                                  &record.m_buffers.anrede);
    }
    // Rows listed first and second, inserts and updates tried.
    static QList<int32_t> Counters(const CMobileSyncRecord& record) {
        return {record.m_nCount1, record.m_nCount2, record.m_nInserted, record.m_nUpdated};
    }
    // Column 1 of the first row in the second stock.
    QString SourceValue(const QString& sql) {
        QString text;
        source->SQL_FetchString(sql, &text);
        return text;
    }
};

TEST_P(MobileSyncTablesTest, OutwardFillsAnEmptyCopyUnderOwnNumbersAndStamps) {
    OpenSource({});
    Exec(Anrede(3, 1, "Herr"));
    Exec(Anrede(7, 2, "Frau"));
    Exec("insert into LKZL (ID, LAND, CREATEUSER, MODIFYUSER, CREATEDATE, MODIFYDATE) values "
         "('A', 'Österreich', 'Alt', 'Alt', '01.01.2020 10:00:00', '01.01.2020 10:00:00')");
    auto record = Record(0);
    // Counting only fills the map and writes nothing.
    EXPECT_EQ(SyncAnreden(*record, /*countOnly=*/true), "");
    EXPECT_EQ(record->m_nCount1, 2);
    EXPECT_EQ(record->m_nInserted, 0);
    EXPECT_EQ(SourceValue("select count(*) from VGANREDEN"), "0");

    EXPECT_EQ(SyncAnreden(*record), "");
    EXPECT_EQ(Counters(*record), (QList<int32_t>{2, 0, 2, 0}));
    EXPECT_EQ(SourceValue("select ANREDEBEZ from VGANREDEN where ANREDENR = 7"), "Frau");
    EXPECT_EQ(SourceValue("select MODIFYUSER from VGANREDEN where ANREDENR = 3"), "Alt");
    EXPECT_EQ(SourceValue("select MODIFYDATE from VGANREDEN where ANREDENR = 3"),
              "02.01.2020 10:00:00");
    EXPECT_EQ(record->m_maps.anreden.second, (QList<int32_t>{7, 3}));

    record->SyncLkzl(false, &login, &record->m_first->landDaten, &record->m_second->landDaten,
                     &record->m_maps.lkzl, &record->m_buffers.landDaten);
    EXPECT_EQ(SourceValue("select LAND from LKZL where ID = 'A'"), QString::fromUtf8("Österreich"));
    EXPECT_TRUE(record->m_protocol.isEmpty());
    EXPECT_TRUE(Shown().isEmpty()) << Shown().join("|").toStdString();
}

TEST_P(MobileSyncTablesTest, InwardPairsByNameRenumbersNewRowsAndStampsThem) {
    OpenSource({Anrede(1, 5, "Herr"), Anrede(2, 6, "Frau"), Anrede(9, 7, "   ")});
    Exec(Anrede(3, 1, "Herr"));
    Exec(Anrede(1, 1, "Firma"));
    auto record = Record(1);
    EXPECT_EQ(SyncAnreden(*record), "");
    EXPECT_EQ(Counters(*record), (QList<int32_t>{2, 3, 1, 1}));
    struct Row {
        int nr;
        QString name;
        QString baNr;
        QString modifyUser;
    };
    const Row rows[] = {
        {3, "Herr", "5", Me()},   // overwritten by the second stock's row, number kept
        {1, "Firma", "1", "Alt"}, // only in the first stock: untouched
        {2, "Frau", "6", Me()},   // new: the smallest free number
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.nr);
        const QString where = QString(" from VGANREDEN where ANREDENR = %1").arg(r.nr);
        EXPECT_EQ(Value("select ANREDEBEZ" + where), r.name);
        EXPECT_EQ(Value("select BANR" + where), r.baNr);
        EXPECT_EQ(Value("select MODIFYUSER" + where), r.modifyUser);
    }
    EXPECT_EQ(Value("select count(*) from VGANREDEN"), "3");
    // The new row's number stands beside the source's, for translating references.
    const int frau = record->m_maps.anreden.Find("Frau");
    ASSERT_GE(frau, 0);
    EXPECT_EQ(record->m_maps.anreden.first[frau], 2);
    EXPECT_EQ(record->m_maps.anreden.second[frau], 2);
    EXPECT_EQ(Value("select SEMAPHORE from DBINFO where TABLENAME = 'VGANREDEN'").trimmed(), "");
}

TEST_P(MobileSyncTablesTest, InwardWithEveryNumberTakenReportsOnlyTheAttributesLimit) {
    OpenSource({"insert into ATTRIBUTE (ATTRNR, ATTRLEVEL, AKTUSER, ATTRBEZ) values (1, 0, 0, "
                "'Neu')",
                Anrede(1, 1, "Frau")});
    QStringList attributes;
    for (int n = 1; n <= 500; ++n)
        attributes << QString("(%1, 0, 0, 'A%1')").arg(n);
    Exec("delete from ATTRIBUTE");
    Exec("insert into ATTRIBUTE (ATTRNR, ATTRLEVEL, AKTUSER, ATTRBEZ) values " +
         attributes.join(", "));
    QStringList salutations;
    for (int n = 1; n <= 250; ++n)
        salutations << QString("(%1, 0, 'S%1')").arg(n);
    Exec("delete from VGANREDEN");
    Exec("insert into VGANREDEN (ANREDENR, BANR, ANREDEBEZ) values " + salutations.join(", "));

    auto record = Record(1);
    const QString attributeResult = record->SyncAttribute(
        false, &login, &record->m_first->attribute, &record->m_second->attribute,
        &record->m_maps.attribute, &record->m_buffers.attribut);
    EXPECT_EQ(attributeResult, Msg(892, {"Neu"}));
    EXPECT_EQ(record->m_protocol, QStringList{attributeResult});
    EXPECT_EQ(record->m_nInserted, 0) << "a row not written is not counted";
    EXPECT_EQ(record->m_maps.attribute.first[record->m_maps.attribute.Find("Neu")], -2);

    // The number search says itself that no number is free; the transfer adds nothing.
    services.messages.Answer(IDOK);
    EXPECT_EQ(SyncAnreden(*record), "");
    EXPECT_EQ(Shown().size(), 1);
    EXPECT_EQ(record->m_protocol.size(), 1);
    EXPECT_EQ(record->m_nInserted, 0);
    EXPECT_EQ(record->m_maps.anreden.first[record->m_maps.anreden.Find("Frau")], 0);
    EXPECT_EQ(Value("select count(*) from VGANREDEN"), "250");
}

TEST_P(MobileSyncTablesTest, StoredSettingsPairByNameInwardAndByOwnerAndNameOutward) {
    // The second stock knows Ayşe Özdemir (first stock's user 4) as 9 and has a user 5 of its
    // own.
    OpenSource({User(9, QString::fromUtf8("Ayşe Özdemir")), User(5, "Nur Zweit"),
                RangeFilter(9, "Kunden", 7), RangeFilter(-1, "Alle", 11),
                RangeFilter(5, "Alle", 12)});
    Exec(RangeFilter(4, "Kunden", 1));
    Exec(RangeFilter(1, "Privat", 2));
    Exec(RangeFilter(3, "Privat", 3));
    {
        auto record = Record(1);
        record->SyncBereichsfilter(false, 0, &login, &record->m_first->berFilter,
                                   &record->m_second->berFilter, &record->m_maps.bereichsfilter,
                                   &record->m_buffers.berFilter, &record->m_first->adminUser,
                                   &record->m_second->adminUser, &record->m_maps.user);
        EXPECT_EQ(Value("select FELDNR1 from BEREICHSFILTER where USERNR = 4 and NAME = 'Kunden'"),
                  "7");
        EXPECT_EQ(
            Value("select MODIFYUSER from BEREICHSFILTER where USERNR = 4 and NAME = 'Kunden'"),
            Me());
        EXPECT_EQ(
            Value("select SEMAPHORE from BEREICHSFILTER where USERNR = 4 and NAME = 'Kunden'"),
            Me());
        EXPECT_EQ(Value("select count(*) from BEREICHSFILTER where USERNR = 9"), "0");
        // Of two rows named alike the global one, listed last, is the one taken.
        EXPECT_EQ(Value("select count(*) from BEREICHSFILTER where NAME = 'Alle'"), "1");
        EXPECT_EQ(Value("select FELDNR1 from BEREICHSFILTER where NAME = 'Alle'"), "11");
        EXPECT_EQ(Value("select USERNR from BEREICHSFILTER where NAME = 'Alle'"), "-1");
    }
    {
        // Outward every user's row reaches the copy under its owner, also where names clash.
        auto record = Record(0);
        record->SyncBereichsfilter(false, 0, &login, &record->m_first->berFilter,
                                   &record->m_second->berFilter, &record->m_maps.bereichsfilter,
                                   &record->m_buffers.berFilter, &record->m_first->adminUser,
                                   &record->m_second->adminUser, &record->m_maps.user);
        EXPECT_EQ(SourceValue("select FELDNR1 from BEREICHSFILTER where USERNR = 1 and NAME = "
                              "'Privat'"),
                  "2");
        EXPECT_EQ(SourceValue("select FELDNR1 from BEREICHSFILTER where USERNR = 3 and NAME = "
                              "'Privat'"),
                  "3");
        EXPECT_EQ(SourceValue("select MODIFYUSER from BEREICHSFILTER where USERNR = 3"), "Alt");
    }
    EXPECT_TRUE(Shown().isEmpty()) << Shown().join("|").toStdString();
}

TEST_P(MobileSyncTablesTest, FieldCaptionsOfBothLanguagesGoToTheFieldNumberWritten) {
    const QString caption = "insert into FELDNAMEN (FELDNR, LANGUAGE, FELDBEZ, FELDKURZ) values "
                            "(%1, %2, '%3', '%3')";
    OpenSource({caption.arg(5).arg(1).arg("Name"), caption.arg(5).arg(2).arg("Surname"),
                "insert into FELDINFO (FELDNR) values (5)"});
    auto record = Record(1);
    record->SyncFeldnamen(false, &login, &record->m_first->feldnamen, &record->m_second->feldnamen,
                          &record->m_maps.feldnamen, &record->m_buffers.feldname);
    EXPECT_EQ(Value("select FELDBEZ from FELDNAMEN where FELDNR = 5 and LANGUAGE = 1"), "Name");
    EXPECT_EQ(Value("select FELDBEZ from FELDNAMEN where FELDNR = 5 and LANGUAGE = 2"), "Surname");
    EXPECT_EQ(Value("select count(*) from FELDNAMEN"), "2");
    EXPECT_EQ(Value("select MODIFYUSER from FELDNAMEN where FELDNR = 5 and LANGUAGE = 2"), Me());
    EXPECT_TRUE(record->m_protocol.isEmpty());
}

TES_DB_TEST_SUITE(MobileSyncTablesTest);
