// The engine of text files: fields, attributes and notes of each record, files as other
// programs write them, the numbering options, "skip", the test run that writes nothing, a
// refused attribute lock, a large file with broken lines in the middle, a stop while later
// records are made ahead, and a run killed midway.

#include "import/TextImportEngine.h"

#include "FixtureBuilder.h"
#include "RawOdbc.h"
#include "RefusingTrigger.h"
#include "TestWait.h"
#include "TextWidth.h"
#include "address/IOAdressen.h"
#include "core/BoundStatement.h"
#include "import/ImportBatchWriter.h"
#include "import/ImportNumbering.h"
#include "import/ImportProtocol.h"
#include "import/ImportSettings.h"
#include "import/TextImportReader.h"
#include "testing/UserTablesFixture.h"

#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {

class TextImportEngineTest : public UserTablesTest {
protected:
    void SetUp() override {
        UserTablesTest::SetUp();
        if (HasFatalFailure())
            return;
        login.SetLandkennung(QStringLiteral("D"));
        settings.FillOptionTexts(texts);
        settings.m_pFilter->TYP = -3;
        settings.m_pFilter->FELDTRENNER = ';';
        settings.m_pFilter->DATEI = dir.filePath(QStringLiteral("import.csv"));
        settings.m_arrOptionen = {0, 0, 0, 0, 0};
        settings.m_arrZielFeldNr = {AdressFieldCode::Adresse, AdressFieldCode::Name,
                                    AdressFieldCode::Ort};
        settings.m_arrZielFeldNamen = {"Adresse", "Name", "Ort"};
        // Adresse;Name;Ort;Branche;Notiz;Notiz2
        settings.m_arrQuellFelder = {"Adresse", "Name", "Ort", "Branche", "Notiz", "Notiz2"};
        settings.m_arrZuordnung = {
            0, 1, 2, CImportSettings::Attributes, CImportSettings::Notes, CImportSettings::Notes};
        NewProtocol();
    }
    // A fresh protocol for the next run.
    void NewProtocol() {
        protocol = std::make_unique<CImportProtocol>();
        context = {&settings, protocol.get(), &login, db.get(), nullptr, &texts};
    }
    // Column 1 of every row, trimmed.
    QStringList Column(const QString& sql) {
        QStringList values;
        CBoundStatement statement(db.get());
        if (!SQL_SUCCEEDED(statement.Execute(sql, QStringLiteral("test"))))
            return {"<failed>"};
        QString value;
        statement.BindText(&value, 250);
        while (SQL_SUCCEEDED(statement.Fetch()))
            values << value.trimmed();
        return values;
    }
    void WriteFile(const QStringList& rows) {
        QFile file(settings.m_pFilter->DATEI);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("Adresse;Name;Ort;Branche;Notiz;Notiz2\n");
        for (const QString& row : rows)
            file.write(row.toUtf8() + '\n');
    }
    int Run(bool testRun) {
        CTextImportEngine engine;
        return engine.Run(context, testRun);
    }
    bool Logged(const QString& text, int image = -1) const {
        for (const auto& line : protocol->Lines())
            if (line.text == text && (image < 0 || line.image == image))
                return true;
        return false;
    }
    QString Count(const QString& table, const QString& where = QString()) {
        return Value(QStringLiteral("SELECT COUNT(*) FROM %1%2")
                         .arg(table, where.isEmpty() ? QString() : " WHERE " + where));
    }
    // Rows of the companion tables, notes and pool without their address.
    QString Orphans() {
        QStringList counts;
        for (const char* table : {"TESKOMM", "TESBANK", "TESATTR", "TESNOTIZ", "SAMMELPOOL"})
            counts << Count(table, "TESNR NOT IN (SELECT TESNR FROM ADRESSEN)");
        return counts.join(' ');
    }

    QTemporaryDir dir;
    CImportSettings settings;
    std::unique_ptr<CImportProtocol> protocol;
    CImportContext context;
};

TEST_P(TextImportEngineTest, FieldsAttributesAndNotesOfEachRecord) {
    const QString branche33 = QString(33, 'b'); // "Branche." and 33: 41 characters
    WriteFile({"42;Meier;Köln;Handel;" + QString(2500, 'n') + ";",
               "K42;Schulz;Bonn;Handel;" + QString(1000, 'm') + ";zweite|Zeile",
               ";Neu;Ort;" + branche33 + ";;"});
    ASSERT_EQ(Run(false), 1);

    // A numeric code is right-aligned in 18 characters, K42 stays; an empty one is made.
    EXPECT_EQ(Value("SELECT NAME FROM ADRESSEN WHERE ADRESSE = '                42'"), "Meier");
    EXPECT_EQ(Value("SELECT NAME FROM ADRESSEN WHERE ADRESSE = 'K42'"), "Schulz");
    EXPECT_EQ(Value("SELECT COUNT(*) FROM ADRESSEN WHERE NAME = 'Neu' AND ADRESSE <> ''"), "1");
    EXPECT_EQ(Value("SELECT LANDKENNUNG FROM ADRESSEN WHERE NAME = 'Neu'"), "D");

    // Branche.Handel made once and found by the second record; the 41 characters cut to 39
    // and "*", with message 812 and surplus 1 on the clipboard.
    EXPECT_EQ(Count("ATTRIBUTE", "ATTRBEZ = 'Branche.Handel'"), "1");
    const QString cut = ("Branche." + branche33).left(39) + "*";
    EXPECT_EQ(Count("ATTRIBUTE", "ATTRBEZ = '" + cut + "'"), "1");
    EXPECT_TRUE(CIOAdressen::GetClipboardText().contains(Msg(812, {"Branche." + branche33, "1"})));
    EXPECT_TRUE(Logged(Msg(48, {"2"})));
    const QString handel = Value("SELECT ATTRNR FROM ATTRIBUTE WHERE ATTRBEZ = 'Branche.Handel'");
    for (const char* name : {"Meier", "Schulz"}) {
        const QString flags = Value(QStringLiteral("SELECT ATTRNR1 FROM TESATTR T, ADRESSEN A "
                                                   "WHERE T.TESNR = A.TESNR AND A.NAME = '%1'")
                                        .arg(name));
        EXPECT_EQ(flags.indexOf('1'), handel.toInt() - 1) << name;
        EXPECT_EQ(flags.count('1'), 1) << name;
    }

    // 2500 characters: three notes 2, 3, 4; exactly 1000 one note, and the second column
    // numbers on (3), its "|" a line end.
    const auto notes = [this](const char* name) {
        return Value(QStringLiteral("SELECT COUNT(*) FROM TESNOTIZ N, ADRESSEN A WHERE N.TESNR = "
                                    "A.TESNR AND A.NAME = '%1'")
                         .arg(name));
    };
    EXPECT_EQ(notes("Meier"), "3");
    EXPECT_EQ(Count("TESNOTIZ", "NOTIZNR = 4 AND NOTIZ2 = '" + QString(250, 'n') + "'"), "1");
    EXPECT_EQ(notes("Schulz"), "2");
    EXPECT_EQ(Value("SELECT NOTIZ1 FROM TESNOTIZ N, ADRESSEN A WHERE N.TESNR = A.TESNR AND "
                    "A.NAME = 'Schulz' AND N.NOTIZNR = 3"),
              "zweite\nZeile");
    EXPECT_EQ(Orphans(), "0 0 0 0 0");
}

// The run itself, as a saved filter or the automation drives it without the dialog's structure
// check: a line with more or fewer fields than the file's columns is named and nothing of it is
// written; the lines around it are imported.
TEST_P(TextImportEngineTest, ALineWithOtherFieldsIsNamedAndLeftOut) {
    WriteFile({"1;Meier;Köln;;;", "2;Schulz;Bonn;;", "3;Weber;Ulm;;;;Rest", "4;Kraus;Jena;;;"});
    for (const bool testRun : {true, false}) {
        SCOPED_TRACE(testRun);
        NewProtocol();
        ASSERT_EQ(Run(testRun), 1);
        EXPECT_TRUE(Logged(Msg(1361, {"3", "5", "6"}), CImportProtocol::Failed));
        EXPECT_TRUE(Logged(Msg(1361, {"4", "7", "6"}), CImportProtocol::Failed));
        EXPECT_TRUE(Logged(Msg(430, {"2"})));
    }
    EXPECT_EQ(Column("SELECT NAME FROM ADRESSEN ORDER BY NAME"), QStringList({"Kraus", "Meier"}));
    EXPECT_EQ(Count("ADRESSEN", "ORT IN ('Bonn', 'Ulm') OR NAME IN ('Schulz', 'Weber')"), "0");
}

// The engine without the address sheet's guess, as a program without it drives the run: with
// "Überprüfen und ggf. ändern" a salutation of the stock gets the letter salutation it links to;
// a letter salutation of the file stays; without the check nothing is added.
TEST_P(TextImportEngineTest, ASalutationGetsItsLinkedLetterSalutationWithTheCheck) {
    {
        RawOdbc raw;
        ASSERT_TRUE(raw.Connect(ConnectString()));
        FixtureBuilder builder(raw, Dialect());
        ASSERT_TRUE(builder.AddAddressDefaults()) << builder.LastError().toStdString();
    }
    settings.m_arrZielFeldNr = {AdressFieldCode::Adresse, AdressFieldCode::Anrede,
                                AdressFieldCode::BAnrede, AdressFieldCode::Name};
    settings.m_arrZielFeldNamen = {"Adresse", "Anrede", "Briefanrede", "Name"};
    settings.m_arrQuellFelder = settings.m_arrZielFeldNamen;
    settings.m_arrZuordnung = {0, 1, 2, 3};
    QFile file(settings.m_pFilter->DATEI);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("Adresse;Anrede;Briefanrede;Name\n1;Frau;;Meier\n2;Herr;;Schulz\n"
               "3;Herr;Lieber;Weber\n4;Unbekannt;;Kraus\n");
    file.close();
    for (const unsigned check : {0u, 1u}) {
        SCOPED_TRACE(check);
        Exec("DELETE FROM ADRESSEN");
        settings.m_arrOptionen = {0, 0, 0, check, 0};
        NewProtocol();
        ASSERT_EQ(Run(false), 1);
        EXPECT_EQ(Column("SELECT BANREDE FROM ADRESSEN ORDER BY ADRESSE"),
                  check == 0 ? QStringList({"Sehr geehrte", "Sehr geehrter", "Lieber", ""})
                             : QStringList({"", "", "Lieber", ""}));
    }
}

// The encoding is decided on the whole file: mostly UTF-8 with a damaged byte is UTF-8, its
// damaged field named; Windows-1252 is read as such. Detected and shown by no dialog, the
// protocol names it.
TEST_P(TextImportEngineTest, TheDetectedEncodingIsTakenAndNamed) {
    const struct {
        QByteArray row;
        bool guessed;
        const char* encoding; // the line naming it, empty for none
        const char* stored;
    } cases[] = {
        {"1;M\xC3\xBCller;K\xC3\xB6ln;;;\n2;Gr\xC3\xBC\xC3\x9F"
         "e;M\xFCnchen;;;",
         true, "UTF-8", "Müller|Köln|Grüße|M\xEF\xBF\xBDnchen"},
        {"1;M\xFCller;K\xF6ln;;;\n2;Gr\xFC\xDF"
         "e;M\xFCnchen;;;",
         true, "ANSI", "Müller|Köln|Grüße|München"},
        {"1;M\xC3\xBCller;K\xC3\xB6ln;;;\n2;Gr\xC3\xBC\xC3\x9F"
         "e;Ulm;;;",
         false, "", "Müller|Köln|Grüße|Ulm"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row.toStdString());
        Exec("DELETE FROM ADRESSEN");
        QFile file(settings.m_pFilter->DATEI);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        const QByteArray bytes = "Adresse;Name;Ort;Branche;Notiz;Notiz2\n" + c.row + "\n";
        file.write(bytes);
        file.close();
        settings.m_encoding = CTextImportReader::DetectEncoding(bytes);
        settings.m_bEncodingGuessed = c.guessed;
        NewProtocol();
        ASSERT_EQ(Run(false), 1);
        QStringList stored;
        const QStringList names = Column("SELECT NAME FROM ADRESSEN ORDER BY ADRESSE");
        const QStringList places = Column("SELECT ORT FROM ADRESSEN ORDER BY ADRESSE");
        for (qsizetype i = 0; i < names.size(); ++i)
            stored << names.at(i) << places.value(i);
        EXPECT_EQ(stored.join('|'), QString::fromUtf8(c.stored));
        bool named = false;
        for (const auto& line : protocol->Lines())
            named = named || line.text.startsWith(Msg(1364, {""}));
        EXPECT_EQ(named, *c.encoding != 0);
        if (*c.encoding) {
            EXPECT_TRUE(Logged(Msg(1364, {c.encoding})));
        }
        // The damaged byte of the UTF-8 file is named with its field and line.
        EXPECT_EQ(Logged(Msg(1183, {"3"}) + "\t" + Msg(1261, {"Ort"})),
                  c.guessed && *c.encoding == 'U');
    }
}

// Files as other programs write them: Windows line ends, quoted fields over several lines, a
// list of categories in one cell, a NUL byte, bytes that are no UTF-8, characters outside the
// Basic Multilingual Plane at a field's width. Every field that was cut, cleaned or replaced is
// named with its line, and the summary counts the addresses the protocol lists.
TEST_P(TextImportEngineTest, FieldsAsOtherProgramsWriteThemAreKeptOrNamed) {
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");        // one character, two units
    const QString longName = QString(39, 'x') + emoji + "y";            // 41 characters
    const QString category = "Kunde" + QString(25, 'k') + emoji + "zw"; // "Branche." + 33
    const QString note = QString(249, 'n') + emoji + "m";
    QByteArray bytes = "Adresse;Name;Ort;Branche;Notiz;Notiz2\r\n";
    bytes += "1;\"Meier\r\nM\xC3\xBCller\";\"K\xC3\xB6";
    bytes += QByteArray(1, '\0');
    bytes += "ln\";\"Handel, Presse;VIP\r\nHandel\";\"erste\r\nzweite\";\r\n";
    bytes +=
        "2;" + longName.toUtf8() + ";Bonn;" + category.toUtf8() + ";" + note.toUtf8() + ";\r\n";
    bytes += "3;Wei\xDF;Ort \xEF\xBF\xBD;;;\r\n"; // a lone Latin-1 byte; a real U+FFFD
    bytes += "4;Ohne;Ort;;;\r\n";
    {
        QFile file(settings.m_pFilter->DATEI);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    settings.m_encoding = CTextImportReader::Encoding::Utf8;
    ASSERT_EQ(Run(false), 1);

    const auto field = [this](const char* column, int code) {
        return Value(QStringLiteral("SELECT %1 FROM ADRESSEN WHERE ADRESSE = '%2'")
                         .arg(column, QString::number(code).rightJustified(18)));
    };
    // The line break is a blank in the name and stays in the note; the NUL is gone, not the
    // rest of the town.
    EXPECT_EQ(field("NAME", 1), QString::fromUtf8("Meier Müller"));
    EXPECT_EQ(field("ORT", 1), QString::fromUtf8("Köln"));
    EXPECT_EQ(Value("SELECT NOTIZ1 FROM TESNOTIZ N, ADRESSEN A WHERE N.TESNR = A.TESNR AND "
                    "A.ADRESSE = '                 1'"),
              "erste\nzweite");
    // One attribute per entry of the category cell, each once.
    EXPECT_EQ(Column("SELECT ATTRBEZ FROM ATTRIBUTE ORDER BY ATTRBEZ").join('|'),
              "Branche.Handel|" + LeftCodePoints("Branche." + category, 39) +
                  "*|Branche.Presse|Branche.VIP");
    EXPECT_EQ(Value("SELECT ATTRNR1 FROM TESATTR T, ADRESSEN A WHERE T.TESNR = A.TESNR AND "
                    "A.ADRESSE = '                 1'")
                  .count('1'),
              3);
    // Cut at the width in characters, never between the two halves of one.
    EXPECT_EQ(field("NAME", 2), QString(39, 'x') + emoji);
    EXPECT_EQ(Value("SELECT NOTIZ1 FROM TESNOTIZ N, ADRESSEN A WHERE N.TESNR = A.TESNR AND "
                    "A.ADRESSE = '                 2'"),
              QString(249, 'n') + emoji);
    EXPECT_EQ(Value("SELECT NOTIZ2 FROM TESNOTIZ N, ADRESSEN A WHERE N.TESNR = A.TESNR AND "
                    "A.ADRESSE = '                 2'"),
              "m");
    EXPECT_EQ(field("NAME", 3), QString::fromUtf8("Wei\xEF\xBF\xBD"));
    EXPECT_EQ(field("ORT", 3), QString::fromUtf8("Ort \xEF\xBF\xBD"));

    // Each field of each line named once, with the line its record begins on; the valid
    // U+FFFD of line 7 is no replacement, and line 8 is clean.
    const QString cut = Msg(812, {"Branche." + category, "1"}).trimmed();
    const QStringList named = {
        Msg(1183, {"2"}) + "\t" + Msg(1260, {"Ort"}),
        Msg(1183, {"6"}) + "\tName > 1\t" + cut,
        Msg(1183, {"7"}) + "\t" + Msg(1261, {"Name"}),
    };
    const QString clipboard = CIOAdressen::GetClipboardText();
    for (const QString& line : named) {
        EXPECT_TRUE(Logged(line, CImportProtocol::Warning)) << line.toStdString();
        EXPECT_TRUE(clipboard.contains(line + "\n")) << clipboard.toStdString();
    }
    EXPECT_FALSE(clipboard.contains(Msg(1183, {"8"})));
    EXPECT_TRUE(Logged(Msg(211, {"3"})));
}

// Quotation marks that do not pair, in the test run and the import alike, in files as a
// spreadsheet writes them (Windows-1252 with CR LF) and as an editor does (UTF-8 with a byte
// order mark). A quotation never closed up to the end of the file costs its line, which is
// named with the field it opened in and counted as skipped ("3 of 4"). A mark inside a field
// that the field never closes is named with line and field and taken as it stands; a closed
// quotation and an apostrophe in a name are no such mark. A row the database refuses is
// named and not counted as imported.
TEST_P(TextImportEngineTest, QuotationMarksThatDoNotPairAreNamedAndCounted) {
    const QByteArray header = "Adresse;Name;Ort;Branche;Notiz;Notiz2";
    const struct {
        const char* name;
        QByteArray bytes;
        QStringList named; // the lines, in the protocol and on the clipboard
        int image;
        int checked;         // records checked in the test run
        int written;         // addresses stored by the import
        int skipped;         // of the four data lines
        const char* refused; // the name the database refuses, or null
        QStringList stored;
    } cases[] = {
        {"a quotation never closed",
         header + "\r\n1;Anton;Bonn;;;\r\n2;Bruno;K\xF6ln;;;\r\n3;\"Offen;Hauptstr. 2;;;\r\n"
                  "4;Dora;Ulm;;;\r\n5;Emil;Hof;;;\r\n",
         {Msg(1180, {"4", "Name"})},
         CImportProtocol::Failed,
         4,
         3,
         1,
         "Emil",
         {"Anton", "Bruno", "Dora"}},
        {"marks inside a field",
         "\xEF\xBB\xBF" + header +
             "\n1;M\xC3\xBCl\"ler;Bonn;;;\n2;Zeile \"mit kaputtem Feld;Bonn;;;\n"
             "3;Sagt \"Ja\" dazu;Ulm;;;\n4;O'Brien;Kiel;;;\n",
         {Msg(1183, {"2"}) + "\t" + Msg(1570, {"Name"}),
          Msg(1183, {"3"}) + "\t" + Msg(1570, {"Name"})},
         CImportProtocol::Warning,
         4,
         4,
         0,
         nullptr,
         {"Mül\"ler", "Zeile \"mit kaputtem Feld", "Sagt \"Ja\" dazu", "O'Brien"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Exec("DELETE FROM ADRESSEN");
        {
            QFile file(settings.m_pFilter->DATEI);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.bytes);
        }
        settings.m_encoding = CTextImportReader::DetectEncoding(c.bytes);
        const RefusingTrigger trigger(Kind(), "REFUSE_TEXTROW", "INSERT", "ADRESSEN",
                                      QString("NEW.NAME = '%1'").arg(c.refused ? c.refused : ""));
        if (c.refused)
            for (const QString& sql : trigger.create)
                Exec(sql);
        const QString data = QString::number(c.checked + c.skipped);
        for (const bool testRun : {true, false}) {
            SCOPED_TRACE(testRun ? "test run" : "import");
            NewProtocol();
            ASSERT_EQ(Run(testRun), 1);
            const QString clipboard = CIOAdressen::GetClipboardText();
            for (const QString& line : c.named) {
                EXPECT_TRUE(Logged(line, c.image)) << line.toStdString();
                EXPECT_TRUE(clipboard.contains(line + "\n")) << clipboard.toStdString();
            }
            // Nothing said of the lines that are in order.
            int lines = 0;
            for (const auto& logged : protocol->Lines())
                for (const char* line : {"2", "3", "4", "5", "6"})
                    lines += logged.text.startsWith(Msg(1183, {line})) ? 1 : 0;
            EXPECT_EQ(lines, c.named.size());
            // The refused row, named by its code as stored and with the database's word.
            const QString refused = Msg(1182, {QString("5").rightJustified(18), ""});
            const auto& logged = protocol->Lines();
            EXPECT_EQ(std::any_of(logged.begin(), logged.end(),
                                  [&](const auto& l) {
                                      return l.text.startsWith(refused) &&
                                             l.text.contains("refused") &&
                                             l.image == CImportProtocol::Failed;
                                  }),
                      c.refused && !testRun)
                << [&] {
                       QStringList texts;
                       for (const auto& l : logged)
                           texts << l.text;
                       return texts.join('\n').toStdString();
                   }();
            EXPECT_EQ(clipboard.contains(refused), c.refused && !testRun)
                << clipboard.toStdString();
            EXPECT_TRUE(Logged(
                Msg(testRun ? 33 : 31, {QString::number(testRun ? c.checked : c.written), data})));
            EXPECT_EQ(Logged(Msg(430, {QString::number(c.skipped)})), c.skipped > 0);
            EXPECT_EQ(Column("SELECT NAME FROM ADRESSEN ORDER BY ADRESSE"),
                      testRun ? QStringList() : c.stored);
        }
        if (c.refused)
            for (const QString& sql : trigger.drop)
                Exec(sql);
    }
}

// A date the import cannot read (a two-digit year, as spreadsheets write it) is not taken over
// silently: the problem list names field, line and text, and the address counts as changed.
TEST_P(TextImportEngineTest, ADateThatCannotBeReadIsReportedWithItsLine) {
    settings.m_arrZielFeldNr = {AdressFieldCode::Adresse, AdressFieldCode::Name,
                                AdressFieldCode::Datum1};
    settings.m_arrZielFeldNamen = {"Adresse", "Name", "Datum1"};
    WriteFile({"1;Kurz;18.01.41;;;", "2;Lang;18.01.1941;;;"});
    ASSERT_EQ(Run(false), 1);
    EXPECT_EQ(Value("SELECT DATUM1 FROM ADRESSEN WHERE NAME = 'Lang'"), "19410118");
    EXPECT_EQ(Value("SELECT DATUM1 FROM ADRESSEN WHERE NAME = 'Kurz'"), "99991231");
    EXPECT_TRUE(CIOAdressen::GetClipboardText().contains(Msg(1229, {"Datum1", "2", "18.01.41"})))
        << CIOAdressen::GetClipboardText().toStdString();
}

TEST_P(TextImportEngineTest, ATestRunWritesNothingAndTheImportEmptiesThePool) {
    settings.m_arrOptionen = {0, 0, 0, 0, 1};
    Exec("INSERT INTO ADRESSEN (TESNR, VARIANTE, ADRESSE, NAME) VALUES (7, 0, 'ALT', 'Alt')");
    Exec(QStringLiteral("INSERT INTO SAMMELPOOL VALUES (%1, 7)").arg(login.UserNr));
    WriteFile({"1;Eins;A;Handel;Notiz;", "2;Zwei;B;Neu;;"});

    ASSERT_EQ(Run(true), 1);
    EXPECT_TRUE(Logged(Msg(588)));
    EXPECT_EQ(Count("ADRESSEN"), "1");
    EXPECT_EQ(Count("ATTRIBUTE"), "0");
    EXPECT_EQ(Count("TESNOTIZ"), "0");
    EXPECT_EQ(Count("SAMMELPOOL"), "1");
    EXPECT_TRUE(Logged(Msg(48, {"2"})));

    NewProtocol();
    ASSERT_EQ(Run(false), 1);
    EXPECT_TRUE(Logged(Msg(589)));
    EXPECT_EQ(Count("ADRESSEN"), "3");
    EXPECT_EQ(Count("SAMMELPOOL"), "2");
    EXPECT_EQ(Count("SAMMELPOOL", "TESNR = 7"), "0");
}

TEST_P(TextImportEngineTest, TheNumberingOptionsDecideACodeAlreadyCarried) {
    struct Case {
        const char* what;
        unsigned option0;
        const char* start;
        const char* codes;    // the codes of the file's two records, as written
        const char* variants; // their VARIANTE
        int skipped;
    };
    const Case cases[] = {
        {"variant", 0, "", "K77 K78", "1 0", 0},
        {"skip", 1, "", "K78", "0", 1},
        {"new number", 2, "", "1 K78", "0 0", 0},
        {"prefix", 3, "", "IMP-K77 K78", "0 0", 0},
        {"start value", 1, "1000", "K1000 K1001", "0 1", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Exec("DELETE FROM ADRESSEN");
        Exec("INSERT INTO ADRESSEN (TESNR, VARIANTE, ADRESSE, NAME) VALUES (5, 0, 'K77', 'Alt')");
        Exec("INSERT INTO ADRESSEN (TESNR, VARIANTE, ADRESSE, NAME) VALUES (6, 0, 'K1001', 'Alt')");
        settings.m_arrOptionen = {c.option0, 0, 0, 0, 0};
        settings.m_strStartwert = QString::fromLatin1(c.start);
        settings.m_strPraefix = c.start[0] ? QStringLiteral("K") : QString();
        WriteFile({"K77;Neu;A;;;", "K78;Zwei;B;;;"});
        NewProtocol();
        ASSERT_EQ(Run(false), 1);
        EXPECT_EQ(Column("SELECT ADRESSE FROM ADRESSEN WHERE TESNR > 6 ORDER BY TESNR").join(' '),
                  c.codes);
        EXPECT_EQ(Column("SELECT VARIANTE FROM ADRESSEN WHERE TESNR > 6 ORDER BY TESNR").join(' '),
                  c.variants);
        EXPECT_EQ(Logged(Msg(430, {QString::number(c.skipped)})), c.skipped > 0);
    }
}

TEST_P(TextImportEngineTest, AnAttributeLockHeldByAnotherMakesNoAttribute) {
    // Held by a user who is logged on: not taken over.
    Exec("UPDATE ADMINUSER SET AKTIVIN = 'A_________' WHERE USERNR <> 1");
    SetLockHolder("ATTRIBUTE", "Hans-Peter Weiß");
    services.messages.Answer(IDOK); // the refused lock names its holder
    WriteFile({"1;Eins;A;Handel;;"});
    ASSERT_EQ(Run(false), 1);
    EXPECT_TRUE(Logged(Msg(1181), CImportProtocol::Failed));
    EXPECT_EQ(Count("ATTRIBUTE"), "0");
    EXPECT_EQ(Value("SELECT ATTRNR1 FROM TESATTR"), QString(250, '0'));
    EXPECT_EQ(Value("SELECT SEMAPHORE FROM DBINFO WHERE TABLENAME = 'ATTRIBUTE'"),
              QString::fromUtf8("Hans-Peter Weiß"));
}

TEST_P(TextImportEngineTest, ALargeFileWithBrokenLinesInTheMiddle) {
    // Three batches of the writer behind the header, more records than the maker makes ahead:
    // an unclosed quotation in the middle of the second batch, a name of 45 characters in the
    // middle of the third. Past these boundaries a deeper line meets no further one; the speed
    // of 100,000 lines is bench/TextImportBench.cpp's.
    constexpr int kRows = 3 * CImportBatchWriter::BatchSize;
    constexpr int kUnclosedLine = CImportBatchWriter::BatchSize * 3 / 2 + 1;
    constexpr int kLongLine = CImportBatchWriter::BatchSize * 5 / 2 + 1;
    const QString unclosed = QString::number(kUnclosedLine);
    const QString longAt = QString::number(kLongLine);
    const QString longName = QString(45, 'L');
    {
        QFile file(settings.m_pFilter->DATEI);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        QByteArray bytes = "Adresse;Name;Ort;Branche;Notiz;Notiz2\n";
        for (int line = 2; line <= kRows + 1; ++line) {
            QString name = QStringLiteral("Name %1").arg(line);
            if (line == kUnclosedLine)
                name = QStringLiteral("\"offen");
            if (line == kLongLine)
                name = longName;
            bytes += QStringLiteral("%1;%2;Köln;;;\n").arg(line).arg(name).toUtf8();
        }
        file.write(bytes);
    }
    struct Case {
        unsigned lengthOption;
        int written;
    };
    for (const Case c : {Case{0, kRows - 1}, Case{1, kRows - 2}}) {
        SCOPED_TRACE(c.lengthOption);
        Exec("DELETE FROM ADRESSEN");
        Exec("DELETE FROM TESKOMM");
        Exec("DELETE FROM TESBANK");
        Exec("DELETE FROM TESATTR");
        settings.m_arrOptionen = {0, c.lengthOption, 0, 0, 0};
        NewProtocol();
        ASSERT_EQ(Run(false), 1);
        EXPECT_EQ(Count("ADRESSEN"), QString::number(c.written));
        EXPECT_EQ(Count("ADRESSEN", "ADRESSE = '" + unclosed.rightJustified(18) + "'"), "0");
        // "cut" keeps the long name cut to 40, "skip" leaves the record out.
        EXPECT_EQ(Count("ADRESSEN", "NAME = '" + longName.left(40) + "'"),
                  c.lengthOption == 0 ? "1" : "0");
        const QString clipboard = CIOAdressen::GetClipboardText();
        EXPECT_TRUE(Logged(Msg(1180, {unclosed, "Name"}), CImportProtocol::Failed))
            << c.lengthOption;
        EXPECT_TRUE(clipboard.contains(Msg(1180, {unclosed, "Name"})));
        EXPECT_TRUE(Logged(Msg(1183, {longAt}) + "\tName > 5"));
        EXPECT_TRUE(clipboard.contains(Msg(1183, {longAt}) + "\tName > 5"));
        const QString summary = c.lengthOption == 1 ? Msg(36, {"1"}) : Msg(211, {"1"});
        EXPECT_TRUE(Logged(summary));
        // The unclosed line is skipped, and so is the long name under "skip".
        EXPECT_TRUE(Logged(Msg(430, {c.lengthOption == 1 ? "2" : "1"})));
        // The count of the last line is that of the rows stored, of every data line.
        EXPECT_TRUE(Logged(Msg(31, {QString::number(c.written), QString::number(kRows)})));
    }
    EXPECT_EQ(Orphans(), "0 0 0 0 0");
}

// Stops the run when the engine asks for the given time whether to go on.
class StopAt : public IImportProtocolView {
public:
    StopAt(CImportProtocol* protocol, int call) : m_protocol(protocol), m_call(call) {}
    void LineAdded(int) override {}
    void LineChanged(int) override {}
    void Pump() override {
        if (++m_calls == m_call)
            m_protocol->Cancel();
    }

private:
    CImportProtocol* m_protocol;
    int m_call;
    int m_calls = 0;
};

TEST_P(TextImportEngineTest, AStopWritesAndReportsNothingOfTheRecordsAfterIt) {
    // The records after the stop are read and set ahead of it; a name too long for its
    // column before the stop (line 3,001) and two after it (lines 6,002 and 11,001).
    constexpr int kRows = 12000;
    const QString longName = QString(45, 'L');
    {
        QFile file(settings.m_pFilter->DATEI);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        QByteArray bytes = "Adresse;Name;Ort;Branche;Notiz;Notiz2\n";
        for (int line = 2; line <= kRows + 1; ++line) {
            const bool tooLong = line == 3001 || line == 6002 || line == 11001;
            bytes += QStringLiteral("%1;%2;Köln;;Notiz %1;\n")
                         .arg(line)
                         .arg(tooLong ? longName : QStringLiteral("Name %1").arg(line))
                         .toUtf8();
        }
        file.write(bytes);
    }
    // The stop comes before record 6,001 (line 6,002).
    StopAt stop(protocol.get(), 6001);
    protocol->SetView(&stop);
    ASSERT_EQ(Run(false), 1);
    protocol->SetView(nullptr);

    EXPECT_EQ(Count("ADRESSEN"), "6000");
    EXPECT_EQ(Count("ADRESSEN", "ADRESSE = '              6001'"), "1");
    EXPECT_EQ(Count("ADRESSEN", "ADRESSE = '              6002'"), "0");
    EXPECT_EQ(Count("TESNOTIZ"), "6000");
    EXPECT_EQ(Orphans(), "0 0 0 0 0");
    EXPECT_TRUE(Logged(Msg(1183, {"3001"}) + "\tName > 5"));
    EXPECT_FALSE(Logged(Msg(1183, {"6002"}) + "\tName > 5"));
    EXPECT_FALSE(Logged(Msg(1183, {"11001"}) + "\tName > 5"));
    EXPECT_TRUE(Logged(Msg(211, {"1"})));
    EXPECT_TRUE(Logged(Msg(31, {"6000", QString::number(kRows)})));
}

TEST_P(TextImportEngineTest, ARunKilledMidwayLeavesOnlyWholeAddresses) {
    constexpr int kRows = 30000;
    settings.m_arrOptionen = {0, 0, 0, 0, 2};
    {
        QFile file(settings.m_pFilter->DATEI);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        QByteArray bytes = "Adresse;Name;Ort;Branche;Notiz;Notiz2\n";
        for (int line = 2; line <= kRows + 1; ++line)
            bytes += QStringLiteral("%1;Name %1;Köln;Handel;Notiz %1;\n").arg(line).toUtf8();
        file.write(bytes);
    }
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The child writes on a connection of its own and never returns into the test.
        auto own = OpenConnection(&login);
        CImportContext childContext = context;
        childContext.current = own.get();
        CTextImportEngine engine;
        engine.Run(childContext, false);
        _exit(0);
    }
    // Killed once two batches stand, while later ones are being written.
    TestWait::Until([&] { return Count("ADRESSEN").toInt() >= 2000; }, 60000, 10);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the import ended before it was killed";
    if (Kind() != TestBackend::SQLite)
        EndOtherSessions();

    const int written = Count("ADRESSEN").toInt();
    EXPECT_GE(written, 2000);
    EXPECT_LT(written, kRows);
    // Whole batches only, each address with its rows, its note and its pool row.
    EXPECT_EQ(written % 1000, 0) << written;
    for (const char* table : {"TESKOMM", "TESBANK", "TESATTR", "TESNOTIZ", "SAMMELPOOL"})
        EXPECT_EQ(Count(table), QString::number(written)) << table;
    EXPECT_EQ(Orphans(), "0 0 0 0 0");
}

TES_DB_TEST_SUITE(TextImportEngineTest);

TEST(NormalizeNumber, OnlyAPlainNumberIsRightAligned) {
    const struct {
        const char* code;
        const char* normal;
    } cases[] = {
        {"42", "                42"},
        {"  42", "                42"},
        {"K42", "K42"},
        {"042", "042"},
        {"42 ", "42 "},
        {"", ""},
        {"-7", "                -7"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CImportNumbering::NormalizeNumber(c.code), QString::fromLatin1(c.normal))
            << c.code;
}

TEST(ImportNumbering, ACodeIsCarriedOnlyByItsOwnTextOrItsAlignedNumber) {
    // The codes taken so far, as the stock stores them (numbers right-aligned) and as written.
    const QStringList taken = {QStringLiteral("                42"),
                               QStringLiteral("007"),
                               QStringLiteral("K9"),
                               QStringLiteral("-5"),
                               QStringLiteral("0"),
                               QStringLiteral("1234567890123456789")};
    const struct {
        const char* code;
        bool carried;
    } cases[] = {
        {"42", true},
        {"  42", true},
        {"042", false},
        {"7", false},
        {"007", true},
        {"K9", true},
        {"k9", false},
        {"-5", true},
        {"5", false},
        {"-0", false},
        {"0", true},
        {"+42", false},
        {"1234567890123456789", true},
        {"234567890123456789", false},
    };
    CImportSettings settings;
    settings.m_arrOptionen = {1, 0, 0, 0, 0}; // skip a code in use
    CImportNumbering numbering(nullptr, settings);
    for (const QString& code : taken)
        numbering.Taken(code);
    for (const auto& c : cases) {
        CAdresse record;
        bool skip = false;
        numbering.NewImportNumber(&record, QString::fromLatin1(c.code), 1, &skip);
        EXPECT_EQ(skip, c.carried) << c.code;
    }
}

} // namespace
