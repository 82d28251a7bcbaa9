// Field captions and usage: reads of both tables, the lists, the caption and usage arrays with
// the preferred communication fields, the save of a caption, and the column of a field number.

#include "admin/IOFeldnamen.h"
#include "admin/IOUEinst.h"
#include "testing/LookupTestFixture.h"

#include <gtest/gtest.h>

namespace {

// Fills FELDNAMEN, FELDINFO and KOMMUNIKATION with plain SQL, so that a read is checked against
// rows which the class under test did not write itself. The three tables are tied by number alone:
// a field's caption and usage share FELDNR, and kind n belongs to field 200 + n. Tests combine the
// Add helpers, then call CIOFeldnamen directly or through ListPreferred.
class IOFeldnamenTest : public LookupTest {
protected:
    // The short caption comes first here, though FELDBEZ, the long one, precedes FELDKURZ in the
    // statement. Both captions also go into the ORIGINAL columns, so a later difference between
    // FELDKURZ and ORIGINALFELDKURZ comes from a save.
    void AddName(int number, int language, const QString& shortCaption,
                 const QString& caption = QStringLiteral("Bezeichnung")) {
        Exec(QStringLiteral("INSERT INTO FELDNAMEN (FELDNR, LANGUAGE, FELDBEZ, FELDKURZ, "
                            "ORIGINALFELDBEZ, ORIGINALFELDKURZ, CREATEUSER, MODIFYUSER, "
                            "CREATEDATE, MODIFYDATE) VALUES (%1, %2, '%3', '%4', '%3', '%4', "
                            "'Carl Creator', 'Mia Modifier', '01.01.2026 08:00:00', "
                            "'02.01.2026 09:00:00')")
                 .arg(QString::number(number), QString::number(language), db->Quote(caption),
                      db->Quote(shortCaption)));
    }
    // %1 stands twice in the statement: field 20 gets the number 20 and the DDE name DDE20. The
    // usage goes in without Quote, so it must not contain an apostrophe.
    void AddInfo(int number, const QString& usage) {
        Exec(QStringLiteral("INSERT INTO FELDINFO (FELDNR, NUTZUNG, MUSSKANNGESPERRT, FELDTYP, "
                            "LAENGE, NACHKOMMA, DDENAME, FELDCHECK) VALUES (%1, '%2', 'k', 'T', "
                            "40, 2, 'DDE%1', 3)")
                 .arg(QString::number(number), usage));
    }
    // The value of fixed lands in KOMMFEST, which ListFieldInfo hands back in its flags at place
    // 200 + key.
    void AddKind(int key, const QString& name, int priority, const QString& fixed = "0") {
        Exec(QStringLiteral("INSERT INTO KOMMUNIKATION (KOMMNR, KOMMPRIOR, KOMMSTATUS, "
                            "KOMMCHECK, AKTUSER, KOMMBEZ, KOMMFEST) VALUES (%1, %2, 0, 1, -1, "
                            "'%3', '%4')")
                 .arg(QString::number(key), QString::number(priority), db->Quote(name), fixed));
    }
    // A communication field 200 + key with its kind.
    void AddCommField(int key, const QString& name, int priority) {
        // The short caption differs from the kind's name on purpose of the lookup: key 3 gives
        // field 203 with "Komm 3", while the name sits in KOMMUNIKATION. A result that shows the
        // name therefore came from the kind.
        AddName(200 + key, 1, QStringLiteral("Komm %1").arg(key));
        AddInfo(200 + key, "k");
        AddKind(key, name, priority);
    }

    // Field numbers, with 0 for "no such field". The expected values below name just the members
    // that differ from 0, in the order of this declaration, as designated initializers demand.
    struct Preferred {
        int email = 0, internet = 0, telephone = 0, fax = 0, sms = 0, wap = 0, mobile = 0;
    };
    Preferred ListPreferred(QStringList* captions = nullptr, QStringList* usages = nullptr,
                            QList<uint32_t>* flags = nullptr) {
        QStringList c, u;
        QList<uint32_t> f;
        Preferred p;
        CIOFeldnamen table(db.get());
        // Each conditional yields an lvalue, so the caller's own list is filled when a pointer was
        // passed, and a local one is filled and dropped otherwise.
        table.ListFieldInfo(nullptr, 1, captions ? *captions : c, usages ? *usages : u,
                            flags ? *flags : f, &p.email, &p.internet, &p.telephone, &p.fax, &p.sms,
                            &p.wap, &p.mobile);
        return p;
    }
};

TEST_P(IOFeldnamenTest, ReadFillsBothPartsAndStopsWithoutACaptionRow) {
    AddName(20, 1, QStringLiteral("Name"), QStringLiteral("Nachname"));
    AddInfo(20, "1");
    AddName(21, 1, QStringLiteral("Zusatz"));
    CIOFeldnamen table(db.get());
    CFeldname record;

    // 0 means that both rows were found. The 100 further down is ODBC's SQL_NO_DATA, returned as
    // soon as one of the two is absent.
    EXPECT_EQ(table.Read(1, 20, &record), 0);
    EXPECT_EQ(record.FeldNr, 20);
    EXPECT_EQ(record.Language, 1);
    EXPECT_EQ(record.FeldBez, "Nachname");
    EXPECT_EQ(record.FeldKurz, "Name");
    EXPECT_EQ(record.OriginalFeldKurz, "Name");
    EXPECT_EQ(record.ModifyUser, "Mia Modifier");
    EXPECT_EQ(record.Nutzung, "1");
    EXPECT_EQ(record.FeldTyp, "T");
    EXPECT_EQ(record.DDEName, "DDE20");
    EXPECT_EQ(record.Laenge, 40);
    EXPECT_EQ(record.Nachkomma, 2);
    EXPECT_EQ(record.FeldCheck, 3);

    // A caption without usage row: the caption part is filled all the same.
    EXPECT_EQ(table.Read(1, 21, &record), 100);
    EXPECT_EQ(record.FeldKurz, "Zusatz");
    // The same record still held usage "1" and length 40 from field 20, so the empty values show
    // that Read clears it before filling.
    EXPECT_TRUE(record.Nutzung.isEmpty());
    EXPECT_EQ(record.Laenge, 0);

    // No caption row: the record stays cleared, the usage table is not asked.
    EXPECT_EQ(table.Read(2, 20, &record), 100);
    EXPECT_EQ(record.FeldNr, 0);
    EXPECT_TRUE(record.FeldBez.isEmpty());
    EXPECT_TRUE(record.Nutzung.isEmpty());
    // m_szSQL holds the last statement. Had Read gone on to the usage table, FELDINFO would stand
    // here instead.
    EXPECT_TRUE(table.m_szSQL.contains("from FELDNAMEN"));
    EXPECT_TRUE(Shown().isEmpty()) << Shown().join("|").toStdString();
}

TEST_P(IOFeldnamenTest, ListsByKindAndByLanguage) {
    const struct {
        int number;
        const char* usage;
    } fields[] = {{1, "1"}, {2, "i"}, {3, "l"}, {5, "g"}, {201, "k"}};
    for (const auto& f : fields) {
        AddName(f.number, 1, QStringLiteral("de%1").arg(f.number));
        AddInfo(f.number, f.usage);
    }
    AddName(1, 2, QStringLiteral("en1"));
    AddName(5, 2, QStringLiteral("en5"));
    AddName(800, 2, QStringLiteral("beyond")); // no place in the arrays
    CIOFeldnamen table(db.get());

    // Kind 0 lists the caption rows themselves, so 1 and 5 appear twice, once per language, and
    // 800 appears without any usage row. The other kinds go by usage and give a number once: kind
    // 2 takes "1", "g" and "k", kind 3 takes "1" and "k", kind 1 just "1".
    const struct {
        int kind;
        QList<uint32_t> numbers;
    } cases[] = {
        {0, {1, 1, 2, 3, 5, 5, 201, 800}},
        {1, {1}},
        {2, {1, 5, 201}},
        {3, {1, 201}},
    };
    for (const auto& c : cases) {
        // The 99 must be gone afterwards: the list is replaced, not extended. The result 100 is
        // the normal end of the rows here, not a failure.
        QList<uint32_t> numbers{99};
        EXPECT_EQ(table.List1(c.kind, numbers), 100) << c.kind;
        EXPECT_EQ(numbers, c.numbers) << c.kind;
    }

    QStringList captions{"stale"};
    EXPECT_EQ(table.List2(2, captions), 100);
    ASSERT_EQ(captions.size(), CIOFeldnamen::FieldArraySize);
    EXPECT_EQ(captions[1], "en1");
    EXPECT_EQ(captions[5], "en5");
    // Qt treats a null and an empty string as equal, so this counts both. Exactly two places are
    // filled, which also proves that field 800 was left out instead of being put somewhere else.
    EXPECT_EQ(captions.count(QString()), CIOFeldnamen::FieldArraySize - 2);

    QList<uint32_t> numbers;
    QStringList shortCaptions;
    EXPECT_EQ(table.List4(2, numbers, shortCaptions), 100);
    // List4 returns two parallel lists without an array limit, so field 800 is included here.
    EXPECT_EQ(numbers, (QList<uint32_t>{1, 5, 800}));
    EXPECT_EQ(shortCaptions, (QStringList{"en1", "en5", "beyond"}));
}

TEST_P(IOFeldnamenTest, FieldInfoGivesCaptionsByUsage) {
    AddName(1, 1, QStringLiteral("TesNr"));
    AddInfo(1, "1");
    AddName(2, 1, QStringLiteral("Intern"));
    AddInfo(2, "i");
    AddName(3, 1, QStringLiteral("Gruppe"));
    AddInfo(3, "g");
    AddName(4, 1, QStringLiteral("Ohne Nutzung")); // no usage row: not listed
    AddName(203, 1, QStringLiteral("Komm 3"));
    AddInfo(203, "k");
    // The final "1" marks the kind as fixed, which is the value expected in flags[203].
    AddKind(3, QStringLiteral("Büro-Telefon"), 4, "1");

    QStringList captions, usages;
    QList<uint32_t> flags;
    ListPreferred(&captions, &usages, &flags);
    ASSERT_EQ(captions.size(), CIOFeldnamen::FieldArraySize);
    ASSERT_EQ(flags.size(), CIOFeldnamen::FieldArraySize);
    EXPECT_EQ(captions[1], "TesNr");
    EXPECT_EQ(usages[1], "1");
    // Usage "i" and "g" keep their letter but lose the caption, although the table holds "Intern"
    // and "Gruppe". Field 4, which has no usage row, has both texts empty.
    EXPECT_EQ(captions[2], "");
    EXPECT_EQ(usages[2], "i");
    EXPECT_EQ(captions[3], "");
    EXPECT_EQ(usages[3], "g");
    EXPECT_EQ(captions[4], "");
    EXPECT_EQ(usages[4], "");
    // For usage "k" the caption is the kind's name, not the field's own "Komm 3".
    EXPECT_EQ(captions[203], "Büro-Telefon");
    EXPECT_EQ(flags[203], 1u);
    EXPECT_EQ(flags[1], 0u);
}

TEST_P(IOFeldnamenTest, PreferredCommunicationFieldsGoToTheLowestPriority) {
    struct Kind {
        int key;
        const char* name;
        int priority;
    };
    struct Case {
        const char* what;
        QList<Kind> kinds;
        Preferred expected;
    };
    // In the fax and mobile case "Mobilfax" (207, priority 2) competes for both. It loses fax to
    // "Telefax" (209, priority 1) and wins mobile over "Handy" (208, priority 3). In the fallback
    // case 202 beats 201 with 6 against 7, and SMS and WAP then take over 202. An SMS field of its
    // own wins even with priority 9 against the telephone's 1.
    const Case cases[] = {
        {"equal priorities keep the lower field",
         {{3, "E-MAIL", 3}, {5, "email", 3}},
         {.email = 203}},
        {"the lower priority wins", {{3, "E-Mail", 5}, {5, "EMAIL", 2}}, {.email = 205}},
        {"priority 99 never qualifies", {{3, "Internet", 99}}, {}},
        {"text messages and WAP fall back to the telephone",
         {{1, "Telefon", 7}, {2, "Telephone", 6}},
         {.telephone = 202, .sms = 202, .wap = 202}},
        {"own SMS and WAP fields",
         {{1, "Telefon", 1}, {4, "SMS", 9}, {6, "wap", 9}},
         {.telephone = 201, .sms = 204, .wap = 206}},
        {"one caption counts for fax and mobile",
         {{7, "Mobilfax", 2}, {8, "Handy", 3}, {9, "Telefax", 1}},
         {.fax = 209, .mobile = 207}},
        {"no telephone leaves text messages and WAP at 0", {{2, "Internet", 4}}, {.internet = 202}},
    };
    for (const Case& c : cases) {
        // The cases reuse keys such as 3 and 5, and rows left from the case before would compete
        // for the same preferences.
        Exec("DELETE FROM FELDNAMEN");
        Exec("DELETE FROM FELDINFO");
        Exec("DELETE FROM KOMMUNIKATION");
        for (const Kind& k : c.kinds)
            AddCommField(k.key, QString::fromUtf8(k.name), k.priority);
        const Preferred p = ListPreferred();
        // Preferred has no comparison operator. As lists the seven numbers are compared at once,
        // and a failure can show them together.
        EXPECT_EQ((QList<int>{p.email, p.internet, p.telephone, p.fax, p.sms, p.wap, p.mobile}),
                  (QList<int>{c.expected.email, c.expected.internet, c.expected.telephone,
                              c.expected.fax, c.expected.sms, c.expected.wap, c.expected.mobile}))
            << c.what;
    }
}

TEST_P(IOFeldnamenTest, SaveReplacesTheCaptionUnderTheLock) {
    AddName(20, 1, QStringLiteral("Name"), QStringLiteral("Nachname"));
    CIOFeldnamen table(db.get());
    CFeldname record;
    // The missing usage row gives 100, yet the caption part is filled, and that is what the save
    // below works with.
    ASSERT_EQ(table.Read(1, 20, &record), 100); // no usage row
    record.FeldKurz = QStringLiteral("Familienname");
    record.FeldBez = QStringLiteral("O'Brien-Feld");
    record.ModifyUser = login.GetVollerName();

    // Without the lock nothing is written.
    services.messages.Answer(IDOK);
    // The message waits for an answer, so IDOK has to be queued before this call. For this class 0
    // means not saved and 1 means saved.
    EXPECT_EQ(table.Save(&record, true), 0);
    EXPECT_EQ(Shown(), QStringList{Msg(337)});
    EXPECT_EQ(Value("SELECT FELDKURZ FROM FELDNAMEN WHERE FELDNR = 20"), "Name");

    ASSERT_EQ(table.Lock(login.GetVollerName()), 1);
    EXPECT_EQ(table.Modify(&record), 1);
    CFeldname read;
    table.Read(1, 20, &read);
    EXPECT_EQ(read.FeldKurz, "Familienname");
    EXPECT_EQ(read.FeldBez, "O'Brien-Feld");
    // The original caption and the creator were read into the record and not touched, so they
    // survive the replacement. ModifyUser shows the name set above.
    EXPECT_EQ(read.OriginalFeldKurz, "Name");
    EXPECT_EQ(read.CreateUser, "Carl Creator");
    EXPECT_EQ(read.ModifyUser, "Anna Admin");
    EXPECT_EQ(Value("SELECT COUNT(*) FROM FELDNAMEN"), "1");

    // Without the check a save by a user without the lock goes through.
    SetLockHolder("FELDNAMEN", "Bernd Other");
    record.FeldKurz = QStringLiteral("Name");
    EXPECT_EQ(table.Add(&record, false), 1);
    EXPECT_EQ(Value("SELECT FELDKURZ FROM FELDNAMEN WHERE FELDNR = 20"), "Name");
    // Still just message 337 from the first attempt: with the check switched off, the other user's
    // lock raises no message.
    EXPECT_EQ(Shown().size(), 1);
}

TEST_P(IOFeldnamenTest, SaveKeepsTheOldRowWhenTheInsertFails) {
    AddName(20, 1, QStringLiteral("Name"), QStringLiteral("Nachname"));
    AddName(21, 1, QStringLiteral("Zusatz"), QStringLiteral("Namenszusatz"));
    // Two fields may not share a caption here, so that the new row cannot go in.
    Exec("CREATE UNIQUE INDEX FELDNAMEN_FELDBEZ_TEST ON FELDNAMEN (FELDBEZ)");
    CIOFeldnamen table(db.get());
    CFeldname record;
    table.Read(1, 20, &record);
    // This is the long caption of field 21, so the insert breaks the unique index after the old
    // row of field 20 has been deleted.
    record.FeldBez = QStringLiteral("Namenszusatz");
    record.ModifyUser = login.GetVollerName();
    ASSERT_EQ(table.Lock(login.GetVollerName()), 1);

    services.messages.Answer({IDNO, IDOK}); // the statement's report, then the rollback's
    EXPECT_EQ(table.Save(&record, true), 0);
    EXPECT_FALSE(db->IsInTransaction());
    // value(1) is the second message, the rollback's. With fewer messages it yields an empty
    // string, so the test fails here instead of reading past the end.
    EXPECT_EQ(Shown().value(1), Msg(285));
    EXPECT_EQ(Value("SELECT FELDBEZ FROM FELDNAMEN WHERE FELDNR = 20 AND LANGUAGE = 1"),
              "Nachname");
}

TEST_P(IOFeldnamenTest, MakeNewCutsALongCaption) {
    CIOFeldnamen table(db.get());
    CFeldname record;
    record.FeldNr = 9;
    record.Nutzung = QStringLiteral("k");
    // 41 characters, one more than fit: 39 are kept and "*" becomes the 40th. The count goes by
    // characters, as the same text takes 82 bytes in UTF-8.
    const QString caption = QStringLiteral("Ü").repeated(41);
    EXPECT_EQ(table.MakeNew(record, caption, &login), Msg(812, {caption, "1"}) + "\n");
    EXPECT_EQ(record.FeldBez, QStringLiteral("Ü").repeated(39) + "*");
    // The number 9 and the usage "k" set above are gone, so MakeNew starts from a cleared record.
    // Its return value is the warning text, empty when the caption fits.
    EXPECT_EQ(record.FeldNr, 0);
    EXPECT_TRUE(record.Nutzung.isEmpty());
    EXPECT_EQ(record.CreateUser, "Anna Admin");
    EXPECT_FALSE(record.ModifyDate.isEmpty());
    EXPECT_TRUE(table.MakeNew(record, QStringLiteral("Kurz"), &login).isEmpty());
    EXPECT_EQ(record.FeldBez, "Kurz");
}

TEST(FieldColumnName, GivesTheColumnsOfAFieldNumber) {
    // Fields 201 to 225 map to KOMM1 to KOMM25, the number less 200, and both neighbours, 200 and
    // 226, give an empty text. A field made up of several columns gives them as one
    // comma-separated list, as 26 does with street and post box.
    const struct {
        int code;
        const char* column;
    } cases[] = {
        {-1, ""},
        {0, ""},
        {1, "ADRESSEN.TESNR"},
        {11, "ADRESSEN.BANREDE"},
        {16, "ADRESSEN.POSITION"},
        {26, "ADRESSEN.STRASSE, ADRESSEN.POSTFACH"},
        {28, "ADRESSEN.PLZ, ADRESSEN.PPLZ, ADRESSEN.GPLZ"},
        {37, "TESBANK.FILIALEVON"},
        {55, "TESBANK.ZIELV"},
        {57, ""},
        {59, ""},
        {62, ""},
        {71, "ADRESSEN.ANREDE, ADRESSEN.TITEL, ADRESSEN.VORNAME, ADRESSEN.NAME"},
        {81, ""},
        {82, "TESBANK.IDNUMMERV"},
        {84, "ADRESSEN.FIRMA, ADRESSEN.FIRMA2, ADRESSEN.FIRMA3"},
        {85, ""},
        {200, ""},
        {201, "TESKOMM.KOMM1"},
        {213, "TESKOMM.KOMM13"},
        {225, "TESKOMM.KOMM25"},
        {226, ""},
        {251, ""},
        {750, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CIOFeldnamen::FieldColumnName(c.code), QString::fromLatin1(c.column)) << c.code;
}

TEST_P(IOFeldnamenTest, List3GivesTheGermanShortCaptionsAndUEinstListTheUsers) {
    AddName(12, 1, "Ort");
    AddName(3, 1, "Firma");
    AddName(3, 2, "Company");
    CIOFeldnamen names(db.get());
    QList<uint32_t> numbers{99};
    QStringList captions{"stale"};
    EXPECT_EQ(names.List3(numbers, captions), SQL_NO_DATA);
    // The rows went in as 12, then 3, and come back in ascending order. "Company" is missing
    // because it belongs to language 2.
    EXPECT_EQ(numbers, (QList<uint32_t>{3, 12}));
    EXPECT_EQ(captions, (QStringList{"Firma", "Ort"}));

    for (int user : {7, -1, 2})
        Exec(QStringLiteral("insert into UEINST (USERNR, MAPI) values (%1, 'M')").arg(user));
    CIOUEinst settings(db.get(), &login);
    numbers = {99};
    EXPECT_EQ(settings.List(&numbers), SQL_NO_DATA);
    // The list is unsigned, so user -1 appears as 4294967295. It still comes first, because the
    // order follows the signed column value.
    EXPECT_EQ(numbers, (QList<uint32_t>{uint32_t(-1), 2, 7}));
}

} // namespace

TES_DB_TEST_SUITE(IOFeldnamenTest);
