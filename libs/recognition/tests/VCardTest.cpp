// The vCard reader: cards of versions 2.1, 3.0 and 4.0 into the result by field code.

#include "ReaderFixture.h"

namespace vcard_test {

using VCardTest = ReaderTest;

// The card literals hold umlauts as UTF-8 bytes, so they are decoded as such; read as Latin-1,
// each "ü" would become two characters and no comparison would hold.
QString Card(const char* text) {
    return QString::fromUtf8(text);
}

// Reads a card into a list that has an empty string for each field code. The tests compare the
// whole list, so a value that lands in a wrong field fails them as surely as a missing one. The
// check on the return value is not fatal: a declined card still gives its list back, and the
// comparison then shows what is missing.
QStringList Read(CAdressTextRecognizer& recognizer, const QString& card) {
    QStringList values(CAdressTextRecognizer::FieldCount);
    EXPECT_NE(recognizer.TryVCard(card, values), 0) << card.toStdString();
    return values;
}

// Bare parameters, as version 2.1 writes them, tell the work number from the fax. The given and
// the additional name are joined with a blank to "Hans Peter". NICKNAME and NOTE reach no field,
// although the note's text looks like a labelled name. The date 1970-05-17 loses its leading zeros
// and becomes 17.5.1970.
TEST_F(VCardTest, Version21CardFillsTheFieldsOfTheMap) {
    // %TITLE% has no line break of its own: it is replaced either by nothing or by a whole TITLE
    // line with its break, so neither card gets an empty line.
    const char* card = "BEGIN:VCARD\n"
                       "VERSION:2.1\n"
                       "%TITLE%"
                       "N:Müller;Hans;Peter;Dr.;jun.\n"
                       "NICKNAME:Hansi\n"
                       "NOTE:Name: Meier\n"
                       "ORG:Muster GmbH;Werk 2;;Vertrieb;Haus A\n"
                       "ADR;WORK:;;Hauptstr. 5;Bonn;;53111;Deutschland\n"
                       "TEL;WORK;VOICE;PREF:0228 1234\n"
                       "TEL;WORK;FAX:0228 1235\n"
                       "EMAIL;INTERNET:hans@muster.de\n"
                       "URL:http://www.muster.de\n"
                       "BDAY:1970-05-17\n"
                       "END:VCARD";
    // The extended address of ADR comes after ORG and empties the building.
    const QStringList expected = Fields({{20, "Müller"},
                                         {19, "Hans Peter"},
                                         {12, "Dr."},
                                         {21, "jun."},
                                         {5, "Muster GmbH"},
                                         {6, "Werk 2"},
                                         {8, "Vertrieb"},
                                         {25, "Hauptstr. 5"},
                                         {29, "Bonn"},
                                         {27, "53111"},
                                         {23, "Deutschland"},
                                         {Phone, "0228 1234"},
                                         {Fax, "0228 1235"},
                                         {Mail, "hans@muster.de"},
                                         {Web, "http://www.muster.de"},
                                         {45, "17.5.1970"}});
    QString text = Card(card);
    // QString::replace changes the string it is called on, so this call works on a copy and keeps
    // the placeholder for the second card.
    EXPECT_EQ(Read(recognizer, QString(text).replace("%TITLE%", "")), expected);

    // A title anywhere in the card replaces the name's suffix.
    QStringList titled = expected;
    // Field 21 held the suffix "jun." from N. The TITLE line stands before N in the card and still
    // wins, so the order of the lines does not decide.
    titled[21] = QStringLiteral("Geschäftsführer");
    EXPECT_EQ(Read(recognizer, text.replace("%TITLE%", "TITLE:Geschäftsführer\n")), titled);
}

// Each row becomes a card with a single property. The telephone rows give the same types as bare
// words, as one TYPE list, as repeated TYPE parameters and in quotes, and their order must not
// matter. FAX and CELL win over HOME, WORK and VOICE beside them, while a number without any type
// is a plain telephone number.
TEST_F(VCardTest, ParametersOfEveryVersionMatchTheMap) {
    const struct {
        const char* key;
        const char* value;
        int code; // -1: the property reaches no field
        const char* expected;
    } cases[] = {
        {"TEL;WORK;VOICE", "1", Phone, "1"},
        {"TEL;VOICE;WORK;PREF", "1", Phone, "1"},
        {"TEL;TYPE=work,voice", "1", Phone, "1"},
        {"TEL;TYPE=VOICE;TYPE=HOME", "1", Phone, "1"},
        {"TEL;type=\"voice,work\";VALUE=text", "1", Phone, "1"},
        {"item1.TEL;WORK", "1", Phone, "1"},
        {"TEL", "1", Phone, "1"},
        {"TEL;VALUE=uri;TYPE=home", "tel:+49-1", Phone, "+49-1"},
        {"TEL;FAX", "1", Fax, "1"},
        {"TEL;TYPE=HOME,FAX", "1", Fax, "1"},
        {"TEL;CELL", "1", Mobile, "1"},
        {"TEL;TYPE=cell,voice", "1", Mobile, "1"},
        {"TEL;PAGER", "1", -1, ""},
        {"EMAIL", "a@b.de", Mail, "a@b.de"},
        {"EMAIL;TYPE=work", "a@b.de", Mail, "a@b.de"},
        {"email;pref", "a@b.de", Mail, "a@b.de"},
        {"ADR", ";;Weg 1", 25, "Weg 1"},
        {"ADR;TYPE=home", ";;Weg 1", 25, "Weg 1"},
        {"ADR;POSTAL", ";;Weg 1", 25, "Weg 1"},
        {"URL;TYPE=work", "http://b.de", Web, "http://b.de"},
        {"X-TEL", "1", -1, ""},
        {"NOTE", "Meier", -1, ""},
        {"NICKNAME", "Meier", -1, ""},
    };
    for (const auto& c : cases) {
        // The card says 3.0 for the rows with bare 2.1 parameters too, so the way parameters are
        // written must be understood whatever version the card names.
        const QString card = QStringLiteral("BEGIN:VCARD\nVERSION:3.0\n%1:%2\nEND:VCARD")
                                 .arg(QLatin1String(c.key), QLatin1String(c.value));
        // Rows with code -1 keep this empty list. Read still expects a return value other than 0
        // for them: a card that fills no field is nevertheless a card.
        QStringList expected = Fields({});
        if (c.code >= 0)
            expected[c.code] = QString::fromUtf8(c.expected);
        if (c.code == 25) // the other parts of the address are written empty
            expected[25] = QStringLiteral("Weg 1");
        EXPECT_EQ(Read(recognizer, card), expected) << c.key;
    }
}

// The rank of a property comes from its type and not from its place in the card, so the lines
// stand here in the reverse of the order in which they take effect.
TEST_F(VCardTest, LaterEntriesOfTheMapOverwriteEarlierOnes) {
    // The home address and the home number come after the work ones in the map, whatever the
    // order of the lines; an e-mail address with a type overwrites the preferred one.
    const QString card = Card("BEGIN:VCARD\nVERSION:3.0\n"
                              "ADR;TYPE=HOME:;;Ringweg 2;Ratingen;;40878;\n"
                              "ADR;TYPE=WORK:PF 7;;Hauptstr. 5;Bonn;;53111;Deutschland\n"
                              "TEL;TYPE=HOME:02102 1\n"
                              "TEL;TYPE=WORK:0228 1\n"
                              "EMAIL;TYPE=WORK:work@b.de\n"
                              "EMAIL;TYPE=PREF:pref@b.de\n"
                              "END:VCARD");
    // The home address replaces the work address as a whole. Its empty country clears
    // "Deutschland", and nothing of "PF 7" remains, so a contact never gets a mixture of two
    // addresses. For the mail address the WORK line wins, although the PREF line comes after it.
    EXPECT_EQ(Read(recognizer, card), Fields({{25, "Ringweg 2"},
                                              {29, "Ratingen"},
                                              {27, "40878"},
                                              {Phone, "02102 1"},
                                              {Mail, "work@b.de"}}));
}

// Escaped separators belong to the value: "\," in ORG gives a comma, "\;" in TITLE does not cut
// the title, "\n" in the street gives a line break and "\:" in the URL a plain colon. A folded
// line is joined without a gap, whether it starts with a blank or a tab: "Düssel" and "dorf" give
// "Düsseldorf", "12" and "34" give "1234".
TEST_F(VCardTest, Version30CardWithFoldedLinesEscapesAndUmlauts) {
    const QString card = Card("BEGIN:VCARD\n"
                              "VERSION:3.0\n"
                              "N:Grün;Jürgen;;Prof.;\n"
                              "FN:Jürgen Grün\n"
                              "ORG:Grün & Söhne\\, Bau;Planung\n"
                              "TITLE:Leiter Planung\\; Bau\n"
                              "ADR;TYPE=work,postal:;Gebäude C;Königsallee 12\\nHinterhaus;Düssel\n"
                              " dorf;NRW;40212;Deutschland\n"
                              "TEL;TYPE=WORK,VOICE:+49 211 12\n"
                              "\t34\n"
                              "TEL;TYPE=CELL:+49 171 1\n"
                              "TEL;TYPE=WORK;TYPE=FAX:+49 211 1235\n"
                              "EMAIL;TYPE=INTERNET,pref:j@gruen.de\n"
                              "URL:http\\://www.gruen.de\n"
                              "BDAY:1965-02-28\n"
                              "END:VCARD");
    // N has an empty additional name, and no blank may be left behind "Jürgen" for it. FN repeats
    // the name but adds nothing to the result.
    const QStringList expected = Fields({{20, "Grün"},
                                         {19, "Jürgen"},
                                         {12, "Prof."},
                                         {21, "Leiter Planung; Bau"},
                                         {5, "Grün & Söhne, Bau"},
                                         {6, "Planung"},
                                         {9, "Gebäude C"},
                                         {25, "Königsallee 12\nHinterhaus"},
                                         {29, "Düsseldorf"},
                                         {24, "NRW"},
                                         {27, "40212"},
                                         {23, "Deutschland"},
                                         {Phone, "+49 211 1234"},
                                         {Mobile, "+49 171 1"},
                                         {Fax, "+49 211 1235"},
                                         {Mail, "j@gruen.de"},
                                         {Web, "http://www.gruen.de"},
                                         {45, "28.2.1965"}});
    EXPECT_EQ(Read(recognizer, card), expected);
    // The clipboard's normalisation takes the blanks at line starts away: the folded lines
    // are still joined.
    EXPECT_EQ(Read(recognizer, QString(card).replace("\n ", "\n")), expected);
    // With CR LF as line end the result must be the same: no carriage return may stay at the end
    // of a value or between the two halves of a folded line.
    EXPECT_EQ(Read(recognizer, QString(card).replace("\n", "\r\n")), expected);
}

// The encoding may be named with ENCODING= or as a bare QUOTED-PRINTABLE, and the bytes are read
// in the character set of their own line: =DF is "ß" in ISO-8859-1, =84 and =93 are the German
// quotation marks in Windows-1252.
TEST_F(VCardTest, Version21QuotedPrintableInItsCharacterSet) {
    // The "=" at the end of the N line is a soft break, so "J=C3=BCr=" and "gen" give "Jürgen". In
    // the address =0D=0A becomes a single "\n". In ORG the byte E4 is followed by a plain "c",
    // which is not valid UTF-8, so Windows-1252 applies and =80 is the euro sign; the bytes C3 A4
    // in TITLE are valid UTF-8.
    const QString card = Card("BEGIN:VCARD\n"
                              "VERSION:2.1\n"
                              "N;ENCODING=QUOTED-PRINTABLE;CHARSET=UTF-8:M=C3=BCller;J=C3=BCr=\n"
                              "gen\n"
                              "ADR;WORK;QUOTED-PRINTABLE;CHARSET=ISO-8859-1:;;Stra=DFe 1=0D=0AHof;"
                              "K=F6ln;;50667;\n"
                              "ORG;ENCODING=QUOTED-PRINTABLE:B=E4ckerei =80 Co\n"
                              "TITLE;ENCODING=QUOTED-PRINTABLE:Gesch=C3=A4ftsf=C3=BChrer\n"
                              "TEL;WORK;VOICE;CHARSET=WINDOWS-1252;ENCODING=QUOTED-PRINTABLE:=84"
                              "1=93\n"
                              "END:VCARD");
    // Without a character set: UTF-8 where the bytes are valid UTF-8, else Windows-1252.
    EXPECT_EQ(Read(recognizer, card), Fields({{20, "Müller"},
                                              {19, "Jürgen"},
                                              {21, "Geschäftsführer"},
                                              {5, "Bäckerei € Co"},
                                              {25, "Straße 1\nHof"},
                                              {29, "Köln"},
                                              {27, "50667"},
                                              {Phone, "„1“"}}));
}

// Quoted parameter values contain the characters that otherwise divide a line. The colons in GEO
// and the comma in TYPE must not end the parameter, or the address would begin in the middle of
// the coordinates.
TEST_F(VCardTest, Version40CardWithUriNumbersAndQuotedParameters) {
    const QString card =
        Card("BEGIN:VCARD\n"
             "VERSION:4.0\n"
             "N:Meier;Anna;;;\n"
             "TEL;VALUE=uri;TYPE=\"work,voice\";PREF=1:tel:+49-228-1234\n"
             "TEL;TYPE=fax:+49-228-1235\n"
             "EMAIL;TYPE=work:anna@meier.de\n"
             "ADR;GEO=\"geo:50.7,7.1\";TYPE=home;LABEL=\"Ringstr. 1\\n53111 Bonn\":;;"
             "Ringstr. 1;Bonn;;53111;\n"
             "BDAY:19800102\n"
             "item1.URL:https://mei\n"
             "\ter.de\n"
             "END:VCARD");
    // The scheme "tel:" is taken off the number, and the group name "item1." off the property. The
    // date without hyphens, 19800102, is read as 2.1.1980, and the LABEL parameter does not
    // replace the street.
    EXPECT_EQ(Read(recognizer, card), Fields({{20, "Meier"},
                                              {19, "Anna"},
                                              {Phone, "+49-228-1234"},
                                              {Fax, "+49-228-1235"},
                                              {Mail, "anna@meier.de"},
                                              {25, "Ringstr. 1"},
                                              {29, "Bonn"},
                                              {27, "53111"},
                                              {45, "2.1.1980"},
                                              {Web, "https://meier.de"}}));
}

// Property names, parameters and the card's first and last line may be in small letters, but
// values keep their spelling, so "meier" is not capitalised. N has just two of its five parts
// here; the others count as empty.
TEST_F(VCardTest, LowerCaseCardIsReadLikeAnUpperCaseOne) {
    const QString card =
        Card("begin:vcard\nversion:3.0\nn:meier;hans\ntel;type=work:123\nend:vcard");
    EXPECT_EQ(Read(recognizer, card), Fields({{20, "meier"}, {19, "hans"}, {Phone, "123"}}));
}

TEST_F(VCardTest, BlockWithoutCardIsDeclinedAndLeftAlone) {
    // The second block comes close to a card, but its first line is in mixed case and it has no
    // VERSION line. The last one is empty.
    const char* blocks[] = {
        "Hans Meier\nHauptstr. 5\n53111 Bonn",
        "Begin:VCard\nN:Meier\nEnd:VCard",
        "",
    };
    for (const char* block : blocks) {
        // Field 5 is filled beforehand, so that a reader which clears or overwrites the list
        // before it declines is noticed. Read cannot be used here, since it starts with empty
        // fields and expects the card to be taken.
        QStringList values = Fields({{5, "kept"}});
        EXPECT_EQ(recognizer.TryVCard(Card(block), values), 0) << block;
        EXPECT_EQ(values, Fields({{5, "kept"}})) << block;
    }
}

TEST_F(VCardTest, BrokenCardsAreReadWithoutFault) {
    // Lines without a value, a lone escape, a cut quoted-printable byte and a card that ends
    // in a folded line: nothing here may read past a text's end.
    const QString card = Card("BEGIN:VCARD\nVERSION:3.0\nADR;TYPE=\"work\n:\nN:\\\n"
                              "ORG;ENCODING=QUOTED-PRINTABLE:A=4\nTEL;;;:=\n ");
    // What cannot be decoded stays as it is written: the lone backslash, the "=4" with its one
    // hexadecimal digit, and the "=" of a number that is not encoded at all. The address with the
    // open quotation mark fills no field, and the missing END line does not stop the card from
    // being read.
    EXPECT_EQ(Read(recognizer, card), Fields({{20, "\\"}, {5, "A=4"}, {Phone, "="}}));
}

} // namespace vcard_test
