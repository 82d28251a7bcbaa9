// The import record: a whole address read from another stock with its notes, documents and
// links, emptied of the parts the transfer leaves out, and copied into a meta address that
// keeps its children when the record reads on or ends.

#include "address/IOMetaAdresse.h"
#include "address/AdressListReader.h"
#include "testing/CopyTablesFixture.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

// Reads addresses with their notes, documents and links out of one database and checks what
// reaches a second object and, in the end, a second database. Rows are planted first, through
// CAdressListReader and plain SQL. ReadAbhaengige then loads a CIOMetaAdresse, and CopyToAdresse
// hands the result to a CMetaAdresse, whose fields and lists are compared with what was planted.
// The record and its target are reused between reads on purpose, so that leftovers from an earlier
// read or children shared by pointer would show.
constexpr int kLimit = 400000000;

// Sorts out by name the text fields that the comparisons with the written record pass over. The
// prefixes are case sensitive: xAnrede is dropped for its small x. CREATEUSER and MODIFYDATE are
// dropped as well, since the test checks them against the stored row instead.
bool HasColumn(const char* name) {
    const QLatin1String field(name);
    return !field.startsWith(QLatin1String("x")) && !field.startsWith(QLatin1String("Reserve")) &&
           field != QLatin1String("SEMAPHORE") && field != QLatin1String("INUSE") &&
           !field.startsWith(QLatin1String("CREATE")) && !field.startsWith(QLatin1String("MODIFY"));
}

class IOMetaAdresseTest : public CopyTablesTest {
protected:
    // Address `nr` in the source stock: a communication entry, attributes 1 and 251, a date, a
    // bank and a discount, two notes, a document and a link to address 6, created at a stamp
    // in the old form.
    void AddSourceAddress(int nr) {
        CAdresse a;
        a.Reset();
        a.SetName(QString::fromUtf8("Jäger"));
        // The quote and the backslash both have a meaning in SQL literals, so this value shows
        // whether each write and read escapes them properly.
        a.SetKomm1(QStringLiteral("O'Brien \\ 1"));
        a.SetAttribute(1, QLatin1Char('1'));
        // Numbers 1 and 251 lie on either side of position 250, where ATTRNR1 as filled in the
        // column test ends, so that clearing only one of the two attribute strings would show.
        a.SetAttribute(251, QLatin1Char('1'));
        a.SetDatum1(QStringLiteral("20240229"));
        a.SetBank1(QString::fromUtf8("Sparkasse KölnBonn"));
        a.SetSkontoF(3);
        CAdressListReader writer(source.get());
        ASSERT_EQ(writer.Add(&a, &login, nr), nr);
        const QString n = QString::number(nr);
        // Note 2 goes in before note 1, so a read that merely followed the order of insertion
        // would return "später" first and fail the comparisons. The old stamp is set by an UPDATE
        // after Add, once the row exists.
        for (const QString& sql :
             {QStringLiteral("UPDATE ADRESSEN SET CREATEDATE = '24.12.2008 10:11:12' WHERE "
                             "TESNR = %1"),
              QStringLiteral("INSERT INTO TESNOTIZ (TESNR, NOTIZNR, NOTIZ1, TAGDATUM) VALUES (%1, "
                             "2, 'später', '20260102')"),
              QStringLiteral("INSERT INTO TESNOTIZ (TESNR, NOTIZNR, NOTIZ1, TAGDATUM) VALUES (%1, "
                             "1, 'früher', '20260101')"),
              QStringLiteral("INSERT INTO TESDOKS (TESNR, DOKNR, FILENAME) VALUES (%1, 4, "
                             "'Brief.odt')"),
              QStringLiteral("INSERT INTO TESLINKS (NR, LTESNR, KOMMENT) VALUES (%1, 6, 'Chef')")})
            ASSERT_TRUE(source->SQL_Execute(sql.arg(n))) << sql.toStdString();
    }
    // The texts come in list order, so comparing the result checks the order of the notes as well
    // as their content.
    static QStringList Notes(const CMetaAdresse& meta) {
        QStringList texts;
        for (const auto& note : meta.m_Notizen)
            texts << note->NOTIZ1;
        return texts;
    }
};

TEST_P(IOMetaAdresseTest, EveryColumnWrittenByTheAddressTableReadsBackEqual) {
    CAdresse a;
    a.Reset();
    // One counter runs on through numbers and texts, so the numbers all differ and columns that
    // were swapped on the way show up.
    int k = 0;
    for (const auto& number : CAdresse::Fields().numbers)
        (a.*number.field) = 100 + k++;
    // The counter stands before the field name so that it survives the cut to the column's width
    // as long as possible: with 57, a width of 4 gives "äß57" and a width of 3 gives "äß5". The
    // umlauts test that the width counts characters.
    for (const auto& text : CAdresse::Fields().texts)
        if (HasColumn(text.name))
            (a.*text.field) =
                (QString::fromUtf8("äß") + QString::number(k++) + QString::fromUtf8(text.name))
                    .left(text.width);
    a.ATTRNR1 = QString(250, QLatin1Char('1'));
    // The only 1 stands at the very last place, so a string that was cut short or shifted by one
    // would not compare equal.
    a.ATTRNR2 = QString(249, QLatin1Char('0')) + QLatin1Char('1');
    CAdressListReader writer(db.get());
    ASSERT_EQ(writer.Add(&a, &login, 8), 8);
    // The row was stored under 8, so the expected record must carry that number before it is
    // compared.
    a.TESNR = 8;

    CIOMetaAdresse meta(&login, db.get(), CTesCommonObj::NoRowLocks, kLimit);
    ASSERT_EQ(meta.ReadAbhaengige(8), 1);
    int columns = 0;
    for (const auto& text : CAdresse::Fields().texts)
        if (HasColumn(text.name)) {
            EXPECT_EQ(meta.Value(QString::fromLatin1(text.name)), a.*text.field) << text.name;
            ++columns;
        }
    for (const auto& number : CAdresse::Fields().numbers) {
        EXPECT_EQ(meta.Value(QString::fromLatin1(number.name)), QString::number(a.*number.field))
            << number.name;
        ++columns;
    }
    // Guards the two loops above: if a field fell out of the lists or HasColumn dropped one too
    // many, they would compare less and still pass.
    EXPECT_EQ(columns, 94);

    // These two are never looked up in the row, so they are set by hand after the read; only
    // CopyToAdresse can bring them to the target.
    meta.SetxAnrede(QStringLiteral("Herrn"));
    meta.SetReserve6(QStringLiteral("r6"));
    CMetaAdresse target;
    meta.CopyToAdresse(&target);
    for (const auto& text : CAdresse::Fields().texts) {
        if (HasColumn(text.name)) {
            EXPECT_EQ(target.*text.field, a.*text.field) << text.name;
        }
    }
    for (const auto& number : CAdresse::Fields().numbers)
        EXPECT_EQ(target.*number.field, a.*number.field) << number.name;
    EXPECT_EQ(target.xAnrede, "Herrn");
    EXPECT_EQ(target.Reserve6, "r6");
    EXPECT_EQ(target.CREATEUSER, Value("SELECT CREATEUSER FROM ADRESSEN WHERE TESNR = 8"));
    EXPECT_EQ(target.MODIFYDATE, Value("SELECT MODIFYDATE FROM ADRESSEN WHERE TESNR = 8"));
    EXPECT_TRUE(Shown().isEmpty()) << Shown().join("|").toStdString();
}

TEST_P(IOMetaAdresseTest, ReadAbhaengigeFromAnotherStockLeavesOutWhatTheTransferDoesNotTake) {
    OpenSource({});
    AddSourceAddress(5);
    // The five flags stand in the order in which ReadAbhaengige takes them; the other members are
    // what the target must hold afterwards.
    struct Case {
        bool clearAttributes, clearKomm, clearZusatz, skipNotes, skipDocuments;
        QString komm1;
        QChar attribute1, attribute251;
        QString datum1;
        int skontoF;
        QStringList notes;
        size_t documents;
    };
    const QString komm1 = QStringLiteral("O'Brien \\ 1");
    const QStringList both = {QString::fromUtf8("früher"), QString::fromUtf8("später")};
    // The first case takes everything, the next five set one flag each, and the last sets all, so
    // an effect can be traced to its flag.
    const Case cases[] = {
        {false, false, false, false, false, komm1, '1', '1', "20240229", 3, both, 1},
        {true, false, false, false, false, komm1, '0', '0', "20240229", 3, both, 1},
        {false, true, false, false, false, "", '1', '1', "20240229", 3, both, 1},
        {false, false, true, false, false, komm1, '1', '1', "", 0, both, 1},
        {false, false, false, true, false, komm1, '1', '1', "20240229", 3, {}, 1},
        {false, false, false, false, true, komm1, '1', '1', "20240229", 3, both, 0},
        {true, true, true, true, true, "", '0', '0', "", 0, {}, 0},
    };
    // Record and target serve all cases. After the case without notes, for example, the next one
    // expects both notes again, and a value left from the case before would fail.
    CIOMetaAdresse meta(&login, source.get(), CTesCommonObj::NoRowLocks, kLimit);
    CMetaAdresse target;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.clearAttributes << c.clearKomm << c.clearZusatz
                                          << c.skipNotes << c.skipDocuments);
        ASSERT_EQ(meta.ReadAbhaengige(5, c.clearAttributes, c.clearKomm, c.clearZusatz, c.skipNotes,
                                      c.skipDocuments),
                  1);
        meta.CopyToAdresse(&target);
        EXPECT_EQ(target.KOMM1, c.komm1);
        EXPECT_EQ(target.GetAttribute(1), c.attribute1);
        EXPECT_EQ(target.GetAttribute(251), c.attribute251);
        // Clearing attributes writes zeros and does not shorten the string: its length stays 250
        // in every case.
        EXPECT_EQ(target.ATTRNR2.size(), 250);
        EXPECT_EQ(target.DATUM1, c.datum1);
        EXPECT_EQ(target.BANK1, c.clearZusatz ? "" : QString::fromUtf8("Sparkasse KölnBonn"));
        EXPECT_EQ(target.SKONTOF, c.skontoF);
        EXPECT_EQ(Notes(target), c.notes);
        EXPECT_EQ(target.m_Dokumente.size(), c.documents);
        // Links are always taken.
        ASSERT_EQ(target.m_TesLinks.size(), 1u);
        EXPECT_EQ(target.m_TesLinks[0]->KOMMENT, "Chef");
        EXPECT_EQ(target.NAME, QString::fromUtf8("Jäger"));
        // The stamp passes through in its old form, without being converted.
        EXPECT_EQ(target.CREATEDATE, "24.12.2008 10:11:12");
    }

    // No such address: 0, and the lists of the last read stay.
    ASSERT_EQ(meta.ReadAbhaengige(5), 1);
    EXPECT_EQ(meta.ReadAbhaengige(99), 0);
    // The last case of the loop had skipped the notes, so the full read just before is what puts
    // two of them here for the failed search to leave alone.
    EXPECT_EQ(meta.m_Notizen.size(), 2u);
    EXPECT_EQ(meta.m_TesLinks.size(), 1u);

    // The copy of the source's address goes into the logged-on stock whole.
    ASSERT_EQ(meta.ReadAbhaengige(5), 1);
    meta.CopyToAdresse(&target);
    CAdressListReader reader(db.get());
    // Called with number 0, the add returns 1, and the children are looked up under that new
    // number and no longer under 5.
    ASSERT_EQ(reader.AddMetaAs(&login, 0, &target), 1);
    EXPECT_EQ(Value("SELECT KOMM1 FROM TESKOMM WHERE TESNR = 1"), komm1);
    EXPECT_EQ(Value("SELECT COUNT(*) FROM TESNOTIZ WHERE TESNR = 1"), "2");
    EXPECT_EQ(Value("SELECT FILENAME FROM TESDOKS WHERE TESNR = 1"), "Brief.odt");
    EXPECT_TRUE(Shown().isEmpty()) << Shown().join("|").toStdString();

    // A row whose statement fails is reported and gets no children, which the transfer would
    // take for the emptied row's.
    ASSERT_TRUE(source->SQL_Execute(QStringLiteral("DROP TABLE TESATTR")));
    source->m_pLogIn = &login;      // a connection reports under a logon only
    services.messages.Answer(IDNO); // the report is not sent on
    // A negative result means a failed statement, unlike the 0 for an address that is not there.
    // The lists differ too: 0 leaves them standing, a failure empties them. This part stays last
    // because the source has lost a table.
    EXPECT_LT(meta.ReadAbhaengige(5), 0);
    EXPECT_EQ(meta.GetName(), "");
    EXPECT_TRUE(meta.m_Notizen.empty());
    EXPECT_TRUE(meta.m_Dokumente.empty());
    EXPECT_TRUE(meta.m_TesLinks.empty());
    ASSERT_EQ(Shown().size(), 1);
    EXPECT_TRUE(Shown()[0].contains("CTesCommonObj::Read")) << Shown()[0].toStdString();
}

TEST_P(IOMetaAdresseTest, TheTargetKeepsItsChildrenWhenTheRecordReadsOnAndEnds) {
    OpenSource({});
    AddSourceAddress(5);
    AddSourceAddress(6);
    // Held by pointer so that the record can be destroyed in the middle of the test while the
    // target lives on.
    auto meta =
        std::make_unique<CIOMetaAdresse>(&login, source.get(), CTesCommonObj::NoRowLocks, kLimit);
    ASSERT_EQ(meta->ReadAbhaengige(5), 1);
    // A target with children of its own and a current note among them.
    CAdressListReader reader(source.get());
    CMetaAdresse target;
    ASSERT_TRUE(reader.ReadMeta(6, &target));
    target.GetNotizText(1);
    ASSERT_NE(target.CurrentNotiz(), nullptr);
    meta->CopyToAdresse(&target);
    // The current note belonged to the list that the copy replaced, so the pointer must be reset
    // or it would point at a note no longer held.
    EXPECT_EQ(target.CurrentNotiz(), nullptr);
    ASSERT_EQ(target.m_TesLinks.size(), 1u);
    // Changing the target's link must leave the record's link alone, which proves that the copy
    // made new children.
    target.m_TesLinks[0]->SetKomment(QStringLiteral("geändert"));
    EXPECT_EQ(meta->m_TesLinks[0]->KOMMENT, "Chef");

    CIOMetaAdresse copy(&login, source.get(), CTesCommonObj::NoRowLocks, kLimit);
    // Assignment between records has to duplicate the children as well: same texts, different
    // objects.
    copy = *meta;
    EXPECT_EQ(copy.GetName(), QString::fromUtf8("Jäger"));
    ASSERT_EQ(copy.m_Notizen.size(), 2u);
    EXPECT_NE(copy.m_Notizen[0].get(), meta->m_Notizen[0].get());

    // The record reads on and ends; the target's children are its own.
    ASSERT_EQ(meta->ReadAbhaengige(6, false, false, false, true, true), 1);
    // The read just before skipped notes and documents and so replaced the record's lists; now the
    // record itself goes. Children shared with the target would be lost at one of these two steps.
    meta.reset();
    EXPECT_EQ(Notes(target),
              QStringList({QString::fromUtf8("früher"), QString::fromUtf8("später")}));
    EXPECT_EQ(target.m_TesLinks[0]->KOMMENT, QString::fromUtf8("geändert"));
    EXPECT_EQ(target.m_Dokumente[0]->FILENAME, "Brief.odt");
    // The next read of the target frees its children once.
    ASSERT_TRUE(reader.ReadMeta(6, &target));
    EXPECT_EQ(target.TESNR, 6);
    // The assigned copy has outlived its origin and still holds the unchanged link.
    EXPECT_EQ(copy.m_TesLinks[0]->KOMMENT, "Chef");
}

TES_DB_TEST_SUITE(IOMetaAdresseTest);

} // namespace
