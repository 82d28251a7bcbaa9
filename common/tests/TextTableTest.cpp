/*
 * Compares a filled text table with expected sizes, gaps and wordings in both languages, then
 * checks the helpers that turn stored texts into captions, file filters and filled-in messages.
 * The fixture tests go through kCategories, whose rows pair a category with its lookup method, and
 * through In, which sets the language before it reads. Most expectations name a row by its
 * position in that array, so its order is part of the test data. The language is state of the
 * table and stays as the last call left it, which is why In sets it again for each reading.
 */
#include "TextTable.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <cstring>

namespace {

using Lookup = QString (CTextTable::*)(int);

// The literals hold UTF-8 bytes, so umlauts must be decoded before they can equal a text of the
// table.
QString U(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// The name serves only the failure messages. The category is the number CategorySize takes, and
// size counts the entries with their gaps, so valid numbers run from 0 to size - 1.
struct Category {
    const char* name;
    int category;
    Lookup lookup;
    int size;
};

// Tests pick rows by position, which parts from the category number after the third row: position
// 3 is category 4 and position 6 is category 8. A row put in between would shift the expectations
// of the tests below; a new one belongs at the end.
const Category kCategories[] = {
    {"menu Userdesk", 0, &CTextTable::GetMenuText0, 34},
    {"menu Presetdesk", 1, &CTextTable::GetMenuText1, 49},
    {"menu tes", 2, &CTextTable::GetMenuText, 144},
    {"dialog Userdesk", 4, &CTextTable::GetDlgText4, 286},
    {"dialog Presetdesk", 5, &CTextTable::GetDlgText5, 272},
    {"dialog tes", 6, &CTextTable::GetDlgText6, 301},
    {"messages", 8, &CTextTable::GetMsgText, 1623},
};

// Each test gets a table of its own, so a language or a buffer text left by one test does not
// reach the next.
class TextTableTest : public ::testing::Test {
protected:
    void SetUp() override { table.Fill(); }

    // The language stays set after the call. A later direct lookup in the same test reads in the
    // language of the last In.
    QString In(int language, const Category& c, int number) {
        table.SetLanguage(language);
        return (table.*c.lookup)(number);
    }

    CTextTable table;
};

TEST_F(TextTableTest, CategoriesHaveTheirSizesAndNothingOutside) {
    for (const Category& c : kCategories) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(table.CategorySize(c.category), c.size);
        for (int language : {1, 2}) {
            // The last entry of every category holds text, so a cut-short file shows here.
            EXPECT_FALSE(In(language, c, c.size - 1).isEmpty()) << "language " << language;
            // These are the nearest numbers beyond both ends and one far away. With 34 entries the
            // valid numbers are 0 to 33, so -1, 34, 35 and 100000 must all give an empty text.
            for (int outside : {-1, c.size, c.size + 1, 100000})
                EXPECT_TRUE(In(language, c, outside).isEmpty()) << outside;
        }
    }
    // Categories 3 and 7 have no row above; asking for their size must give 0.
    EXPECT_EQ(table.CategorySize(3), 0);
    EXPECT_EQ(table.CategorySize(7), 0);
}

// These numbers lie inside their category's range but have no text. The lookup must answer them
// with an empty text and keep the numbers behind them in place: a table that closed the gaps would
// give every later caller the wrong message.
TEST_F(TextTableTest, SkippedNumbersAreEmptyInBothLanguages) {
    const struct {
        // A position in kCategories, not a category number: 3 here means "dialog Userdesk", which
        // is category 4.
        int categoryIndex;
        std::vector<int> numbers;
    } skipped[] = {
        {0, {24}},
        {1, {39}},
        {2, {88}},
        {3, {11, 12}},
        {6, {0,   1,   25,  70,  71,  74,  158, 234, 312, 313, 321, 330, 364, 410, 414,
             416, 417, 418, 482, 483, 485, 486, 487, 608, 609, 646, 719, 720, 721, 722,
             791, 816, 853, 854, 855, 856, 857, 858, 859, 860, 861, 862, 863, 864}},
    };
    for (const auto& s : skipped) {
        const Category& c = kCategories[s.categoryIndex];
        for (int number : s.numbers)
            for (int language : {1, 2})
                EXPECT_TRUE(In(language, c, number).isEmpty()) << c.name << " " << number;
    }
}

// Entry 143 has a German text and no English one, and the English lookup must say so instead of
// giving "einander". Entry 4 of "dialog tes" is empty in both languages. QString() equals any
// empty string, so the test does not tell null from empty.
TEST_F(TextTableTest, EmptyEntriesGetNoFallbackFromTheOtherLanguage) {
    const Category& presetdesk = kCategories[4];
    EXPECT_EQ(In(1, presetdesk, 143), U("einander"));
    EXPECT_EQ(In(2, presetdesk, 143), QString());
    EXPECT_EQ(In(1, kCategories[5], 4), QString());
    EXPECT_EQ(In(2, kCategories[5], 4), QString());
}

TEST(TextTableLanguage, AnyValueButTwoMeansGerman) {
    CTextTable table;
    table.Fill();
    EXPECT_EQ(table.GetLanguage(), 1);
    for (int language : {0, 3, -1}) {
        // Going to English first makes the next call prove something: a table still in German
        // would report 1 even if SetLanguage ignored the odd value.
        table.SetLanguage(2);
        table.SetLanguage(language);
        EXPECT_EQ(table.GetLanguage(), 1) << language;
        EXPECT_EQ(table.GetDlgText4(0), U("Datenbank öffnen")) << language;
    }
    table.SetLanguage(2);
    EXPECT_EQ(table.GetDlgText4(0), U("Open Datasource"));
    // The table is in English at this point, so the 1 below can only come from Fill. A caller that
    // wants English must set it after filling, not before.
    table.Fill();
    EXPECT_EQ(table.GetLanguage(), 1) << "Fill starts in German";
}

// Both tables are alive at once, and English set on the second must leave the first in German.
// Message 2 does have a text, as the golden entries show, so its emptiness at the start comes from
// the missing Fill.
TEST(TextTableLanguage, TablesShareTextsButNotTheLanguage) {
    CTextTable german;
    CTextTable english;
    EXPECT_TRUE(german.GetMsgText(2).isEmpty()) << "no texts before Fill";
    german.Fill();
    english.Fill();
    english.SetLanguage(2);
    EXPECT_EQ(german.GetMenuText(0), U("&Datei"));
    EXPECT_EQ(english.GetMenuText(0), U("&File"));
}

// Callers fill placeholders in order, so both languages must ask for the same values.
TEST_F(TextTableTest, PlaceholdersStandInTheSameOrderInBothLanguages) {
    // Matches flags, width, precision, an optional l or h and the conversion letter, so "%ld" is
    // found as a whole. "%Attributname%" gives nothing because a capital A is not among the
    // letters.
    static const QRegularExpression conversion(
        QStringLiteral("%[-+ #0]*\\d*(?:\\.\\d+)?(?:l|h)?[sdicfuxX]"));
    // Keeps the whole conversion and not just its letter, so "%d" in one language against "%ld" in
    // the other counts as a difference, as does a changed order or number.
    auto placeholders = [](const QString& text) {
        QStringList found;
        for (auto it = conversion.globalMatch(text); it.hasNext();)
            found += it.next().captured();
        return found;
    };
    for (const Category& c : kCategories) {
        // Gaps need no exception here: their two empty texts give two empty lists, which are
        // equal.
        for (int number = 0; number < c.size; ++number) {
            EXPECT_EQ(placeholders(In(1, c, number)), placeholders(In(2, c, number)))
                << c.name << " " << number;
        }
    }
    // The pattern itself: it finds the conversions and is not fooled by "%Attributname%".
    EXPECT_EQ(placeholders(In(1, kCategories[5], 256)), QStringList({"%s", "%s", "%s", "%d"}));
    EXPECT_EQ(placeholders(In(1, kCategories[6], 82)), QStringList({"%f", "%f"}));
    EXPECT_EQ(placeholders(In(1, kCategories[4], 244)), QStringList()) << "%Attributname%";
}

// Message 918 ends in one blank and 922 in five, hence number - 917. The German texts are
// otherwise alike, so trimming texts while loading would make different entries equal.
TEST_F(TextTableTest, Messages918To922DifferOnlyInTrailingBlanks) {
    const Category& messages = kCategories[6];
    for (int language : {1, 2}) {
        for (int number = 918; number <= 922; ++number) {
            const QString text = In(language, messages, number);
            // A copy is shortened and the full text kept, because the difference in length is the
            // number of trailing blanks. The two leading blanks belong to the stem and stay.
            QString stem = text;
            while (stem.endsWith(QLatin1Char(' ')))
                stem.chop(1);
            EXPECT_EQ(text.size() - stem.size(), number - 917) << language << " " << number;
            // English 918 reads "locale" where 919 to 922 read "local"; the wording is kept.
            if (language == 2 && number == 918)
                EXPECT_EQ(stem, U("  allow for, with locale addresses"));
            else
                EXPECT_EQ(stem, language == 1 ? U("  auch bei lokalen Adressen zulassen")
                                              : U("  allow for, with local addresses"));
        }
    }
}

// Exact wordings from each category, several of them first or last entries, where a shift by one
// would show. Tabs, line ends and outer blanks count too: message 852 has "\r\n" where others have
// "\n", and English 43 ends in a blank that the German lacks. In entry 93 of "dialog Presetdesk"
// the "\\n" is a backslash and an n, which loading must not turn into a line feed.
TEST_F(TextTableTest, GoldenEntries) {
    const struct {
        int categoryIndex;
        int number;
        const char* german;
        const char* english;
    } golden[] = {
        {0, 0, "&Datei", "&File"},
        {0, 15, "E&infügen\tStrg+V", "Paste\tStrg+V"},
        {0, 33, "Datenschutz...", "Privacy Protection..."},
        {1, 13, "Namenszusätze...\tStrg-N", "Name Additions...\tStrg-N"},
        {1, 48, "Vorgänge verwalten...", "Organize References..."},
        {2, 5, "Drucker&einrichtung...", "Printer Setup..."},
        {2, 143, "Beteiligte...", "Participants..."},
        {3, 0, "Datenbank öffnen", "Open Datasource"},
        {3, 183, "Name der Datenquelle:", "Datasource name: "},
        {3, 125, "Bitte wählen Sie eine ODBC-Verbindung zu der zu\nimportierenden Datenbank.",
         "Please select an ODBC data source to connect\nwith the import database."},
        {3, 234, "OK", "OK"},
        {4, 0, "Etikett zuweisen", "Assign Label"},
        {4, 57, "Landes-\nspezifische Ausgabe ermöglichen", "Enable\ncountry specific output"},
        {4, 93,
         "'getrennt mit' muss alle Zeichen zwischen Nachnamen und -zusatz beinhalten! Z.B. "
         "Komma + Leerzeichen oder '\\n' für eine neue Zeile.",
         "'delimited with' must include all characters between last name and the name "
         "supplement! I.e. comma + space or '\\n' for a new line."},
        {4, 271, "Mind. 1 Attr. mit Präfix zwingend", "Min. 1 attr. w.prefix mandatory"},
        {5, 0, "Der Adresse noch zuweisbare Attribute:", "Attributes assignable to address:"},
        {5, 164, "  Vorlauf (Tage)", "Advance notice"},
        {5, 172, "Termin           an                                       von                 ",
         "Date               to                                        from                "},
        {5, 256,
         "Ihr Mobilitäts-Schema:\t%s\n%s\n\nIhre mobile Datenbank:\t'%s'\nGesperrte "
         "Adressen:\t%d",
         "Your Mobility-Schema:\t%s\n%s\n\nYour mobile database:\t'%s'\nLocked addresses:\t%d"},
        {5, 300, "Outlook-Feld 'Mobiltelefon':", "Outlook 'Mobile Phone' field:"},
        {6, 2, "                     - G E S P E R R T -", "                     - L O C K E D -"},
        {6, 20, " ist keiner Benutzergruppe zugewiesen!\nAnmeldung wird abgebrochen.",
         " is not in any user group!\nLogon aborted."},
        {6, 43, "%d Einträge der aktuellen Datenbank wurden ersetzt",
         "%d entries in the current database have been replaced "},
        {6, 82, "\nSummen\t\t\t\t\t\t\t\t%f\t%f\n\n", "\nTotals\t\t\t\t\t\t\t\t%f\t%f\n\n"},
        {6, 149, "Alle Dateien (*.*)|*.*||", "All Files (*.*)|*.*||"},
        {6, 821,
         "Es liegt kein Ausgabeformat vor, welches auf Etiketten ausgeben kann!\nBitte richten "
         "Sie ein solches in der Presetdesk unter\nDatei\\Ausgabeformate ein und melden Sie sich "
         "anschliessend neu an.",
         "There is no Output Format defined, for printing to labels.\nPlease define such an "
         "Output Format in the Defaults Manager using\nFile\\Output Formats and then log on to "
         "this database again."},
        {6, 852, "Versand erfolgte über separaten Email-Client!\r\nKeine Inhaltsangaben möglich.",
         "Mailing was created with separate email client!\r\nThere is no information available "
         "on the contents."},
        {6, 1013, "     --- Vorgangsfilter AUS ---", "    --- Reference filter OFF --- "},
        {6, 1037,
         "WARNMELDUNG\nMöchten Sie die folgende Meldung an den Hersteller weiterleiten?\n ",
         "WARNING\nDo you wish to inform Norv GmbH of the following warning?\n"},
        {6, 1070, "LOKAL darf nicht übergangen werden", "LOCAL may not be overriden"},
    };
    for (const auto& g : golden) {
        const Category& c = kCategories[g.categoryIndex];
        EXPECT_EQ(In(1, c, g.number), U(g.german)) << c.name << " " << g.number;
        EXPECT_EQ(In(2, c, g.number), U(g.english)) << c.name << " " << g.number;
    }
}

// The lookup hands out the Windows form, label and pattern parted by "|" and the list closed by
// "||". Making Qt's form of it is the work of ToQtFileFilters, so a caller with a Qt file dialog
// has to convert first.
TEST_F(TextTableTest, FileFilterMessagesAreKeptInTheirStoredForm) {
    const struct {
        int number;
        const char* german;
        const char* english;
    } filters[] = {
        {648, "Textdateien (*.txt)|*.txt|Alle Dateien (*.*)|*.*||",
         "Text files (*.txt)|*.txt|All files (*.*)|*.*||"},
        {787, "MS Access (*.mdb)|*.mdb||", "MS Access (*.mdb)|*.mdb||"},
        {830, "Word-Dateien (*.do?)|*.do?|Alle Dateien (*.*)|*.*||",
         "Word files (*.do?)|*.do?|All files (*.*)|*.*||"},
    };
    for (const auto& f : filters) {
        EXPECT_EQ(In(1, kCategories[6], f.number), U(f.german)) << f.number;
        EXPECT_EQ(In(2, kCategories[6], f.number), U(f.english)) << f.number;
    }
}

// The returned pointer leads to a buffer that the next call on the table overwrites: after the
// second call, first reads the text of 1070 and no longer "Eheleute". A caller that needs two
// texts at once must copy the first.
TEST_F(TextTableTest, MsgBufferHoldsTheLatestTextOnly) {
    const char* first = table.GetMsgBuffer(342);
    EXPECT_STREQ(first, "Eheleute");
    const char* second = table.GetMsgBuffer(1070);
    EXPECT_EQ(first, second) << "one shared buffer";
    EXPECT_EQ(QString::fromUtf8(first), U("LOKAL darf nicht übergangen werden"));
    // A number outside the range and a skipped one must both clear the buffer; otherwise the text
    // of 1070 would still stand there.
    EXPECT_STREQ(table.GetMsgBuffer(100000), "");
    EXPECT_STREQ(table.GetMsgBuffer(0), "");
}

// The last byte of the buffer is kept for the terminating zero, so at most MsgBufferSize - 1 bytes
// of text fit.
TEST_F(TextTableTest, MsgBufferCutsALongTextToTheBufferSize) {
    const QString full = table.GetMsgText(870);
    ASSERT_EQ(full.size(), 521);
    const char* buffer = table.GetMsgBuffer(870);
    // This counts UTF-8 bytes while full.size() counts UTF-16 units; an umlaut is two bytes but
    // one unit. The prefix check therefore decodes the bytes first, and a character cut in half
    // would make it fail.
    const size_t length = std::strlen(buffer);
    EXPECT_EQ(length, size_t(CTextTable::MsgBufferSize - 1));
    EXPECT_TRUE(full.startsWith(QString::fromUtf8(buffer, qsizetype(length))));
}

// Qt reads "&" as the mark of an access key and "&&" as a plain ampersand. One before a blank or
// at the end is therefore doubled, as in "Mr && Mrs", while "&D" keeps its key. A pair that is
// already doubled stays as it is, or two ampersands would be shown.
TEST(TextTableCaption, OnlyAnAmpersandBeforeACharacterIsAnAccessKey) {
    const struct {
        const char* text;
        const char* caption;
    } cases[] = {
        {"&Datei", "&Datei"},
        {"E&infügen\tStrg+V", "E&infügen\tStrg+V"},
        {"&?", "&?"},
        {"Mr & Mrs", "Mr && Mrs"},
        {"Suchen & Ersetzen", "Suchen && Ersetzen"},
        {"Ende&", "Ende&&"},
        {"A&&B", "A&&B"},
        {"ohne", "ohne"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CTextTable::ToWidgetCaption(U(c.text)), U(c.caption)) << c.text;
}

// The pattern part decides and replaces the brackets that end the label, so they do not appear
// twice; "(neu)" in the middle stays, and a label without brackets gets them. "*.*" becomes "*",
// which also takes in names without a dot, and semicolons become blanks. A label without a pattern
// gives no filter.
TEST(TextTableFileFilter, WindowsFiltersBecomeQtNameFilters) {
    const struct {
        const char* windows;
        QStringList qt;
    } cases[] = {
        {"Alle Dateien (*.*)|*.*||", {"Alle Dateien (*)"}},
        {"Text files (*.txt)|*.txt|All files (*.*)|*.*||", {"Text files (*.txt)", "All files (*)"}},
        {"MS Access (*.mdb)|*.mdb||", {"MS Access (*.mdb)"}},
        {"Word-Dateien (*.do?)|*.do?|Alle Dateien (*.*)|*.*||",
         {"Word-Dateien (*.do?)", "Alle Dateien (*)"}},
        {"Bilder (*.bmp;*.jpg)|*.bmp;*.jpg||", {"Bilder (*.bmp *.jpg)"}},
        {"Vorlagen|*.dot||", {"Vorlagen (*.dot)"}},
        {"Word (neu) (*.doc)|*.doc||", {"Word (neu) (*.doc)"}},
        {"Ohne Muster||", {}},
        {"", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CTextTable::ToQtFileFilters(U(c.windows)), c.qt) << c.windows;
}

} // namespace

// The arguments are ready-made strings, so "%d", "%ld" and "%c" only mark a place. An inserted
// text is not searched again: "100%s sicher" keeps its "%s". "%%" gives one percent sign and uses
// up no argument, a missing argument leaves its place empty, a surplus one is ignored, and a lone
// "%" at the end stays.
TEST(TextTableFormatTest, FillsPlaceholdersInOnePass) {
    struct {
        const char* format;
        QStringList args;
        const char* expected;
    } cases[] = {
        {"'%s' seit %s belegt", {"Anna", "01.02.2026"}, "'Anna' seit 01.02.2026 belegt"},
        {"max. %d Einträge, Taste %c", {"250", "F"}, "max. 250 Einträge, Taste F"},
        {"Nr. %ld", {"70000"}, "Nr. 70000"},
        {"%s", {"100%s sicher"}, "100%s sicher"},
        {"50%% von %s", {"x"}, "50% von x"},
        {"%s und %s", {"eins"}, "eins und "},
        {"ohne", {"x"}, "ohne"},
        {"Ende %", {}, "Ende %"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CTextTable::Format(QString::fromUtf8(c.format), c.args),
                  QString::fromUtf8(c.expected))
            << c.format;
}
