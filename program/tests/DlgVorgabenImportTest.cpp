// The defaults import dialog on every backend: the automatic run of a new database's first
// logon, the missing file, and the interactive choice of sections.

#include "program/DlgVorgabenImport.h"
#include "program/templates/VorgabenImportTemplate.h"

#include "BackendDialect.h"
#include "CreateSchema.h"
#include "DbTest.h"
#include "DialogScript.h"
#include "ExDatabase.h"
#include "LogIn.h"
#include "RawOdbc.h"
#include "ScopedTestServices.h"
#include "TesCommonStruct.h"
#include "TextTable.h"
#include "logon/IOLogIn.h"
#include "logon/LogonDialogs.h"

#include <QFile>
#include <QMap>
#include <QProgressBar>
#include <QTemporaryDir>

using Section = CVorgabenImport::Section;
using VorgabenImportTemplate::IDC_HINT;
using VorgabenImportTemplate::IDC_HINT_GROUP;
using VorgabenImportTemplate::IDC_IMPORT;

namespace DlgVorgabenImportTestLocal {

QString Utf8(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// What an import of one section should leave behind, worked out from the file itself, so that the
// expectations follow when the file's data changes.
struct ShippedSection {
    QStringList tables; // emptied before the section's statements run
    // Upper-case table name to the number of rows expected after the import. A table that is
    // emptied but not filled again stands here with 0.
    QMap<QString, int> rows;
    // Counts all statements of the section, not just the inserts, since the progress bar is
    // measured against it.
    int statements = 0;
};

// What the shipped file holds for the main program, by section name.
QMap<QString, ShippedSection> Shipped() {
    QFile file(CVorgabenImport::DefaultPath());
    // An ASSERT would need a function returning void, so a failure is only recorded here and the
    // map comes back without usable data.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
    QMap<QString, ShippedSection> shipped;
    const auto program = DatenTxt::Program::Main;
    for (const auto& section : DatenTxt::Read(DatenTxt::Decode(file.readAll()), program)) {
        ShippedSection& s = shipped[section.name];
        for (const QString& sql : DatenTxt::Deletions(section.name, program)) {
            // The table name is the third word of the statement, as in "insert into" plus name
            // below; upper case makes both spellings meet under one key.
            s.tables << sql.section(' ', 2, 2).toUpper();
            // Adding 0 creates the entry without disturbing a count that is already there.
            s.rows[s.tables.last()] += 0;
        }
        for (const QString& sql : section.statements) {
            // Each insert counts as one row. Other statements are left out here but are still part
            // of the statement count.
            if (sql.startsWith(QLatin1String("insert into "), Qt::CaseInsensitive))
                s.rows[sql.section(' ', 2, 2).toUpper()] += 1;
        }
        s.statements = int(section.statements.size());
    }
    return shipped;
}

} // namespace DlgVorgabenImportTestLocal

using namespace DlgVorgabenImportTestLocal;

class DlgVorgabenImportTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (HasFatalFailure())
            return;
        texts.Fill();
        // The logon object is given the login and the text table by address, so both are members
        // declared before it. DBOpen returns 0 on success, and its three connections can be
        // configured only after that.
        logon = std::make_unique<CIOLogIn>(QStringLiteral("A"), &login, &texts);
        login.SetVollerName(QStringLiteral("Anna Admin"));
        ASSERT_EQ(logon->DBOpen(ConnectString()), 0);
        for (CExDatabase* connection : {logon->GetDB1(), logon->GetDB2(), logon->GetDB3()})
            connection->SetEscapeBackslash(Kind() == TestBackend::MariaDB);
        // The tests create the tables and count rows through a raw ODBC connection of their own,
        // so the results are not read back through the classes being tested.
        ASSERT_TRUE(check.Connect(ConnectString())) << check.LastError().toStdString();
        ASSERT_TRUE(CreateSchema(Dialect(), [this](const QString& sql) {
            return SQL_SUCCEEDED(check.Exec(sql));
        })) << check.LastError().toStdString();
        shipped = Shipped();
    }

    // The installed import is removed first because it would outlast the fixture. The raw
    // connection and the logon object are then released by hand: as members they would otherwise
    // live until after the base class has torn down.
    void TearDown() override {
        DataDialogs::SetDefaultsImport({});
        check.Disconnect();
        logon.reset();
        DbTest::TearDown();
    }

    SqlDialect Dialect() const { return DialectOf(Kind()); }

    int Count(const QString& table) {
        // A failed query yields an empty text, which toInt would turn into 0, the same as an empty
        // table. The flag tells the two apart.
        bool ok = false;
        const QString n =
            check.FetchString(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table), &ok);
        EXPECT_TRUE(ok) << table.toStdString() << ": " << check.LastError().toStdString();
        return n.toInt();
    }

    // Rows of every table of the given sections.
    QMap<QString, int> Counts(const QStringList& sections) {
        // A section name the file does not hold contributes no tables, so it is silently left out
        // of the comparison.
        QMap<QString, int> counts;
        for (const QString& name : sections)
            for (const QString& table : shipped.value(name).tables)
                counts[table] = Count(table);
        return counts;
    }

    // Has to run before DoModal: the automatic flag decides whether the dialog imports at once and
    // closes by itself or waits for the user's choice.
    void Prepare(CDlgVorgabenImport& dlg, bool automatic) {
        dlg.m_pLogIn = &login;
        dlg.m_pIOLogIn = logon.get();
        dlg.m_bAutomatic = automatic;
    }

    ScopedTestServices services;
    CTextTable texts;
    CLogIn login;
    std::unique_ptr<CIOLogIn> logon;
    RawOdbc check;
    QMap<QString, ShippedSection> shipped;
    // The names as they stand in the file. Counting the tables of all eight before and after shows
    // that a run changed nothing.
    const QStringList all{"#int", "#av", "#eti", "#lid", "#blz", "#plz", "#komm", "#af"};

private:
};

TEST_P(DlgVorgabenImportTest, TheFirstAdministratorsLogonImportsEverySectionWithoutAQuestion) {
    // The loop at the end would pass without checking anything if the file gave no sections, so
    // these lower bounds first make sure that real data was read.
    ASSERT_GE(shipped.value("#int").rows.value("FELDNAMEN"), 100);
    ASSERT_GE(shipped.value("#lid").rows.value("LKZL"), 10);
    // The import is called through the installed hook, as the logon calls it, and not by creating
    // the dialog here.
    InstallDefaultsImportDialog();
    DataDialogs::RunDefaultsImport(&login, logon.get());

    EXPECT_EQ(services.messages.Texts(), QStringList());
    EXPECT_TRUE(services.progress.Windows().isEmpty()); // the dialog's own bars show it
    // This includes the tables expected to hold 0 rows, so one that was emptied and wrongly filled
    // is noticed too.
    for (const ShippedSection& section : shipped)
        for (auto it = section.rows.begin(); it != section.rows.end(); ++it)
            EXPECT_EQ(Count(it.key()), it.value()) << it.key().toStdString();
}

// Looks at the dialog while the automatic run imports.
class WatchedImport : public CDlgVorgabenImport {
public:
    // The start values are the opposite of what the test expects, so a snapshot that was not taken
    // cannot pass. The flag limits the snapshot to the first step, while the bars are read at each
    // one.
    bool seen = false;
    bool visible = false;
    QString hint;
    bool importEnabled = true;
    bool cancelEnabled = true;
    QList<int> checked;
    QList<bool> shown;
    QMap<int, QPair<int, int>> bars; // progress id -> last value, maximum

protected:
    void OnStep(Section section, int position, int maximum) override {
        // The base class goes first, because it moves the bar that is read at the end of this
        // method.
        CDlgVorgabenImport::OnStep(section, position, maximum);
        if (!seen) {
            seen = true;
            visible = isVisible();
            hint = GetDlgItemText(IDC_HINT);
            importEnabled = IsDlgItemEnabled(IDC_IMPORT);
            cancelEnabled = IsDlgItemEnabled(IDCANCEL);
            for (int i = 0; i < CVorgabenImport::SectionCount; ++i) {
                checked << IsDlgButtonChecked(CheckBoxId(Section(i)));
                shown << IsDlgItemVisible(CheckBoxId(Section(i)));
            }
            // Neither the keys nor the close button stop it.
            reject();
        }
        // Later steps overwrite earlier ones, so what remains after the run is the final position
        // of each section's bar.
        auto* bar = Item<QProgressBar>(ProgressId(section));
        bars[ProgressId(section)] = {bar->value(), bar->maximum()};
    }
};

TEST_P(DlgVorgabenImportTest, TheAutomaticRunShowsItsNoteChecksEverySectionAndLocksItsButtons) {
    WatchedImport dlg;
    Prepare(dlg, true);
    // No script presses anything: the automatic run ends by itself. The result is OK although the
    // first step called reject(), which shows that the attempt to close was ignored.
    EXPECT_EQ(dlg.DoModal(), IDOK);

    ASSERT_TRUE(dlg.seen);
    EXPECT_TRUE(dlg.visible);
    EXPECT_EQ(dlg.hint, Utf8("Tessaro bereitet jetzt die\nDatenbank vor."));
    EXPECT_FALSE(dlg.importEnabled);
    EXPECT_FALSE(dlg.cancelEnabled);
    EXPECT_EQ(dlg.checked, QList<int>(CVorgabenImport::SectionCount, 1));
    EXPECT_EQ(dlg.shown, QList<bool>(CVorgabenImport::SectionCount, true));
    // The bar advances once per statement, so after the run its value and its maximum both equal
    // the section's statement count.
    const int anreden = shipped.value("#av").statements;
    EXPECT_EQ(dlg.bars.value(dlg.ProgressId(CVorgabenImport::Anreden)),
              qMakePair(anreden, anreden));
    EXPECT_EQ(Count("KOMMUNIKATION"), shipped.value("#komm").rows.value("KOMMUNIKATION"));
}

TEST_P(DlgVorgabenImportTest, AFileThatCannotBeOpenedIsReportedAndChangesNothing) {
    struct Case {
        int language;
        bool automatic;
        const char* shown;
    };
    // The automatic run is tried in both languages, and the interactive one once, because it has
    // to fail in the same way.
    const Case cases[] = {
        {1, true, "Die Datei kann nicht geöffnet werden!"},
        {2, true, "Cannot open file!"},
        {1, false, "Die Datei kann nicht geöffnet werden!"},
    };
    // The directory is new and empty, so the path given to the dialog below names a file that does
    // not exist.
    QTemporaryDir dir;
    const QMap<QString, int> before = Counts(all);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        texts.SetLanguage(c.language);
        // Fresh services for each case, so that exactly one message is expected and none is left
        // over from the case before. The answer is queued before the dialog runs, since the
        // message comes up inside DoModal.
        ScopedTestServices local;
        local.messages.Answer(IDOK);
        CDlgVorgabenImport dlg;
        Prepare(dlg, c.automatic);
        dlg.m_strPath = dir.filePath(QStringLiteral("daten.txt"));
        // Even the interactive dialog returns without a button being pressed: a file that cannot
        // be opened ends it before the user has a choice.
        EXPECT_EQ(dlg.DoModal(), IDCANCEL);
        EXPECT_FALSE(dlg.isVisible());
        EXPECT_EQ(local.messages.Texts(), QStringList{Utf8(c.shown)});
    }
    EXPECT_EQ(Counts(all), before);
}

TEST_P(DlgVorgabenImportTest, TheUserImportsTheChosenSectionsOnlyAndTheFileOnlyOnce) {
    const QMap<QString, int> others = Counts({"#int", "#eti", "#lid"});
    // At least one table of the sections left unchosen must hold rows. Were they all empty, the
    // comparison at the end could not show that one had been emptied by mistake.
    ASSERT_GT(others.value("DBINFO"), 0);
    CDlgVorgabenImport dlg;
    Prepare(dlg, false);
    QList<int> checked;
    QList<bool> shown;
    bool importEnabled = false, cancelEnabled = false, stillOpen = false;
    int afterFirst = -1, afterSecond = -1;
    CDialogScript script;
    script
        .Do([&](CTesDialog& d) {
            // Read before any box is pressed, so this is the state the user finds.
            for (int i = 0; i < CVorgabenImport::SectionCount; ++i) {
                checked << d.IsDlgButtonChecked(CDlgVorgabenImport::CheckBoxId(Section(i)));
                shown << d.IsDlgItemVisible(CDlgVorgabenImport::CheckBoxId(Section(i)));
            }
            // A ninth entry after the eight check boxes: the progress bar of the initialisation,
            // which has to be hidden along with its box.
            shown << d.IsDlgItemVisible(CDlgVorgabenImport::ProgressId(CVorgabenImport::Init));
            importEnabled = d.IsDlgItemEnabled(IDC_IMPORT);
            cancelEnabled = d.IsDlgItemEnabled(IDCANCEL);
        })
        .Press(CDlgVorgabenImport::CheckBoxId(CVorgabenImport::Anreden))
        .Press(CDlgVorgabenImport::CheckBoxId(CVorgabenImport::Komm))
        .Press(IDC_IMPORT)
        .Do([&](CTesDialog& d) {
            // The import must not close the dialog. The table is then emptied behind its back, so
            // that a second import would show: the shipped count would mean the rows were written
            // again, 0 means the second press wrote none.
            stillOpen = d.IsRunning();
            afterFirst = Count("KOMMUNIKATION");
            check.Exec(QStringLiteral("DELETE FROM KOMMUNIKATION"));
        })
        .Press(IDC_IMPORT)
        .Do([&](CTesDialog&) { afterSecond = Count("KOMMUNIKATION"); })
        .Press(IDCANCEL);
    const auto run = script.RunModal(dlg);
    EXPECT_TRUE(run.problems.isEmpty()) << run.problems.join("\n").toStdString();
    EXPECT_FALSE(run.leftOpen);
    // Cancel is the result even after a successful import, because the user leaves the dialog with
    // that button.
    EXPECT_EQ(run.result, IDCANCEL);

    // The initialisation is neither offered nor checked; the rest start unchecked.
    EXPECT_EQ(checked, QList<int>(CVorgabenImport::SectionCount, 0));
    // The first entry is the initialisation's box, the next seven are the sections on offer, the
    // last is the initialisation's bar.
    EXPECT_EQ(shown, (QList<bool>{false, true, true, true, true, true, true, true, false}));
    EXPECT_TRUE(importEnabled);
    EXPECT_TRUE(cancelEnabled);

    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(afterFirst, shipped.value("#komm").rows.value("KOMMUNIKATION"));
    EXPECT_EQ(afterSecond, 0);
    // value() returns a copy, which this reference keeps alive to the end of the test, so begin()
    // and end() below belong to the same map.
    const ShippedSection& anreden = shipped.value("#av");
    for (auto it = anreden.rows.begin(); it != anreden.rows.end(); ++it)
        EXPECT_EQ(Count(it.key()), it.value()) << it.key().toStdString();
    EXPECT_EQ(Counts({"#int", "#eti", "#lid"}), others);
    EXPECT_EQ(services.messages.Texts(), QStringList());
}

TEST_P(DlgVorgabenImportTest, CancelImportsNothing) {
    const QMap<QString, int> before = Counts(all);
    // Both ways out are tried with two boxes checked, so that there would be something to import.
    // The counts are compared once, after both rounds.
    for (const bool escape : {false, true}) {
        CDlgVorgabenImport dlg;
        Prepare(dlg, false);
        CDialogScript script;
        script.Press(CDlgVorgabenImport::CheckBoxId(CVorgabenImport::Anreden))
            .Press(CDlgVorgabenImport::CheckBoxId(CVorgabenImport::Laender));
        if (escape)
            script.Key(0, Qt::Key_Escape);
        else
            script.Press(IDCANCEL);
        const auto run = script.RunModal(dlg);
        EXPECT_FALSE(run.leftOpen) << escape;
        EXPECT_EQ(run.result, IDCANCEL) << escape;
    }
    EXPECT_EQ(Counts(all), before);
}

TEST_P(DlgVorgabenImportTest, TextsAndHelpFollowTheUsersLanguage) {
    // The texts stand in the order in which the script reads them from the dialog, followed by the
    // number of the help file, which is the language less one.
    struct Case {
        int language;
        const char* caption;
        const char* group;
        const char* anreden;
        const char* import;
        const char* cancel;
        int helpFile;
    };
    const Case cases[] = {
        {1, "Standardvorgaben importieren", "Hinweis", "Anredevorgaben", "Importieren", "Abbrechen",
         0},
        {2, "Import defaults", "Attention", "Addressing defaults", "Import", "Cancel", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        texts.SetLanguage(c.language);
        // Help requests are collected per case, so the single topic expected below belongs to this
        // language.
        ScopedTestServices local;
        CDlgVorgabenImport dlg;
        Prepare(dlg, false);
        QStringList seen;
        CDialogScript script;
        script
            .Do([&](CTesDialog& d) {
                seen << d.GetWindowText() << d.GetDlgItemText(IDC_HINT_GROUP)
                     << d.GetDlgItemText(CDlgVorgabenImport::CheckBoxId(CVorgabenImport::Anreden))
                     << d.GetDlgItemText(IDC_IMPORT) << d.GetDlgItemText(IDCANCEL);
            })
            .Key(0, Qt::Key_F1)
            .Press(IDCANCEL);
        script.RunModal(dlg);
        EXPECT_EQ(seen, (QStringList{Utf8(c.caption), Utf8(c.group), Utf8(c.anreden),
                                     Utf8(c.import), Utf8(c.cancel)}));
        // Stops the test if help did not open exactly once, because the next lines read the first
        // topic.
        ASSERT_EQ(local.help.Topics().size(), 1);
        EXPECT_EQ(local.help.Topics()[0].fileNumber, c.helpFile);
        EXPECT_EQ(local.help.Topics()[0].topic, QStringLiteral("/udvimp.htm"));
    }
}

TES_DB_TEST_SUITE(DlgVorgabenImportTest);
