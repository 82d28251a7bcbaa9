// vCard files as other programs write them: many cards to a file, folders, broken cards.

#include "VCardReader.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

void Write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QString Value(const CVCardEntry& card, const char* name) {
    const CVCardProperty* property = card.First(name);
    return property ? property->Parts(card.modern).join(QLatin1Char(';')) : QStringLiteral("-");
}

// A card without its end is left out; a line that is no property (a bare name, a name with a
// "/") is named and passed over, and its card read without it.
TEST(VCardReaderTest, BrokenCardsAndOddLinesAreReportedWithFileAndLine) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("kontakte.vcf"));
    Write(path, "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Erste\r\nEND:VCARD\r\n"
                "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Ohne Ende\r\n" // 5: no END
                "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Zweite\r\nNOTE:a\r\n b\r\nEND:VCARD\r\n"
                "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Kaputt;Karl\r\nkeine Eigenschaft\r\nFN\r\n"
                "X-FOO/BAR:1\r\nTEL:0221 1\r\nEND:VCARD\r\n" // 17 to 19 passed over
                "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Letzte\r\nEND:VCARD\r\n"
                "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Abgeschnitten\r\n"); // 26: no END
    CVCardReader reader;
    ASSERT_TRUE(reader.Read(path));
    ASSERT_EQ(reader.Cards().size(), 4);
    EXPECT_EQ(Value(reader.Cards().at(0), "FN"), "Erste");
    EXPECT_EQ(Value(reader.Cards().at(1), "FN"), "Zweite");
    EXPECT_EQ(Value(reader.Cards().at(1), "NOTE"), "ab");
    EXPECT_EQ(reader.Cards().at(1).line, 8);
    EXPECT_EQ(Value(reader.Cards().at(2), "N"), "Kaputt;Karl");
    EXPECT_EQ(Value(reader.Cards().at(2), "TEL"), "0221 1");
    EXPECT_EQ(reader.Cards().at(2).properties.size(), 5); // BEGIN, VERSION, N, TEL, END
    EXPECT_EQ(reader.Cards().at(3).First("FN")->line, 24);
    const struct {
        CVCardReader::Fault fault;
        int line;
    } expected[] = {{CVCardReader::Fault::NoEnd, 5},
                    {CVCardReader::Fault::NotAProperty, 17},
                    {CVCardReader::Fault::NotAProperty, 18},
                    {CVCardReader::Fault::NotAProperty, 19},
                    {CVCardReader::Fault::NoEnd, 26}};
    ASSERT_EQ(reader.Errors().size(), 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(reader.Errors().at(i).fault, expected[i].fault) << i;
        EXPECT_EQ(reader.Errors().at(i).line, expected[i].line) << i;
        EXPECT_EQ(reader.Errors().at(i).file, path);
    }
}

// Folding splits a UTF-8 character when a writer counts octets: the line is joined before it
// is decoded, in 4.0 (the blank dropped) as in 2.1 (the blank kept).
TEST(VCardReaderTest, CharacterSplitByFoldingReadsWhole) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("gefaltet.vcf"));
    Write(path, "BEGIN:VCARD\r\nVERSION:4.0\r\nN:M\xc3\r\n \xbcller;J\xc3\xbcrgen\r\n"
                "NOTE:Gr\xc3\xbc\r\n \xc3\x9f"
                "e aus K\xc3\xb6ln\r\nEND:VCARD\r\n"
                "BEGIN:VCARD\r\nVERSION:2.1\r\nNOTE:Stra\xc3\x9f"
                "e\r\n 1\r\nEND:VCARD\r\n");
    CVCardReader reader;
    ASSERT_TRUE(reader.Read(path));
    ASSERT_EQ(reader.Cards().size(), 2);
    EXPECT_EQ(Value(reader.Cards().at(0), "N"), "Müller;Jürgen");
    EXPECT_EQ(Value(reader.Cards().at(0), "NOTE"), "Grüße aus Köln");
    EXPECT_EQ(Value(reader.Cards().at(1), "NOTE"), "Straße 1");
}

// A folder's files by name; other files are not cards. Each file decoded by itself.
TEST(VCardReaderTest, FolderIsReadFileByFileInNameOrder) {
    QTemporaryDir dir;
    Write(dir.filePath(QStringLiteral("b.vcf")),
          "BEGIN:VCARD\nVERSION:2.1\nN:M\xfcller;Hans\nEND:VCARD\n");
    Write(dir.filePath(QStringLiteral("A.VCF")),
          "BEGIN:VCARD\nVERSION:4.0\nN:Wei\xc3\x9f;Eva\nEND:VCARD\n");
    Write(dir.filePath(QStringLiteral("c.vcard")),
          "BEGIN:VCARD\nVERSION:3.0\nN:Zander;Ute\nEND:VCARD\n");
    Write(dir.filePath(QStringLiteral("liesmich.txt")),
          "BEGIN:VCARD\nVERSION:3.0\nN:Falsch\nEND:VCARD\n");
    CVCardReader reader;
    ASSERT_TRUE(reader.Read(dir.path()));
    EXPECT_TRUE(reader.Errors().isEmpty());
    QStringList names;
    for (const CVCardEntry& card : reader.Cards())
        names << Value(card, "N");
    EXPECT_EQ(names, QStringList({"Weiß;Eva", "Müller;Hans", "Zander;Ute"}));
    EXPECT_FALSE(CVCardReader().Read(dir.filePath(QStringLiteral("fehlt.vcf"))));
}

// A 2.1 base64 value runs to the empty line, folded or not; the card goes on after it.
TEST(VCardReaderTest, Base64ValueOfVersion21EndsAtTheEmptyLine) {
    QByteArray card = "BEGIN:VCARD\r\nVERSION:2.1\r\nN:Bild;Berta\r\n"
                      "PHOTO;ENCODING=BASE64;TYPE=JPEG:\r\n";
    for (int i = 0; i < 200; ++i)
        card += (i % 2 ? "  " : "") + QByteArray(60, 'Q') + "\r\n";
    card += "\r\nTEL;CELL:0171 1\r\nEND:VCARD\r\n";
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bild.vcf"));
    Write(path, card);
    CVCardReader reader;
    ASSERT_TRUE(reader.Read(path));
    EXPECT_TRUE(reader.Errors().isEmpty());
    ASSERT_EQ(reader.Cards().size(), 1);
    EXPECT_EQ(Value(reader.Cards().first(), "TEL"), "0171 1");
    EXPECT_TRUE(reader.Cards().first().First("PHOTO")->base64);
}

TEST(VCardReaderTest, GroupsKeepTheirLabelAndListsSplitAtUnescapedCommas) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("gruppe.vcf"));
    Write(path, "BEGIN:VCARD\nVERSION:3.0\nitem1.ADR;type=pref:;;Weg 1;Ort;;1;DE\n"
                "item1.X-ABLabel:_$!<Other>!$_\nitem2.X-ABLabel:Home\n"
                "CATEGORIES:Kunde,A\\,B,Presse\nEND:VCARD\n");
    CVCardReader reader;
    ASSERT_TRUE(reader.Read(path));
    ASSERT_EQ(reader.Cards().size(), 1);
    const CVCardEntry& card = reader.Cards().first();
    EXPECT_EQ(card.First("ADR")->group, "ITEM1");
    EXPECT_EQ(card.GroupLabel(QStringLiteral("ITEM1")), "_$!<Other>!$_");
    EXPECT_EQ(card.GroupLabel(QStringLiteral("ITEM2")), "Home");
    EXPECT_EQ(card.First("CATEGORIES")->List(true), QStringList({"Kunde", "A,B", "Presse"}));
}

// The escapes of a text value; a backslash before a quote, which some writers of 3.0 cards put
// there, is read as the quote alone, and one before any other character stays.
TEST(VCardReaderTest, EscapedCharactersOfATextValueAreReadAsTheCharacters) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("zitat.vcf"));
    Write(path, "BEGIN:VCARD\nVERSION:3.0\nN:Zitat;Zoe\n"
                "NOTE:Er sagte \\\"ja\\\"\\, dann\\; fort\\nC:\\\\temp \\x\nEND:VCARD\n");
    CVCardReader reader;
    ASSERT_TRUE(reader.Read(path));
    ASSERT_EQ(reader.Cards().size(), 1);
    EXPECT_EQ(reader.Cards().first().First("NOTE")->Parts(true).join(QLatin1Char(';')),
              QStringLiteral("Er sagte \"ja\", dann; fort\nC:\\temp \\x"));
}

} // namespace
