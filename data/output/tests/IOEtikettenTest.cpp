// Label definitions with the users' printers, and the printing blocks of a printer.

#include "output/IOEtiketten.h"
#include "Services.h"
#include "TestPrinterService.h"
#include "output/IOPrinter.h"
#include "output/Printer.h"
#include "testing/LookupTestFixture.h"

#include <QRegularExpression>

namespace {

// A value of `width` characters that differs from field to field, with characters that SQL
// literals and UTF-8 buffers must carry.
QString Filled(int index, int width) {
    // For index 7 and width 10 the result is the four characters of the seed twice and its first
    // two once more. Filling to the full width also shows whether a column holds as many
    // characters as the record declares.
    const QString seed = QStringLiteral("ä'\\%1").arg(index);
    QString text;
    while (text.size() < width)
        text += seed;
    return text.left(width);
}

// Every number and text of the record distinct, as no two columns may be mixed up.
void FillEveryField(CEtikett& record, int base) {
    // The numbers count up from the base and the texts go on from there. As the loops follow the
    // record's own field list, a new column is covered without a change here. The label number and
    // the authors are overwritten too, so callers that need them must set them afterwards.
    int index = base;
    for (const auto& number : CEtikett::Fields().numbers)
        record.*number.field = index++;
    for (const auto& text : CEtikett::Fields().texts)
        record.*text.field = Filled(index++, text.width);
}

// The field name is added to each failure, since the loops would otherwise not tell which column
// differs.
void ExpectSameFields(const CEtikett& actual, const CEtikett& expected) {
    for (const auto& number : CEtikett::Fields().numbers)
        EXPECT_EQ(actual.*number.field, expected.*number.field) << number.name;
    for (const auto& text : CEtikett::Fields().texts)
        EXPECT_EQ(actual.*text.field, expected.*text.field) << text.name;
}

// Empty means every number is 0 and every text has no characters; a single blank already counts as
// content.
bool IsEmpty(const CEtikett& record) {
    for (const auto& number : CEtikett::Fields().numbers)
        if (record.*number.field != 0)
            return false;
    for (const auto& text : CEtikett::Fields().texts)
        if (!(record.*text.field).isEmpty())
            return false;
    return true;
}

class IOEtikettenTest : public LookupTest {
protected:
    // The parameters take the port before the device, while the columns and AddUserPrinter have
    // the device first. All nine values are filled in by one arg call, so a "%1" within a text
    // stays as it is. The fixed width 7000 and font height -13 are what the reading test looks
    // for.
    void AddLabel(int nr, int user, const QString& bez, int endlos = 0, int spalten = 3,
                  int zeilen = 8, const QString& printer = "Etiketten",
                  const QString& port = "lpt1", const QString& device = "im LABELS") {
        Exec(QStringLiteral("INSERT INTO LABELS (LABELNR, USERNR, BEZ, ENDLOS, ANZSPALTEN, "
                            "ZEILENPROSEITE, XBREITE, LFHEIGHT, PRINTER, DEVICE, PORT, LFFACENAME, "
                            "CREATEUSER, CREATEDATE, MODIFYUSER, MODIFYDATE) VALUES (%1, %2, '%3', "
                            "%4, %5, %6, 7000, -13, '%7', '%8', '%9', 'Sans Serif', 'Carl', "
                            "'01.01.2026 08:00:00', 'Mia', '02.01.2026 09:00:00')")
                 .arg(QString::number(nr), QString::number(user), db->Quote(bez),
                      QString::number(endlos), QString::number(spalten), QString::number(zeilen),
                      db->Quote(printer), db->Quote(device), db->Quote(port)));
    }
    void AddUserPrinter(int nr, int user, const QString& printer, const QString& device,
                        const QString& port) {
        // There is one row per label and user. It only matters for a label whose USERNR is -1, as
        // a definition of one user keeps its own printer.
        Exec(QStringLiteral("INSERT INTO LABELUSERPRINTERS (LABELNR, USERNR, PRINTER, DEVICE, "
                            "PORT) VALUES (%1, %2, '%3', '%4', '%5')")
                 .arg(QString::number(nr), QString::number(user), db->Quote(printer),
                      db->Quote(device), db->Quote(port)));
    }
};

TEST_P(IOEtikettenTest, ReadsADefinitionWithThePrinterOfItsReader) {
    AddLabel(1, -1, "Für alle", 0, 3, 8, "Standard-Drucker", "lpt1");
    AddLabel(5, 7, "Eigene", 0, 2, 6, "Büro-Drucker", "usb1");
    AddUserPrinter(1, 7, "Etiketten Zebra", "zebra-dev", "usb2");
    // A row for a definition of one user is not looked at.
    AddUserPrinter(5, 7, "falsch", "falsch", "falsch");

    // Code 0 means the printer is settled: the definition belongs to one user, or the reader has a
    // printer row. Code 100 on a shared label means only that this user has no printer of his own;
    // the definition is still read in full, with its standard printer.
    struct Case {
        const char* name;
        int labelNr, userNr, result, usernr;
        QString printer, device, port;
    };
    const Case cases[] = {
        {"own definition", 5, 7, 0, 7, "Büro-Drucker", "", "usb1"},
        {"own definition, other reader", 5, 9, 0, 7, "Büro-Drucker", "", "usb1"},
        {"shared, user with a printer", 1, 7, 0, 7, "Etiketten Zebra", "zebra-dev", "usb2"},
        {"shared, user without one", 1, 8, 100, 8, "Standard-Drucker", "", "lpt1"},
        {"shared, read for all users", 1, -1, 100, -1, "Standard-Drucker", "", "lpt1"},
    };
    // A definition of one user keeps its owner's number even when user 9 reads it, while a shared
    // one takes the number of the reader. DEVICE stays empty unless it comes from the user's
    // printer row, although AddLabel stores a text in that column.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CIOEtiketten table(db.get());
        CEtikett record;
        FillEveryField(record, 500); // the read starts from an empty record
        EXPECT_EQ(table.Read(c.labelNr, &record, c.userNr), c.result);
        EXPECT_EQ(record.LABELNR, c.labelNr);
        EXPECT_EQ(record.USERNR, c.usernr);
        EXPECT_EQ(record.PRINTER, c.printer);
        EXPECT_EQ(record.DEVICE, c.device);
        EXPECT_EQ(record.PORT, c.port);
        EXPECT_EQ(record.XBREITE, 7000);
        EXPECT_EQ(record.LFHEIGHT, -13);
        EXPECT_EQ(record.LFFACENAME, "Sans Serif");
        EXPECT_EQ(record.CREATEUSER, "Carl");
        EXPECT_EQ(record.MODIFYDATE, "02.01.2026 09:00:00");
        EXPECT_EQ(record.SELF, 0);
        // One statement for a definition of one user, a second one for a shared definition.
        EXPECT_EQ(table.m_szSQL.contains("LABELUSERPRINTERS"), c.labelNr == 1) << c.name;
    }

    CIOEtiketten table(db.get());
    CEtikett record;
    FillEveryField(record, 1);
    // A missing label answers 100 as well, the same code as a shared label without a printer row.
    // Only the emptied record tells the two apart.
    EXPECT_EQ(table.Read(99, &record, 7), 100);
    EXPECT_TRUE(IsEmpty(record));
    EXPECT_EQ(table.ReadLabel(5, &record), 0);
    EXPECT_EQ(record.BEZ, "Eigene");
    EXPECT_TRUE(Shown().isEmpty()) << Shown().join("|").toStdString();
}

TEST_P(IOEtikettenTest, ListsTheDefinitionsAUserMayUse) {
    CIOEtiketten table(db.get());
    // The lists start with old entries to show that they are emptied even when there is no row.
    // Code 100 is the normal end of a list, not a failure.
    QList<uint32_t> numbers{42};
    QStringList names{"alt"};
    EXPECT_EQ(table.ListAll(&numbers, &names), 100);
    EXPECT_TRUE(numbers.isEmpty());
    EXPECT_TRUE(names.isEmpty());

    AddLabel(1, -1, "Standard A", 0, 3, 8);
    AddLabel(2, 7, "Eigen B", 0, 2, 8);
    AddLabel(3, 8, "Fremd C", 0, 1, 1);
    AddLabel(4, -1, "Zebra Endlos", -1, 3, 8);
    AddLabel(5, 7, "Eigen A", 0, 3, 8);

    struct Case {
        int userNr;
        QList<uint32_t> numbers;
        QStringList names;
    };
    // For user 7, label 2 comes first with two columns. Labels 5, 1 and 4 all have three columns
    // and eight rows, so their names decide. The continuous form is not moved to the front there;
    // that happens only in the list for user -1.
    const Case cases[] = {
        // The shared ones and user 7's, by columns, rows per page and name.
        {7, {2, 5, 1, 4}, {"Eigen B", "Eigen A", "Standard A", "Zebra Endlos"}},
        // Every definition; continuous forms (-1) before single sheets.
        {-1, {4, 3, 2, 5, 1}, {"Zebra Endlos", "Fremd C", "Eigen B", "Eigen A", "Standard A"}},
        {9, {1, 4}, {"Standard A", "Zebra Endlos"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.userNr);
        EXPECT_EQ(table.List(&numbers, &names, c.userNr), 100);
        EXPECT_EQ(numbers, c.numbers);
        EXPECT_EQ(names, c.names);
        // The numbers alone must come in the same order as in List, so that an index into one list
        // fits the other.
        QList<uint32_t> ids;
        EXPECT_EQ(table.ListIds(&ids, c.userNr), 100);
        EXPECT_EQ(ids, c.numbers);
    }
    QList<uint32_t> all;
    EXPECT_EQ(table.ListIdsAll(&all), 100);
    EXPECT_EQ(all, (QList<uint32_t>{4, 3, 2, 5, 1}));
    EXPECT_TRUE(table.m_strLastSQL.startsWith("select LABELNR, Bez"));
}

// Add answers the number it has written, or 0 when it wrote nothing. With 1, 2 and 4 in use the
// gap 3 is taken, not 5. Numbers end at 250, and when all are in use message 334 appears. Without
// a new number the record's own 17 is written.
TEST_P(IOEtikettenTest, AddTakesTheSmallestFreeNumberUnderTheLock) {
    struct Case {
        const char* name;
        QList<int> used;
        QString lockHolder; // empty: the writer's own lock
        bool newNumber;
        int ownNumber, result;
        QStringList shown;
        int rows;
    };
    QList<int> all;
    for (int nr = 1; nr <= 250; ++nr)
        all << nr;
    const Case cases[] = {
        {"smallest free number", {1, 2, 4}, "", true, 0, 3, {}, 4},
        {"every number used", all, "", true, 0, 0, {Msg(334, {"250"})}, 250},
        {"lock held by another", {1}, "Bernd Other", true, 0, 0, {Msg(337)}, 1},
        {"own number, lock not asked", {1}, "Bernd Other", false, 17, 17, {}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Exec("DELETE FROM LABELS");
        if (!c.used.isEmpty()) {
            QStringList rows;
            // arg replaces both places of "%1", so number 4 becomes the row (4, -1, 'Nr 4').
            for (int nr : c.used)
                rows << QStringLiteral("(%1, -1, 'Nr %1')").arg(nr);
            Exec("INSERT INTO LABELS (LABELNR, USERNR, BEZ) VALUES " + rows.join(", "));
        }
        SetLockHolder("LABELS", c.lockHolder.isEmpty() ? login.GetVollerName() : c.lockHolder);
        // The messages add up over the cases, so each case compares only those shown after this
        // point.
        const qsizetype shownBefore = Shown().size();
        if (!c.shown.isEmpty())
            services.messages.Answer(IDOK);

        CIOEtiketten table(db.get());
        CEtikett record;
        table.MakeNew(&record, "Neu", &login);
        // MakeNew has emptied the record, so the number must be set after it. For a new number the
        // value 0 is replaced by Add, which the check of record.LABELNR below confirms.
        record.LABELNR = c.ownNumber;
        EXPECT_EQ(table.Add(&record, c.newNumber), c.result);
        if (c.result > 0) {
            EXPECT_EQ(record.LABELNR, c.result);
            EXPECT_EQ(
                Value(QStringLiteral("SELECT BEZ FROM LABELS WHERE LABELNR = %1").arg(c.result)),
                "Neu");
        }
        EXPECT_EQ(Shown().mid(shownBefore), c.shown);
        EXPECT_EQ(Value("SELECT COUNT(*) FROM LABELS").toInt(), c.rows);
    }
}

TEST_P(IOEtikettenTest, WritesEveryColumnAndModifyKeepsTheCreation) {
    CIOEtiketten table(db.get());
    ASSERT_EQ(table.Lock(login.GetVollerName()), 1);

    CEtikett record;
    table.MakeNew(&record, "ignored", &login);
    FillEveryField(record, 1);
    // The filler has also overwritten the writer's name and the key, so both are put back before
    // the record is written.
    record.MODIFYUSER = login.GetVollerName();
    record.LABELNR = 12;
    ASSERT_EQ(table.Add(&record, false), 12);

    CEtikett read;
    // The filled owner number is not -1, so this is a definition of one user, and Read answers 0
    // without looking for a printer row.
    ASSERT_EQ(table.Read(12, &read, 2), 0);
    CEtikett expected = record;
    expected.DEVICE.clear(); // DEVICE of LABELS is written, never read back
    ExpectSameFields(read, expected);
    EXPECT_EQ(Value("SELECT DEVICE FROM LABELS WHERE LABELNR = 12"), record.DEVICE);

    // The second filling starts at 100, so every column gets a new value and one left out of the
    // update would still show its old one.
    CEtikett changed = record;
    FillEveryField(changed, 100);
    changed.BEZ = QStringLiteral("100%1 sicher %2"); // stays text, is no place to fill
    changed.LABELNR = 12;
    changed.MODIFYUSER = login.GetVollerName();
    EXPECT_EQ(table.Modify(&changed), 1);
    ASSERT_EQ(table.Read(12, &read, 100), 0);
    // The changed record holds other creation values too, but Modify must not write them. The
    // creator and creation date of the first Add are expected back.
    expected = changed;
    expected.DEVICE.clear();
    expected.CREATEUSER = record.CREATEUSER;
    expected.CREATEDATE = record.CREATEDATE;
    ExpectSameFields(read, expected);
    EXPECT_EQ(Value("SELECT DEVICE FROM LABELS WHERE LABELNR = 12"), changed.DEVICE);

    // Without the lock nothing is written.
    ASSERT_EQ(table.Unlock(login.GetVollerName()), 1);
    services.messages.Answer(IDOK);
    changed.BEZ = "zu spät";
    EXPECT_EQ(table.Modify(&changed), 0);
    EXPECT_EQ(Shown(), QStringList{Msg(337)});
    // The record read last holds the text of the successful Modify, which must still be stored
    // after the refused one.
    EXPECT_EQ(Value("SELECT BEZ FROM LABELS WHERE LABELNR = 12"), read.BEZ);
}

TEST_P(IOEtikettenTest, MakeNewCutsALongNameAndCreatedTextNamesTheAuthors) {
    CIOEtiketten table(db.get());
    const QString name25 = QStringLiteral("x").repeated(25);
    // The umlaut takes two bytes in UTF-8, which shows that the limit of 25 counts characters: of
    // 30, the first 24 are kept and an asterisk follows, and the note reports 5 in excess.
    const QString name30 = QStringLiteral("Ü").repeated(30);
    struct Case {
        QString name, stored, note;
    };
    const Case cases[] = {
        {name25, name25, ""},
        {name30, QStringLiteral("Ü").repeated(24) + "*", Msg(812, {name30, "5"}) + "\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.size());
        CEtikett record;
        // The record is full before MakeNew, so whatever it failed to empty would show in the last
        // check of the loop.
        FillEveryField(record, 1);
        EXPECT_EQ(table.MakeNew(&record, c.name, &login), c.note);
        EXPECT_EQ(record.BEZ, c.stored);
        EXPECT_EQ(record.CREATEUSER, "Anna Admin");
        EXPECT_EQ(record.MODIFYUSER, "Anna Admin");
        EXPECT_EQ(record.CREATEDATE, record.MODIFYDATE);
        EXPECT_TRUE(QRegularExpression("^\\d\\d\\.\\d\\d\\.\\d{4} \\d\\d:\\d\\d:\\d\\d$")
                        .match(record.CREATEDATE)
                        .hasMatch());
        // Everything else is emptied, the key and the owner included.
        record.BEZ.clear();
        // The name and the four author fields have been checked, so they are cleared here and
        // IsEmpty can judge all the others at once.
        record.CREATEUSER.clear();
        record.MODIFYUSER.clear();
        record.CREATEDATE.clear();
        record.MODIFYDATE.clear();
        EXPECT_TRUE(IsEmpty(record));
    }

    CEtikett record;
    record.CREATEUSER = "Carl Creator";
    record.CREATEDATE = "01.01.2026 08:00:00";
    // A blank as user name is printed as nothing, so the line goes straight from the label to the
    // slash.
    record.MODIFYUSER = " ";
    record.MODIFYDATE = "02.01.2026 09:00:00";
    EXPECT_EQ(table.CreatedText(record),
              "Erstellt:     Carl Creator/01.01.2026 08:00:00\nGeändert: /02.01.2026 09:00:00");
}

TEST(EtikettTest, FontMembersMapOntoTheirColumns) {
    // Every number has a value of its own, so two columns swapped in the mapping would show up.
    LogFont font;
    font.lfHeight = -13;
    font.lfWidth = 2;
    font.lfEscapement = 3;
    font.lfOrientation = 4;
    font.lfWeight = 700;
    font.lfItalic = 1;
    font.lfUnderline = 6;
    font.lfStrikeOut = 7;
    font.lfCharSet = 8;
    font.lfOutPrecision = 9;
    font.lfClipPrecision = 10;
    font.lfQuality = 11;
    font.lfPitchAndFamily = 0x22;
    font.lfFaceName = "DejaVu Sans";
    CEtikett record;
    record.SetLogFont(font);
    // The two odd spellings are the record's member names. The values 9 and 11 tie them to
    // lfOutPrecision and lfQuality.
    EXPECT_EQ(record.LFOUTPRECISISON, 9);
    EXPECT_EQ(record.LFQUALITIY, 11);
    EXPECT_EQ(record.LFPITCHANDFAMILY, 0x22);
    EXPECT_EQ(record.LFFACENAME, "DejaVu Sans");
    // The way back is exact because each one-byte member lies within 0 to 255 and the face name is
    // shorter than 32 characters.
    EXPECT_EQ(record.GetLogFont(), font);

    record.LFFACENAME = " "; // a stored blank is no face name
    EXPECT_TRUE(record.GetLogFont().lfFaceName.isEmpty());
}

// Installs the scripted printers for one test.
class CIOPrinterTest : public ::testing::Test {
protected:
    // SetPrinters answers the service used until now, which is kept for the destructor. The member
    // printers is declared before m_before and is therefore already built when its address is
    // handed over.
    CIOPrinterTest() : m_before(CServices::SetPrinters(&printers)) {}
    // The destructor's body runs before the members are destroyed, so the program's service never
    // points to a scripted one that is gone.
    ~CIOPrinterTest() override { CServices::SetPrinters(m_before); }

    TestPrinterService printers;

private:
    IPrinters* m_before;
};

TEST_F(CIOPrinterTest, BuildsThePrintingBlocksOfAKnownPrinter) {
    // The length is given because the block contains a zero byte; without it the array would end
    // after "mode". The comparison of devMode below thus proves that the block is copied by its
    // size and not as a text.
    printers.Add({"Etiketten-01", "ZPL Treib.", "usb1", QByteArray("mode\0bytes", 10)});
    printers.Add({"Büro", "PostScript", "", {}});

    struct Case {
        QString printer;
        bool found;
        int deviceOffset, outputOffset, size;
        QString driver, port;
    };
    // The sizes follow from the offsets: 32 plus the 5 bytes of "usb1" and its zero make 37. For
    // the second printer 19 plus 6 bytes gives 25, and the empty port still takes its zero, so 26.
    // The last case shows that the beginning of a known name is not enough.
    const Case cases[] = {
        // Driver of 10 characters, printer of 12: 8 + 11, then 19 + 13.
        {"Etiketten-01", true, 19, 32, 37, "ZPL Treib.", "usb1"},
        // The offsets count the bytes of the narrow text: "ü" takes two.
        {"Büro", true, 19, 25, 26, "PostScript", ""},
        {"Unbekannt", false, 0, 0, 0, "", ""},
        {"Etiketten-0", false, 0, 0, 0, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.printer.toStdString());
        // No database is needed, as the printing blocks come from the installed print service.
        CIOPrinter printer(nullptr);
        QByteArray devNames, devMode;
        QString port = "vorher";
        EXPECT_EQ(printer.GetPrinterDevice(c.printer, &devNames, &devMode, &port), c.found);
        if (!c.found) {
            // Nothing is handed over: the caller takes the default printer instead.
            EXPECT_TRUE(devNames.isEmpty());
            EXPECT_TRUE(devMode.isEmpty());
            EXPECT_EQ(port, "vorher");
            continue;
        }
        EXPECT_EQ(port, c.port);
        EXPECT_EQ(devMode, printers.Find(c.printer)->deviceMode);
        ASSERT_EQ(devNames.size(), c.size);
        // The bytes go through uchar because a plain char may be signed; an offset byte of 200
        // would otherwise turn negative and spoil the word.
        auto word = [&](int at) {
            return int(uchar(devNames[at])) | (int(uchar(devNames[at + 1])) << 8);
        };
        // The driver name starts right behind the four words, at byte 8. The fourth word is the
        // default flag and stays 0.
        EXPECT_EQ(word(0), 8);
        EXPECT_EQ(word(2), c.deviceOffset);
        EXPECT_EQ(word(4), c.outputOffset);
        EXPECT_EQ(word(6), 0);
        EXPECT_EQ(devNames.back(), '\0');
        QString driver, device, output;
        ASSERT_TRUE(CIOPrinter::ReadDevNames(devNames, &driver, &device, &output));
        EXPECT_EQ(driver, c.driver);
        EXPECT_EQ(device, c.printer);
        EXPECT_EQ(output, c.port);
    }

    CIOPrinter printer(nullptr);
    QByteArray block;
    QString port;
    // The printer is known, yet one missing receiver is enough to refuse. The other receiver must
    // then stay empty, so a caller never gets half a pair.
    EXPECT_FALSE(printer.GetPrinterDevice("Etiketten-01", nullptr, &block, &port));
    EXPECT_FALSE(printer.GetPrinterDevice("Etiketten-01", &block, nullptr, &port));
    EXPECT_TRUE(block.isEmpty());
}

TEST(DevNamesTest, RefusesBlocksThatAreNotDeviceNames) {
    // This block has 14 bytes: 8 for the words and 2 for each name with its zero, so the names
    // start at 8, 10 and 12.
    const QByteArray good = CIOPrinter::MakeDevNames("d", "p", "o");
    QString a, b, c;
    ASSERT_TRUE(CIOPrinter::ReadDevNames(good, &a, &b, &c));
    QByteArray pointsOutside = good;
    // Byte 4 is the low byte of the output name's offset, which now points to 200, far behind the
    // 14 bytes.
    pointsOutside[4] = char(200);
    QByteArray unterminated = good;
    // Without its last byte the output name has no terminating zero, and a reader that searched
    // for one would run past the block.
    unterminated.chop(1);
    // The first block is too short even for the four words, so the size must be checked before any
    // offset is read.
    for (const QByteArray& block : {QByteArray("\x08\0\x0a", 3), pointsOutside, unterminated})
        EXPECT_FALSE(CIOPrinter::ReadDevNames(block, &a, &b, &c));
}

} // namespace

TES_DB_TEST_SUITE(IOEtikettenTest);
