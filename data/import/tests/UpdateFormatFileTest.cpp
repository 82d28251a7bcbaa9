// The update file's sections found through their index, its fields and numbers.

#include "import/UpdateFormatFile.h"

#include <gtest/gtest.h>

namespace {

// A file of the thirteen sections with the given counts and one-line records "s.r"; section 11
// with 43 lines a record, section 13 with six.
QString File(const QList<int>& counts, const QString& header9 = QString()) {
    QString text = QStringLiteral("Tessaro 4.02 Update\n");
    for (int s = 1; s <= 13; ++s) {
        const int count = counts.value(s - 1);
        text += s == 9 && !header9.isEmpty() ? header9 : QStringLiteral("#%1").arg(count);
        text += QLatin1Char('\n');
        for (int r = 1; r <= count; ++r)
            for (int l = 1; l <= CUpdateFormatFile::LinesPerRecord(s); ++l)
                text += QStringLiteral("%1.%2.%3\tx\n").arg(s).arg(r).arg(l);
    }
    return text;
}

TEST(UpdateFormatFileTest, SectionsAreFoundByTheirCountsAndPositions) {
    CUpdateFormatFile file;
    file.SetText(File({2, 3, 0, 1, 1, 1, 1, 4, 2, 0, 2, 1, 2}));
    EXPECT_EQ(file.ReadSection(0), 1);
    EXPECT_EQ(file.ReadLine(), "Tessaro 4.02 Update");
    // 1 + 8 headers + 13 records before section 9's header.
    EXPECT_EQ(file.ReadSection(9), 2);
    EXPECT_EQ(file.LineNumber(), 24);
    EXPECT_EQ(file.ReadLine(), "9.1.1\tx");
    EXPECT_EQ(file.ReadSection(10), 0);
    // Section 11 is passed at 43 lines a record.
    EXPECT_EQ(file.ReadSection(12), 1);
    EXPECT_EQ(file.ReadLine(), "12.1.1\tx");
    EXPECT_EQ(file.ReadSection(13), 2);
    file.ReadLine();
    EXPECT_EQ(file.ReadLine(), "13.1.2\tx");
    EXPECT_EQ(file.ReadSection(3), 0);
    EXPECT_EQ(file.ReadSection(14), -1);

    CUpdateFormatFile empty;
    empty.SetText(File({}));
    for (int s = 1; s <= 13; ++s)
        EXPECT_EQ(empty.ReadSection(s), 0) << s;
}

TEST(UpdateFormatFileTest, HeadersAndTheirCounts) {
    // Section 9's header as given, sections 10 to 13 empty behind it.
    const struct {
        const char* header9;
        int count9;
        int count13; // -1: the header is missing
    } cases[] = {
        {"#2 Datensätze", 2, 0}, // the text behind the number is ignored
        {"#", 0, 0},
        {"#-3", 0, 0},
        {" #2", -1, -1}, // no header where one is due: this one and all later ones
        {"x", -1, -1},
    };
    for (const auto& c : cases) {
        QString text = QStringLiteral("Kopf\n");
        for (int s = 1; s <= 8; ++s)
            text += QStringLiteral("#0\n");
        text += QString::fromUtf8(c.header9) + QStringLiteral("\na\nb\n");
        if (c.count9 == 0)
            text.chop(4); // "#" and "#-3" have no records
        for (int s = 10; s <= 13; ++s)
            text += QStringLiteral("#0\n");
        CUpdateFormatFile file;
        file.SetText(text);
        EXPECT_EQ(file.ReadSection(8), 0) << c.header9;
        EXPECT_EQ(file.ReadSection(9), c.count9) << c.header9;
        EXPECT_EQ(file.ReadSection(13), c.count13) << c.header9;
    }
}

// One address of section 13 with the given lines 4 to 6 (count and entries).
QString AddressFile(const QString& komm, const QString& attributes, const QString& notes) {
    QString text = QStringLiteral("Kopf\n");
    for (int s = 1; s <= 12; ++s)
        text += QStringLiteral("#0\n");
    return text + QStringLiteral("#1\n501\tK-1\nx\tBank\nx\tFiliale\n") + komm + QLatin1Char('\n') +
           attributes + QLatin1Char('\n') + notes + QLatin1Char('\n');
}

TEST(UpdateFormatFileTest, ACountThatNamesMoreThanTheFileHoldsRefusesTheFileWithItsLine) {
    const QString notes = QStringLiteral("x\t1\t5\t01.02.2003\tanna\t\t\tText\t\t\tneu");
    const struct {
        const char* what;
        QString text;
        int line; // 0: sound
        const char* named;
        int present;
    } cases[] = {
        // A count past what an int holds once wrapped negative and the next read went out of
        // range.
        {"a section count of twelve digits", QStringLiteral("Kopf\n#999999999999\n"), 2,
         "999999999999", 0},
        {"more digits than any count", QStringLiteral("Kopf\n#99999999999999999999\n#0\n"), 2,
         "99999999999999999999", 1},
        {"a section past the file's end",
         QStringLiteral("Kopf\n#12\n20000\tVerwaltung\n20001\tVertrieb\n"), 2, "12", 2},
        {"section 11 at 43 lines a record",
         [] {
             QString t = QStringLiteral("Kopf\n");
             for (int s = 1; s <= 10; ++s)
                 t += QStringLiteral("#0\n");
             return t + QStringLiteral("#1\n") + QStringLiteral("Bereich\n").repeated(42);
         }(),
         12, "1", 0},
        {"communication entries", AddressFile("x\t3\t0;0228 1\t3;Pager", "x\t0", "x\t0"), 18, "3",
         2},
        {"attributes", AddressFile("x\t0", "x\t999999999999\t7", "x\t0"), 19, "999999999999", 1},
        {"notes of nine fields each", AddressFile("x\t0", "x\t0", notes + "\t7"), 0, "", 0},
        {"a note short of its nine fields", AddressFile("x\t0", "x\t0", notes.chopped(4)), 20, "1",
         0},
        {"two notes named, one there",
         AddressFile("x\t0", "x\t0", QString(notes).replace("x\t1", "x\t2")), 20, "2", 1},
        {"counts that fit, none or below", AddressFile("x\t2\t0;a\t1;b", "x\t-4", "x"), 0, "", 0},
    };
    for (const auto& c : cases) {
        CUpdateFormatFile file;
        file.SetText(c.text);
        const CUpdateFormatFile::Damage& damage = file.Damaged();
        EXPECT_EQ(damage.line, c.line) << c.what;
        EXPECT_EQ(damage.named, QString::fromUtf8(c.named)) << c.what;
        EXPECT_EQ(damage.present, c.present) << c.what;
        // Nothing of a damaged file is found; a sound one has its addresses.
        EXPECT_EQ(file.ReadSection(13), c.line > 0 ? -1 : 1) << c.what;
        EXPECT_EQ(file.ReadSection(1), c.line > 0 ? -1 : 0) << c.what;
    }
}

TEST(UpdateFormatFileTest, LinesAreReadWholeAndFieldsToTheirEnd) {
    const QString longNote(12000, QLatin1Char('n'));
    CUpdateFormatFile file;
    file.SetText(QStringLiteral("Kopf\r\n#1\r\n20000\t%1\r\n#1\r\n0\tDr.\tDoktor").arg(longNote));
    ASSERT_EQ(file.ReadSection(1), 1);
    EXPECT_EQ(CUpdateFormatFile::Field(CUpdateFormatFile::Fields(file.ReadLine()), 2), longNote);
    ASSERT_EQ(file.ReadSection(2), 1);
    const QStringList fields = CUpdateFormatFile::Fields(file.ReadLine());
    EXPECT_EQ(CUpdateFormatFile::Field(fields, 3), "Doktor") << "a last line without its end";
    EXPECT_EQ(CUpdateFormatFile::Field(fields, 4), "");

    const struct {
        const char* text;
        long number;
    } numbers[] = {{"  42x", 42}, {"-5", -5}, {"+7", 7}, {"", 0}, {"abc", 0}, {"20000", 20000}};
    for (const auto& n : numbers)
        EXPECT_EQ(CUpdateFormatFile::Number(QString::fromUtf8(n.text)), n.number) << n.text;
}

} // namespace
