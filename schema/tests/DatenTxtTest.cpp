// The defaults file: how the three programs read its sections, and the shipped file itself -
// every statement fits the schema, the rows the programs look up are there, and the import runs
// on every database system, also a second time over its own rows.

#include "DatenTxt.h"
#include "CreateSchema.h"
#include "DbTest.h"
#include "RawOdbc.h"
#include "Schema.h"
#include "SchemaDatabase.h"

#include <QCoreApplication>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <functional>
#include <gtest/gtest.h>

using Program = DatenTxt::Program;

namespace {

// Texts joined for readable failure messages.
std::string Joined(const QStringList& texts) {
    return texts.join(" | ").toStdString();
}

std::string Names(const QList<DatenTxt::Section>& sections) {
    QStringList names;
    for (const auto& section : sections)
        names << section.name;
    return Joined(names);
}

} // namespace

// ------------------------------------------------------------------------------------ reader

TEST(DatenTxtReaderTest, EachProgramRecognisesHeadersItsOwnWay) {
    struct Case {
        const char* line;
        const char* main;
        const char* userdesk;
        const char* presetdesk;
    };
    const Case cases[] = {
        {"#ini", "", "#ini", "#ini"},
        {"#int", "#int", "", ""},
        {"#av", "#av", "#av", "#av"},
        {"#av ", "", "", "#av"},
        {"#afx", "", "", "#af"},
        {"#eti Etiketten", "#eti", "", "#eti"},
        {"#plz2010", "#plz", "", "#plz"},
        {"#kommunikation", "#komm", "", "#komm"},
        {"#kom", "", "", ""},
        {" #av", "", "", ""},
        {"#end", "", "", ""},
    };
    for (const Case& c : cases) {
        const QString line = QString::fromUtf8(c.line);
        EXPECT_EQ(DatenTxt::HeaderOf(line, Program::Main), c.main) << c.line;
        EXPECT_EQ(DatenTxt::HeaderOf(line, Program::Userdesk), c.userdesk) << c.line;
        EXPECT_EQ(DatenTxt::HeaderOf(line, Program::Presetdesk), c.presetdesk) << c.line;
    }
}

TEST(DatenTxtReaderTest, ASectionEndsAtTheNextHashLineWhichOpensNothing) {
    const QString text = "lines before the first section\n"
                         "#av\n"
                         "insert a\n"
                         "\n"
                         "insert b\r\n"
                         "#lid\n" // closes #av: the countries are not read
                         "insert c\n"
                         "#komm\n"
                         "insert d\n"
                         "#end\n"
                         "#af\n"
                         "insert e"; // a file may end inside a section
    const auto sections = DatenTxt::Read(text, Program::Userdesk);
    ASSERT_EQ(Names(sections), "#av | #komm | #af");
    EXPECT_EQ(Joined(sections[0].statements), "insert a | insert b");
    EXPECT_EQ(Joined(sections[1].statements), "insert d");
    EXPECT_EQ(Joined(sections[2].statements), "insert e");
}

TEST(DatenTxtReaderTest, EveryProgramJoinsAnUnfinishedFormatStatementOnce) {
    const QString text = "#af\n"
                         "insert into AFCHOP (FORMATDEF) values ('a\n"
                         "b')\n"
                         "insert into AFCHOP (FORMATDEF) values ('c\n"
                         "d\n"
                         "e')\n"
                         "#end\n";
    for (Program program : {Program::Main, Program::Userdesk, Program::Presetdesk}) {
        EXPECT_EQ(Joined(DatenTxt::Read(text, program)[0].statements),
                  "insert into AFCHOP (FORMATDEF) values ('a\nb') | "
                  "insert into AFCHOP (FORMATDEF) values ('c\nd | e')");
    }
}

TEST(DatenTxtReaderTest, ReadsUtf8AndOlderWindows1252Files) {
    EXPECT_EQ(DatenTxt::Decode("Stra\xC3\x9F"
                               "e"),
              QString::fromUtf8("Straße"));
    EXPECT_EQ(DatenTxt::Decode("\xEF\xBB\xBF#av"), "#av");
    EXPECT_EQ(DatenTxt::Decode("\xD6sterreich \x80 \x84"
                               "a\x93"),
              QString::fromUtf8("Österreich € „a“"));
}

// ------------------------------------------------------------------------- the shipped file

namespace {

struct Insert {
    QString table;
    QStringList columns;
    QList<SchemaValue> values;

    QString Text(const QString& column) const {
        const int i = columns.indexOf(column.toUpper());
        return i < 0 ? QString() : values[i].value;
    }
    int Number(const QString& column) const { return Text(column).toInt(); }
};

// The statements the file may hold: "delete from T" and inserts that name their columns, with
// texts in apostrophes and whole numbers as values.
bool ParseInsert(const QString& sql, Insert* insert) {
    // An output format's definition holds a line feed.
    static const QRegularExpression form(R"(^insert into (\w+) \(([\w, ]+)\) values \((.*)\)$)",
                                         QRegularExpression::DotMatchesEverythingOption);
    const auto match = form.match(sql);
    if (!match.hasMatch())
        return false;
    insert->table = match.captured(1).toUpper();
    insert->columns = match.captured(2).toUpper().split(", ");
    const QString values = match.captured(3);
    qsizetype i = 0;
    while (i < values.size()) {
        SchemaValue value;
        if (values[i] == '\'') {
            value.isText = true;
            for (++i;; ++i) {
                if (i >= values.size())
                    return false;
                if (values[i] == '\'') {
                    if (i + 1 < values.size() && values[i + 1] == '\'')
                        ++i;
                    else
                        break;
                }
                value.value += values[i];
            }
            ++i;
        } else {
            static const QRegularExpression number(R"(-?\d+)");
            const auto m = number.match(values, i, QRegularExpression::NormalMatch,
                                        QRegularExpression::AnchorAtOffsetMatchOption);
            if (!m.hasMatch())
                return false;
            value.value = m.captured();
            i += m.capturedLength();
        }
        insert->values << value;
        if (i < values.size()) {
            if (values.mid(i, 2) != ", ")
                return false;
            i += 2;
        }
    }
    return insert->values.size() == insert->columns.size();
}

} // namespace

class ShippedDatenTxtTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The build puts the file beside the programs, where they read it.
        QFile file(QCoreApplication::applicationDirPath() + "/daten.txt");
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
        s_bytes = new QByteArray(file.readAll());
        s_rows = new QMap<QString, QList<Insert>>;
        const auto sections = DatenTxt::Read(DatenTxt::Decode(*s_bytes), Program::Userdesk);
        for (const auto& section : sections) {
            for (const QString& sql : section.statements) {
                Insert insert;
                if (ParseInsert(sql, &insert))
                    (*s_rows)[insert.table] << insert;
            }
        }
    }
    static void TearDownTestSuite() {
        delete s_bytes;
        delete s_rows;
    }

    static QList<DatenTxt::Section> Sections(Program program) {
        return DatenTxt::Read(DatenTxt::Decode(*s_bytes), program);
    }
    static const QList<Insert>& Rows(const QString& table) { return (*s_rows)[table]; }
    static const Insert* Row(const QString& table, const QString& column, const QString& value) {
        for (const Insert& row : Rows(table)) {
            if (row.Text(column) == value)
                return &row;
        }
        return nullptr;
    }

    static QByteArray* s_bytes;
    static QMap<QString, QList<Insert>>* s_rows;
};

QByteArray* ShippedDatenTxtTest::s_bytes = nullptr;
QMap<QString, QList<Insert>>* ShippedDatenTxtTest::s_rows = nullptr;

TEST_F(ShippedDatenTxtTest, EveryProgramFindsTheSameSectionsInUtf8) {
    EXPECT_EQ(DatenTxt::Decode(*s_bytes), QString::fromUtf8(*s_bytes)) << "not valid UTF-8";

    const auto main = Sections(Program::Main);
    EXPECT_EQ(Names(main), "#int | #av | #eti | #lid | #komm | #af");
    for (Program program : {Program::Userdesk, Program::Presetdesk}) {
        EXPECT_EQ(Names(Sections(program)), "#ini | #av | #eti | #lid | #komm | #af");
    }
    // The main program sets up a new database from "#int" alone: it must hold the same rows.
    ASSERT_FALSE(main.isEmpty());
    EXPECT_TRUE(main[0].statements == Sections(Program::Userdesk)[0].statements);
}

TEST_F(ShippedDatenTxtTest, EveryStatementFitsTheSchemaAndEveryProgramsBuffer) {
    const Schema& schema = Schema::Builtin();
    for (const auto& section : Sections(Program::Main) + Sections(Program::Userdesk)) {
        QSet<QString> emptied;
        for (Program program : {Program::Main, Program::Userdesk, Program::Presetdesk}) {
            for (const QString& sql : DatenTxt::Deletions(section.name, program))
                emptied << sql.mid(12).toUpper();
        }
        QSet<QString> keys;
        for (const QString& sql : section.statements) {
            const std::string where = (section.name + ": " + sql).toStdString();
            EXPECT_LE(sql.size(), DatenTxt::MaxStatementLength(Program::Userdesk)) << where;
            // MariaDB reads a backslash in a literal as an escape, the others do not.
            EXPECT_FALSE(sql.contains('\\')) << where;
            if (sql.startsWith("delete from ")) {
                emptied << sql.mid(12).toUpper();
                continue;
            }
            Insert insert;
            ASSERT_TRUE(ParseInsert(sql, &insert)) << where;
            const SchemaTable* table = schema.Table(insert.table);
            ASSERT_NE(table, nullptr) << where;
            // Rows left from an earlier import would collide with the new ones.
            EXPECT_TRUE(emptied.contains(insert.table)) << where;
            QStringList key;
            for (int i = 0; i < insert.columns.size(); ++i) {
                const SchemaColumn* column = table->Column(insert.columns[i]);
                ASSERT_NE(column, nullptr)
                    << where << " column " << insert.columns[i].toStdString();
                const SchemaValue& value = insert.values[i];
                if (column->type == ColumnType::Text) {
                    EXPECT_TRUE(value.isText) << where;
                    EXPECT_LE(value.value.size(), column->width) << where;
                } else {
                    EXPECT_FALSE(value.isText) << where;
                }
            }
            for (const QString& column : table->primaryKey) {
                ASSERT_TRUE(insert.columns.contains(column.toUpper())) << where;
                key << insert.Text(column);
            }
            if (!key.isEmpty()) {
                const QString id = insert.table + "/" + key.join("/");
                EXPECT_FALSE(keys.contains(id)) << where << " repeats its key";
                keys << id;
            }
        }
    }
}

TEST_F(ShippedDatenTxtTest, TheInitialisationBringsBackTheRowsOfANewDatabase) {
    // It empties ADMININFO and DBINFO first; without a lock row every editor of that table
    // fails, and the version decides whether the programs accept the database.
    QStringList locks;
    for (const Insert& row : Rows("DBINFO")) {
        locks << row.Text("TABLENAME");
        EXPECT_EQ(row.Text("SEMAPHORE"), " ") << row.Text("TABLENAME").toStdString();
    }
    bool checked = false;
    for (const SchemaRows& start : Schema::Builtin().Rows()) {
        for (const auto& values : start.rows) {
            if (start.table.toUpper() == "DBINFO") {
                const QString name = values[start.columns.indexOf("TABLENAME")].value;
                EXPECT_TRUE(locks.contains(name)) << name.toStdString();
                checked = true;
            } else if (start.table.toUpper() == "ADMININFO") {
                ASSERT_EQ(Rows("ADMININFO").size(), 1);
                EXPECT_EQ(Rows("ADMININFO")[0].Text("VERSION"),
                          values[start.columns.indexOf("VERSION")].value);
            }
        }
    }
    EXPECT_TRUE(checked);
}

TEST_F(ShippedDatenTxtTest, GroupsCarryTheRightsOfTheirPrograms) {
    // Function rights: main program 140, user management 67, defaults 45.
    struct Case {
        int group;
        const char* name;
        char main, userdesk, presetdesk;
    };
    const Case cases[] = {{1, "Administrator", '1', '1', '1'},
                          {2, "Verwaltung", '1', '0', '1'},
                          {3, "Tessaro-Anwender (r/w)", '1', '0', '0'}};
    ASSERT_EQ(Rows("ADMINGRUPPE").size(), std::size(cases));
    for (const Case& c : cases) {
        const Insert* row = Row("ADMINGRUPPE", "GRUPPENR", QString::number(c.group));
        ASSERT_NE(row, nullptr) << c.group;
        EXPECT_EQ(row->Text("GRUPPEBEZ"), c.name);
        const QString functions = row->Text("FUNKTIONEN");
        ASSERT_EQ(functions.size(), 250) << c.group;
        EXPECT_TRUE(QRegularExpression("^[01]+$").match(functions).hasMatch()) << c.group;
        EXPECT_EQ(functions[140], c.main) << c.group;
        EXPECT_EQ(functions[67], c.userdesk) << c.group;
        EXPECT_EQ(functions[45], c.presetdesk) << c.group;
        const QString fields = row->Text("FELDER");
        ASSERT_EQ(fields.size(), 100) << c.group;
        EXPECT_TRUE(QRegularExpression("^[123]+$").match(fields).hasMatch()) << c.group;
    }
    const Insert* admins = Row("ADMINGRUPPE", "GRUPPENR", "1");
    EXPECT_EQ(admins->Text("FUNKTIONEN"), QString(250, '1'));
    EXPECT_EQ(admins->Text("FELDER"), QString(100, '1'));
}

TEST_F(ShippedDatenTxtTest, EveryFieldCodeHasItsInformationAndNamesInBothLanguages) {
    QList<int> codes;
    for (int code = 1; code <= 92; ++code) {
        if (code != 81) // a code without a column and without a text
            codes << code;
    }
    for (int code = 201; code <= 225; ++code)
        codes << code;
    ASSERT_EQ(Rows("FELDINFO").size(), codes.size());
    for (int code : codes) {
        const Insert* info = Row("FELDINFO", "FELDNR", QString::number(code));
        ASSERT_NE(info, nullptr) << code;
        if (code > 200) {
            EXPECT_EQ(info->Text("NUTZUNG"), "k") << code;
        }
        for (int language : {1, 2}) {
            int found = 0;
            for (const Insert& name : Rows("FELDNAMEN")) {
                if (name.Number("FELDNR") == code && name.Number("LANGUAGE") == language) {
                    ++found;
                    EXPECT_FALSE(name.Text("FELDKURZ").trimmed().isEmpty()) << code;
                    EXPECT_EQ(name.Text("ORIGINALFELDBEZ"), name.Text("FELDBEZ")) << code;
                }
            }
            EXPECT_EQ(found, 1) << code << " language " << language;
        }
    }
    // The sheet pages are the rows that the logon adds to a database without them.
    const char* pages[] = {"i", "i", "i", "i", "1", "i"};
    for (int code = 87; code <= 92; ++code) {
        const Insert* info = Row("FELDINFO", "FELDNR", QString::number(code));
        EXPECT_EQ(info->Text("NUTZUNG"), pages[code - 87]) << code;
        EXPECT_EQ(info->Text("MUSSKANNGESPERRT") + info->Text("FELDTYP") + info->Text("DDENAME"),
                  "111");
    }
}

TEST_F(ShippedDatenTxtTest, CommunicationKindsNameEveryPreferredMedium) {
    ASSERT_EQ(Rows("KOMMUNIKATION").size(), 25);
    for (int n = 1; n <= 25; ++n)
        EXPECT_NE(Row("KOMMUNIKATION", "KOMMNR", QString::number(n)), nullptr) << n;

    // The main program takes the kind of lowest priority among those whose name denotes the
    // medium; SMS and WAP fall back to the telephone. Each must find the kind meant for it.
    struct Medium {
        const char* name;
        std::function<bool(const QString&)> matches;
        int kind;
    };
    const Medium media[] = {
        {"e-mail", [](const QString& s) { return s == "EMAIL" || s == "E-MAIL"; }, 4},
        {"internet", [](const QString& s) { return s == "INTERNET"; }, 5},
        {"telephone", [](const QString& s) { return s == "TELEFON" || s == "TELEPHONE"; }, 1},
        {"fax", [](const QString& s) { return s.contains("FAX"); }, 2},
        {"sms", [](const QString& s) { return s == "SMS"; }, 18},
        {"wap", [](const QString& s) { return s == "WAP"; }, 19},
        {"mobile", [](const QString& s) { return s.contains("MOBIL") || s.contains("HANDY"); }, 3},
    };
    for (const Medium& medium : media) {
        int best = 0, bestPriority = 99;
        for (const Insert& kind : Rows("KOMMUNIKATION")) {
            if (medium.matches(kind.Text("KOMMBEZ").toUpper()) &&
                kind.Number("KOMMPRIOR") < bestPriority) {
                best = kind.Number("KOMMNR");
                bestPriority = kind.Number("KOMMPRIOR");
            }
        }
        EXPECT_EQ(best, medium.kind) << medium.name;
        EXPECT_EQ(Row("KOMMUNIKATION", "KOMMNR", QString::number(best))->Number("KOMMSTATUS"),
                  medium.kind == 4 || medium.kind == 5 ? 0 : 1)
            << medium.name;
    }
}

TEST_F(ShippedDatenTxtTest, SalutationsLeadToLetterSalutationsThatExist) {
    // A title used as a salutation ("Dr.", "Prof.") says nothing of the person: it has no
    // letter salutation of its own.
    for (const Insert& salutation : Rows("VGANREDEN")) {
        if (salutation.Number("BANR") == 0)
            continue;
        const Insert* rule = Row("VGBRIEFANREDEN", "BANR", salutation.Text("BANR"));
        ASSERT_NE(rule, nullptr) << salutation.Text("ANREDEBEZ").toStdString();
    }
    for (const char* title : {"Dr.", "Prof."}) {
        const Insert* salutation = Row("VGANREDEN", "ANREDEBEZ", title);
        ASSERT_NE(salutation, nullptr) << title;
        EXPECT_EQ(salutation->Number("BANR"), 0) << title;
    }
    const char* places[] = {"ANREDE",     "VORNAME",    "NACHNAME",   "POSITION",
                            "KURZTITEL1", "LANGTITEL1", "KURZTITEL2", "LANGTITEL2"};
    for (const Insert& rule : Rows("VGBRIEFANREDEN")) {
        for (const char* place : places) {
            EXPECT_GE(rule.Number(place), 0) << rule.Text("BABEZ").toStdString();
            EXPECT_LE(rule.Number(place), 8) << rule.Text("BABEZ").toStdString();
        }
    }
    // The letter salutation starts with the rule's words, followed by its parts.
    struct Case {
        const char* salutation;
        const char* rule;
        bool withName;
    };
    const Case cases[] = {{"Herr", "Sehr geehrter", true},
                          {"Frau", "Sehr geehrte", true},
                          {"Firma", "Sehr geehrte Damen und Herren", false},
                          {"Mr.", "Dear", true},
                          {"Ms.", "Dear", true}};
    for (const Case& c : cases) {
        const Insert* salutation = Row("VGANREDEN", "ANREDEBEZ", c.salutation);
        ASSERT_NE(salutation, nullptr) << c.salutation;
        const Insert* rule = Row("VGBRIEFANREDEN", "BANR", salutation->Text("BANR"));
        EXPECT_EQ(rule->Text("BABEZ"), c.rule) << c.salutation;
        EXPECT_EQ(rule->Number("NACHNAME") > 0, c.withName) << c.salutation;
    }
}

TEST_F(ShippedDatenTxtTest, CountriesCarryTheirAddressLayout) {
    const QStringList europe = {
        "DEU", "AUT", "CHE", "LIE", "FRA", "MCO", "ITA", "SMR", "VAT", "MLT", "NLD", "BEL",
        "LUX", "DNK", "SWE", "NOR", "FIN", "ISL", "ESP", "AND", "PRT", "GBR", "IRL", "POL",
        "CZE", "SVK", "HUN", "SVN", "HRV", "GRC", "CYP", "EST", "LVA", "LTU", "ROU", "BGR",
        "SRB", "MNE", "BIH", "MKD", "ALB", "MDA", "UKR", "BLR", "RUS", "TUR"};
    for (const QString& id : europe + QStringList{"USA", "CAN"})
        EXPECT_NE(Row("LKZL", "ID", id), nullptr) << id.toStdString();
    for (const Insert& country : Rows("LKZL")) {
        const std::string id = country.Text("ID").toStdString();
        EXPECT_TRUE(QRegularExpression("^[A-Z]{3}$").match(country.Text("ID")).hasMatch()) << id;
        EXPECT_TRUE(QRegularExpression("^[0-7]$").match(country.Text("ORTKONV")).hasMatch()) << id;
        for (const char* flag : {"PFPLZ", "PFORT", "GKPLZ", "GKORT"})
            EXPECT_TRUE(country.Text(flag) == "0" || country.Text(flag) == "1") << id << flag;
        EXPECT_FALSE(country.Text("OLDID").isEmpty()) << id;
        EXPECT_FALSE(country.Text("LAND").isEmpty()) << id;
    }
    // ORTKONV: 0 postcode before the town, 1 town, state and postcode on one line, 3 the old
    // country mark before the postcode, 5 the postcode on a line below the town.
    struct Case {
        const char* id;
        const char* oldId;
        const char* layout;  // ORTKONV
        const char* boxes;   // PFPLZ, PFORT, GKPLZ, GKORT
        const char* pobName; // POSTFACHNAME
    };
    const Case cases[] = {
        {"DEU", "D", "0", "1111", "Postfach"},  {"AUT", "A", "0", "1100", "Postfach"},
        {"CHE", "CH", "0", "1111", "Postfach"}, {"FRA", "F", "0", "1111", "BP"},
        {"LUX", "L", "3", "1100", "B.P."},      {"GBR", "GB", "5", "1100", "PO Box"},
        {"IRL", "IRL", "5", "0000", "PO Box"},  {"USA", "USA", "1", "1110", "PO Box"},
        {"CAN", "CDN", "1", "1100", "PO Box"},
    };
    for (const Case& c : cases) {
        const Insert* country = Row("LKZL", "ID", c.id);
        ASSERT_NE(country, nullptr) << c.id;
        EXPECT_EQ(country->Text("OLDID"), c.oldId) << c.id;
        EXPECT_EQ(country->Text("ORTKONV"), c.layout) << c.id;
        EXPECT_EQ(country->Text("PFPLZ") + country->Text("PFORT") + country->Text("GKPLZ") +
                      country->Text("GKORT"),
                  c.boxes)
            << c.id;
        EXPECT_EQ(country->Text("POSTFACHNAME"), c.pobName) << c.id;
    }
}

TEST_F(ShippedDatenTxtTest, LabelSheetsFitOnA4AndBelongToAllUsers) {
    ASSERT_FALSE(Rows("LABELS").isEmpty());
    for (const Insert& label : Rows("LABELS")) {
        const std::string name = label.Text("BEZ").toStdString();
        EXPECT_EQ(label.Number("USERNR"), -1) << name;
        EXPECT_EQ(label.Number("ENDLOS"), 0) << name;
        const int columns = label.Number("ANZSPALTEN"), rows = label.Number("ZEILENPROSEITE");
        ASSERT_GT(columns, 0) << name;
        ASSERT_GT(rows, 0) << name;
        // Hundredths of a millimetre on a sheet of 210 x 297 mm.
        EXPECT_LE(label.Number("XSTARTOFFS") + columns * label.Number("XBREITE") +
                      (columns - 1) * label.Number("XABSTAND"),
                  21000)
            << name;
        EXPECT_LE(label.Number("YSTARTOFFS") + rows * label.Number("YBREITE") +
                      (rows - 1) * label.Number("YABSTAND"),
                  29700)
            << name;
        EXPECT_LT(label.Number("XTES"), label.Number("XBREITE")) << name;
        EXPECT_LT(label.Number("YTES"), label.Number("YBREITE")) << name;
        EXPECT_LT(label.Number("LFHEIGHT"), 0) << name;
    }
}

// ------------------------------------------------------------------- import on each database

class DatenTxtImportTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        ASSERT_TRUE(m_db.Connect(ConnectString())) << m_db.LastError().toStdString();
        ASSERT_TRUE(CreateSchema(DialectOf(Kind()), [this](const QString& sql) {
            return SQL_SUCCEEDED(m_db.Exec(sql));
        })) << m_db.LastError().toStdString();
        QFile file(QCoreApplication::applicationDirPath() + "/daten.txt");
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        m_text = DatenTxt::Decode(file.readAll());
    }

    // What the import dialog does with every section it reads.
    void Import(Program program) {
        for (const auto& section : DatenTxt::Read(m_text, program)) {
            for (const QString& sql : DatenTxt::Deletions(section.name, program)) {
                const SQLRETURN rc = m_db.Exec(sql);
                EXPECT_TRUE(SQL_SUCCEEDED(rc) || rc == SQL_NO_DATA)
                    << sql.toStdString() << ": " << m_db.LastError().toStdString();
            }
            for (const QString& sql : section.statements) {
                const SQLRETURN rc = m_db.Exec(sql);
                EXPECT_TRUE(SQL_SUCCEEDED(rc) || rc == SQL_NO_DATA)
                    << sql.toStdString() << ": " << m_db.LastError().toStdString();
            }
        }
    }

    RawOdbc m_db;
    QString m_text;
};

TEST_P(DatenTxtImportTest, EveryProgramImportsTheFileAlsoOverItsOwnRows) {
    for (Program program : {Program::Userdesk, Program::Main, Program::Presetdesk}) {
        Import(program);
        if (HasFailure())
            return;
    }
    EXPECT_EQ(m_db.FetchString("SELECT COUNT(*) FROM ADMININFO"), "1");
    EXPECT_EQ(m_db.FetchString("SELECT COUNT(*) FROM KOMMUNIKATION"), "25");
    EXPECT_EQ(m_db.FetchString("SELECT FUNKTIONEN FROM ADMINGRUPPE WHERE GRUPPENR = 1"),
              QString(250, '1'));
    // The logon adds the sheet pages only when none of them is there.
    EXPECT_EQ(m_db.FetchString("select count(*) from feldinfo where feldnr >= 87 and feldnr <=92"),
              "6");
    EXPECT_EQ(m_db.FetchString("SELECT LAND FROM LKZL WHERE ID = 'AUT'"),
              QString::fromUtf8("Österreich"));
    EXPECT_EQ(m_db.FetchString("SELECT GETRENNTMIT FROM VGZUSATZ WHERE ZUSATZBEZ = 'Jr.'"), ", ");
}

TES_DB_TEST_SUITE(DatenTxtImportTest);
