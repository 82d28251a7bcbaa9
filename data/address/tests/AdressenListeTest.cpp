// Whole addresses: read with their notes, documents and links, put in place of the stored
// address without losing what hangs on its number, and two duplicates merged into one.

#include "AddressTestFixture.h"
#include "address/AdressListReader.h"

namespace {

class AdressenListeTest : public AddressWriteTest {
protected:
    void SetUp() override {
        AddressWriteTest::SetUp();
        // The delete removes the privacy releases only under this switch: the case that lost them.
        login.SetDatenschutz(1);
    }

    int Count(const QString& sql) { return Value(sql).toInt(); }
    // Rows compared as one readable line.
    static std::string Line(const QStringList& rows) { return rows.join(" | ").toStdString(); }

    // An address with one note per text (numbered from `firstNote`), one document, a link to
    // address 9 and one from it, and the rows the record does not carry: contact history,
    // file, gifts given and received, pool rows of two users, sender data, a privacy release.
    void AddAddress(CAdressListReader& reader, int nr, const QString& name,
                    const QStringList& notes, int firstNote = 1) {
        CAdresse a;
        a.Reset();
        a.ADRESSE = CIOAdressen::StoredCode(QString::number(nr));
        a.NAME = name;
        a.KOMM1 = QStringLiteral("O'Brien \\ ") + name;
        a.CREATEUSER = QStringLiteral("Anna Admin");
        ASSERT_EQ(reader.Add(&a, &login, nr), nr);
        const QString n = QString::number(nr);
        int k = firstNote;
        for (const QString& text : notes)
            Exec(QStringLiteral("INSERT INTO TESNOTIZ (TESNR, NOTIZNR, NOTIZ1, TAGDATUM) VALUES "
                                "(%1, %2, %3, '20260101')")
                     .arg(n, QString::number(k++), db->Literal(text)));
        Exec(QStringLiteral("INSERT INTO TESDOKS (TESNR, DOKNR, FILENAME) VALUES (%1, 4, %2)")
                 .arg(n, db->Literal(QStringLiteral("C:\\Akten\\") + name)));
        Exec(QStringLiteral("INSERT INTO TESLINKS (NR, LTESNR) VALUES (%1, 9)").arg(n));
        Exec(QStringLiteral("INSERT INTO TESLINKS (NR, LTESNR) VALUES (9, %1)").arg(n));
        Exec(QStringLiteral("INSERT INTO INFODATA (NR, TESNR, USERNR) VALUES (%1, %1, 1)").arg(n));
        Exec(QStringLiteral("INSERT INTO AKTEN (NR, TESNR) VALUES (1, %1)").arg(n));
        Exec(QStringLiteral("INSERT INTO GVTESARTIKEL (NR, STESNR, ETESNR) VALUES (%1, %2, 9)")
                 .arg(QString::number(nr * 10), n));
        Exec(QStringLiteral("INSERT INTO GVTESARTIKEL (NR, STESNR, ETESNR) VALUES (%1, 9, %2)")
                 .arg(QString::number(nr * 10 + 1), n));
        for (const char* user : {"1", "2"})
            Exec(QStringLiteral("INSERT INTO SAMMELPOOL (USERNR, TESNR) VALUES (%1, %2)")
                     .arg(QLatin1String(user), n));
        Exec(QStringLiteral("INSERT INTO TEMPPOOL (TESNR, USERNR) VALUES (%1, 1)").arg(n));
        Exec(QStringLiteral("INSERT INTO PELLFORM (TESNR, USERNR) VALUES (%1, 1)").arg(n));
        Exec(
            QStringLiteral("INSERT INTO DATENSCHUTZ (NR, TESNR, FELDNR) VALUES (1, %1, 3)").arg(n));
    }

    // The rows that hang on the number but not on the record, by table.
    std::string KeptRows(int nr) {
        const QString n = QString::number(nr);
        QStringList rows;
        for (const char* table :
             {"INFODATA", "AKTEN", "SAMMELPOOL", "TEMPPOOL", "PELLFORM", "DATENSCHUTZ"})
            rows << QStringLiteral("%1=%2").arg(
                QLatin1String(table),
                Value(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE TESNR = %2")
                          .arg(QLatin1String(table), n)));
        rows << "gifts=" + Value("SELECT COUNT(*) FROM GVTESARTIKEL WHERE STESNR = " + n +
                                 " OR ETESNR = " + n)
             << "incoming=" + Value("SELECT COUNT(*) FROM TESLINKS WHERE NR = 9 AND LTESNR = " + n);
        return Line(rows);
    }
    static std::string AllKept() {
        return Line({"INFODATA=1", "AKTEN=1", "SAMMELPOOL=2", "TEMPPOOL=1", "PELLFORM=1",
                     "DATENSCHUTZ=1", "gifts=2", "incoming=1"});
    }
    // The stored address as its record shows it: name, first entry, notes, documents, links.
    std::string Stored(int nr) {
        const QString n = QString::number(nr);
        QStringList rows = {Value("SELECT NAME FROM ADRESSEN WHERE TESNR = " + n),
                            Value("SELECT KOMM1 FROM TESKOMM WHERE TESNR = " + n),
                            Value("SELECT COUNT(*) FROM TESBANK WHERE TESNR = " + n),
                            Value("SELECT COUNT(*) FROM TESATTR WHERE TESNR = " + n)};
        for (int k = 1; k <= 4; ++k)
            rows << Value(QStringLiteral("SELECT NOTIZ1 FROM TESNOTIZ WHERE TESNR = %1 AND "
                                         "NOTIZNR = %2")
                              .arg(n, QString::number(k)));
        rows << Value("SELECT COUNT(*) FROM TESNOTIZ WHERE TESNR = " + n)
             << Value("SELECT FILENAME FROM TESDOKS WHERE TESNR = " + n + " ORDER BY DOKNR")
             << Value("SELECT COUNT(*) FROM TESDOKS WHERE TESNR = " + n)
             << Value("SELECT LTESNR FROM TESLINKS WHERE NR = " + n);
        return Line(rows);
    }
    // Nothing may be left under the number the replace parks rows at.
    void ExpectNothingParked(int nr) {
        const QString p = QString::number(-nr);
        for (const char* table :
             {"INFODATA", "AKTEN", "SAMMELPOOL", "TEMPPOOL", "PELLFORM", "DATENSCHUTZ"})
            EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE TESNR = %2")
                                .arg(QLatin1String(table), p)),
                      0)
                << table;
        EXPECT_EQ(
            Count("SELECT COUNT(*) FROM GVTESARTIKEL WHERE STESNR = " + p + " OR ETESNR = " + p),
            0);
        EXPECT_EQ(Count("SELECT COUNT(*) FROM TESLINKS WHERE LTESNR = " + p), 0);
    }
};

TEST_P(AdressenListeTest, ReadMetaTakesEveryChildAndAMissingAddressLeavesTheLists) {
    CAdressListReader reader(db.get());
    AddAddress(reader, 1, QStringLiteral("Müller"), {"eins", "zwei"}, 5);
    CMetaAdresse meta;
    ASSERT_TRUE(reader.ReadMeta(1, &meta));
    ASSERT_EQ(meta.m_Notizen.size(), 2u);
    EXPECT_EQ(meta.m_Notizen[0]->NOTIZNR, 5);
    EXPECT_EQ(meta.m_Notizen[1]->NOTIZ1, "zwei");
    ASSERT_EQ(meta.m_Dokumente.size(), 1u);
    EXPECT_EQ(meta.m_Dokumente[0]->FILENAME, "C:\\Akten\\Müller");
    ASSERT_EQ(meta.m_TesLinks.size(), 1u);
    EXPECT_EQ(meta.m_TesLinks[0]->LTESNR, 9);

    EXPECT_FALSE(reader.ReadMeta(7, &meta));
    EXPECT_EQ(meta.m_Notizen.size(), 2u);
    EXPECT_EQ(meta.m_Dokumente.size(), 1u);
    EXPECT_EQ(meta.m_TesLinks.size(), 1u);
}

TEST_P(AdressenListeTest, ReplaceMetaTakesTheRecordAndKeepsEveryOtherRowOfTheNumber) {
    CAdressListReader reader(db.get());
    AddAddress(reader, 1, QStringLiteral("Müller"), {"eins", "zwei", "drei"}, 4);
    CMetaAdresse meta;
    ASSERT_TRUE(reader.ReadMeta(1, &meta));
    meta.NAME = QStringLiteral("Bär's");
    meta.m_Notizen.erase(meta.m_Notizen.begin());
    meta.DeleteTesLinks();

    EXPECT_EQ(reader.ReplaceMeta(&login, &meta), 1);
    EXPECT_EQ(Stored(1), Line({"Bär's", "O'Brien \\ Müller", "1", "1", "zwei", "drei", "<none>",
                               "<none>", "2", "C:\\Akten\\Müller", "1", "<none>"}));
    EXPECT_EQ(KeptRows(1), AllKept());
    ExpectNothingParked(1);
}

TEST_P(AdressenListeTest, MergedDuplicateStoredWithReplaceMeta) {
    CAdressListReader reader(db.get());
    AddAddress(reader, 1, QStringLiteral("Ziel"), {"alt"});
    AddAddress(reader, 2, QStringLiteral("Quelle"), {"q1", "q2"}, 3);
    // Attribute 9 on the target, 7 on the source.
    for (const auto& [nr, attribute] : {std::pair{1, 9}, std::pair{2, 7}}) {
        QString flags(CAdresse::AttributesPerColumn, QLatin1Char('0'));
        flags[attribute - 1] = QLatin1Char('1');
        Exec(QStringLiteral("UPDATE TESATTR SET ATTRNR1 = %1 WHERE TESNR = %2")
                 .arg(db->Literal(flags), QString::number(nr)));
    }
    CMetaAdresse target;
    CMetaAdresse source;
    ASSERT_TRUE(reader.ReadMeta(1, &target));
    ASSERT_TRUE(reader.ReadMeta(2, &source));

    EXPECT_EQ(CAdressListReader::MergeMeta(&target, source), 1);
    ASSERT_EQ(target.m_Notizen.size(), 3u);
    EXPECT_EQ(target.m_Notizen[2]->NOTIZNR, 3);
    EXPECT_EQ(target.m_Notizen[2]->TESNR, 1);
    EXPECT_EQ(target.m_Dokumente.size(), 2u);
    EXPECT_EQ(target.m_Dokumente[1]->DOKNR, 5);
    // The source's own record is left as it was.
    EXPECT_EQ(source.m_Notizen[0]->NOTIZNR, 3);

    EXPECT_EQ(reader.ReplaceMeta(&login, &target), 1);
    EXPECT_EQ(Stored(1), Line({"Ziel", "O'Brien \\ Ziel", "1", "1", "alt", "q1", "q2", "<none>",
                               "3", "C:\\Akten\\Ziel", "2", "9"}));
    EXPECT_EQ(Value("SELECT FILENAME FROM TESDOKS WHERE TESNR = 1 AND DOKNR = 2"),
              "C:\\Akten\\Quelle");
    CMetaAdresse stored;
    ASSERT_TRUE(reader.ReadMeta(1, &stored));
    for (int n = 1; n <= CAdresse::AttributeCount; ++n)
        EXPECT_EQ(stored.GetAttribute(n), QLatin1Char(n == 7 || n == 9 ? '1' : '0')) << n;
    ASSERT_EQ(stored.m_TesLinks.size(), 1u);
    EXPECT_EQ(stored.m_TesLinks[0]->LTESNR, 9);
    EXPECT_EQ(KeptRows(1), AllKept());
    EXPECT_EQ(KeptRows(2), AllKept());
    EXPECT_EQ(Value("SELECT NAME FROM ADRESSEN WHERE TESNR = 2"), "Quelle");
    ExpectNothingParked(1);
}

TEST_P(AdressenListeTest, ReplaceMetaThatFailsOrIsRefusedLeavesTheStoredAddress) {
    struct Case {
        const char* name;
        // A statement that makes one write of the replace fail, and the one undoing it.
        const char* breakIt;
        const char* mendIt;
    };
    // The note insert names no columns: a column more makes it fail, but PostgreSQL fills a
    // short row up, so there a check that only new rows must pass refuses it. The other two
    // fail on a column they name.
    const bool postgres = Kind() == TestBackend::PostgreSQL;
    const Case cases[] = {
        {"note insert",
         postgres ? "ALTER TABLE TESNOTIZ ADD CONSTRAINT EXTRA CHECK (NOTIZNR < 0) NOT VALID"
                  : "ALTER TABLE TESNOTIZ ADD EXTRA INT",
         postgres ? "ALTER TABLE TESNOTIZ DROP CONSTRAINT EXTRA"
                  : "ALTER TABLE TESNOTIZ DROP COLUMN EXTRA"},
        {"document insert", "ALTER TABLE TESDOKS RENAME COLUMN FILENAME TO FILENAMEX",
         "ALTER TABLE TESDOKS RENAME COLUMN FILENAMEX TO FILENAME"},
        {"link insert", "ALTER TABLE TESLINKS RENAME COLUMN KOMMENT TO KOMMENTX",
         "ALTER TABLE TESLINKS RENAME COLUMN KOMMENTX TO KOMMENT"},
        {"locked by another user", "UPDATE ADRESSEN SET SEMAPHORE = 'Bert Busy' WHERE TESNR = 1",
         "UPDATE ADRESSEN SET SEMAPHORE = ' ' WHERE TESNR = 1"},
    };
    CAdressListReader reader(db.get());
    AddAddress(reader, 1, QStringLiteral("Müller"), {"eins", "zwei"});
    const std::string before = Stored(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CMetaAdresse meta;
        ASSERT_TRUE(reader.ReadMeta(1, &meta));
        meta.NAME = QStringLiteral("Neu");
        meta.KOMM1 = QStringLiteral("neu");
        Exec(QString::fromLatin1(c.breakIt));
        // A failed write is reported by its table object; the boxes are answered No.
        for (int i = 0; i < 8; ++i)
            services.messages.Answer(IDNO);
        // Reported as what it is: refused when locked, failed when a write failed.
        EXPECT_EQ(reader.ReplaceMeta(&login, &meta),
                  QByteArray(c.name) == "locked by another user" ? 0 : -1);
        services.messages = TestMessageBox();
        Exec(QString::fromLatin1(c.mendIt));
        EXPECT_EQ(Stored(1), before);
        EXPECT_EQ(KeptRows(1), AllKept());
        ExpectNothingParked(1);
    }
}

TES_DB_TEST_SUITE(AdressenListeTest);

} // namespace
