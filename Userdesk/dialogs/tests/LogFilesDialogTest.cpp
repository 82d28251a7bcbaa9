// The log files dialog on every backend: the span and count of the log, switching logging, the
// export, emptying the log only when it is safe to lose it, the check's report on the
// clipboard, the USERLOG table lock and the texts in both languages; and the check's pairs of
// rows from a table of logs.

#include "DlgLogdateien.h"
#include "templates/LogdateienTemplate.h"

#include "DialogScript.h"
#include "UserDialogsFixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

// Unity builds join the test files: the identifiers stay qualified.
namespace LogIds = LogdateienTemplate;

// Each database test writes its steps into a CDialogScript and hands it to Run, which works a real
// CDlgLogdateien through it. The results are read on three sides: the control texts inside Do
// steps while the dialog is open, the message boxes in Shown(), and the tables USERLOG and
// ADMININFO directly. Answers to message boxes have to be queued before Run, as the dialog is
// modal.
class LogFilesDialogTest : public UserDialogsTest {
protected:
    // The path the save dialog answers with; empty: the user cancels.
    CDialogScript::Run Run(const CDialogScript& script, const QString& chosen = QString()) {
        // The dialog lives only inside Run, so whatever a test reads after Run is the state left
        // by a closed dialog. The login and the connection are set before RunModal because the
        // lock and the log are already needed when the dialog opens.
        CDlgLogdateien dialog;
        dialog.m_pLogIn = &login;
        dialog.m_pIOLogIn = logon.get();
        // Stands in for the file dialog. Proposals add up over several runs of one test, while the
        // filters are those of the last call. The answer is captured by value.
        dialog.m_chooseFile = [this, chosen](const QString& proposed, const QStringList& filters) {
            proposals << proposed;
            offeredFilters = filters;
            return chosen;
        };
        return script.RunModal(dialog);
    }
    void AddRow(int logNr, const char* action, int tesNr, const char* adresse,
                const char* anschrift, const char* date) {
        // The values go between the quotes unescaped, so none may contain an apostrophe.
        // QLatin1String takes one byte for one character, so action, code and date must stay
        // ASCII; only the address goes through Str and may have umlauts. One arg call with all
        // values keeps a % inside a value from being taken as a placeholder.
        Exec(QStringLiteral("insert into USERLOG (LOGNR, LOGACTION, TESNR, ADRESSE, ANSCHRIFT, "
                            "CREATEUSER, CREATEDATE) values (%1, '%2', %3, '%4', '%5', '%6', '%7')")
                 .arg(QString::number(logNr), QLatin1String(action), QString::number(tesNr),
                      QLatin1String(adresse), Str(anschrift), Me(), QLatin1String(date)));
    }
    // Three rows, not in the order of time.
    void AddThreeRows() {
        // The row inserted first is neither the earliest nor the latest, so a span taken from the
        // first row would be wrong at both ends. The earliest row, number 1, comes second, which
        // also shows whether the export sorts.
        AddRow(2, "M", 12, "MUELLER", "Müller/München", "20260302 09:00:00");
        AddRow(1, "L", 0, " ", " ", "20260301 08:00:00");
        AddRow(3, "M", 12, "MUELLER", "Müller/Berlin", "20260303 17:45:10");
    }
    QString Rows() { return Value("select count(*) from USERLOG"); }
    // Some drivers answer "no data" to a delete of no rows.
    void EmptyLog() { check.Exec(QStringLiteral("delete from USERLOG")); }
    // Belongs at the end of a script: without it the dialog would still be open when the steps are
    // done.
    static CDialogScript& Close(CDialogScript& script) { return script.Press(IDOK); }

    QTemporaryDir dir;
    QStringList proposals;
    QStringList offeredFilters;
};

TEST_P(LogFilesDialogTest, TheSpanRunsFromTheEarliestToTheLatestRowAlsoForOneRow) {
    const struct {
        int rows;
        const char* from;
        const char* to;
        const char* count;
    } cases[] = {
        {0, "", "", "Keine Einträge vorhanden"},
        {1, "vom  02.03.2026 09:00:00", "bis    02.03.2026 09:00:00", "1"},
        {3, "vom  01.03.2026 08:00:00", "bis    03.03.2026 17:45:10", "3"},
    };
    // The cases share one database, so each starts by emptying the log of the case before.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rows);
        EmptyLog();
        // With a single row both ends of the span are that row: 20260302 09:00:00 appears as
        // 02.03.2026 09:00:00 after "vom" and after "bis".
        if (c.rows == 1)
            AddRow(2, "M", 12, "MUELLER", "Müller/München", "20260302 09:00:00");
        if (c.rows == 3)
            AddThreeRows();
        CDialogScript script;
        // The checks run while RunModal is working, inside the same pass of the loop, so capturing
        // the case by reference is sound.
        script.Do([&](CTesDialog& d) {
            EXPECT_EQ(d.GetDlgItemText(LogIds::IDC_VON), Str(c.from));
            EXPECT_EQ(d.GetDlgItemText(LogIds::IDC_BIS), Str(c.to));
            EXPECT_EQ(d.GetDlgItemText(LogIds::IDC_ANZAHL), Str(c.count));
            EXPECT_EQ(LockHolder("USERLOG"), Me()) << "held while the dialog is open";
        });
        Close(script);
        EXPECT_EQ(Run(script).result, IDOK);
        EXPECT_NE(LockHolder("USERLOG"), Me()) << "released when the dialog closes";
    }
}

TEST_P(LogFilesDialogTest, SwitchingTwiceRestoresTheStoredValueAndTheButtonText) {
    // A known start value: the button names what a press will do, so with 'n' stored it must offer
    // "Einschalten".
    Exec("update ADMININFO set LOGONOFF = 'n'");
    CDialogScript script;
    script.Do(
        [](CTesDialog& d) { EXPECT_EQ(d.GetDlgItemText(LogIds::IDC_AUSSCHALTEN), "Einschalten"); });
    // The column is read while the dialog is still open, so the switch has to be stored by the
    // press itself and not at closing.
    script.Press(LogIds::IDC_AUSSCHALTEN).Do([this](CTesDialog& d) {
        EXPECT_EQ(d.GetDlgItemText(LogIds::IDC_AUSSCHALTEN), "Ausschalten");
        EXPECT_EQ(Value("select LOGONOFF from ADMININFO"), "j");
    });
    script.Press(LogIds::IDC_AUSSCHALTEN).Do([this](CTesDialog& d) {
        EXPECT_EQ(d.GetDlgItemText(LogIds::IDC_AUSSCHALTEN), "Einschalten");
        EXPECT_EQ(Value("select LOGONOFF from ADMININFO"), "n");
    });
    Close(script);
    Run(script);
    EXPECT_EQ(Value("select SECINTEXT from ADMININFO"), "n") << "the other switches stay";
}

TEST_P(LogFilesDialogTest, TheExportWritesTheLogOnlyWhereTheUserChose) {
    ASSERT_TRUE(dir.isValid());
    AddThreeRows();
    const QString path = dir.filePath("protokoll.txt");
    {
        // The first run leaves the chosen path empty, which means cancel. Its checks come before
        // the second run, which would add another proposal to the list.
        CDialogScript script;
        Close(script.Press(LogIds::IDC_EXPORTIEREN));
        Run(script);
        EXPECT_EQ(proposals, QStringList{"teslog.txt"});
        EXPECT_EQ(offeredFilters, (QStringList{"Textdateien (*.txt)", "Alle Dateien (*)"}));
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList()) << "cancelled";
    }
    CDialogScript script;
    Close(script.Press(LogIds::IDC_EXPORTIEREN));
    Run(script, path);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    // Three rows, each ended by a line feed, split into four parts, the last one empty.
    ASSERT_EQ(lines.size(), 4);
    EXPECT_TRUE(lines[0].startsWith("1\tL\t0\t")) << lines[0].toStdString();
    EXPECT_EQ(Rows(), "3");
}

TEST_P(LogFilesDialogTest, TheLogIsEmptiedOnlyWhenItIsSafeToLoseIt) {
    ASSERT_TRUE(dir.isValid());
    const QString written = dir.filePath("teslog.txt");
    // The folders in this path are never created, so opening the file for writing fails.
    const QString unwritable = dir.filePath("kein/ordner/teslog.txt");
    // The answer to message 501 decides: Cancel keeps the log, No empties it without a file, and
    // Yes empties it only once the file is written. With "save failed", Yes leads to message 298
    // with the path in it, and all 3 rows stay.
    const struct {
        const char* name;
        int answer;
        QString chosen; // what the save dialog answers
        bool exported;
        bool emptied;
        QStringList shown; // after message 501
    } cases[] = {
        {"cancelled", IDCANCEL, QString(), false, false, {}},
        {"not saved", IDNO, QString(), false, true, {}},
        {"saved", IDYES, written, true, true, {}},
        {"save cancelled", IDYES, QString(), false, false, {}},
        {"save failed", IDYES, unwritable, false, false, {Msg(298).replace("%s", unwritable)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EmptyLog();
        // The file of the "saved" case would otherwise still be there and make the later cases
        // look exported.
        QFile::remove(written);
        AddThreeRows();
        services.messages.Answer(c.answer);
        // One queued answer for each further message the case expects.
        for (int i = 0; i < c.shown.size(); ++i)
            services.messages.Answer(IDOK);
        // Shown() keeps the messages of all cases so far; only those from this position on belong
        // to this one.
        const qsizetype before = Shown().size();
        CDialogScript script;
        script.Press(LogIds::IDC_ZURUECKSETZEN).Do([&](CTesDialog& d) {
            EXPECT_EQ(d.GetDlgItemText(LogIds::IDC_ANZAHL),
                      c.emptied ? Str("Keine Einträge vorhanden") : QStringLiteral("3"));
            EXPECT_EQ(d.GetDlgItemText(LogIds::IDC_VON).isEmpty(), c.emptied);
        });
        Close(script);
        Run(script, c.chosen);
        EXPECT_EQ(Shown().mid(before), QStringList{Msg(501)} + c.shown);
        EXPECT_EQ(Rows(), c.emptied ? "0" : "3");
        EXPECT_EQ(QFile::exists(written), c.exported);
    }
}

TEST_P(LogFilesDialogTest, ALockTakenAwayMeanwhileKeepsTheLog) {
    AddThreeRows();
    // User 2 gets the mark that a logon to Userdesk leaves in AKTIVIN.
    Exec("update ADMINUSER set AKTIVIN = 'B_________' where USERNR = 2");
    // The last answer is for the release at closing, which the lock protocol refuses too.
    services.messages.Answer({IDNO, IDOK, IDOK});
    // The dialog opens with its own lock, and only then does the holder change. The answer No
    // would normally empty the log at once; here message 337 follows instead and the count stays
    // at 3.
    CDialogScript script;
    script.Do([this](CTesDialog&) { SetLockHolder("USERLOG", Str("Jürgen Schäfer")); })
        .Press(LogIds::IDC_ZURUECKSETZEN)
        .Do([](CTesDialog& d) { EXPECT_EQ(d.GetDlgItemText(LogIds::IDC_ANZAHL), "3"); });
    Close(script);
    Run(script);
    // Stops the test before the third message is indexed if fewer came.
    ASSERT_EQ(Shown().size(), 3);
    EXPECT_EQ(Shown().mid(0, 2), (QStringList{Msg(501), Msg(337)}));
    EXPECT_TRUE(Shown()[2].contains(Str("Jürgen Schäfer")));
    EXPECT_EQ(Rows(), "3");
    EXPECT_EQ(LockHolder("USERLOG"), Str("Jürgen Schäfer"));
}

TEST_P(LogFilesDialogTest, TheCheckPutsItsReportOnTheClipboard) {
    // Both rows have address number 12, and the code changes from ALT to NEU in the row directly
    // after the "R" row, which gives a pair marked with "!".
    AddRow(1, "R", 12, "ALT", "Alt/Köln", "20260301 08:00:00");
    AddRow(2, "M", 12, "NEU", "Neu/Köln", "20260301 08:00:05");
    services.messages.Answer(IDOK);
    CDialogScript script;
    Close(script.Press(LogIds::IDC_PRUEFEN));
    Run(script);
    EXPECT_EQ(Shown(), QStringList{Msg(305)});
    EXPECT_EQ(services.clipboard.Text(),
              Str("Zeile\tLogNr\tLogAction\tTesNr\tAdresse\tAnschrift\tUser\tDatum\n"
                  "!1\t1\tR\t12\tALT\tAlt/Köln\t") +
                  Me() + "\t20260301 08:00:00\n" + Str("!2\t2\tM\t12\tNEU\tNeu/Köln\t") + Me() +
                  "\t20260301 08:00:05\n\n");
}

TEST_P(LogFilesDialogTest, ALockHeldByAnotherUserClosesTheDialogBeforeItShows) {
    Exec("update ADMINUSER set AKTIVIN = 'B_________' where USERNR = 2");
    SetLockHolder("USERLOG", Str("Jürgen Schäfer"));
    services.messages.Answer(IDOK);
    CDialogScript script;
    // Were the dialog to show after all, this press would end it with IDOK, so IDCANCEL proves
    // that the script never got its turn.
    Close(script);
    EXPECT_EQ(Run(script).result, IDCANCEL);
    ASSERT_EQ(Shown().size(), 1);
    EXPECT_TRUE(Shown().first().contains(Str("Jürgen Schäfer")));
    EXPECT_EQ(LockHolder("USERLOG"), Str("Jürgen Schäfer")) << "not taken away";
}

TEST_P(LogFilesDialogTest, TextsInGermanAndEnglish) {
    // Fixes the text of the switch button: with 'j' it reads "Ausschalten" or "Disable". No rows
    // are added, so the count shows the text for an empty log.
    Exec("update ADMININFO set LOGONOFF = 'j'");
    const struct {
        int language;
        const char* texts; // caption, frames, buttons, labels, count
    } cases[] = {
        {1, "Logdateien verwalten|Logdatei|Ausschalten|Exportieren...|Zurücksetzen|Integrität...|"
            "Statistik|Laufzeit:|Anzahl Log-Datensätze:|Keine Einträge vorhanden|Beenden"},
        {2, "Log Files|Log file|Disable|Export...|Reset|Integrity...|Statistics|Log time:|Number "
            "of logged records:|No entries available|OK"},
    };
    for (const auto& c : cases) {
        texts.SetLanguage(c.language);
        login.SetSprache(c.language);
        CDialogScript script;
        script
            .Do([&c](CTesDialog& d) {
                // The expected string is the caption followed by these controls in this order,
                // joined with "|"; a change to one list needs the same change in the other.
                EXPECT_EQ(TextsOf(d, {LogIds::IDC_LOGDATEI_FRAME, LogIds::IDC_AUSSCHALTEN,
                                      LogIds::IDC_EXPORTIEREN, LogIds::IDC_ZURUECKSETZEN,
                                      LogIds::IDC_PRUEFEN, LogIds::IDC_STATISTIK_FRAME,
                                      LogIds::IDC_LAUFZEIT_LABEL, LogIds::IDC_ANZAHL_LABEL,
                                      LogIds::IDC_ANZAHL, int(IDOK)}),
                          Str(c.texts));
            })
            .Do([](CTesDialog& d) { d.HelpRequested(); });
        Close(script);
        Run(script);
        ExpectHelpTopic(c.language, "/udlogs.htm");
    }
    texts.SetLanguage(1);
}

// Covers the TEST_P cases above. The check test below is a plain TEST because CheckReport works on
// rows in memory and needs no database.
TES_DB_TEST_SUITE(LogFilesDialogTest);

// The check's pairs: rows of one address number whose code changed in between.
TEST(LogFilesCheckTest, ReportsTheFirstLaterRowOfTheNumberWithAnotherCodeAndAnAddress) {
    struct Row {
        const char* action;
        int tesNr;
        const char* adresse;
        const char* anschrift;
    };
    // In "the same code ends the search", row 1 meets its own code A in row 2 and stops, so only
    // 2-3 is reported. In the case after it, row 2 has no address and cannot end a pair, yet it
    // still starts one: 1-3 and 2-3.
    const struct {
        const char* name;
        std::vector<Row> rows;
        const char* pairs; // "i-j" of every reported pair (row numbers from 1), "!" marked
    } cases[] = {
        {"replaced, then changed at once", {{"R", 5, "A", "x"}, {"M", 5, "B", "y"}}, "!1-2"},
        {"changed later", {{"R", 5, "A", "x"}, {"M", 6, "C", "z"}, {"M", 5, "B", "y"}}, "1-3"},
        {"the same code ends the search",
         {{"M", 5, "A", "x"}, {"M", 5, "A", "x"}, {"M", 5, "B", "y"}},
         "2-3"},
        {"a later row without an address is passed over",
         {{"M", 5, "A", "x"}, {"M", 5, "B", " "}, {"M", 5, "C", "y"}},
         "1-3 2-3"},
        {"a deletion never starts a pair", {{"D", 5, "A", "x"}, {"M", 5, "B", "y"}}, ""},
        {"but may end one", {{"M", 5, "A", "x"}, {"D", 5, "B", "y"}}, "1-2"},
        {"no address number", {{"M", 0, "A", "x"}, {"M", 0, "B", "y"}}, ""},
        {"a single row", {{"M", 5, "A", "x"}}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Parallel lists: the same index in each is one row, so every pass must append to all of
        // them.
        CDlgLogdateien::LogRows log;
        for (const Row& row : c.rows) {
            // Log numbers run from 10 while row numbers run from 1, so a report that mixed them up
            // would be noticed.
            log.logNrs << uint32_t(log.logNrs.size() + 10);
            log.actions << row.action;
            log.tesNrs << uint32_t(row.tesNr);
            log.adressen << row.adresse;
            log.anschriften << (QLatin1String(row.anschrift) == QLatin1String(" ")
                                    ? QString()
                                    : QString::fromLatin1(row.anschrift));
            log.users << "u";
            log.dates << QStringLiteral("d%1").arg(log.dates.size());
        }
        const QStringList lines = CDlgLogdateien::CheckReport(log).split('\n');
        ASSERT_EQ(lines.first(), "Zeile\tLogNr\tLogAction\tTesNr\tAdresse\tAnschrift\tUser\tDatum");
        // Each pair: two lines and an empty one; the last split is the text's end.
        QStringList pairs;
        for (int i = 1; i + 2 < lines.size(); i += 3) {
            QStringList first = lines[i].split('\t');
            QStringList second = lines[i + 1].split('\t');
            EXPECT_EQ(lines[i + 2], "");
            ASSERT_EQ(first.size(), 8) << "the mark and the row number stand together";
            // Removing the mark changes first[0] itself. Row number 1 belongs to index 0 and so to
            // log number 10.
            EXPECT_EQ(first[1], QString::number(log.logNrs[first[0].remove('!').toInt() - 1]));
            // Taken from the untouched line, as first[0] has lost its mark by now: "!1" and "2"
            // become "!1-2".
            pairs << lines[i].section('\t', 0, 0) + '-' + second[0].remove('!');
        }
        EXPECT_EQ(pairs.join(' '), c.pairs);
    }
}
