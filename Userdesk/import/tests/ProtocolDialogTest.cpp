// The protocol dialog: its list mirrors the run's protocol, its buttons follow the test run and
// the import, a source file that cannot be read closes it (an update file gone by the test run
// is named and the import stays off), and a long engine stops on the Ctrl key and on
// "Abbrechen" of its progress window before the next record.

#include "DlgImportProtokoll.h"
#include "ImportPersonGuess.h"
#include "templates/ImportProtokollTemplate.h"

#include "ImportDialogsFixture.h"
#include "import/ImportEngine.h"
#include "import/TextImportEngine.h"
#include "import/UpdateFormatImport.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>

namespace P = ImportProtokollTemplate;

namespace {

// Walks through its records; at record `ctrlAt` the user presses Ctrl on the dialog.
class RecordsEngine : public CImportEngine {
public:
    RecordsEngine(int records, QWidget** dialog) : m_records(records), m_dialog(dialog) {}
    int Run(CImportContext& context, bool testRun) override {
        lastTestRun = testRun;
        processed = 0;
        CImportProtocol& p = *context.protocol;
        p.AddLogLine(QStringLiteral("Zeile\nmit Umbruch"), CImportProtocol::Present);
        p.BeginProgress(QStringLiteral("Import"), m_records);
        for (int k = 1; k <= m_records; ++k) {
            if (p.CheckCancel())
                break;
            ++processed;
            if (k == ctrlAt && *m_dialog) {
                QKeyEvent press(QEvent::KeyPress, Qt::Key_Control, Qt::ControlModifier);
                QApplication::sendEvent(*m_dialog, &press);
            }
            p.StepProgress(k, QString::number(k));
        }
        p.AddLogLine(QStringLiteral("Ende nach %1").arg(processed));
        return 1;
    }
    int ctrlAt = 0;
    int processed = 0;
    bool lastTestRun = false;

private:
    int m_records;
    QWidget** m_dialog;
};

// Rewrites the progress line for every record, as the engines do.
class ProgressLineEngine : public CImportEngine {
public:
    int Run(CImportContext& context, bool) override {
        CImportProtocol& p = *context.protocol;
        for (int k = 1; k <= kRecords; ++k) {
            if (p.CheckCancel())
                break;
            p.SetProgressLine(QStringLiteral("%1 von %2").arg(k).arg(kRecords));
        }
        return 1;
    }
    static constexpr int kRecords = 20000;
};

class PaintCounter : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
    int paints = 0;
};

} // namespace

class ProtocolDialogTest : public ImportDialogsTest {
protected:
    void SetUp() override {
        ImportDialogsTest::SetUp();
        if (HasFatalFailure())
            return;
        settings.m_pFilter->TYP = -3;
        settings.m_pFilter->NAME = QStringLiteral("Kunden");
        settings.m_pFilter->DATEI = Write("Name;Ort\nMeier;Köln\n");
    }
    CDialogScript::Run Run(CDlgImportProtokoll& dialog, const CDialogScript& script) {
        dialog.m_pLogIn = &login;
        dialog.m_pIOLogIn = logon.get();
        dialog.m_pImport = &settings;
        dialog.m_strProtokollOrdner = folder.filePath("protokolle");
        shown = &dialog;
        const CDialogScript::Run run = script.RunModal(dialog);
        shown = nullptr;
        return run;
    }
    static QStringList ListTexts(CTesDialog& d) {
        auto* list = d.Item<CTesListCtrl>(P::IDC_PROTOKOLL);
        QStringList texts;
        for (int row = 0; row < list->GetItemCount(); ++row)
            texts << list->GetItemText(row, 0);
        return texts;
    }
    static bool Enabled(CTesDialog& d, int id) { return d.IsDlgItemEnabled(id); }

    CImportSettings settings;
    QWidget* shown = nullptr;
};

TEST_P(ProtocolDialogTest, TheButtonsFollowTheRunsAndTheListShowsTheProtocol) {
    // The administrator in this program, three others logged on elsewhere.
    Exec("update ADMINUSER set AKTIVIN = 'A_________' where USERNR <> 1");
    Exec("update ADMINUSER set AKTIVIN = '_B________' where USERNR = 1");
    RecordsEngine engine(3, &shown);
    CDlgImportProtokoll dialog;
    dialog.SetEngine(3, &engine);
    services.messages.Answer({IDNO, IDYES});
    CDialogScript script;
    script
        .Do([&](CTesDialog& d) {
            EXPECT_EQ(ListTexts(d), [&] {
                QStringList lines;
                for (const auto& line : dialog.Protocol().Lines())
                    lines << line.text;
                return lines;
            }());
            EXPECT_TRUE(ListTexts(d).contains(Msg(363, {"3"})));
            EXPECT_TRUE(Enabled(d, P::IDC_PRUEFLAUF));
            EXPECT_FALSE(Enabled(d, P::IDC_IMPORTIEREN));
            EXPECT_FALSE(Enabled(d, P::IDC_BEENDEN));
        })
        // No to the forced logoff: nothing ran, the buttons stay.
        .Press(P::IDC_PRUEFLAUF)
        .Do([&](CTesDialog& d) {
            EXPECT_EQ(engine.processed, 0);
            EXPECT_FALSE(Enabled(d, P::IDC_IMPORTIEREN));
            EXPECT_FALSE(Enabled(d, P::IDC_BEENDEN));
        })
        .Press(P::IDC_PRUEFLAUF)
        .Do([&](CTesDialog& d) {
            EXPECT_EQ(engine.processed, 3);
            EXPECT_TRUE(engine.lastTestRun);
            EXPECT_TRUE(Enabled(d, P::IDC_IMPORTIEREN));
            EXPECT_TRUE(Enabled(d, P::IDC_BEENDEN));
            EXPECT_TRUE(ListTexts(d).contains("Zeile mit Umbruch"));
        })
        .Press(P::IDC_IMPORTIEREN)
        .Do([&](CTesDialog& d) {
            EXPECT_FALSE(engine.lastTestRun);
            EXPECT_TRUE(Enabled(d, P::IDC_IMPORTIEREN));
            EXPECT_EQ(ListTexts(d).size(), dialog.Protocol().Lines().size());
            EXPECT_EQ(d.GetWindowText(), texts.GetDlgText4(105));
            EXPECT_EQ(d.GetDlgItemText(P::IDC_HINWEIS_TEXT), texts.GetDlgText4(107));
        })
        .Press(P::IDC_BEENDEN);
    const CDialogScript::Run run = Run(dialog, script);
    EXPECT_TRUE(run.problems.isEmpty()) << run.problems.join('\n').toStdString();
    EXPECT_EQ(Shown(), QStringList({Msg(1142, {"3"}), Msg(1142, {"3"})}));
    // The others are logged off; the administrator stays.
    EXPECT_EQ(Value("select count(*) from ADMINUSER where AKTIVIN = '__________'"),
              QString::number(FixtureBuilder::Users().size() - 1));
}

TEST_P(ProtocolDialogTest, ALongEngineStopsOnCtrlAndOnAbbrechenBeforeTheNextRecord) {
    RecordsEngine engine(10000, &shown);
    engine.ctrlAt = 1234;
    CDlgImportProtokoll dialog;
    dialog.SetEngine(3, &engine);
    CDialogScript script;
    script.Press(P::IDC_PRUEFLAUF)
        .Do([&](CTesDialog&) {
            EXPECT_EQ(engine.processed, 1234);
            engine.ctrlAt = 0;
            services.progress.CancelAtPump(500);
        })
        .Press(P::IDC_IMPORTIEREN)
        .Do([&](CTesDialog& d) {
            EXPECT_EQ(engine.processed, 499);
            EXPECT_EQ(ListTexts(d).at(ListTexts(d).size() - 2), "Ende nach 499");
        })
        .Press(P::IDC_BEENDEN);
    Run(dialog, script);
    ASSERT_FALSE(services.progress.Windows().isEmpty());
    EXPECT_TRUE(services.progress.Windows().last().cancelled);
}

TEST_P(ProtocolDialogTest, TheProgressLineIsRepaintedAtScreenPaceNotForEveryRecord) {
    // An engine rewrites the progress line for every record; painting the list each time made
    // a large file's run take many times the engine's own time.
    ProgressLineEngine engine;
    PaintCounter counter;
    CDlgImportProtokoll dialog;
    dialog.SetEngine(3, &engine);
    QStringList shownLines;
    CDialogScript script;
    script
        .Do([&](CTesDialog& d) {
            d.Item<CTesListCtrl>(P::IDC_PROTOKOLL)->viewport()->installEventFilter(&counter);
        })
        .Press(P::IDC_PRUEFLAUF)
        .Do([&](CTesDialog& d) { shownLines = ListTexts(d); })
        .Press(P::IDC_BEENDEN);
    Run(dialog, script);
    EXPECT_GT(counter.paints, 0);
    EXPECT_LT(counter.paints, ProgressLineEngine::kRecords / 20);
    // The list still shows the record last worked through.
    EXPECT_TRUE(shownLines.contains("20000 von 20000")) << shownLines.join('\n').toStdString();
}

TEST_P(ProtocolDialogTest, ASourceFileThatCannotBeReadClosesTheDialog) {
    settings.m_pFilter->DATEI = folder.filePath("fehlt.csv");
    services.messages.Answer(IDOK);
    CDlgImportProtokoll dialog;
    EXPECT_EQ(Run(dialog, CDialogScript()).result, IDCANCEL);
    EXPECT_EQ(Shown(), QStringList{Msg(299)});
}

TEST_P(ProtocolDialogTest, AnUpdateFileGoneBeforeTheTestRunIsNamedAndImportierenStaysOff) {
    settings.m_pFilter->TYP = CImportSettings::UpdateFormat;
    settings.m_pFilter->DATEI = Write("Kopf\n#0\n", QStringLiteral("update.txt"));
    CUpdateFormatImport engine;
    CDlgImportProtokoll dialog;
    dialog.SetEngine(CImportSettings::UpdateFormat, &engine);
    QString reason;
    CDialogScript script;
    script
        .Do([&](CTesDialog&) {
            QFile file(settings.m_pFilter->DATEI);
            ASSERT_TRUE(file.remove());
            ASSERT_FALSE(file.open(QIODevice::ReadOnly));
            reason = file.errorString();
        })
        .Press(P::IDC_PRUEFLAUF)
        .Do([&](CTesDialog& d) {
            EXPECT_TRUE(ListTexts(d).contains(Msg(1238, {settings.m_pFilter->DATEI, reason})))
                << ListTexts(d).join('\n').toStdString();
            EXPECT_FALSE(Enabled(d, P::IDC_IMPORTIEREN));
            EXPECT_TRUE(Enabled(d, P::IDC_BEENDEN));
        })
        .Press(P::IDC_BEENDEN);
    const CDialogScript::Run run = Run(dialog, script);
    EXPECT_TRUE(run.problems.isEmpty()) << run.problems.join('\n').toStdString();
}

// Rows of persons as address programs export them, imported on the shipped salutations: with
// "Überprüfen und ggf. ändern" each is a private person greeted by name, its titles out of the
// salutation; a company stays one and greets its contact person; without the check the texts
// stay as the file gives them, and the person is a person all the same.
TEST_P(ProtocolDialogTest, PersonsOfATextFileAreGreetedByName) {
    {
        FixtureBuilder builder(check, DialectOf(Kind()));
        ASSERT_TRUE(builder.AddAddressDefaults()) << builder.LastError().toStdString();
    }
    Exec("update ADMINUSER set AKTIVIN = '__________' where USERNR <> 1");
    settings.FillOptionTexts(texts);
    settings.m_pFilter->FELDTRENNER = ';';
    settings.m_arrQuellFelder = {"Adresse", "Firma", "Anrede", "Vorname", "Name", "Briefanrede"};
    settings.m_arrZielFeldNr = {2, 5, 12, 19, 20, 10};
    settings.m_arrZielFeldNamen = settings.m_arrQuellFelder;
    settings.m_arrZuordnung = {0, 1, 2, 3, 4, 5};
    const struct {
        const char* row;
        // ART, ANREDE, BANREDE and TITEL as stored, with the check and without it
        const char* checked;
        const char* unchanged;
    } cases[] = {
        {"1;;Herr;Hans;Meier;", "1|Herr|Sehr geehrter|", "1|Herr||"},
        {"2;;Frau;Eva;Schulz;", "1|Frau|Sehr geehrte|", "1|Frau||"},
        {"3;;Herr Dr.;Karl;Weber;", "1|Herr|Sehr geehrter|Dr.", "1|Herr Dr.||"},
        {"4;;Dr.;Ute;Kraus;", "1|Frau|Sehr geehrte|Dr.", "1|Dr.||"},
        {"5;;;Anna;Roth;", "1|Frau|Sehr geehrte|", "1|||"},
        {"6;;Herrn;Olaf;Berg;Sehr geehrter Herr", "1|Herr|Sehr geehrter|",
         "1|Herrn|Sehr geehrter Herr|"},
        {"7;;Mr;John;Smith;", "1|Mr.|Dear|", "1|Mr||"},
        {"8;Muster GmbH;Herr;Jens;Kunz;", "0|Herr|Sehr geehrter|", "0|Herr||"},
        {"9;Muster AG;Firma;;;", "0|Firma|Sehr geehrte Damen und Herren|", "0|Firma||"},
        // A diminutive of a woman's name is a woman; a name the lists do not know gets no
        // salutation, whatever its last letter.
        {"10;;Dr.;Ännchen;Größmann;", "1|Frau|Sehr geehrte|Dr.", "1|Dr.||"},
        {"11;;;Ruru;Lund;", "1|||", "1|||"},
        {"12;;;Knut;Lund;", "1|Herr|Sehr geehrter|", "1|||"},
    };
    QByteArray bytes = "Adresse;Firma;Anrede;Vorname;Name;Briefanrede\r\n";
    for (const auto& c : cases)
        bytes += QByteArray(c.row) + "\r\n";
    settings.m_pFilter->DATEI = Write(bytes);
    for (unsigned option : {0u, 1u}) {
        SCOPED_TRACE(option);
        if (option == 1)
            Exec("delete from ADRESSEN");
        settings.m_arrOptionen = {0, 0, 0, option, 0};
        CImportPersonGuess guess;
        CTextImportEngine engine(&guess);
        CDlgImportProtokoll dialog;
        dialog.SetEngine(3, &engine);
        CDialogScript script;
        script.Press(P::IDC_PRUEFLAUF).Press(P::IDC_IMPORTIEREN).Press(P::IDC_BEENDEN);
        const CDialogScript::Run run = Run(dialog, script);
        EXPECT_TRUE(run.problems.isEmpty()) << run.problems.join('\n').toStdString();
        for (const auto& c : cases) {
            const QString code = QString(c.row).section(';', 0, 0).rightJustified(18);
            QStringList stored;
            for (const char* column : {"ART", "ANREDE", "BANREDE", "TITEL"})
                stored << Value(QStringLiteral("select %1 from ADRESSEN where ADRESSE = '%2'")
                                    .arg(column, code))
                              .trimmed();
            EXPECT_EQ(stored.join('|'), option == 0 ? c.checked : c.unchanged) << c.row;
        }
        // The checked import names the person its first name left without a salutation.
        QStringList unnamed;
        for (const auto& line : dialog.Protocol().Lines()) {
            if (line.text.contains(Msg(1600, {"Ruru Lund", "Ruru"})))
                unnamed << line.text;
        }
        EXPECT_EQ(unnamed.size(), option == 0 ? 2 : 0) << unnamed.join('\n').toStdString();
    }
}

TES_DB_TEST_SUITE(ProtocolDialogTest);
