// A serial letter: one section per recipient, in order, each with its own values in text,
// fields and text boxes, each after the first on a new page; the header stays shared.

#include "OdtTestFiles.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

using SerialLetterTest = OdtTest;

// Non-ASCII on purpose: the names are UTF-8 bytes and have to go through QString::fromUtf8, both
// as replacement values and in the expected text.
const char* const kNames[] = {"Ärger", "Böhm", "Çelik", "Dürr", "Eßer"};

// Recipient i + 1 gets kNames[i], "Ort i+1" and "Vi+1", so the third is Çelik, Ort 3, V3. The
// number in a value shows which recipient it came from, so a mix-up between sections fails the
// comparison.
QList<CWordReplacements> FiveRecipients() {
    QList<CWordReplacements> recipients;
    for (int i = 0; i < 5; ++i)
        recipients.append({{QStringLiteral("[EmpfName]"), QString::fromUtf8(kNames[i])},
                           {QStringLiteral("[EmpfOrt]"), QStringLiteral("Ort %1").arg(i + 1)},
                           {QStringLiteral("[EmpfVorname]"), QStringLiteral("V%1").arg(i + 1)}});
    return recipients;
}

// One template carries a placeholder in every place a letter can hold one; the saved XML is then
// cut into its sections and each is compared whole with what its recipient should get.
TEST_F(SerialLetterTest, OneSectionPerRecipientInOrder) {
    OdtTestTemplate parts;
    parts.automaticStyles =
        BoldStyle(QStringLiteral("T1")) +
        QStringLiteral("<style:style style:name=\"P1\" style:family=\"paragraph\" "
                       "style:parent-style-name=\"Standard\"><style:paragraph-properties "
                       "fo:margin-top=\"1cm\"/></style:style>");
    // [EmpfVorname] stands both in the field's declaration and in its use, [EmpfOrt] in a text box
    // inside the first paragraph. [AbsName] is in no recipient's list, so it has to survive
    // SerialLetter for the later pass.
    parts.body = QStringLiteral(
        "<text:user-field-decls><text:user-field-decl office:value-type=\"string\" "
        "office:string-value=\"[EmpfVorname]\" text:name=\"Vorname\"/></text:user-field-decls>"
        "<text:p text:style-name=\"P1\">An <text:span text:style-name=\"T1\">[EmpfName]"
        "</text:span> <text:user-field-get text:name=\"Vorname\">[EmpfVorname]"
        "</text:user-field-get><draw:frame draw:name=\"Fenster\" text:anchor-type=\"paragraph\">"
        "<draw:text-box><text:p>[EmpfOrt]</text:p></draw:text-box></draw:frame></text:p>"
        "<text:p>Gruß, [AbsName]</text:p>");
    // Both kinds of placeholder, to tell the two passes apart: only the sender's may be filled in
    // here.
    parts.header = QStringLiteral("<text:p>[AbsName] [EmpfName]</text:p>");
    const std::shared_ptr<IWordDocument> document = Open(parts);
    ASSERT_TRUE(document);
    ASSERT_TRUE(document->SerialLetter(FiveRecipients()));
    // The sender's pass over the whole document follows.
    ASSERT_TRUE(ReplaceAll(*document, {{QStringLiteral("[AbsName]"), QStringLiteral("Pell")}}));

    const QString path = Path(QStringLiteral("serie.odt"));
    ASSERT_TRUE(document->SaveAs(path));
    const QString content = ReadPart(path, QStringLiteral("content.xml"));
    const QString body = Inner(content, QStringLiteral("office:text"));
    EXPECT_TRUE(body.startsWith(QStringLiteral("<text:user-field-decls>"))) << "declared once";

    // The lazy (.*?) stops at the first closing tag, which is enough because the sections do not
    // nest. The dot matches no line break, so the body has to be written without any.
    const QRegularExpression section(
        QStringLiteral("<text:section text:name=\"(\\w+)\">(.*?)</text:section>"));
    QStringList names;
    QStringList sections;
    for (const QRegularExpressionMatch& m : section.globalMatch(body)) {
        names.append(m.captured(1));
        sections.append(m.captured(2));
    }
    // An assertion that ends the test, since the loop below indexes sections 0 to 4.
    ASSERT_EQ(names, QStringList({"Brief1", "Brief2", "Brief3", "Brief4", "Brief5"}));
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i + 1);
        const QString& s = sections[i];
        // The two counters differ by one: styles count the page breaks, frames count the copies.
        // The third letter, i = 2, has TesSeite2 and Fenster_3, while the first keeps both names
        // of the template.
        const QString style = i == 0 ? QStringLiteral("P1") : QStringLiteral("TesSeite%1").arg(i);
        const QString frame =
            i == 0 ? QStringLiteral("Fenster") : QStringLiteral("Fenster_%1").arg(i + 1);
        // The field is expected as a plain span with its value, because the single declaration at
        // the top could not give five different first names. The arg overload with several strings
        // fills all places in one go, %3 twice.
        EXPECT_EQ(s, QStringLiteral("<text:p text:style-name=\"%1\">An <text:span "
                                    "text:style-name=\"T1\">%2</text:span> <text:span>V%3"
                                    "</text:span><draw:frame draw:name=\"%4\" "
                                    "text:anchor-type=\"paragraph\"><draw:text-box><text:p>Ort %3"
                                    "</text:p></draw:text-box></draw:frame></text:p>"
                                    "<text:p>Gruß, Pell</text:p>")
                         .arg(style, QString::fromUtf8(kNames[i]), QString::number(i + 1), frame));
    }
    // Every later section starts a page; its first paragraph keeps the template's style.
    for (int i = 1; i < 5; ++i)
        EXPECT_TRUE(content.contains(
            QStringLiteral("<style:style style:name=\"TesSeite%1\" style:family=\"paragraph\" "
                           "style:parent-style-name=\"Standard\"><style:paragraph-properties "
                           "fo:margin-top=\"1cm\" fo:break-before=\"page\"/></style:style>")
                .arg(i)))
            << i;
    // The header is stored once, in styles.xml, so no single recipient's name could be right there
    // and the placeholder stays.
    EXPECT_EQ(Inner(ReadPart(path, QStringLiteral("styles.xml")), QStringLiteral("style:header")),
              QStringLiteral("<text:p>Pell [EmpfName]</text:p>"));
}

// A table has no paragraph style that could take the page break, so the second section is expected
// to open with an empty paragraph of style TesSeite1. The first section needs no break and gets no
// such paragraph. The copied table is renamed T_2, as frames are.
TEST_F(SerialLetterTest, ABodyStartingWithATableGetsABreakParagraph) {
    OdtTestTemplate parts;
    parts.body = QStringLiteral("<table:table table:name=\"T\"><table:table-row><table:table-cell>"
                                "<text:p>[EmpfName]</text:p></table:table-cell></table:table-row>"
                                "</table:table>");
    const std::shared_ptr<IWordDocument> document = Open(parts);
    ASSERT_TRUE(document);
    ASSERT_TRUE(document->SerialLetter(FiveRecipients().mid(0, 2)));
    EXPECT_EQ(Saved(*document),
              QStringLiteral("<text:section text:name=\"Brief1\"><table:table table:name=\"T\">"
                             "<table:table-row><table:table-cell><text:p>Ärger</text:p>"
                             "</table:table-cell></table:table-row></table:table></text:section>"
                             "<text:section text:name=\"Brief2\"><text:p "
                             "text:style-name=\"TesSeite1\"/><table:table table:name=\"T_2\">"
                             "<table:table-row><table:table-cell><text:p>Böhm</text:p>"
                             "</table:table-cell></table:table-row></table:table>"
                             "</text:section>"));
}

} // namespace
