// The reader of import text files as the source dialog and the engine use it: encodings,
// separators, delimiters and the number of each record's first line.

#include "import/TextImportReader.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using Reader = CTextImportReader;

// The bytes are taken up to the literal's first NUL, so test data holding a zero byte could not be
// given through this helper.
QByteArray Utf8(const char* text) {
    return QByteArray(text);
}

// "line:field|field" per record.
QStringList Shown(const Reader& reader) {
    QStringList shown;
    // The bar between the fields keeps a separator inside a quotation apart from one that splits:
    // "Meier; Söhne" and "Köln" show as "1:Meier; Söhne|Köln". A line break inside a field stays
    // in the text.
    for (const auto& r : reader.Records())
        shown << QString::number(r.line) + QLatin1Char(':') + r.fields.join(QLatin1Char('|'));
    return shown;
}

TEST(TextImportReaderTest, FilesAreSplitIntoRecordsWithTheirLineNumbers) {
    // Windows-1252: "Mäßig€" in the bytes of that code page.
    const QByteArray ansi = QByteArray("Name,Ort\r\nM\xe4\xdf"
                                       "ig\x80,K\xf6ln\r\n");
    QByteArray tenLines;
    for (int i = 1; i <= 10; ++i)
        tenLines +=
            i == 3 ? QByteArray("z3;\"offen\n") : QByteArray("z") + QByteArray::number(i) + ";x\n";
    const struct {
        const char* name;
        QByteArray bytes;
        int textZeichen;
        char separator; // as detected
        Reader::Encoding encoding;
        QStringList records;
        QList<Reader::Unclosed> unclosed;
    } cases[] = {
        {"tab with header",
         Utf8("Name\tOrt\nMüller\tKöln\n"),
         0,
         '\t',
         Reader::Encoding::Utf8,
         {"1:Name|Ort", "2:Müller|Köln"},
         {}},
        {"semicolon, BOM and CRLF",
         Utf8("\xEF\xBB\xBFName;Ort\r\nÄrger;Köln\r\n"),
         0,
         ';',
         Reader::Encoding::Utf8,
         {"1:Name|Ort", "2:Ärger|Köln"},
         {}},
        {"comma in Windows-1252",
         ansi,
         0,
         ',',
         Reader::Encoding::Ansi,
         {"1:Name|Ort", "2:Mäßig€|Köln"},
         {}},
        {"quoted separator",
         Utf8("\"Meier; Söhne\";Köln\nA;B\n"),
         2,
         ';',
         Reader::Encoding::Utf8,
         {"1:Meier; Söhne|Köln", "2:A|B"},
         {}},
        {"doubled delimiter",
         Utf8("\"Er sagte \"\"ja\"\"\";x\n"),
         2,
         ';',
         Reader::Encoding::Utf8,
         {"1:Er sagte \"ja\"|x"},
         {}},
        {"quoted line break",
         Utf8("a;b\n\"Haupt\nstraße 1\";Köln\nc;d\n"),
         2,
         ';',
         Reader::Encoding::Utf8,
         {"1:a|b", "2:Haupt\nstraße 1|Köln", "4:c|d"},
         {}},
        {"unclosed quote in line 3 of 10",
         tenLines,
         2,
         ';',
         Reader::Encoding::Utf8,
         {"1:z1|x", "2:z2|x", "4:z4|x", "5:z5|x", "6:z6|x", "7:z7|x", "8:z8|x", "9:z9|x",
          "10:z10|x"},
         {{3, 1}}},
        {"an open quotation that a mark inside a later field would close",
         Utf8("Berta;\"Offen;Berlin\r\nCarl;Mül\"ler;München\r\nDora;Schulz;Hamburg\r\n"),
         2,
         ';',
         Reader::Encoding::Utf8,
         {"2:Carl|Mül\"ler|München", "3:Dora|Schulz|Hamburg"},
         {{1, 1}}},
        {"apostrophes around a field, inside a word plain",
         Utf8("'Wort'\tO'Brien\n"),
         1,
         '\t',
         Reader::Encoding::Utf8,
         {"1:Wort|O'Brien"},
         {}},
        {"blanks before and after a quotation",
         Utf8("a; \"b\" ;  c\n"),
         2,
         ';',
         Reader::Encoding::Utf8,
         {"1:a|b|  c"},
         {}},
        {"no delimiter: quotation marks are text",
         Utf8("\"a;b\";c\n"),
         0,
         ';',
         Reader::Encoding::Utf8,
         {"1:\"a|b\"|c"},
         {}},
        {"semicolon before comma",
         Utf8("a;b,c\nd;e,f\n"),
         0,
         ';',
         Reader::Encoding::Utf8,
         {"1:a|b,c", "2:d|e,f"},
         {}},
        {"one line without separator",
         Utf8("allein\n"),
         0,
         '\t',
         Reader::Encoding::Utf8,
         {"1:allein"},
         {}},
        {"empty file", QByteArray(), 0, '\t', Reader::Encoding::Utf8, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Reader reader;
        reader.SetData(c.bytes);
        reader.SetDelimiter(Reader::DelimiterOf(c.textZeichen));
        const Reader::Structure s = reader.DetectSeparator();
        // A file with nothing to compare passes too: the single word and the empty file succeed
        // and leave the tab as separator. Where semicolon and comma occur equally often, as in
        // a;b,c, the semicolon is expected.
        EXPECT_TRUE(s.passed);
        EXPECT_EQ(reader.Separator(), QLatin1Char(c.separator));
        // The encoding comes from the bytes alone. Plain ASCII and the empty file count as UTF-8,
        // while the lone E4 and DF of the comma case cannot be UTF-8 and make it Windows-1252.
        EXPECT_EQ(reader.GetEncoding(), c.encoding);
        EXPECT_EQ(Shown(reader), c.records);
        // A record with an unclosed quotation is missing from the records and stands here instead,
        // so both lists are needed to account for every line of the file.
        EXPECT_EQ(reader.UnclosedLines(), c.unclosed);
    }
}

TEST(TextImportReaderTest, TheUserMayReadTheBytesInTheOtherEncoding) {
    Reader reader;
    reader.SetData(QByteArray("K\xc3\xb6ln;x\n"));
    ASSERT_EQ(reader.GetEncoding(), Reader::Encoding::Utf8);
    reader.SetSeparator(QLatin1Char(';'));
    EXPECT_EQ(reader.Records().first().fields.first(), QString::fromUtf8("Köln"));
    // The data is not set again: the reader must go back to the raw bytes, as text already decoded
    // could not give the other reading. C3 B6 is one ö in UTF-8 but the two characters Ã and ¶ in
    // Windows-1252.
    reader.SetEncoding(Reader::Encoding::Ansi);
    EXPECT_EQ(reader.Records().first().fields.first(), QString::fromUtf8("KÃ¶ln"));
}

TEST(TextImportReaderTest, TheStructureCheckNamesTheFirstUnequalLine) {
    QByteArray hundredAndFirst;
    for (int line = 1; line <= 200; ++line)
        hundredAndFirst += line == 101 ? "a\tb\tc\td\n" : "a\tb\tc\n";
    // The count is the number of separators found in the named line, not its fields: "g\th" has
    // one tab and gives 1. Where only two lines differ, the one with fewer tabs is named, whether
    // it comes first or last.
    const struct {
        const char* name;
        QByteArray bytes;
        int line;
        int count;
    } cases[] = {
        {"line 3 has one tab less", "a\tb\tc\nd\te\tf\ng\th\ni\tj\tk\n", 3, 1},
        {"line 1 has none", "a\nb\tc\n", 1, 0},
        {"the last line has none", "a\tb\nc\n", 2, 0},
        // The header differs from the lines below it, not the line after it from the header.
        {"a header with one tab less", "a\tb\nc\td\te\nf\tg\th\ni\tj\tk\n", 1, 1},
        {"line 101 of 200 has one tab more", hundredAndFirst, 101, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Reader reader;
        reader.SetData(c.bytes);
        reader.SetSeparator(QLatin1Char('\t'));
        const Reader::Structure s = reader.CheckStructure();
        EXPECT_FALSE(s.passed);
        EXPECT_EQ(s.failedLine, c.line);
        EXPECT_EQ(s.failedCount, c.count);
    }
    // Detection tells the failure of the separator the first line holds most.
    Reader reader;
    reader.SetData("a;b;c\nd;e\n");
    const Reader::Structure s = reader.DetectSeparator();
    EXPECT_FALSE(s.passed);
    EXPECT_EQ(reader.Separator(), QLatin1Char(';'));
    EXPECT_EQ(s.failedLine, 2);
    EXPECT_EQ(s.failedCount, 1);
    EXPECT_EQ(s.maxSeparators, 2);
}

// Bytes that are no UTF-8 become U+FFFD where UTF-8 is read, and the record names each field
// that holds such a replacement, also inside a quotation over two lines; a U+FFFD the file
// writes itself is text.
TEST(TextImportReaderTest, BytesThatAreNoUtf8AreReplacedAndTheirFieldsTold) {
    Reader reader;
    reader.SetData("a;M\xFCller;\xEF\xBF\xBD\n\"x\xFF\ny\xC3\";ok;\xC3\xA9\xE2\x82\n\xED\xA0\x80;"
                   "\xF0\x9F\x98\x80;c\n");
    // The broken bytes make the reader choose Windows-1252, in which nothing would be replaced.
    // UTF-8 has to be forced below for the replacements to appear.
    ASSERT_EQ(reader.GetEncoding(), Reader::Encoding::Ansi);
    reader.SetEncoding(Reader::Encoding::Utf8);
    reader.SetSeparator(QLatin1Char(';'));
    reader.SetDelimiter(QLatin1Char('"'));
    const QString r = QString(QChar(QChar::ReplacementCharacter));
    const auto& records = reader.Records();
    ASSERT_EQ(records.size(), 3);
    EXPECT_EQ(records.at(0).fields, QStringList({"a", "M" + r + "ller", r}));
    // Field 2 holds U+FFFD as well, but from the valid bytes EF BF BD, so only field 1 is named.
    // Searching the decoded text for the character could not tell the two apart.
    EXPECT_EQ(records.at(0).replaced, QList<int>({1}));
    EXPECT_EQ(records.at(1).line, 2);
    // Each bad byte gives its own replacement: the cut-off E2 82 becomes two. The C3 before the
    // closing quotation mark must not take that mark with it, or the quotation would stay open.
    EXPECT_EQ(records.at(1).fields,
              QStringList({"x" + r + "\ny" + r, "ok", QString::fromUtf8("é") + r + r}));
    // Field 0 holds two replacements and is named once; the numbers are zero-based and ascending.
    EXPECT_EQ(records.at(1).replaced, QList<int>({0, 2}));
    // A surrogate written in UTF-8 is no UTF-8; a character beyond the plane is.
    EXPECT_EQ(records.at(2).fields,
              QStringList({r + r + r, QString::fromUtf8("\xF0\x9F\x98\x80"), "c"}));
    EXPECT_EQ(records.at(2).replaced, QList<int>({0}));
    // A UTF-8 file with one damaged byte is UTF-8 all the same; a Windows-1252 one is not.
    reader.SetData("Gr\xC3\xBC\xC3\x9F"
                   "e;K\xC3\xB6ln;M\xFCller\n");
    EXPECT_EQ(reader.GetEncoding(), Reader::Encoding::Utf8);
    // Index 2 exists only because the semicolon set earlier still applies after SetData.
    EXPECT_EQ(reader.Records().first().replaced, QList<int>({2}));
    // The literal is split because a hex escape takes every hex digit that follows, so the e would
    // join \xDF. New data is judged afresh, whatever encoding was set or found for the data before
    // it.
    reader.SetData("Gr\xFC\xDF"
                   "e;K\xF6ln;M\xFCller\n");
    EXPECT_EQ(reader.GetEncoding(), Reader::Encoding::Ansi);
    // Read as Windows-1252 nothing is replaced.
    reader.SetEncoding(Reader::Encoding::Ansi);
    for (const auto& record : reader.Records())
        EXPECT_TRUE(record.replaced.isEmpty()) << record.line;
}

TEST(TextImportReaderTest, AFileIsReadWholeFromDisk) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("lang.txt"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    const QByteArray longField(20000, 'x');
    file.write("kurz;" + longField + "\nb;c\n");
    // Closing writes out what QFile still buffers; the reader opens the same path separately and
    // could otherwise see only part of the text.
    file.close();
    Reader reader;
    ASSERT_TRUE(reader.Open(path));
    reader.SetSeparator(QLatin1Char(';'));
    ASSERT_EQ(reader.Records().size(), 2);
    EXPECT_EQ(reader.Records().first().fields.last().size(), 20000);
    EXPECT_EQ(reader.Records().last().line, 2);
    EXPECT_FALSE(reader.Open(dir.filePath(QStringLiteral("fehlt.txt"))));
}

} // namespace
