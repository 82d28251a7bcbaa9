// A serial letter's content.xml as saved, byte for byte against the expected file of
// tests/golden, and the saved letter opened again: every recipient's values are in it, and
// saved once more it is the same file.

#include "GoldenFile.h"
#include "OdtTestFiles.h"

#include <gtest/gtest.h>

namespace {

using SerialLetterGoldenTest = OdtTest;

struct Recipient {
    const char* name;
    const char* town;
};

// The names hold the characters XML has to escape, and the towns hold none, so a town can be
// looked up in the raw XML further down.
constexpr Recipient kRecipients[] = {
    {"Ärger & Söhne", "Köln"}, {"O'Neill <Ltd>", "Graz"}, {"Weiß \"Büro\"", "Zürich"}};

TEST_F(SerialLetterGoldenTest, ContentIsTheExpectedFileAndEveryRecipientReadsBack) {
    OdtTestTemplate parts;
    parts.automaticStyles = BoldStyle(QStringLiteral("T1"));
    // The placeholders stand in a styled span, in a text box and in plain text, and the sender
    // also in the header.
    parts.body = QStringLiteral(
        "<text:p>An <text:span text:style-name=\"T1\">[EmpfName]</text:span>"
        "<draw:frame draw:name=\"Fenster\" text:anchor-type=\"paragraph\"><draw:text-box>"
        "<text:p>[EmpfOrt]</text:p></draw:text-box></draw:frame></text:p>"
        "<text:p>Gruß, [AbsName]</text:p>");
    parts.header = QStringLiteral("<text:p>[AbsName]</text:p>");
    const std::shared_ptr<IWordDocument> document = Open(parts);
    ASSERT_TRUE(document);
    QList<CWordReplacements> recipients;
    for (const Recipient& r : kRecipients)
        recipients.append({{QStringLiteral("[EmpfName]"), QString::fromUtf8(r.name)},
                           {QStringLiteral("[EmpfOrt]"), QString::fromUtf8(r.town)}});
    // The recipients' lists leave out [AbsName], so it is still in the text afterwards and one
    // ReplaceAll fills it in for all letters.
    ASSERT_TRUE(document->SerialLetter(recipients));
    ASSERT_TRUE(ReplaceAll(*document, {{QStringLiteral("[AbsName]"), QStringLiteral("Pell")}}));
    const QString path = Path(QStringLiteral("serie.odt"));
    ASSERT_TRUE(document->SaveAs(path));
    // Compares content.xml alone; the header is in styles.xml and not part of the expected file.
    GoldenFile::ExpectSame(ReadPart(path, QStringLiteral("content.xml")).toUtf8(),
                           QStringLiteral("serienbrief-content.xml"));

    const std::shared_ptr<IWordDocument> read = m_app->Documents()->Add(path);
    ASSERT_TRUE(read);
    // The name is searched as document text because it is escaped in the XML. The town has to fill
    // a paragraph by itself, as it does in the text box.
    for (const Recipient& r : kRecipients) {
        EXPECT_TRUE(DocumentContains(*read, QString::fromUtf8(r.name))) << r.name;
        EXPECT_TRUE(ReadPart(path, QStringLiteral("content.xml"))
                        .contains(QStringLiteral("<text:p>%1</text:p>").arg(r.town)))
            << r.town;
    }
    // A second file name keeps the first save intact. Comparing with the same expected file shows
    // that opening and saving changes nothing in the content.
    const QString again = Path(QStringLiteral("wieder.odt"));
    ASSERT_TRUE(read->SaveAs(again));
    GoldenFile::ExpectSame(ReadPart(again, QStringLiteral("content.xml")).toUtf8(),
                           QStringLiteral("serienbrief-content.xml"));
}

} // namespace
