// The SQL script dialog on every backend: a script read whole, in UTF-8 or Windows-1252, runs
// line by line on the logon's first connection; a failing line is named in the dialog's report
// with the driver's message, never in the program's error box, and the run goes on; each line's
// rows or the driver's message end up on the clipboard and in the report box.

#include "DlgSqlSkript.h"
#include "templates/SqlSkriptTemplate.h"

#include "DialogScript.h"
#include "FileTypesShown.h"
#include "SqliteLocks.h"
#include "TestWait.h"
#include "UserDialogsFixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

namespace SqlScriptIds = SqlSkriptTemplate;

namespace SqlScriptDialogTestLocal {

// The report line of a line that ran.
QString Done(int line, int rows) {
    return rows == 1 ? QStringLiteral("Zeile %1: 1 Datensatz geändert").arg(line)
                     : QStringLiteral("Zeile %1: %2 Datensätze geändert").arg(line).arg(rows);
}
QString FailedPrefix(int line) {
    return QStringLiteral("Zeile %1: Fehler: ").arg(line);
}

// As the user does in the file dialog the program opened: he goes to the folder, looks until
// every file there shows its type, and takes the file there.
void TakeInFileDialog(const QString& folder, const QString& file) {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (!dialog) {
        QTimer::singleShot(20, [folder, file] { TakeInFileDialog(folder, file); });
        return;
    }
    dialog->setViewMode(QFileDialog::Detail);
    dialog->setDirectory(folder);
    auto* model = dialog->findChild<QFileSystemModel*>();
    if (!model) {
        ADD_FAILURE() << "a file dialog without its list of files";
        dialog->reject();
        return;
    }
    const QModelIndex root = model->index(folder);
    EXPECT_TRUE(FileTypesShown(*model, [&] {
        QModelIndexList rows;
        for (int row = 0; row < model->rowCount(root); ++row)
            rows << model->index(row, 0, root);
        return rows;
    }));
    // Typed into the name field, which has the focus (selectFile() leaves it alone then).
    if (auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
        name->setText(QFileInfo(file).fileName());
    // QFileDialog hides its accept(), which takes the selection as the Open button does.
    static_cast<QDialog*>(dialog)->accept();
}

} // namespace SqlScriptDialogTestLocal

class SqlScriptDialogTest : public UserDialogsTest {
protected:
    void SetUp() override {
        UserDialogsTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(folder.isValid());
        Exec("create table SKRIPTTEST (NR integer, NAME varchar(20))");
    }

    QString Write(const QByteArray& bytes) {
        const QString path = folder.filePath(QStringLiteral("skript%1.txt").arg(++files));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
        return path;
    }
    // Chooses the file with the button and runs it; the dialog is left open.
    CDialogScript& ChooseAndRun(CDialogScript& script, const QString& path) {
        return script
            .Do([path](CTesDialog& d) {
                static_cast<CDlgSqlSkript&>(d).SetFileChooser(
                    [path](QWidget*, const QStringList&) { return path; });
            })
            .Press(SqlScriptIds::IDC_DATEI_SUCHEN)
            .Do([](CTesDialog& d) { EXPECT_TRUE(d.IsDlgItemEnabled(IDOK)); })
            .Press(IDOK);
    }
    CDialogScript::Run Run(const CDialogScript& script, QStringList* report = nullptr) {
        CDlgSqlSkript dialog;
        dialog.m_pLogIn = &login;
        dialog.m_pIOLogIn = logon.get();
        const CDialogScript::Run run = script.RunModal(dialog);
        if (report)
            *report = dialog.Report();
        return run;
    }
    QString Names() { return Value("select " + Concat() + " from SKRIPTTEST"); }
    // Every row as "NR=NAME", by number, in one text.
    QString Concat() {
        switch (Kind()) {
        case TestBackend::PostgreSQL:
            return "string_agg(NR || '=' || NAME, ',' order by NR)";
        case TestBackend::MariaDB:
            return "group_concat(concat(NR, '=', NAME) order by NR separator ',')";
        default:
            return "group_concat(NR || '=' || NAME, ',')";
        }
    }

    QTemporaryDir folder;
    int files = 0;
};

TEST_P(SqlScriptDialogTest, EachLineRunsOnItsOwnAndReportsItsRowsOrTheDriversMessage) {
    using namespace SqlScriptDialogTestLocal;
    const struct {
        const char* name;
        QByteArray bytes;
        QList<int> failing; // line numbers
        QList<int> rows;    // per line that ran, in order
        const char* stored; // the table afterwards
        const char* named;  // what the database's message of a failing line names
    } cases[] = {
        {"inserts, an update of two rows and a delete of none, CR LF",
         "insert into SKRIPTTEST values (1, 'M\xc3\xbcller')\r\n"
         "insert into SKRIPTTEST values (2, 'Wei\xc3\x9f')\r\n"
         "update SKRIPTTEST set NAME = NAME || '!' where NR <= 2\r\n"
         "delete from SKRIPTTEST where NR = 99\r\n",
         {},
         {1, 1, 2, 0},
         "1=Müller!,2=Weiß!",
         ""},
        {"Windows-1252, no final line end",
         "insert into SKRIPTTEST values (3, 'Gr\xfc\xdf')",
         {},
         {1},
         "3=Grüß",
         ""},
        {"a failure at line 3, after which the run goes on",
         "insert into SKRIPTTEST values (4, 'a')\n"
         "insert into SKRIPTTEST values (5, 'b')\n"
         "insert into FEHLTABELLE values (6, 'c')\n"
         "insert into SKRIPTTEST values (7, 'd')\n",
         {3},
         {1, 1, 1},
         "4=a,5=b,7=d",
         "FEHLTABELLE"},
        {"a typo in a keyword",
         "insert into SKRIPTTEST values (8, 'e')\n"
         "insrt into SKRIPTTEST values (9, 'f')\n",
         {2},
         {1},
         "8=e",
         "insrt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        check.Exec("delete from SKRIPTTEST");
        // MariaDB joins with concat(), || is OR there.
        QByteArray bytes = c.bytes;
        if (Kind() == TestBackend::MariaDB)
            bytes.replace("NAME || '!'", "concat(NAME, '!')");
        services.messages = TestMessageBox();
        // The closing message only: a failing line opens no box of its own.
        services.messages.Answer(IDOK);
        const int lines = int(CDlgSqlSkript::SplitLines(QString::fromLatin1(bytes)).size());
        QString box;
        CDialogScript script;
        ChooseAndRun(script, Write(bytes))
            .Do([lines, &box](CTesDialog& d) {
                EXPECT_FALSE(d.IsDlgItemEnabled(IDOK)) << "until another file is chosen";
                EXPECT_EQ(d.GetDlgItemText(SqlScriptIds::IDC_FORTSCHRITT),
                          QStringLiteral("Fortschritt des Imports: Zeile %1").arg(lines));
                box = d.GetDlgItemText(SqlScriptIds::IDC_BERICHT);
            })
            .Press(IDCANCEL);
        QStringList report;
        Run(script, &report);

        EXPECT_EQ(Names(), Str(c.stored));
        ASSERT_EQ(report.size(), lines);
        int ran = 0;
        for (int line = 1; line <= lines; ++line) {
            if (c.failing.contains(line)) {
                // The line and the database's own message, which names the missing table or
                // the mistyped word.
                EXPECT_TRUE(report[line - 1].startsWith(FailedPrefix(line)))
                    << report[line - 1].toStdString();
                EXPECT_TRUE(report[line - 1].contains(c.named, Qt::CaseInsensitive))
                    << report[line - 1].toStdString();
            } else
                EXPECT_EQ(report[line - 1], Done(line, c.rows.value(ran++)));
        }
        EXPECT_EQ(services.clipboard.Text(), report.join('\n'));
        EXPECT_EQ(box, report.join("\r\n"));
        const QStringList shown = Shown();
        ASSERT_EQ(shown.size(), 1) << shown.join('|').toStdString();
        EXPECT_TRUE(shown.last().startsWith(Str("Das SQL-Skript wurde ausgeführt!\n\n")));
        EXPECT_TRUE(shown.last().contains(
            lines == 1 ? QStringLiteral("1 Zeile, davon %1 mit Fehler").arg(c.failing.size())
                       : QStringLiteral("%1 Zeilen, davon %2 mit Fehler")
                             .arg(lines)
                             .arg(c.failing.size())))
            << shown.last().toStdString();
    }
}

// A query reports the rows it read, each after its line (a NULL as the empty text), where a
// write reports the rows it changed; one and several read in correct German.
TEST_P(SqlScriptDialogTest, AQueryReportsItsRowsAndTheCountsReadInGerman) {
    const struct {
        const char* name;
        QByteArray bytes;
        QStringList report;
        const char* summary;
    } cases[] = {
        {"writes and queries",
         "insert into SKRIPTTEST values (1, 'M\xc3\xbcller')\n"
         "insert into SKRIPTTEST values (2, NULL)\n"
         "select NR, NAME from SKRIPTTEST order by NR\n"
         "select NAME from SKRIPTTEST where NR = 99\n",
         {"Zeile 1: 1 Datensatz geändert", "Zeile 2: 1 Datensatz geändert",
          "Zeile 3: 2 Datensätze gelesen", "\t1\tMüller", "\t2\t", "Zeile 4: 0 Datensätze gelesen"},
         "4 Zeilen, davon 0 mit Fehler."},
        {"one query alone",
         "select count(*) from SKRIPTTEST\n",
         {"Zeile 1: 1 Datensatz gelesen", "\t2"},
         "1 Zeile, davon 0 mit Fehler."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        services.messages = TestMessageBox();
        services.messages.Answer(IDOK);
        // The report with the rows stands in the dialog as on the clipboard; another script
        // chosen clears it.
        const QString other = Write("delete from SKRIPTTEST where NR = 99\n");
        QString boxAfterRun, boxAfterChoice;
        CDialogScript script;
        ChooseAndRun(script, Write(c.bytes))
            .Do([&](CTesDialog& d) {
                boxAfterRun = d.GetDlgItemText(SqlScriptIds::IDC_BERICHT);
                auto& dialog = static_cast<CDlgSqlSkript&>(d);
                dialog.SetFileChooser([other](QWidget*, const QStringList&) { return other; });
                dialog.OnDateiSuchen();
                boxAfterChoice = d.GetDlgItemText(SqlScriptIds::IDC_BERICHT);
            })
            .Press(IDCANCEL);
        QStringList report;
        Run(script, &report);
        EXPECT_EQ(report, c.report) << report.join('|').toStdString();
        // A multi-line edit gives its lines back with CR LF.
        EXPECT_EQ(boxAfterRun, c.report.join("\r\n"));
        EXPECT_EQ(boxAfterChoice, "");
        EXPECT_EQ(services.clipboard.Text(), report.join('\n'));
        ASSERT_EQ(Shown().size(), 1);
        EXPECT_TRUE(Shown().last().contains(Str(c.summary))) << Shown().last().toStdString();
    }
}

TEST_P(SqlScriptDialogTest, AnEmptyLineFailsAsAnEmptyStatementAndTheRunGoesOn) {
    using namespace SqlScriptDialogTestLocal;
    // The driver manager refuses an empty statement (HY090) before any driver sees it.
    services.messages.Answer(IDOK);
    CDialogScript script;
    ChooseAndRun(script, Write("insert into SKRIPTTEST values (1, 'a')\n\n"
                               "insert into SKRIPTTEST values (3, 'c')\n"))
        .Press(IDCANCEL);
    QStringList report;
    Run(script, &report);
    ASSERT_EQ(report.size(), 3);
    EXPECT_EQ(report[0], Done(1, 1));
    EXPECT_TRUE(report[1].startsWith(FailedPrefix(2))) << report[1].toStdString();
    EXPECT_EQ(report[2], Done(3, 1));
    EXPECT_EQ(Names(), "1=a,3=c");
}

TEST_P(SqlScriptDialogTest, APasswordOfAFailingLineStaysOffTheClipboard) {
    services.messages.Answer(IDOK);
    CDialogScript script;
    ChooseAndRun(script, Write("alter user niemand identified by 'Sesam-Oeffne-Dich'\n"))
        .Press(IDCANCEL);
    QStringList report;
    Run(script, &report);
    ASSERT_EQ(report.size(), 1);
    EXPECT_TRUE(report[0].startsWith("Zeile 1: Fehler: ")) << report[0].toStdString();
    EXPECT_FALSE(services.clipboard.Text().contains("Sesam")) << report[0].toStdString();
}

TEST_P(SqlScriptDialogTest, NoChoiceChangesNothingAndAFileThatCannotBeReadClosesTheDialog) {
    CDialogScript script;
    script
        .Do([](CTesDialog& d) {
            EXPECT_FALSE(d.IsDlgItemEnabled(IDOK));
            auto& dialog = static_cast<CDlgSqlSkript&>(d);
            dialog.SetFileChooser([](QWidget*, const QStringList& filters) {
                EXPECT_EQ(filters, QStringList{"Alle Dateien (*)"});
                return QString();
            });
            dialog.OnDateiSuchen();
            EXPECT_FALSE(d.IsDlgItemEnabled(IDOK));
            EXPECT_EQ(d.GetDlgItemText(SqlScriptIds::IDC_AUSFUEHRUNG), Str("Ausführung"));
        })
        .Do([this](CTesDialog& d) {
            const QString missing = folder.filePath("fehlt.txt");
            auto& dialog = static_cast<CDlgSqlSkript&>(d);
            dialog.SetFileChooser([missing](QWidget*, const QStringList&) { return missing; });
            services.messages.Answer(IDOK);
            dialog.OnDateiSuchen();
        });
    const CDialogScript::Run run = Run(script);
    EXPECT_EQ(run.result, IDCANCEL);
    EXPECT_FALSE(run.leftOpen);
    EXPECT_EQ(Shown(), QStringList{Str("Die Datei kann nicht geöffnet werden!")});
}

TEST_P(SqlScriptDialogTest, TheTextsAndTheChosenPathInBothLanguagesAndTheHelpTopic) {
    const QString path = Write("delete from SKRIPTTEST\n");
    const struct {
        int language;
        const char* caption;
        const char* frame;
        const char* buttons;
    } cases[] = {
        {1, "SQL-Skript importieren", "Ausführung von ",
         "Bericht der letzten Ausführung:|Datei suchen...|Skript ausführen|Abbrechen"},
        {2, "Import SQL-Script", "Progress of ",
         "Report of the last run:|Select file...|Execute script|Cancel"},
    };
    for (const auto& c : cases) {
        texts.SetLanguage(c.language);
        login.SetSprache(c.language);
        CDialogScript script;
        script
            .Do([&](CTesDialog& d) {
                EXPECT_EQ(d.GetWindowText(), Str(c.caption));
                EXPECT_TRUE(d.GetDlgItemText(SqlScriptIds::IDC_WARNUNG)
                                .startsWith(c.language == 1 ? "ACHTUNG:\n" : "ATTENTION:\n"));
                QStringList shown;
                for (int id : {SqlScriptIds::IDC_BERICHT_LABEL, SqlScriptIds::IDC_DATEI_SUCHEN,
                               int(IDOK), int(IDCANCEL)})
                    shown << d.GetDlgItemText(id);
                EXPECT_EQ(shown.join('|'), Str(c.buttons));
                auto& dialog = static_cast<CDlgSqlSkript&>(d);
                dialog.SetFileChooser([path](QWidget*, const QStringList&) { return path; });
                dialog.OnDateiSuchen();
                EXPECT_EQ(d.GetDlgItemText(SqlScriptIds::IDC_AUSFUEHRUNG), Str(c.frame) + path);
                d.HelpRequested();
            })
            .Press(IDCANCEL);
        Run(script);
        ASSERT_FALSE(services.help.Topics().isEmpty());
        EXPECT_EQ(services.help.Topics().last().fileNumber, c.language - 1);
        EXPECT_EQ(services.help.Topics().last().topic, "/udsqlimp.htm");
    }
    texts.SetLanguage(1);
}

TEST_P(SqlScriptDialogTest, TheFileDialogOnTheStocksFolderLeavesTheStockLockedByTheProgram) {
    using namespace SqlScriptDialogTestLocal;
    if (Kind() != TestBackend::SQLite)
        GTEST_SKIP() << "only the embedded stock is a file of this process";
    const QString stock = Database().Name();
    const QString stockFolder = QFileInfo(stock).absolutePath();
    ASSERT_TRUE(SqliteLocks::HeldByThisProcess(stock));
    // The script lies beside the stock; it marks the row that another program writes after
    // the file dialog has been shown.
    const QString path = stock + QStringLiteral(".skript.txt");
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("update SKRIPTTEST set NAME = 'gesehen' where NR = 9\n");
    }
    services.messages.Answer(IDOK);
    CDlgSqlSkript dialog;
    dialog.m_pLogIn = &login;
    dialog.m_pIOLogIn = logon.get();
    // One step after the other on the dialog's own loop: the file dialog runs a loop of its
    // own, in which nothing else of the run may act.
    QTimer::singleShot(0, &dialog, [&] {
        QTimer::singleShot(0, [&] { TakeInFileDialog(stockFolder, path); });
        dialog.OnDateiSuchen();
        EXPECT_TRUE(dialog.IsDlgItemEnabled(IDOK));
        EXPECT_TRUE(SqliteLocks::HeldByThisProcess(stock));
        // Another program's connection writes and ends: it leaves the log to this one.
        QProcess other;
        other.start(QStringLiteral("sqlite3"),
                    {stock, QStringLiteral("insert into SKRIPTTEST values (9, 'fremd');")});
        EXPECT_TRUE(other.waitForFinished(TestWait::Limit(30000)));
        EXPECT_EQ(other.exitCode(), 0) << other.readAllStandardError().toStdString();
        EXPECT_TRUE(QFileInfo::exists(stock + QStringLiteral("-wal")));
        EXPECT_TRUE(SqliteLocks::HeldByThisProcess(stock));
        if (auto* run = qobject_cast<QAbstractButton*>(dialog.GetDlgItem(IDOK)))
            run->click();
        dialog.EndDialog(IDCANCEL);
    });
    dialog.DoModal();
    const QStringList report = dialog.Report();
    EXPECT_EQ(report, QStringList{Done(1, 1)});
    EXPECT_EQ(Names(), "9=gesehen");
    QFile::remove(path);
}

TEST_P(SqlScriptDialogTest, TheStocksOwnFileIsNoScriptAndIsNotOpened) {
    using namespace SqlScriptDialogTestLocal;
    if (Kind() != TestBackend::SQLite)
        GTEST_SKIP() << "only the embedded stock is a file of this process";
    const QString stock = Database().Name();
    for (const QString& chosen : {stock, stock + QStringLiteral("-wal")}) {
        SCOPED_TRACE(chosen.toStdString());
        services.messages = TestMessageBox();
        services.messages.Answer(IDOK);
        CDialogScript script;
        script.Do([chosen](CTesDialog& d) {
            auto& dialog = static_cast<CDlgSqlSkript&>(d);
            dialog.SetFileChooser([chosen](QWidget*, const QStringList&) { return chosen; });
            dialog.OnDateiSuchen();
        });
        EXPECT_EQ(Run(script).result, IDCANCEL);
        EXPECT_EQ(Shown(), QStringList{Str("Die Datei kann nicht geöffnet werden!")});
        EXPECT_TRUE(SqliteLocks::HeldByThisProcess(stock));
    }
}

TES_DB_TEST_SUITE(SqlScriptDialogTest);
