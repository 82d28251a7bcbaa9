// The run of an import: the protocol's head, the checks before the engine (source version,
// forced logoff, attribute limit), the dispatch by source kind, the cancel of a long engine
// and the protocol file.

#include "import/ImportRun.h"

#include "FixtureBuilder.h"
#include "RawOdbc.h"
#include "address/Adresse.h"
#include "import/ImportProtocol.h"
#include "import/ImportSettings.h"
#include "testing/UserTablesFixture.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

// An engine of `records` records that counts what it processed and stops when told.
class TestEngine : public CImportEngine {
public:
    explicit TestEngine(int records = 3) : m_records(records) {}
    bool SourceAttributes(CImportContext&, QStringList* names) override {
        *names = m_attributes;
        return !m_attributes.isEmpty();
    }
    int Run(CImportContext& context, bool testRun) override {
        ++runs;
        lastTestRun = testRun;
        processed = 0;
        CImportProtocol& p = *context.protocol;
        p.AddProgressLine(QString());
        p.BeginProgress(QStringLiteral("Import"), m_records);
        for (int k = 1; k <= m_records; ++k) {
            if (p.CheckCancel())
                break;
            ++processed;
            p.SetProgressLine(QStringLiteral("%1 von %2").arg(k).arg(m_records));
            p.StepProgress(k, QStringLiteral("%1 von %2").arg(k).arg(m_records));
        }
        p.AddLogLine(QStringLiteral("Ende nach %1").arg(processed));
        return 1;
    }
    QStringList m_attributes;
    int runs = 0;
    bool lastTestRun = false;
    int processed = 0;

private:
    int m_records;
};

// The protocol list of the dialog: it presses Ctrl at a chosen record.
class CtrlView : public IImportProtocolView {
public:
    CtrlView(CImportProtocol& p, int at) : m_p(p), m_at(at) {}
    void LineAdded(int) override {}
    void LineChanged(int) override {}
    void Pump() override {
        if (++m_pumps == m_at)
            m_p.Cancel();
    }

private:
    CImportProtocol& m_p;
    int m_at;
    int m_pumps = 0;
};

class ImportRunTest : public UserTablesTest {
protected:
    void SetUp() override {
        UserTablesTest::SetUp();
        if (HasFatalFailure())
            return;
        login.SetAdmin(1);
        const QString path = dir.filePath(QStringLiteral("kunden.csv"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("Name;Ort\nMeier;Köln\n");
        file.close();
        settings.m_pFilter->TYP = -3;
        settings.m_pFilter->NAME = QStringLiteral("Kunden");
        settings.m_pFilter->DATEI = path;
        context = {&settings, &protocol, &login, db.get(), settings.m_pQuellDB.get(), &texts};
    }
    void LogOthersOn() {
        Exec("UPDATE ADMINUSER SET AKTIVIN = 'A_________' WHERE USERNR <> 1");
        Exec("UPDATE ADMINUSER SET AKTIVIN = '_B________' WHERE USERNR = 1");
        SetLockHolder("ATTRIBUTE", "Hans-Peter Weiß");
    }
    QStringList Texts() const {
        QStringList texts;
        for (const auto& line : protocol.Lines())
            texts << line.text;
        return texts;
    }
    int ImageOf(const QString& text) const {
        for (const auto& line : protocol.Lines())
            if (line.text == text)
                return line.image;
        return -1;
    }

    QTemporaryDir dir;
    CImportSettings settings;
    CImportProtocol protocol;
    CImportContext context;
};

TEST_P(ImportRunTest, OtherUsersAreLoggedOffOnlyAfterTheAdministratorsYes) {
    LogOthersOn();
    TestEngine engine;
    CImportRun run(context, dir.filePath(QStringLiteral("protokoll")));
    run.SetEngine(3, &engine);
    ASSERT_TRUE(run.Open());
    const QStringList head = Texts();
    const qsizetype warning = head.indexOf(Msg(363, {"3"}));
    ASSERT_GE(warning, 0);
    EXPECT_EQ(head.at(warning + 1), Msg(689));
    EXPECT_EQ(head.at(warning + 2), Msg(687));
    EXPECT_EQ(head.at(warning + 4), QString(60, '-'));
    EXPECT_EQ(head.last(), Msg(242));
    EXPECT_EQ(ImageOf(Msg(363, {"3"})), CImportProtocol::Warning);
    EXPECT_FALSE(run.ImportEnabled());
    EXPECT_FALSE(run.CloseEnabled());

    services.messages.Answer(IDNO);
    EXPECT_EQ(run.TestRun(), CImportRun::Result::Stopped);
    EXPECT_EQ(Shown().last(), Msg(1142, {"3"}));
    EXPECT_EQ(engine.runs, 0);
    EXPECT_EQ(Value("SELECT COUNT(*) FROM ADMINUSER WHERE AKTIVIN = '__________'"), "0");
    EXPECT_FALSE(run.ImportEnabled());

    services.messages.Answer(IDYES);
    EXPECT_EQ(run.TestRun(), CImportRun::Result::Ran);
    EXPECT_EQ(engine.runs, 1);
    EXPECT_TRUE(engine.lastTestRun);
    for (const char* name : {"Jürgen Schäfer", "Hans-Peter Weiß", "Ayşe Özdemir"})
        EXPECT_EQ(ImageOf(Msg(216, {QString::fromUtf8(name)})), CImportProtocol::Warning) << name;
    EXPECT_FALSE(Texts().contains(Msg(216, {Me()})));
    EXPECT_EQ(Value("SELECT COUNT(*) FROM ADMINUSER WHERE AKTIVIN = '__________'"), "3");
    EXPECT_EQ(Value("SELECT SEMAPHORE FROM DBINFO WHERE TABLENAME = 'ATTRIBUTE'").trimmed(), "");
    EXPECT_TRUE(run.ImportEnabled());
    EXPECT_TRUE(run.CloseEnabled());

    // The protocol file holds the lines, its path the last.
    const QString path = protocol.Lines().last().text;
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    const QStringList written = QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
    EXPECT_EQ(written, Texts().filter(QRegularExpression(".+")));

    // Nobody else is left: the import asks nothing.
    EXPECT_EQ(run.Import(), CImportRun::Result::Ran);
    EXPECT_FALSE(engine.lastTestRun);
}

// A user whose mobile copy is out is logged off like the others but keeps its check-out time:
// with no address held under his key his next logon finds the copy by it alone.
TEST_P(ImportRunTest, TheForcedLogoffKeepsTheCheckOutOfAMobileCopy) {
    LogOthersOn();
    Exec("UPDATE ADMINUSER SET AKTIVIN = 'BVA_______', POS1 = '3', POS2 = '02.12.2026 "
         "10:00:00', CHECK1 = 'MOB3_Hans-PeterWeiss' WHERE USERNR = 3");
    Exec("UPDATE ADMINUSER SET POS2 = '01.12.2026 09:00:00' WHERE USERNR = 4");
    TestEngine engine;
    CImportRun run(context, dir.filePath(QStringLiteral("protokoll")));
    run.SetEngine(3, &engine);
    ASSERT_TRUE(run.Open());
    services.messages.Answer(IDYES);
    EXPECT_EQ(run.TestRun(), CImportRun::Result::Ran);
    EXPECT_EQ(ImageOf(Msg(216, {QString::fromUtf8("Hans-Peter Weiß")})), CImportProtocol::Warning);
    EXPECT_EQ(Value("SELECT AKTIVIN FROM ADMINUSER WHERE USERNR = 3"), "__________");
    EXPECT_EQ(Value("SELECT POS2 FROM ADMINUSER WHERE USERNR = 3"), "02.12.2026 10:00:00");
    EXPECT_EQ(Value("SELECT CHECK1 FROM ADMINUSER WHERE USERNR = 3"), "MOB3_Hans-PeterWeiss");
    // Without a copy out the logoff empties POS2 as before.
    EXPECT_EQ(Value("SELECT POS2 FROM ADMINUSER WHERE USERNR = 4").trimmed(), "");
}

// Users who are not logged on are no reason for the warning of a forced logoff.
TEST_P(ImportRunTest, UsersWhoAreNotLoggedOnAreNotWarnedOf) {
    Exec("UPDATE ADMINUSER SET AKTIVIN = '__________' WHERE USERNR <> 1");
    Exec("UPDATE ADMINUSER SET AKTIVIN = '_B________' WHERE USERNR = 1");
    TestEngine engine;
    CImportRun run(context, dir.filePath(QStringLiteral("protokoll")));
    run.SetEngine(3, &engine);
    ASSERT_TRUE(run.Open());
    EXPECT_FALSE(Texts().contains(Msg(689))) << Texts().join('\n').toStdString();
    EXPECT_EQ(run.TestRun(), CImportRun::Result::Ran);
    EXPECT_TRUE(Shown().isEmpty());
}

// The import writes no privacy releases: when a protected stock gets entries of a fixed
// communication kind, the protocol says who sees them and where releases are given.
TEST_P(ImportRunTest, EntriesOfAProtectedKindAreNamedOnceInTheProtocol) {
    Exec("INSERT INTO KOMMUNIKATION (KOMMNR, KOMMBEZ, KOMMPRIOR, KOMMSTATUS, KOMMFEST, KOMMCHECK, "
         "AKTUSER) VALUES (1, 'Telefon', 1, 1, '1', 1, -1)");
    Exec("INSERT INTO KOMMUNIKATION (KOMMNR, KOMMBEZ, KOMMPRIOR, KOMMSTATUS, KOMMFEST, KOMMCHECK, "
         "AKTUSER) VALUES (2, 'Kennung', 2, 0, '0', 1, -1)");
    settings.m_arrZielFeldNr = {AdressFieldCode::Name, AdressFieldCode::FirstKomm,
                                AdressFieldCode::FirstKomm + 1};
    const struct {
        int privacy;
        QList<int> assignment; // of the file's two fields
        bool named;
    } cases[] = {
        {1, {0, 1}, true},                      // Telefon is fixed
        {1, {0, 2}, false},                     // Kennung is not
        {1, {0, CImportSettings::None}, false}, // no communication at all
        {0, {0, 1}, false},                     // a stock without privacy protection
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.privacy << " " << c.assignment.value(1));
        login.SetDatenschutz(c.privacy);
        settings.m_arrZuordnung = c.assignment;
        const qsizetype before = Texts().count(Msg(1573));
        TestEngine engine;
        CImportRun run(context, QString());
        run.SetEngine(3, &engine);
        ASSERT_TRUE(run.Open());
        EXPECT_EQ(run.TestRun(), CImportRun::Result::Ran);
        EXPECT_EQ(Texts().count(Msg(1573)) - before, c.named ? 1 : 0)
            << Texts().join('\n').toStdString();
        if (c.named) {
            EXPECT_EQ(ImageOf(Msg(1573)), CImportProtocol::Warning);
        }
    }
}

TEST_P(ImportRunTest, OnlyAnAdministratorLogsOthersOff) {
    LogOthersOn();
    login.SetAdmin(0);
    TestEngine engine;
    CImportRun run(context, QString());
    run.SetEngine(3, &engine);
    ASSERT_TRUE(run.Open());
    services.messages.Answer(IDOK);
    EXPECT_EQ(run.TestRun(), CImportRun::Result::Stopped);
    EXPECT_EQ(Shown().last(), Msg(332));
    EXPECT_EQ(engine.runs, 0);
    EXPECT_EQ(Value("SELECT COUNT(*) FROM ADMINUSER WHERE AKTIVIN = '__________'"), "0");

    // Alone, he may run it.
    Exec("UPDATE ADMINUSER SET AKTIVIN = '__________' WHERE USERNR <> 1");
    EXPECT_EQ(run.TestRun(), CImportRun::Result::Ran);
    EXPECT_EQ(engine.runs, 1);
}

TEST_P(ImportRunTest, AStockOfTheWrongVersionIsRefusedBeforeAnything) {
    LogOthersOn();
    TestEngine engine;
    auto source = OpenConnection(&login);
    const struct {
        int typ;
        CExDatabase* source;
        int message;
    } cases[] = {
        {0, source.get(), 777},              // a 2001 filter on a stock with VERSION
        {4, settings.m_pQuellDB.get(), 789}, // a 2010 filter on a stock without it
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typ);
        settings.m_pFilter->TYP = c.typ;
        context.source = c.source;
        CImportRun run(context, QString());
        run.SetEngine(c.typ, &engine);
        ASSERT_TRUE(run.Open());
        services.messages.Answer(IDOK);
        EXPECT_EQ(run.TestRun(), CImportRun::Result::Stopped);
        EXPECT_EQ(Shown().last(), Msg(c.message));
        EXPECT_EQ(engine.runs, 0);
        EXPECT_FALSE(run.CloseEnabled());
    }
    EXPECT_EQ(Value("SELECT COUNT(*) FROM ADMINUSER WHERE AKTIVIN = '__________'"), "0");
}

TEST_P(ImportRunTest, TooManyAttributesLeaveTheImportDisabled) {
    {
        RawOdbc raw;
        ASSERT_TRUE(raw.Connect(ConnectString())) << raw.LastError().toStdString();
        FixtureBuilder builder(raw, Dialect());
        ASSERT_TRUE(builder.AddAttributes(250)) << builder.LastError().toStdString();
    }
    QStringList current;
    for (int i = 1; i <= 40; ++i)
        current << Value(QStringLiteral("SELECT ATTRBEZ FROM ATTRIBUTE WHERE ATTRNR = %1").arg(i));
    TestEngine engine;
    engine.m_attributes = current;
    for (int i = 1; i <= 260; ++i)
        engine.m_attributes << QStringLiteral("Neu %1").arg(i);
    settings.m_pFilter->TYP = 1;
    CImportRun run(context, QString());
    run.SetEngine(1, &engine);
    ASSERT_TRUE(run.Open());
    EXPECT_EQ(run.TestRun(), CImportRun::Result::Ran);
    EXPECT_EQ(run.AttributeTotal(), 510);
    EXPECT_EQ(ImageOf(Msg(39, {"300"})), CImportProtocol::Passed);
    EXPECT_EQ(ImageOf(Msg(37, {"250"})), CImportProtocol::Passed);
    EXPECT_EQ(ImageOf(Msg(40, {"510"})), CImportProtocol::Failed);
    EXPECT_TRUE(Texts().contains(Msg(422, {"500"})));
    EXPECT_EQ(engine.runs, 1); // the test run shows the rest all the same
    EXPECT_FALSE(run.ImportEnabled());
    EXPECT_TRUE(run.CloseEnabled());

    EXPECT_EQ(run.Import(), CImportRun::Result::Ran);
    EXPECT_EQ(engine.runs, 1); // the update format is not imported past the limit
}

TEST_P(ImportRunTest, AnOdbcTableHasNoEngineAndLogsNobodyOff) {
    LogOthersOn();
    TestEngine engine;
    settings.m_pFilter->TYP = 2;
    CImportRun run(context, QString());
    run.SetEngine(2, &engine);
    ASSERT_TRUE(run.Open());
    EXPECT_EQ(run.TestRun(), CImportRun::Result::NoEngine);
    EXPECT_EQ(ImageOf(Msg(1143)), CImportProtocol::Warning);
    EXPECT_EQ(engine.runs, 0);
    EXPECT_EQ(Value("SELECT COUNT(*) FROM ADMINUSER WHERE AKTIVIN = '__________'"), "0");
    EXPECT_TRUE(run.ImportEnabled());
    EXPECT_EQ(run.Import(), CImportRun::Result::NoEngine);
}

TEST_P(ImportRunTest, AMissingSourceFileEndsTheDialog) {
    settings.m_pFilter->DATEI = dir.filePath(QStringLiteral("fehlt.csv"));
    CImportRun run(context, QString());
    services.messages.Answer(IDOK);
    EXPECT_FALSE(run.Open());
    EXPECT_EQ(Shown().last(), Msg(299));
}

TEST_P(ImportRunTest, ALongEngineStopsOnCtrlAndOnCancelBeforeTheNextRecord) {
    TestEngine engine(10000);
    CImportRun run(context, QString());
    run.SetEngine(3, &engine);
    ASSERT_TRUE(run.Open());
    {
        CtrlView view(protocol, 4000);
        protocol.SetView(&view);
        EXPECT_EQ(run.TestRun(), CImportRun::Result::Ran);
        protocol.SetView(nullptr);
    }
    EXPECT_EQ(engine.processed, 3999);
    EXPECT_EQ(protocol.Lines().at(protocol.Lines().size() - 2).text, "3999 von 10000");

    services.progress.CancelAtPump(250);
    EXPECT_EQ(run.Import(), CImportRun::Result::Ran);
    EXPECT_EQ(engine.processed, 249);
    ASSERT_FALSE(services.progress.Windows().isEmpty());
    EXPECT_TRUE(services.progress.Windows().last().cancelled);
}

TEST(ImportProtocolTest, LinesKeepOneLineAndTakeTheirMarks) {
    CImportProtocol protocol;
    EXPECT_EQ(protocol.AddLogLine("a\nb", CImportProtocol::Warning), 0);
    EXPECT_EQ(protocol.Lines().at(0).text, "a b");
    const int line = protocol.AddLogLine("Prüfung");
    protocol.MarkLogLine(line, false);
    EXPECT_EQ(protocol.Lines().at(line).image, CImportProtocol::Failed);
    protocol.MarkLogLine(line, true);
    EXPECT_EQ(protocol.Lines().at(line).image, CImportProtocol::Passed);
    protocol.MarkLogLine(9, true); // no such line: nothing
    protocol.AddProgressLine("1");
    protocol.SetProgressLine("2\n");
    EXPECT_EQ(protocol.Lines().size(), 3);
    EXPECT_EQ(protocol.Lines().last().text, "2 ");
}

// A progress line made on demand shows the last record reported to every reader: the file
// before the next line (which takes the progress line as it stands then), the lines read, the
// end of the maker, and the closed file, which ends as the screen does; a text set directly is
// never overwritten by one made later.
TEST(ImportProtocolTest, AProgressLineMadeOnDemandShowsTheLastRecordToEveryReader) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    CImportProtocol protocol;
    ASSERT_TRUE(protocol.OpenFile(dir.path()));
    const int line = protocol.AddProgressLine(QString());
    int record = 0;
    int made = 0;
    protocol.SetProgressMaker([&] {
        ++made;
        return QStringLiteral("%1 von 20000").arg(record);
    });
    const auto moveTo = [&](int last) {
        while (record < last) {
            ++record;
            protocol.ProgressMoved();
        }
    };
    moveTo(10000);
    EXPECT_LT(made, 10000); // not made for every record
    protocol.AddLogLine(QStringLiteral("nicht gespeichert"), CImportProtocol::Failed);
    moveTo(10007);
    EXPECT_EQ(protocol.Lines().at(line).text, "10007 von 20000");
    moveTo(10010);
    protocol.BatchWritten();
    {
        // A run killed now leaves the file as it was written so far.
        QFile written(protocol.FilePath());
        ASSERT_TRUE(written.open(QIODevice::ReadOnly | QIODevice::Text));
        EXPECT_EQ(QString::fromUtf8(written.readAll()), "10000 von 20000\nnicht gespeichert\n");
    }
    moveTo(20000);
    protocol.SetProgressMaker({});
    protocol.ProgressMoved(); // without a maker: nothing
    EXPECT_EQ(protocol.Lines().at(line).text, "20000 von 20000");

    const QString path = protocol.CloseFile();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    EXPECT_EQ(QString::fromUtf8(file.readAll()),
              QStringLiteral("20000 von 20000\nnicht gespeichert\n") + path + QLatin1Char('\n'));

    CImportProtocol direct;
    direct.AddProgressLine(QString());
    direct.SetProgressMaker([] { return QStringLiteral("gemacht"); });
    direct.ProgressMoved();
    direct.ProgressMoved();
    direct.SetProgressLine(QStringLiteral("gesetzt"));
    direct.SetProgressMaker({});
    EXPECT_EQ(direct.Lines().last().text, "gesetzt");
}

TES_DB_TEST_SUITE(ImportRunTest);

} // namespace
