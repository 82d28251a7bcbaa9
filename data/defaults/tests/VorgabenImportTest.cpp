// The import of the defaults file: the statements it lets through, and the import itself on
// every backend, over a schema made as a new database gets it.

#include "defaults/VorgabenImport.h"
#include "BackendDialect.h"
#include "CreateSchema.h"
#include "DbTest.h"
#include "ExDatabase.h"
#include "LogIn.h"
#include "RawOdbc.h"
#include "ScopedTestServices.h"
#include "TesCommonStruct.h"
#include "TextTable.h"
#include "defaults/VorgabenStatement.h"

#include <QCoreApplication>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>

using Program = DatenTxt::Program;

// ------------------------------------------------------------------------ statement check

TEST(VorgabenStatementTest, LetsThroughOnlyPlainWritesOfTheSectionsTables) {
    using V = CVorgabenStatement;
    // One row of the table: a statement, the section it stands in, how the server treats
    // backslashes, and the verdict that Check must give.
    struct Case {
        const char* section;
        const char* sql;
        bool escapeBackslash;
        V::Verdict expected;
    };
    // Check splits the whole statement into tokens before it looks at the kind or the table. That
    // is why "drop table VGTITEL" is UnknownKind, while "delete from VGTITEL; drop table
    // ADMINUSER" is Malformed: the semicolon already stops the tokenizer. "insert VGTITEL values
    // (1)" lacks "into", matches none of the three kinds and so is UnknownKind too. "where exists
    // (1)" fails because a word before a bracket counts as a function call unless it is "in", and
    // a bare "where" fails because a condition needs at least one token.
    const Case cases[] = {
        {"#av", "insert into VGTITEL (TITELNR, TITELKURZBEZ) values (1, 'Dr.')", false, V::Allowed},
        {"#av", "INSERT INTO vgtitel VALUES (2, -1, 'it''s; -- no comment', NULL)", false,
         V::Allowed},
        {"#av", "delete from VGABTEILUNGEN", false, V::Allowed},
        {"#lid",
         "update LKZL set LAND = 'Österreich', PFPLZ = '1' where ID = 'AUT' or ID in "
         "('DEU', 'CHE')",
         false, V::Allowed},
        {"#af", "insert into AFCHOP (FORMATBEZ, CHOPNR) values\n('Brief', 1)", false, V::Allowed},
        // a backslash is a plain character where the server does not escape with it
        {"#av", "insert into VGTITEL (TITELKURZBEZ) values ('C:\\')", false, V::Allowed},

        {"#av", "drop table VGTITEL", false, V::UnknownKind},
        {"#av", "select TITELNR from VGTITEL", false, V::UnknownKind},
        {"#av", "insert VGTITEL values (1)", false, V::UnknownKind},
        {"#av", "delete from ADMINUSER", false, V::ForeignTable},
        {"#ini", "update ADMINUSER set PASSWORT = ''", false, V::ForeignTable},
        {"#komm", "insert into LKZL (ID) values ('XXX')", false, V::ForeignTable},

        {"#av", "delete from VGTITEL; drop table ADMINUSER", false, V::Malformed},
        {"#av", "delete from VGTITEL -- comment", false, V::Malformed},
        {"#av", "delete from VGTITEL # comment", false, V::Malformed},
        {"#av", "delete from VGTITEL where TITELNR = 1 /* */", false, V::Malformed},
        {"#av", "insert into VGTITEL (TITELNR) select USERNR from ADMINUSER", false, V::Malformed},
        {"#av", "update VGTITEL set TITELLANGBEZ = (select PASSWORT from ADMINUSER)", false,
         V::Malformed},
        {"#av", "insert into VGTITEL (TITELLANGBEZ) values (load_file('/etc/passwd'))", false,
         V::Malformed},
        {"#av", "delete from VGTITEL where TITELNR in (select USERNR from ADMINUSER)", false,
         V::Malformed},
        {"#av", "delete from VGTITEL where exists (1)", false, V::Malformed},
        {"#av", "insert into VGTITEL (TITELKURZBEZ) values ('open", false, V::Malformed},
        {"#av", "insert into VGTITEL (TITELKURZBEZ) values (E'x')", false, V::Malformed},
        {"#av", "insert into \"VGTITEL\" values (1)", false, V::Malformed},
        {"#av", "delete from VGTITEL where", false, V::Malformed},
        // Where the server escapes with a backslash, the first literal runs on to the last
        // quote; read otherwise the separator would be outside any literal.
        {"#av",
         "insert into VGTITEL (TITELKURZBEZ, TITELLANGBEZ) values ('x\\', '); drop table "
         "ADMINUSER; -- ')",
         true, V::Malformed},
        {"#av", "insert into VGTITEL (TITELKURZBEZ) values ('it\\'s')", true, V::Allowed},
    };
    // EXPECT lets the loop go on after a mismatch, and the streamed statement tells which row it
    // was.
    for (const Case& c : cases) {
        EXPECT_EQ(
            V::Check(QString::fromUtf8(c.sql), QString::fromUtf8(c.section), c.escapeBackslash),
            c.expected)
            << c.sql;
    }
}

// The database is never opened here: Open fails on the file first, so no statement is reached.
TEST(VorgabenImportOpenTest, AMissingFileGetsEachProgramsMessage) {
    struct Case {
        Program program;
        QStringList shown;
    };
    // Shared by all cases and declared before them, since each database object keeps only a
    // pointer to it. It must be filled before the Userdesk case looks up its message.
    CTextTable texts;
    texts.Fill();
    const Case cases[] = {
        {Program::Main, {QString::fromUtf8("Die Datei kann nicht geöffnet werden!")}},
        {Program::Userdesk,
         {QString::fromUtf8("Die Datei 'DATEN.TXT' kann nicht geöffnet werden!")}},
        {Program::Presetdesk, {}},
    };
    // Nothing is written into the new directory, so the path used below names a file that does not
    // exist.
    QTemporaryDir dir;
    for (const Case& c : cases) {
        // Created anew for each case, so that the recorded messages belong to that program alone.
        ScopedTestServices services;
        for (int i = 0; i < c.shown.size(); ++i)
            services.messages.Answer(IDOK);
        CExDatabase db;
        db.m_pTexts = &texts;
        CVorgabenImport import(&db, c.program);
        // RunAutomatic returns right after the failed Open, before Import could create a progress
        // window; the check for no windows below relies on that.
        EXPECT_FALSE(import.RunAutomatic(dir.filePath("daten.txt")));
        EXPECT_EQ(services.messages.Texts(), c.shown);
        EXPECT_TRUE(services.progress.Windows().isEmpty());
    }
}

// ------------------------------------------------------------------------ import on a database

class VorgabenImportTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        // A fatal failure in the base SetUp only leaves that function, so it has to be asked for
        // here before the connection is used.
        if (HasFatalFailure())
            return;
        texts.Fill();
        login.SetVollerName(QStringLiteral("Anna Admin"));
        // Must match the backend: the statement check reads literals by this setting, and with the
        // wrong one it would see a literal end at another place than the server does.
        db.SetEscapeBackslash(Kind() == TestBackend::MariaDB);
        db.m_pTexts = &texts;
        db.m_pLogIn = &login;
        ASSERT_TRUE(db.OpenEx(ConnectString(), CDatabase::noOdbcDialog))
            << db.LastError().ToString().toStdString();
        // A second connection, apart from the one under test, makes the schema and reads the
        // results, so the checks do not depend on CExDatabase.
        ASSERT_TRUE(check.Connect(ConnectString())) << check.LastError().toStdString();
        ASSERT_TRUE(CreateSchema(Dialect(), [this](const QString& sql) {
            return SQL_SUCCEEDED(check.Exec(sql));
        })) << check.LastError().toStdString();
    }

    void TearDown() override {
        // Both connections are closed before the base class cleans up.
        check.Disconnect();
        db.Close();
        DbTest::TearDown();
    }

    SqlDialect Dialect() const { return DialectOf(Kind()); }

    // Takes raw bytes and not a QString, so that a test can choose the encoding of the file. The
    // file object closes on return, so the content is written out before the caller opens the
    // path.
    QString WriteFile(const QByteArray& bytes) {
        const QString path = dir.filePath(QStringLiteral("daten.txt"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        return path;
    }

    // The count comes back as text, hence the comparisons with "0" or "2".
    QString Count(const QString& table) {
        return check.FetchString(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table));
    }

    // Rows per table that the shipped file holds for the program, for every table it empties.
    static QMap<QString, int> ShippedRows(Program program) {
        // The same path and the same reader as the import uses, so the expected rows follow the
        // shipped file when it changes.
        QFile file(CVorgabenImport::DefaultPath());
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        QMap<QString, int> rows;
        for (const auto& section : DatenTxt::Read(DatenTxt::Decode(file.readAll()), program)) {
            // Adding 0 creates the entry, so a table that is emptied but gets no rows is still
            // checked, with 0 expected. The name is the third word, as in "delete from LKZL".
            for (const QString& sql : DatenTxt::Deletions(section.name, program))
                rows[sql.section(' ', 2, 2).toUpper()] += 0;
            // Each insert counts as one row, so the expectation holds only while no shipped insert
            // carries several value lists.
            for (const QString& sql : section.statements) {
                if (sql.startsWith(QLatin1String("insert into "), Qt::CaseInsensitive))
                    rows[sql.section(' ', 2, 2).toUpper()] += 1;
            }
        }
        return rows;
    }

    // Members are destroyed in reverse order, so the database goes before the login and the texts
    // it points to, and the test services go last.
    ScopedTestServices services;
    CTextTable texts;
    CLogIn login;
    CExDatabase db;
    RawOdbc check;
    QTemporaryDir dir;

private:
};

TEST_P(VorgabenImportTest, TheAutomaticImportFillsEveryTableAndASecondOneReplacesTheRows) {
    const QMap<QString, int> expected = ShippedRows(Program::Main);
    // Lower bounds, so that an empty or wrongly read file cannot pass with every expected count at
    // 0.
    ASSERT_GE(expected.value("FELDNAMEN"), 100);
    ASSERT_GE(expected.value("LKZL"), 10);
    // The second run finds the tables full. The same counts after it show that the old rows were
    // removed and not added to.
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        CVorgabenImport import(&db, Program::Main);
        ASSERT_TRUE(import.RunAutomatic()); // the file beside the program
        EXPECT_TRUE(import.Refused().isEmpty());
        EXPECT_EQ(import.Failed(), 0);
        // Goes through the tables the file empties as well as those it fills.
        for (auto it = expected.begin(); it != expected.end(); ++it)
            EXPECT_EQ(Count(it.key()), QString::number(it.value())) << it.key().toStdString();
    }
    EXPECT_EQ(check.FetchString("SELECT LAND FROM LKZL WHERE ID = 'AUT'"),
              QString::fromUtf8("Österreich"));
    EXPECT_TRUE(services.messages.Texts().isEmpty());

    // One window a run, stepping through each section once.
    ASSERT_EQ(services.progress.Windows().size(), 2);
    const auto& window = services.progress.Windows().first();
    EXPECT_EQ(window.title, QString::fromUtf8("Standardvorgaben importieren"));
    // One text per section that ran, in file order. Bank codes and postcodes are not among them,
    // so the shipped file gives the main program no such sections.
    EXPECT_EQ(window.texts,
              (QStringList{"Initialiserung", "Anredevorgaben", "Etiketten",
                           QString::fromUtf8("Ländercodes"), "Komm-Medien", "Ausgabeformate"}));
    EXPECT_FALSE(window.cancelled);
}

TEST_P(VorgabenImportTest, ARefusedOrFailingLineIsReportedAndTheRestImports) {
    const QString path = WriteFile(
        "#av\n"
        "insert into VGTITEL (TITELNR, TITELKURZBEZ) values (1, 'Dr.')\n"
        "drop table VGTITEL\n"
        "insert into ADMINUSER (USERNR, VOLLERNAME) values (99, 'Mallory')\n"
        "insert into VGTITEL (TITELNR, TITELKURZBEZ) values (2, 'Prof.'); delete from LKZL\n"
        "insert into VGTITEL (TITELNR, NOSUCHCOLUMN) values (3, 'x')\n"
        "\n"
        "insert into VGTITEL (TITELNR, TITELKURZBEZ) values (4, 'Dipl.-Ing.')\n"
        "#end\n");
    ASSERT_TRUE(check.Exec("INSERT INTO LKZL (ID, LAND) VALUES ('DEU', 'Deutschland')") == 0);
    services.messages.Answer({IDOK, IDOK, IDOK, IDNO});

    CVorgabenImport import(&db, Program::Userdesk);
    ASSERT_TRUE(import.Open(path));
    import.SetChecked(CVorgabenImport::Anreden, true);
    // False although two statements ran: a single refusal or failure is enough.
    EXPECT_FALSE(import.Import());

    EXPECT_EQ(check.FetchString("SELECT COUNT(*) FROM VGTITEL WHERE TITELNR IN (1, 4)"), "2");
    EXPECT_EQ(Count("VGTITEL"), "2");
    EXPECT_EQ(Count("ADMINUSER"), "0");
    EXPECT_EQ(Count("LKZL"), "1");
    // The six statements split into two executed, one failed and three refused.
    EXPECT_EQ(import.Executed(), 2);
    EXPECT_EQ(import.Failed(), 1);
    QList<int> lines;
    for (const auto& refusal : import.Refused())
        lines << refusal.line;
    EXPECT_EQ(lines, (QList<int>{3, 4, 5}));

    const QStringList shown = services.messages.Texts();
    ASSERT_EQ(shown.size(), 4);
    EXPECT_TRUE(shown[0].startsWith(QString::fromUtf8(
        "Zeile 3 der Datei 'DATEN.TXT' wird nicht ausgeführt:\nErlaubt sind nur INSERT INTO")))
        << shown[0].toStdString();
    // The statement is shorter than the display limit, so it ends the message uncut.
    EXPECT_TRUE(shown[0].endsWith("drop table VGTITEL"));
    // The table names appear in upper case, in the order TablesOf lists them.
    EXPECT_TRUE(shown[1].contains("Der Abschnitt #av darf nur die Tabellen VGANREDEN"));
    EXPECT_TRUE(shown[2].startsWith("Zeile 5 "));
    EXPECT_TRUE(shown[3].startsWith(texts.GetMsgText(1037))) << shown[3].toStdString();
}

TEST_P(VorgabenImportTest, AWindows1252FileBringsItsUmlautsIn) {
    // The bytes are Windows-1252: D6 is "Ö", DF is "ß" and 80 is "€". The last one tells this
    // encoding from Latin-1, where 80 is a control character. The literal is split after \xdf
    // because the following "e" is a hex digit and would be read as part of the escape.
    const QString path =
        WriteFile("#lid\n"
                  "insert into LKZL (ID, LAND, POSTFACHNAME) values ('AUT', '\xd6sterreich', "
                  "'Stra\xdf"
                  "e \x80')\n"
                  "#end\n");
    CVorgabenImport import(&db, Program::Main);
    import.SetShowProgress(false);
    ASSERT_TRUE(import.Open(path));
    import.SetChecked(CVorgabenImport::Laender, true);
    ASSERT_TRUE(import.Import());
    EXPECT_EQ(check.FetchString("SELECT LAND FROM LKZL WHERE ID = 'AUT'"),
              QString::fromUtf8("Österreich"));
    EXPECT_EQ(check.FetchString("SELECT POSTFACHNAME FROM LKZL WHERE ID = 'AUT'"),
              QString::fromUtf8("Straße €"));
    EXPECT_TRUE(services.progress.Windows().isEmpty());
}

// The same file goes through all three programs, and the row counts show which header lines each
// of them accepts.
TEST_P(VorgabenImportTest, EachProgramReadsTheHeadersItsOwnWay) {
    // Every section writes one row in DBINFO or KOMMUNIKATION named after its header line.
    const QString path = WriteFile(
        "#int\n"
        "insert into DBINFO (TABLENAME, COUNTER) values ('int', 0)\n"
        "#end\n"
        "#ini\n"
        "insert into DBINFO (TABLENAME, COUNTER) values ('ini', 0)\n"
        "#end\n"
        "#av \n"
        "insert into VGTITEL (TITELNR, TITELKURZBEZ) values (1, 'av-blank')\n"
        "#end\n"
        "#etiketten\n"
        "insert into LABELUSERPRINTERS (LABELNR, USERNR, PRINTER) values (1, 0, 'etiketten')\n"
        "#end\n"
        "#kommunikation\n"
        "insert into KOMMUNIKATION (KOMMNR, KOMMBEZ) values (7, 'kommunikation')\n"
        "#end\n"
        "#af\n"
        "insert into AFCHOP (FORMATBEZ, CHOPNR, FORMATDEF) values ('Brief', 1,\n"
        "'two lines')\n"
        "#end\n");
    struct Case {
        const char* letter; // of the login record
        // The main program takes its initialisation from "#int", the other two from "#ini".
        const char* dbinfo;
        // The header here is "#av" with a blank behind it: only Presetdesk still accepts it, so
        // only there is the count 1.
        const char* vgtitel;
        // The long header "#etiketten" is accepted by the main program and Presetdesk but not by
        // Userdesk; the same goes for "#kommunikation" in the next field.
        const char* labels;
        const char* komm;
        const char* afchop;
        // Sets the number of prepared answers and the expected result of Import; it is 0 in all
        // three cases.
        int refused;
    };
    // Every program joins the two lines of the format's statement.
    const Case cases[] = {
        {"A", "int", "0", "1", "1", "1", 0},
        {"B", "ini", "0", "0", "0", "1", 0},
        {"V", "ini", "1", "1", "1", "1", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.letter);
        // A section that a program does not recognise leaves its tables alone, so rows of the pass
        // before would be counted: LABELUSERPRINTERS holds 1 after "A", and "B" expects 0. AFCHOP
        // is left out, and its count of 1 in each pass shows that the import empties it itself.
        for (const char* table : {"DBINFO", "VGTITEL", "LABELUSERPRINTERS", "KOMMUNIKATION"})
            check.Exec(QStringLiteral("DELETE FROM %1").arg(table));
        for (int i = 0; i < c.refused; ++i)
            services.messages.Answer(IDOK);

        CVorgabenImport import(&db, CVorgabenImport::ProgramOf(QString::fromLatin1(c.letter)));
        ASSERT_TRUE(import.Open(path));
        import.CheckAll();
        EXPECT_EQ(import.Import(), c.refused == 0);
        EXPECT_EQ(import.Refused().size(), c.refused);
        EXPECT_EQ(check.FetchString("SELECT TABLENAME FROM DBINFO"), c.dbinfo);
        EXPECT_EQ(Count("VGTITEL"), c.vgtitel);
        EXPECT_EQ(Count("LABELUSERPRINTERS"), c.labels);
        EXPECT_EQ(Count("KOMMUNIKATION"), c.komm);
        EXPECT_EQ(Count("AFCHOP"), c.afchop);
        // No prepared answer may be left over, which would mean an expected message did not come.
        EXPECT_EQ(services.messages.Pending(), 0);
    }
}

TEST_P(VorgabenImportTest, OnlyTheChosenSectionsChangeAndTheFileIsReadOnce) {
    const QString path =
        WriteFile("#ini\n"
                  "insert into DBINFO (TABLENAME, COUNTER) values ('FROMFILE', 0)\n"
                  "#end\n"
                  "#av\n"
                  "insert into VGTITEL (TITELNR, TITELKURZBEZ) values (1, 'Dr.')\n"
                  "#end\n"
                  "#komm\n"
                  "insert into KOMMUNIKATION (KOMMNR, KOMMBEZ) values (1, 'Telefon')\n"
                  "#end\n");
    // One row of its own in a section that stays unchosen and one in the chosen section: the first
    // must survive, the second must be replaced.
    check.Exec("INSERT INTO VGTITEL (TITELNR, TITELKURZBEZ) VALUES (9, 'own')");
    check.Exec("INSERT INTO KOMMUNIKATION (KOMMNR, KOMMBEZ) VALUES (9, 'own')");
    // Taken before the import, because only an unchanged count matters here and not its value.
    const QString dbinfoRows = Count("DBINFO");

    QList<std::tuple<int, int, int>> steps;
    CVorgabenImport import(&db, Program::Userdesk);
    import.SetStepCallback([&steps](CVorgabenImport::Section section, int position, int maximum) {
        steps.append({int(section), position, maximum});
});
ASSERT_TRUE(import.Open(path));
import.SetChecked(CVorgabenImport::Komm, true); // as the interactive dialog leaves it
ASSERT_TRUE(import.Import());
EXPECT_EQ(Count("DBINFO"), dbinfoRows);
EXPECT_EQ(check.FetchString("SELECT TITELKURZBEZ FROM VGTITEL"), "own");
// The row "own" with number 9 is gone, since the chosen section empties its table before the
// insert.
EXPECT_EQ(check.FetchString("SELECT KOMMBEZ FROM KOMMUNIKATION"), "Telefon");
// One call with position 0 at the start and one after the only statement. The unchosen sections
// make no calls, though the file holds them.
EXPECT_EQ(steps, (QList<std::tuple<int, int, int>>{{CVorgabenImport::Komm, 0, 1},
                                                   {CVorgabenImport::Komm, 1, 1}}));

// A second run finds the file at its end.
import.CheckAll();
// Emptied by hand, so that a statement run again would show up as a row.
check.Exec("DELETE FROM KOMMUNIKATION");
// No part is left, so the loop does not run and the result stays true: an import with nothing to
// do counts as a success.
EXPECT_TRUE(import.Import());
// The total covers both runs, so 1 means that the second added nothing.
EXPECT_EQ(import.Executed(), 1);
EXPECT_EQ(Count("KOMMUNIKATION"), "0");
EXPECT_EQ(check.FetchString("SELECT TITELKURZBEZ FROM VGTITEL"), "own");
}

TEST_P(VorgabenImportTest, TheResetOfAMobileCopyRunsOnlyTheAdministrationProgramsInitialisation) {
    const QString path = WriteFile("#int\n"
                                   "insert into DBINFO (TABLENAME, COUNTER) values ('int', 0)\n"
                                   "#end\n"
                                   "#ini\n"
                                   "insert into DBINFO (TABLENAME, COUNTER) values ('ini', 0)\n"
                                   "#end\n"
                                   "#komm\n"
                                   "insert into KOMMUNIKATION (KOMMNR, KOMMBEZ) values (1, 'x')\n"
                                   "#end\n");
    // Needs no import object of its own: the static method creates one for Userdesk, which is why
    // the row comes from "#ini" and not from "#int".
    ASSERT_TRUE(CVorgabenImport::ResetInitialisation(&db, path));
    EXPECT_EQ(Count("DBINFO"), "1");
    EXPECT_EQ(check.FetchString("SELECT TABLENAME FROM DBINFO"), "ini");
    EXPECT_EQ(Count("ADMININFO"), "0");
    // The file has a section for this table, but the reset chooses only the initialisation.
    EXPECT_EQ(Count("KOMMUNIKATION"), "0");
    EXPECT_TRUE(services.progress.Windows().isEmpty());
}

// TEST_P only defines the tests; they run once the suite is instantiated with its parameters.
TES_DB_TEST_SUITE(VorgabenImportTest);
