// The mobile copy's dialog headless over a double of its document: what it shows and allows
// without a copy, with a copy whose data source is on this computer and with one whose data
// source is not; the file of a new copy; and what each button runs, says and ends with.

#include "DlgMobil.h"

#include "DialogScript.h"
#include "LogIn.h"
#include "ScopedTestServices.h"
#include "TextTable.h"
#include "templates/MobilTemplate.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace DlgMobilTestLocal {

using namespace MobilTemplate;
using Result = CMobilDocument::RunResult;

// One name for three things: the user's mark in the login, the section of the data source in the
// ini file and, with .db added, the proposed file.
const QString kMobilKey = QStringLiteral("MOB7MartinMueller");

// Records what the dialog runs; a run reports two steps and ends as scripted.
class MobilDocumentDouble : public CMobilDocument {
public:
    // Fills the texts first, since the dialog takes its captions and messages from this table. The
    // 12 comes back as the number of locked addresses in the status text.
    MobilDocumentDouble() {
        texts.Fill();
        login.SetMobilSemaphore(kMobilKey);
        login.SetMobilAnzahl(12);
    }
    CTextTable* Texts() const override { return &texts; }
    CLogIn* LogIn() const override { return &login; }
    // Records the path along with the call, reports its steps while the dialog is still open and
    // returns whatever result the test has set.
    RunResult CheckOut(const QString& path, Progress* progress) override {
        calls << QStringLiteral("CheckOut ") + path;
        Report(progress);
        return result;
    }
    RunResult CheckIn(Progress* progress) override {
        calls << QStringLiteral("CheckIn");
        Report(progress);
        return result;
    }
    // Takes no progress, so it adds nothing to the recorded progress lines.
    RunResult Discard() override {
        calls << QStringLiteral("Discard");
        return result;
    }
    // Goes into the same list as the runs, so a comparison also shows that the logoff came after
    // the check-out and not before it.
    void Logout() override { calls << QStringLiteral("Logout"); }

    // What the progress line showed after each step.
    QStringList lines;
    QStringList calls;
    RunResult result = RunResult::Done;
    // Set by the fixture's Run before the dialog opens; Report reads the progress line through it
    // and needs it to be set.
    CTesDialog* dialog = nullptr;
    // Mutable because Texts and LogIn are const in the interface and still hand out pointers
    // through which the dialog may change the objects.
    mutable CTextTable texts;
    mutable CLogIn login;

private:
    // Reads the line straight after each step, before the next one overwrites it. The two entries
    // show that a step is visible at once and that the address replaces the table's text.
    void Report(Progress* progress) {
        progress->TableStep(texts.GetMsgText(166));
        lines << dialog->GetDlgItemText(IDC_FORTSCHRITT);
        progress->AddressStep(QStringLiteral("Müller, Martin"));
        lines << dialog->GetDlgItemText(IDC_FORTSCHRITT);
    }
};

// The dialog looks for the copy's data source in the ODBC settings. ODBCINI is therefore pointed
// at files of the test, so the data sources of the user running it have no influence.
class DlgMobilTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        // Kept apart from the value, since qgetenv returns an empty text both for a variable that
        // is empty and for one that is not set, and TearDown has to restore either.
        m_hadIni = qEnvironmentVariableIsSet("ODBCINI");
        m_oldIni = qgetenv("ODBCINI");
        // Starts with an empty file: no data source of the user until a test asks for one.
        UseIni(QString());
    }
    void TearDown() override {
        if (m_hadIni)
            qputenv("ODBCINI", m_oldIni);
        else
            qunsetenv("ODBCINI");
    }
    // A user ini file of the test's own with these sections; a new file each time, since the
    // driver manager keeps what it read of a file for a while.
    void UseIni(const QString& sections) {
        // The counter makes the names odbc0.ini, odbc1.ini and so on, which no later call uses
        // again within a test.
        const QString file = m_dir.filePath(QStringLiteral("odbc%1.ini").arg(m_files++));
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(sections.toUtf8());
        out.close();
        // Set only after the file is closed, so its full content is on the disk when the driver
        // manager opens it.
        qputenv("ODBCINI", QFile::encodeName(file));
    }
    // The user's copy is out since the time, in a data source of this computer or not.
    void CopyOut(bool dataSourceHere) {
        // The time is what marks a copy as out; an empty text means that there is none. The
        // question before discarding quotes the same time.
        doc.login.SetMobilInUse2(QStringLiteral("01.03.2026 10:11:12"));
        // The section for the missing data source begins with the user's key and goes on with Alt.
        // A search that compared only the beginning of the name would take it for the user's own
        // copy.
        UseIni(dataSourceHere ? "[" + kMobilKey + "]\nDriver=SQLite3\nDatabase=/tmp/x.db\n"
                              : QStringLiteral("[MOB7MartinMuellerAlt]\nDriver=SQLite3\n"));
    }
    CDialogScript::Run Run(CDialogScript script) {
        CDlgMobil dialog;
        dialog.m_pDoc = &doc;
        // Stands in for the file dialog. It reads chosen at the moment the button is pressed, so a
        // script can cancel the first time and pick a file the second time. The proposal is
        // recorded with its filters.
        dialog.m_chooseFile = [this](const QString& proposal, const QStringList& filters) {
            proposals << proposal + QStringLiteral(" ") + filters.join(QLatin1Char(';'));
            return chosen;
        };
        // Points to the dialog on this function's stack, so the document can use it only while Run
        // is active.
        doc.dialog = &dialog;
        const CDialogScript::Run run = script.RunModal(dialog);
        EXPECT_TRUE(run.problems.isEmpty()) << run.problems.join('|').toStdString();
        EXPECT_FALSE(run.leftOpen);
        return run;
    }

    ScopedTestServices services;
    MobilDocumentDouble doc;
    // Empty means that the user cancelled the file dialog.
    QString chosen;
    QStringList proposals;

private:
    QTemporaryDir m_dir;
    int m_files = 0;
    bool m_hadIni = false;
    QByteArray m_oldIni;
};

// Holds plain values copied while the dialog is open, so the checks can be made after it has
// closed.
struct MobilShown {
    QString caption, ok, cancel, discard, status, note;
    bool okEnabled = false, discardEnabled = false, browseVisible = false, browseEnabled = false;
};

MobilShown ReadMobil(CTesDialog& d) {
    MobilShown s;
    s.caption = d.windowTitle();
    s.ok = d.GetDlgItemText(IDOK);
    s.cancel = d.GetDlgItemText(IDCANCEL);
    s.discard = d.GetDlgItemText(IDC_VERWERFEN);
    s.status = d.GetDlgItemText(IDC_STATUS);
    s.note = d.GetDlgItemText(IDC_HINWEIS);
    s.okEnabled = d.IsDlgItemEnabled(IDOK);
    s.discardEnabled = d.IsDlgItemEnabled(IDC_VERWERFEN);
    s.browseVisible = d.IsDlgItemVisible(IDC_DURCHSUCHEN);
    s.browseEnabled = d.IsDlgItemEnabled(IDC_DURCHSUCHEN);
    return s;
}

} // namespace DlgMobilTestLocal

using namespace DlgMobilTestLocal;

// Opens the dialog, copies what it shows and leaves with Escape, once for each state of the copy.
TEST_F(DlgMobilTest, ShowsAndAllowsWhatTheStateOfTheCopyAllows) {
    const struct {
        const char* what;
        int language;
        int out; // 0 no copy, 1 out with its data source here, 2 out without
        const char* ok;
        const char* cancel;
        const char* status;
        const char* note; // the start of the explanation
        // OK waits for a file where there is no copy, is ready where the data source is here and
        // stays off where it is not. Discarding needs only a copy that is out, so it remains
        // possible in the third case. One flag covers both sight and use of the browse button.
        bool okEnabled, discardEnabled, browse;
    } cases[] = {
        {"no copy", 1, 0, "&Erzeugen", "Abbrechen",
         "Ihr Mobilitäts-Schema:\tEigene Adressen werden gesperrt\nAnwender darf einen mobilen "
         "Adressenbestand aus rot markierten Adressen erzeugen. Eigene Adressen werden bis zum "
         "Abgleich im Netz gesperrt. Änderungen, Löschungen und neue Adressen werden "
         "übernommen.\n\nEs liegt keine mobile Datenbank von Ihnen vor.",
         "Sie können jetzt Adressen dieses Datenbestandes in eine mobile Datenbank übertragen.\n"
         "Anschliessend werden Sie von diesem Adressenbestand abgemeldet.\n\nSEHR WICHTIG:",
         false, false, true},
        {"copy out, source here", 1, 1, "Abgleichen", "Abmelden",
         "Ihr Mobilitäts-Schema:\tEigene Adressen werden gesperrt\nAnwender darf einen mobilen "
         "Adressenbestand aus rot markierten Adressen erzeugen. Eigene Adressen werden bis zum "
         "Abgleich im Netz gesperrt. Änderungen, Löschungen und neue Adressen werden "
         "übernommen.\n\nIhre mobile Datenbank:\t'MOB7MartinMueller'\nGesperrte Adressen:\t12",
         "Sie können jetzt Ihre Mobildaten mit diesem Datenbestand\n\n->abgleichen.", true, true,
         false},
        {"copy out, no source here", 2, 2, "Synchronize", "Log off",
         "Your Mobility-Schema:\tOnly owned addresses locked\nThe user may create a mobile "
         "database from the red marked addresses. Owned addresses be locked in the net until "
         "synchronized. Changes, deletions and new addresses will be synchronized.\n\nYour "
         "mobile database:\t'MOB7MartinMueller'\nLocked addresses:\t12",
         "Your mobile database can not be reached from this Windows!", false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        doc.texts.SetLanguage(c.language);
        doc.login.SetMobilSchema(3);
        // The document is shared by all cases, so the mark of the former copy has to be cleared
        // first.
        doc.login.SetMobilInUse2(QString());
        if (c.out)
            CopyOut(c.out == 1);
        // The announcement comes up while the dialog opens and needs its answer ready. Without a
        // copy there is none, which the count of messages below confirms.
        if (c.out)
            services.messages.Answer(IDOK);
        MobilShown shown;
        Run(CDialogScript()
                .Do([&](CTesDialog& d) { shown = ReadMobil(d); })
                .Key(0, Qt::Key_Escape));
        EXPECT_EQ(shown.caption, c.language == 1 ? "Mobile Datenbank..." : "Mobile Database...");
        // The ampersand only marks the shortcut key and is taken out on both sides, so the
        // comparison is about the word alone.
        EXPECT_EQ(shown.ok.remove('&'), QString(c.ok).remove('&'));
        EXPECT_EQ(shown.cancel, c.cancel);
        EXPECT_EQ(shown.status, QString::fromUtf8(c.status));
        EXPECT_TRUE(shown.note.startsWith(QString::fromUtf8(c.note))) << shown.note.toStdString();
        EXPECT_EQ(shown.okEnabled, c.okEnabled);
        EXPECT_EQ(shown.discardEnabled, c.discardEnabled);
        EXPECT_EQ(shown.browseVisible, c.browse);
        EXPECT_EQ(shown.browseEnabled, c.browse);
        // A copy out is announced first; leaving the dialog then logs off.
        const QStringList texts = services.messages.Texts();
        EXPECT_EQ(texts.size(), c.out ? 1 : 0);
        if (c.out) {
            EXPECT_EQ(texts.value(0), c.language == 1
                                          ? "Sie sind als mobiler Anwender für diesen "
                                            "Adressenstamm gemeldet!"
                                          : "You are logged as a mobile user for this database!");
        }
        // Escape logs the user off only where a copy is out; without one the dialog just closes.
        EXPECT_EQ(doc.calls, c.out ? QStringList{"Logout"} : QStringList());
        doc.calls.clear();
        // A fresh message box drops the recorded texts and any answers left, so the counts of the
        // next case start at zero.
        services.messages = TestMessageBox();
    }
}

TEST_F(DlgMobilTest, TheChosenFileEnablesTheCheckOutWhichLogsOffOnlyWhenDone) {
    doc.login.SetMobilSchema(4);
    for (Result result : {Result::Done, Result::Failed}) {
        SCOPED_TRACE(int(result));
        doc.result = result;
        // Only a successful run ends with a message. A failed one gets no answer prepared, and the
        // check below wants no message from the dialog.
        if (result == Result::Done)
            services.messages.Answer(IDOK);
        // Both start as true, the opposite of what is expected, so a script step that never ran
        // would be noticed.
        bool okBefore = true;
        bool okAfterCancel = true;
        QString path;
        chosen.clear();
        // Presses the browse button twice: chosen is empty the first time and OK must stay off,
        // then the script sets a path and the second press brings it into the field and enables
        // OK.
        const auto run = Run(CDialogScript()
                                 .Do([&](CTesDialog& d) { okBefore = d.IsDlgItemEnabled(IDOK); })
                                 .Press(IDC_DURCHSUCHEN) // cancelled: nothing chosen
                                 .Do([&](CTesDialog& d) {
                                     okAfterCancel = d.IsDlgItemEnabled(IDOK);
                                     chosen = QStringLiteral("/media/stick/MOB7MartinMueller.db");
                                 })
                                 .Press(IDC_DURCHSUCHEN)
                                 .Do([&](CTesDialog& d) { path = d.GetDlgItemText(IDC_PFAD); })
                                 .Press(IDOK));
        EXPECT_FALSE(okBefore);
        EXPECT_FALSE(okAfterCancel);
        EXPECT_EQ(path, "/media/stick/MOB7MartinMueller.db");
        EXPECT_EQ(proposals.value(0), "MOB7MartinMueller.db SQLite-Datenbank (*.db)");
        proposals.clear();
        EXPECT_EQ(doc.lines, (QStringList{"Anreden werden exportiert...", "Müller, Martin"}));
        doc.lines.clear();
        if (result == Result::Done) {
            // The logoff has to follow the finished check-out, as the copy is out from then on.
            EXPECT_EQ(doc.calls,
                      (QStringList{"CheckOut /media/stick/MOB7MartinMueller.db", "Logout"}));
            EXPECT_TRUE(services.messages.Texts().value(0).startsWith(
                "Die mobile Datenbank, deren ODBC-Verbindung und ein Desktop-Symbol wurden "
                "erfolgreich eingerichtet."));
        } else {
            // The run has said why; the user stays logged on.
            EXPECT_EQ(doc.calls, QStringList{"CheckOut /media/stick/MOB7MartinMueller.db"});
            EXPECT_TRUE(services.messages.Texts().isEmpty());
            // The dialog closes with IDOK even after a failure, so its result does not tell
            // whether the copy was made; the missing Logout does.
            EXPECT_EQ(run.result, IDOK);
        }
        doc.calls.clear();
        services.messages = TestMessageBox();
    }
}

// The save dialog opens in the documents folder, and in the home folder of a user who has
// none, never in the working folder the program was started from.
TEST(DlgMobilFolder, IsTheDocumentsFolderOrElseHome) {
    // An empty home folder of the test's own, so the outcome does not depend on the folders of the
    // user running it.
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QByteArray oldHome = qgetenv("HOME");
    const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
    const bool hadConfig = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
    qputenv("HOME", QFile::encodeName(home.path()));
    // No user-dirs.dirs there: the documents folder is HOME/Documents.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(QStringLiteral("config"))));
    // Asked twice around the creation of Documents: the first answer must be the home folder,
    // because a documents folder that is only named but does not exist is of no use to the save
    // dialog.
    const QString without = CDlgMobil::ProposedFolder();
    ASSERT_TRUE(QDir(home.path()).mkdir(QStringLiteral("Documents")));
    const QString with = CDlgMobil::ProposedFolder();
    // The environment is restored before the results are compared, so a failed comparison cannot
    // leave the test's home folder behind for later tests.
    qputenv("HOME", oldHome);
    if (hadConfig)
        qputenv("XDG_CONFIG_HOME", oldConfig);
    else
        qunsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(without, home.path());
    EXPECT_EQ(with, home.filePath(QStringLiteral("Documents")));
}

// Each result gets a data source on this computer, since OK is enabled for a check-in only then.
// Done and Kept put a report on the clipboard and say so; NotMerged and Failed say nothing
// further.
TEST_F(DlgMobilTest, CheckInTellsOfTheReportOnlyWhenItMerged) {
    const struct {
        Result result;
        bool report;
    } cases[] = {{Result::Done, true},
                 {Result::Kept, true},
                 {Result::NotMerged, false},
                 {Result::Failed, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.result));
        doc.result = c.result;
        doc.login.SetMobilSchema(c.result == Result::NotMerged ? 1 : 3);
        CopyOut(true);
        services.messages.Answer(IDOK); // the copy is out
        // Queued only where a second message is due, after the one announcing the copy.
        if (c.report)
            services.messages.Answer(IDOK);
        const auto run = Run(CDialogScript().Press(IDOK));
        EXPECT_EQ(run.result, IDOK);
        // The user stays logged on, whatever the check-in did.
        EXPECT_EQ(doc.calls, QStringList{"CheckIn"});
        // The announcement is message 0 in every case, so the note about the report is looked for
        // at index 1.
        EXPECT_EQ(services.messages.Texts().size(), c.report ? 2 : 1);
        if (c.report) {
            EXPECT_EQ(services.messages.Texts().value(1),
                      "Das Abgleichsprotokoll liegt in Ihrer Zwischenablage.");
        }
        doc.calls.clear();
        services.messages = TestMessageBox();
    }
}

// Presses the button twice and answers No, then Yes: the first must leave dialog and copy as they
// are, the second discards and closes.
TEST_F(DlgMobilTest, DiscardAsksWithTheTimeOfTheCheckOut) {
    // Also where the copy's data source is not on this computer.
    CopyOut(false);
    doc.login.SetMobilSchema(2);
    // In order: the announcement that a copy is out, the first question refused and the second one
    // accepted.
    services.messages.Answer({IDOK, IDNO, IDYES});
    bool open = false;
    const auto run = Run(CDialogScript()
                             .Press(IDC_VERWERFEN)
                             .Do([&](CTesDialog& d) { open = d.isVisible(); })
                             .Press(IDC_VERWERFEN));
    // Read between the two presses, so it shows that a No keeps the dialog open.
    EXPECT_TRUE(open);
    EXPECT_EQ(run.result, IDOK);
    // A single Discard for two questions, and no logoff: after discarding, the user goes on
    // working.
    EXPECT_EQ(doc.calls, QStringList{"Discard"});
    // Index 1 is the first question, after the announcement. It has to quote the time set by
    // CopyOut, so the user sees which copy would be lost.
    const auto shown = services.messages.Shown();
    ASSERT_EQ(shown.size(), 3);
    EXPECT_EQ(shown[1].text, "Wollen Sie wirklich Ihren mobilen Adressenbestand vom 01.03.2026 "
                             "10:11:12 verwerfen?\nDie mobilen Daten werden dabei endgültig "
                             "gelöscht!");
    EXPECT_EQ(shown[1].buttons, MessageButtons::YesNo);
}

TEST_F(DlgMobilTest, HelpOpensTheTopicOfTheUsersLanguage) {
    doc.texts.SetLanguage(2);
    // No copy is out here, so no announcement appears and no answer has to be queued.
    Run(CDialogScript().Key(0, Qt::Key_F1).Key(0, Qt::Key_Escape));
    ASSERT_EQ(services.help.Topics().size(), 1);
    EXPECT_EQ(services.help.Topics()[0].fileNumber, 1);
    EXPECT_EQ(services.help.Topics()[0].topic, "/avmobil.htm");
}
