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

TEST(UpdateFormatFileTest, HeadersCountsAndTheFilesEnd) {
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

    // A count past the file's end: the section ends there, and no section follows.
    CUpdateFormatFile file;
    file.SetText(QStringLiteral("Kopf\n#12\n20000\tVerwaltung\n20001\tVertrieb\n"));
    EXPECT_EQ(file.ReadSection(1), 2);
    EXPECT_EQ(file.Shortened(1), 10);
    EXPECT_EQ(file.ReadSection(2), -1);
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
