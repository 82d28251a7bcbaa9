// Placeholders replaced in body text, fields, text boxes, headers and footers, the way the
// letters code runs its passes, and read back from the saved file: the value is text in the
// style of the placeholder's first character, whatever it holds.

#include "OdtTestFiles.h"

#include <gtest/gtest.h>

namespace {

const QString kName = QStringLiteral("[EmpfName]");

// Defines both T1 and T2 so that a body can refer to either; header, footer, folders and MIME type
// keep their defaults.
OdtTestTemplate Body(const QString& body) {
    OdtTestTemplate parts;
    parts.body = body;
    parts.automaticStyles = BoldStyle(QStringLiteral("T1")) + BoldStyle(QStringLiteral("T2"));
    return parts;
}

using ReplacementTest = OdtTest;

// Each case makes the full trip: template written, placeholder replaced, document saved, body XML
// read back. The comparison is on the exact string, so attribute order and the short form of empty
// elements count as well.
TEST_F(ReplacementTest, BodyTextTakesTheValueAsText) {
    struct Case {
        const char* what;
        const char* body;
        const char* value;
        const char* expected;
    };
    // In the split case the first span takes the whole value, the second stays behind empty and
    // "me]" goes from the plain text after it. For " a  b " between x and y, the single blanks
    // become text:s, and the double one a plain blank plus text:s. The character \x01 is dropped
    // and \x0b turns into a line break. That literal is written in pieces because a hex escape
    // would otherwise swallow the "b" or "c" behind it as further digits.
    const Case cases[] = {
        {"plain", "<text:p>Sehr geehrte [EmpfName],</text:p>", "Müller",
         "<text:p>Sehr geehrte Müller,</text:p>"},
        {"bold placeholder keeps its style",
         "<text:p>An <text:span text:style-name=\"T1\">[EmpfName]</text:span>!</text:p>", "Müller",
         "<text:p>An <text:span text:style-name=\"T1\">Müller</text:span>!</text:p>"},
        {"split over spans: the style of the first character",
         "<text:p><text:span text:style-name=\"T1\">[Empf</text:span><text:span "
         "text:style-name=\"T2\">Na</text:span>me] folgt</text:p>",
         "Müller",
         "<text:p><text:span text:style-name=\"T1\">Müller</text:span><text:span "
         "text:style-name=\"T2\"/> folgt</text:p>"},
        {"markup stays text", "<text:p>[EmpfName]</text:p>", "<b>&amp;",
         "<text:p>&lt;b&gt;&amp;amp;</text:p>"},
        {"line breaks and tabs", "<text:p>[EmpfName]</text:p>", "Firma GmbH\nHerrn\tJörg",
         "<text:p>Firma GmbH<text:line-break/>Herrn<text:tab/>Jörg</text:p>"},
        {"blanks a reader would merge", "<text:p>x[EmpfName]y</text:p>", " a  b ",
         "<text:p>x<text:s/>a <text:s/>b<text:s/>y</text:p>"},
        {"characters XML cannot hold", "<text:p>[EmpfName]</text:p>",
         "a\x01"
         "b\x0b"
         "c",
         "<text:p>ab<text:line-break/>c</text:p>"},
        {"every occurrence",
         "<text:p>[EmpfName] und [EmpfName]</text:p><text:p>[EmpfName]</text:p>", "Jäger",
         "<text:p>Jäger und Jäger</text:p><text:p>Jäger</text:p>"},
        {"other letter case untouched", "<text:p>[empfname]</text:p>", "Müller",
         "<text:p>[empfname]</text:p>"},
        {"a value holding its placeholder is put in once", "<text:p>[EmpfName]!</text:p>",
         "[EmpfName] [EmpfName]", "<text:p>[EmpfName] [EmpfName]!</text:p>"},
        {"in tables and lists",
         "<table:table><table:table-row><table:table-cell><text:p>[EmpfName]</text:p>"
         "</table:table-cell></table:table-row></table:table><text:list><text:list-item>"
         "<text:p>[EmpfName]</text:p></text:list-item></text:list>",
         "Öz",
         "<table:table><table:table-row><table:table-cell><text:p>Öz</text:p></table:table-cell>"
         "</table:table-row></table:table><text:list><text:list-item><text:p>Öz</text:p>"
         "</text:list-item></text:list>"},
    };
    // Every round writes the template anew and opens its own document, so no case sees the changes
    // of another. A failed ASSERT ends the whole table, a failed EXPECT just marks its case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::shared_ptr<IWordDocument> document = Open(Body(QString::fromUtf8(c.body)));
        ASSERT_TRUE(document);
        // Returns true for the case with other letters too: a placeholder that isn't found is
        // skipped, not an error.
        ASSERT_TRUE(ReplaceAll(*document, {{kName, QString::fromUtf8(c.value)}}));
        EXPECT_EQ(Saved(*document), QString::fromUtf8(c.expected));
    }
}

// Covers the two ways a field gets its value: A to D hold exactly the placeholder and are set as
// fields, while E holds more text and is changed by the later pass over the main text.
TEST_F(ReplacementTest, FieldsWhoseTextIsThePlaceholderAreFilledIn) {
    const std::shared_ptr<IWordDocument> document = Open(Body(QStringLiteral(
        "<text:user-field-decls><text:user-field-decl office:value-type=\"string\" "
        "office:string-value=\"[EmpfName]\" text:name=\"Name\"/></text:user-field-decls>"
        "<text:p>A <text:text-input text:description=\"x\">[EmpfName]</text:text-input></text:p>"
        "<text:p>B <text:placeholder text:placeholder-type=\"text\">[EmpfName]</text:placeholder>"
        "</text:p><text:p>C <text:drop-down text:name=\"d\"><text:label text:value=\"Frau\"/>"
        "[EmpfName]</text:drop-down></text:p><text:p>D <text:user-field-get text:name=\"Name\">"
        "[EmpfName]</text:user-field-get></text:p>"
        "<text:p>E <text:text-input>[EmpfName] bleibt</text:text-input></text:p>")));
    ASSERT_TRUE(document);

    const std::shared_ptr<IWordFormFields> fields = document->FormFields();
    long count = 0;
    ASSERT_TRUE(fields->Count(&count));
    // Five are the fields in paragraphs A to E; the declaration at the top is not counted as one.
    ASSERT_EQ(count, 5);
    QStringList texts;
    for (int i = 1; i <= count; ++i) {
        QString text;
        ASSERT_TRUE(fields->Item(i)->Range()->Text(&text));
        texts.append(text);
    }
    // E reports its full text, which is why the equality check in ReplaceInDocument passes it by.
    EXPECT_EQ(texts, QStringList({kName, kName, kName, kName, kName + QStringLiteral(" bleibt")}));

    ASSERT_TRUE(ReplaceInDocument(*document, kName, QStringLiteral("Müller & Söhne")));
    // The collection still names the same fields; the placeholder has become text.
    QString text;
    ASSERT_TRUE(fields->Item(2)->Range()->Text(&text));
    EXPECT_EQ(text, QStringLiteral("Müller & Söhne"));
    // Each kind of field is saved in its own way. The text input keeps its element, the
    // placeholder becomes a plain span, and the drop-down keeps "Frau" and gains a selected label
    // with the new value. Filling D also changes the string value in the declaration, so field and
    // declaration agree. The ampersand is escaped once in attributes and text alike.
    EXPECT_EQ(Saved(*document),
              QStringLiteral(
                  "<text:user-field-decls><text:user-field-decl office:value-type=\"string\" "
                  "office:string-value=\"Müller &amp; Söhne\" text:name=\"Name\"/>"
                  "</text:user-field-decls>"
                  "<text:p>A <text:text-input text:description=\"x\">Müller &amp; Söhne"
                  "</text:text-input></text:p><text:p>B <text:span>Müller &amp; Söhne</text:span>"
                  "</text:p><text:p>C <text:drop-down text:name=\"d\"><text:label "
                  "text:value=\"Frau\"/><text:label text:value=\"Müller &amp; Söhne\" "
                  "text:current-selected=\"true\"/>Müller &amp; Söhne</text:drop-down></text:p>"
                  "<text:p>D <text:user-field-get text:name=\"Name\">Müller &amp; Söhne"
                  "</text:user-field-get></text:p><text:p>E <text:text-input>Müller &amp; Söhne "
                  "bleibt</text:text-input></text:p>"));
}

// Sets the field directly, without the replacement passes. The line feed stays a raw character in
// the saved XML, where body text would get a text:line-break element, and reads back as a blank
// because ODF treats it as white space.
TEST_F(ReplacementTest, AMultiLineValueGoesIntoAFieldUnchanged) {
    const std::shared_ptr<IWordDocument> document = Open(
        Body(QStringLiteral("<text:p><text:text-input>[EmpfName]</text:text-input></text:p>")));
    ASSERT_TRUE(document);
    const std::shared_ptr<IWordRange> range = document->FormFields()->Item(1)->Range();
    ASSERT_TRUE(range->SetText(QStringLiteral("Zeile 1\nZeile 2")));
    QString text;
    ASSERT_TRUE(range->Text(&text));
    EXPECT_EQ(text, QStringLiteral("Zeile 1 Zeile 2")) << "a reader shows the line feed as blank";
    EXPECT_EQ(
        Saved(*document),
        QStringLiteral("<text:p><text:text-input>Zeile 1\nZeile 2</text:text-input></text:p>"));
}

TEST_F(ReplacementTest, TextBoxesHeadersAndFooters) {
    // Three shapes for the three outcomes: a frame with a text box, a frame with a picture, and a
    // drawing shape that holds text itself. [EmpfPLZ] stands in the box and nowhere else, so
    // finding it proves that the search reaches into boxes.
    OdtTestTemplate parts = Body(QStringLiteral(
        "<text:p>Vor <draw:frame draw:name=\"Box\" text:anchor-type=\"paragraph\" "
        "svg:width=\"5cm\" svg:height=\"2cm\"><draw:text-box><text:p>[EmpfOrt]</text:p>"
        "<text:p>nur hier: [EmpfPLZ]</text:p></draw:text-box></draw:frame>[EmpfOrt]</text:p>"
        "<text:p><draw:frame draw:name=\"Bild\"><draw:image xlink:href=\"bild.png\"/>"
        "</draw:frame></text:p><text:p><draw:custom-shape draw:name=\"Form\"><text:p>"
        "[EmpfOrt] rund</text:p><draw:enhanced-geometry/></draw:custom-shape></text:p>"));
    // Header and footer end up in styles.xml, not in content.xml, and are therefore checked apart
    // from the body below.
    parts.header = QStringLiteral("<text:p>[EmpfOrt] oben</text:p>");
    parts.footer = QStringLiteral("<text:p>unten <text:span text:style-name=\"T1\">[EmpfOrt]"
                                  "</text:span></text:p>");
    const std::shared_ptr<IWordDocument> document = Open(parts);
    ASSERT_TRUE(document);

    // The main text holds body, text boxes, header and footer, so that what stands only in a
    // text box is found.
    QString text;
    ASSERT_TRUE(document->Content()->Text(&text));
    // The box's paragraphs come after the paragraph that holds the frame, so "Vor [EmpfOrt]" is
    // read without a break by the box. The two empty lines are the paragraphs of the picture and
    // of the drawing shape, whose own text follows them. Header and footer close the text.
    EXPECT_EQ(text, QStringLiteral("Vor [EmpfOrt]\n[EmpfOrt]\nnur hier: [EmpfPLZ]\n\n\n"
                                   "[EmpfOrt] rund\n[EmpfOrt] oben\nunten [EmpfOrt]"));
    EXPECT_TRUE(DocumentContains(*document, QStringLiteral("[EmpfPLZ]")));

    const std::shared_ptr<IWordShapes> shapes = document->Shapes();
    long count = 0;
    long type = 0;
    long hasText = 0;
    ASSERT_TRUE(shapes->Count(&count));
    ASSERT_EQ(count, 3);
    ASSERT_TRUE(shapes->Item(1)->Type(&type));
    EXPECT_EQ(type, kWordShapeTextBox);
    ASSERT_TRUE(shapes->Item(1)->TextFrame()->HasText(&hasText));
    EXPECT_NE(hasText, 0);
    ASSERT_TRUE(shapes->Item(2)->Type(&type));
    EXPECT_EQ(type, kWordShapePicture);
    // A picture does hand out a text frame, but one without text and without a range, so HasText
    // has to be asked before the range is used.
    ASSERT_TRUE(shapes->Item(2)->TextFrame()->HasText(&hasText));
    EXPECT_EQ(hasText, 0);
    EXPECT_FALSE(shapes->Item(2)->TextFrame()->TextRange());
    ASSERT_TRUE(shapes->Item(3)->Type(&type));
    // Counting as a text box brings the drawing shape into the shape pass of ReplaceInDocument.
    EXPECT_EQ(type, kWordShapeTextBox) << "a drawing shape with text";
    // Valid indexes run from 1 to the count; the numbers just outside, 4 and 0, give null.
    EXPECT_FALSE(shapes->Item(4));
    EXPECT_FALSE(shapes->Item(0));

    ASSERT_TRUE(ReplaceAll(*document, {{QStringLiteral("[EmpfOrt]"), QStringLiteral("Köln")},
                                       {QStringLiteral("[EmpfPLZ]"), QStringLiteral("50667")}}));
    EXPECT_EQ(Saved(*document),
              QStringLiteral("<text:p>Vor <draw:frame draw:name=\"Box\" "
                             "text:anchor-type=\"paragraph\" svg:width=\"5cm\" svg:height=\"2cm\">"
                             "<draw:text-box><text:p>Köln</text:p><text:p>nur hier: 50667"
                             "</text:p></draw:text-box></draw:frame>Köln</text:p><text:p>"
                             "<draw:frame draw:name=\"Bild\"><draw:image xlink:href=\"bild.png\"/>"
                             "</draw:frame></text:p><text:p><draw:custom-shape "
                             "draw:name=\"Form\"><text:p>Köln rund</text:p>"
                             "<draw:enhanced-geometry/></draw:custom-shape></text:p>"));
    // Reads the file that the Saved call above has just written, so it has to come after that
    // call.
    const QString styles =
        ReadPart(Path(QStringLiteral("gespeichert.odt")), QStringLiteral("styles.xml"));
    EXPECT_EQ(Inner(styles, QStringLiteral("style:header")),
              QStringLiteral("<text:p>Köln oben</text:p>"));
    EXPECT_EQ(Inner(styles, QStringLiteral("style:footer")),
              QStringLiteral("<text:p>unten <text:span text:style-name=\"T1\">Köln</text:span>"
                             "</text:p>"));
}

TEST_F(ReplacementTest, FindOptions) {
    // "Name" stands here as the start of a longer word, as a word of its own before a comma, and
    // in capitals. The last two paragraphs would form it if a search ran across their border.
    const std::shared_ptr<IWordDocument> document =
        Open(Body(QStringLiteral("<text:p>Namen und Name, NAME</text:p><text:p>Na</text:p>"
                                 "<text:p>me</text:p>")));
    ASSERT_TRUE(document);
    struct Case {
        const char* find;
        bool matchCase;
        bool wholeWord;
        int found;
    };
    // With case and without whole words, "Namen" and "Name" match: 2. Whole words leave "Name"
    // alone: 1. Whole words without case add "NAME": 2. With neither, all three match.
    const Case cases[] = {
        {"Name", true, false, 2}, {"Name", true, true, 1},
        {"Name", false, true, 2}, {"name", false, false, 3},
        {"[x]", true, true, 0},   {"Name", false, false, 3}, // never across paragraphs ("Na" "me")
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.find);
        // A new find object for each case starts the search afresh, as the one before has already
        // run through the text.
        const std::shared_ptr<IWordFind> find = document->Content()->Find();
        CWordFindArgs args;
        args.findText = QString::fromUtf8(c.find);
        args.matchCase = c.matchCase;
        args.matchWholeWord = c.wholeWord;
        args.wrap = kWordFindContinue;
        int found = 0;
        // Counts hits until a call reports none; the last, empty call adds 0. The loop can end
        // because the search reports a miss after one round, even though it is told to continue at
        // the end.
        for (bool hit = true; hit; found += hit ? 1 : 0)
            ASSERT_TRUE(find->Execute(args, &hit));
        EXPECT_EQ(found, c.found);
    }

    // Options this word processor does not offer fail the call.
    const std::shared_ptr<IWordFind> find = document->Content()->Find();
    CWordFindArgs base;
    base.findText = QStringLiteral("Name");
    // Six copies of a plain search, each changed in one point, so a refusal can be put down to
    // that point. The last one has an empty search text.
    std::vector<CWordFindArgs> refused(6, base);
    refused[0].matchWildcards = true;
    refused[1].matchSoundsLike = true;
    refused[2].matchAllWordForms = true;
    refused[3].forward = false;
    refused[4].format = true;
    refused[5].findText.clear();
    for (const CWordFindArgs& args : refused) {
        // Starts as true so that the check below proves the failed call has reset it.
        bool found = true;
        EXPECT_FALSE(find->Execute(args, &found));
        EXPECT_FALSE(found);
    }

    // Built on the same base as the refused searches, so its success also shows that the base
    // itself is accepted. One call replaces every hit.
    CWordFindArgs all = base;
    all.matchCase = true;
    all.replaceWith = QStringLiteral("X");
    all.replace = kWordReplaceAll;
    bool found = false;
    ASSERT_TRUE(document->Content()->Find()->Execute(all, &found));
    EXPECT_TRUE(found);
    QString text;
    ASSERT_TRUE(document->Content()->Text(&text));
    // Whole words are not asked for, so "Namen" becomes "Xn"; case is, so "NAME" stays.
    EXPECT_EQ(text, QStringLiteral("Xn und X, NAME\nNa\nme"));
}

} // namespace
