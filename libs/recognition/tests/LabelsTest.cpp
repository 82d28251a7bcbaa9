// Tagged text and labelled lines: header synonyms, labels to fields, the two readers.

#include "ReaderFixture.h"

namespace labels_test {

using LabelsTest = ReaderTest;

QString Text(const char* text) {
    return QString::fromUtf8(text);
}

QStringList Texts(std::initializer_list<const char*> texts) {
    QStringList list;
    for (const char* text : texts)
        list.append(QString::fromUtf8(text));
    return list;
}

TEST_F(LabelsTest, ReplaceSynonymsReplacesOneRunPerField) {
    const struct {
        const char* text;
        const char* replaced;
    } cases[] = {
        {"Company: X", "Firma: X"},
        {"COMPANY 1: X", "COMPANY 1: X"},
        {"Firma 1: X", "Firma: X"},
        {"Last Name: Meier", "Name: Meier"},
        // A run holds its blanks: "Name " is no synonym.
        {"Name : Meier", "Name : Meier"},
        // Each field replaces its first run only.
        {"Tel.: 1\nTel.: 2", "Telefon: 1\nTel.: 2"},
        {"<Company>X</Company>", "<Firma>X</Company>"},
        // A field without a display name takes the synonym away.
        {"Firma3: X", ": X"},
        {"Fax/Phone: 1", "Fax/Telefon: 1"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(recognizer.ReplaceSynonyms(Text(c.text), recognizer.m_words.fieldSynonyms),
                  Text(c.replaced))
            << c.text;
}

TEST_F(LabelsTest, MapColumnsPutsTrimmedValuesAtTheNamedFields) {
    const QStringList labels =
        Texts({" firma ", "ORT", "Unbekannt", "Name", "Name", "Vorname", "Telefon", "e-mail"});
    // The last label has no value at all.
    const QStringList values =
        Texts({" Muster GmbH ", "Bonn", "x", "Meier", "Müller", "  ", "0228 1"});
    QStringList result = Fields({{7, "stale"}});
    recognizer.MapColumns(labels, values, result);
    EXPECT_EQ(result,
              Fields({{5, "Muster GmbH"}, {29, "Bonn"}, {20, "Müller"}, {Phone, "0228 1"}}));
}

TEST_F(LabelsTest, TaggedTextGivesThePairsOfTheInnermostElements) {
    const struct {
        const char* block;
        QStringList labels;
        QStringList values;
        QStringList fields;
    } cases[] = {
        {"<Firma>Muster GmbH</Firma><Ort>Bonn</Ort>", Texts({"Firma", "Ort"}),
         Texts({"Muster GmbH", "Bonn"}), Fields({{5, "Muster GmbH"}, {29, "Bonn"}})},
        {"<Adresse>\r\n\t<Company>X</Company>\r\n</Adresse>", Texts({"Firma"}), Texts({"X"}),
         Fields({{5, "X"}})},
        {"<Leer/><Firma>X</Firma>", Texts({"Firma"}), Texts({"X"}), Fields({{5, "X"}})},
        // Column headers of an export are the synonyms of the fields.
        {"<Last Name>Meier</Last Name><First Name>Hans</First Name><Street>Weg 1</Street>"
         "<Email>a@b.de</Email>",
         Texts({"Name", "Vorname", "Straße", "E-Mail"}),
         Texts({"Meier", "Hans", "Weg 1", "a@b.de"}),
         Fields({{20, "Meier"}, {19, "Hans"}, {25, "Weg 1"}, {Mail, "a@b.de"}})},
        // Attributes stay part of the label, which then names no field.
        {"<Firma id=\"1\">X</Firma><Ort>Bonn</Ort>", Texts({"Firma id=\"1\"", "Ort"}),
         Texts({"X", "Bonn"}), Fields({{29, "Bonn"}})},
        {"<Firma>A &amp; B &ampt; C</Firma>", Texts({"Firma"}), Texts({"A & B & C"}),
         Fields({{5, "A & B & C"}})},
        // Parsing stops at an element without end, and at an end tag without its ">".
        {"<Firma>X</Firma><Ort>Bonn", Texts({"Firma"}), Texts({"X"}), Fields({{5, "X"}})},
        {"<Firma>X</Firma", Texts({"Firma"}), Texts({"X"}), Fields({{5, "X"}})},
        {"vorab <Firma>X</Firma>", Texts({"Firma"}), Texts({"X"}), Fields({{5, "X"}})},
    };
    for (const auto& c : cases) {
        QStringList labels, values, fields;
        EXPECT_NE(recognizer.TryTaggedText(Text(c.block), labels, values, fields), 0) << c.block;
        EXPECT_EQ(labels, c.labels) << c.block;
        EXPECT_EQ(values, c.values) << c.block;
        EXPECT_EQ(fields, c.fields) << c.block;
    }
}

TEST_F(LabelsTest, TaggedTextDeclinesTextWithoutClosingTags) {
    const char* blocks[] = {"x < y > z", "</a>b", "a/>", "<a>b", "Firma: X", ""};
    for (const char* block : blocks) {
        QStringList labels, values;
        QStringList fields = Fields({{5, "kept"}});
        EXPECT_EQ(recognizer.TryTaggedText(Text(block), labels, values, fields), 0) << block;
        EXPECT_TRUE(labels.isEmpty()) << block;
        EXPECT_EQ(fields, Fields({{5, "kept"}})) << block;
    }
}

TEST_F(LabelsTest, LabelledLinesOfASignature) {
    // E-Mail is Email here, as the clipboard's normalisation leaves it.
    const QString block = Text("Firma: Muster GmbH\nTel.: +49 228 1234\nFax: +49 228 1235\n"
                               "Email: hans@muster.de");
    QStringList labels, values, fields;
    EXPECT_NE(recognizer.TryLabelledLines(block, labels, values, fields), 0);
    EXPECT_EQ(labels, Texts({"Firma", "Telefon", "Fax", "E-Mail"}));
    EXPECT_EQ(values, Texts({" Muster GmbH", " +49 228 1234", " +49 228 1235", " hans@muster.de"}));
    EXPECT_EQ(fields, Fields({{5, "Muster GmbH"},
                              {Phone, "+49 228 1234"},
                              {Fax, "+49 228 1235"},
                              {Mail, "hans@muster.de"}}));
}

TEST_F(LabelsTest, LabelledLinesNeedEightSeparatorsForTenLineBreaks) {
    const struct {
        const char* block;
        bool accepted;
    } cases[] = {
        // Five lines of free text with one "+" in a phone number.
        {"Hans Meier\nHauptstr. 5\n53111 Bonn\nTel. +49 228 1\nDeutschland", false},
        {"a: 1\nb: 2\nc: 3\nd: 4\ne: 5\nf", true}, // 4 of 5 line breaks
        {"a: 1\nb: 2\nc: 3\nd\ne\nf", false},      // 3 of 5
        {"a: 1\n\n\n\n\n\n\n\nb", true},           // the empty lines collapse to one break
        {"Hans Meier", true},                      // no line break passes always
        {"a=1\nb=2\nc:3", true},                   // "=" is counted on its own
    };
    for (const auto& c : cases) {
        QStringList labels, values, fields;
        EXPECT_EQ(recognizer.TryLabelledLines(Text(c.block), labels, values, fields) != 0,
                  c.accepted)
            << c.block;
        EXPECT_EQ(labels.isEmpty(), !c.accepted) << c.block;
    }
}

TEST_F(LabelsTest, LabelledLinesSplitAtTheCommonestSeparator) {
    const struct {
        const char* block;
        QStringList labels;
        QStringList values;
        QStringList fields;
    } cases[] = {
        // Only the text between the first and the second separator is the value.
        {"Zeit: 10:30", Texts({"Zeit"}), Texts({" 10"}), Fields({})},
        {"Ort: Bonn\nOrt: Köln", Texts({"Ort", "Ort"}), Texts({" Bonn", " Köln"}),
         Fields({{29, "Köln"}})},
        {"Firma=X\nOrt=Bonn", Texts({"Firma", "Ort"}), Texts({"X", "Bonn"}),
         Fields({{5, "X"}, {29, "Bonn"}})},
        // Equal counts: the colon comes first.
        {"Firma:X=Y", Texts({"Firma"}), Texts({"X=Y"}), Fields({{5, "X=Y"}})},
        {"Firma | X\r\nOrt | Bonn", Texts({"Firma ", "Ort "}), Texts({" X", " Bonn"}),
         Fields({{5, "X"}, {29, "Bonn"}})},
        // A plain name without a label is the person's name line.
        {"Hans Meier", Texts({"Hans Meier"}), Texts({""}), Fields({{12, "Hans Meier"}})},
        {"Meier GmbH", Texts({"Meier GmbH"}), Texts({""}), Fields({})},
    };
    for (const auto& c : cases) {
        QStringList labels, values, fields;
        EXPECT_NE(recognizer.TryLabelledLines(Text(c.block), labels, values, fields), 0) << c.block;
        EXPECT_EQ(labels, c.labels) << c.block;
        EXPECT_EQ(values, c.values) << c.block;
        EXPECT_EQ(fields, c.fields) << c.block;
    }
}

TEST_F(LabelsTest, SignatureFromTheClipboard) {
    services.clipboard.SetText(Text("Muster GmbH\r\nTel.: 0228 1234\r\nFax: 0228 1235\r\n"
                                    "E-Mail: hans@muster.de"));
    recognizer.RecognizeClipboard();
    EXPECT_EQ(recognizer.m_labels, Texts({"Muster GmbH", "Telefon", "Fax", "E-Mail"}));
    EXPECT_EQ(recognizer.m_labelValues, Texts({"", " 0228 1234", " 0228 1235", " hans@muster.de"}));
    EXPECT_EQ(recognizer.m_fieldValues.value(Mail), "hans@muster.de");
    EXPECT_EQ(services.clipboard.Text(), "###!###");
}

} // namespace labels_test
