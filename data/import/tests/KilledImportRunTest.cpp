// Imports stopped by a kill, on every backend: the administration program's logon and import
// run (the protocol dialog's CImportRun with the engine) in a process of their own, killed
// with SIGKILL after the first committed batch of addresses, as a power cut stops it. The
// table locks of the run stay behind under the user's name; the next logon of the user frees
// them, the import done again brings in the rest, and no address is there twice, no row
// without its address.

#include "import/ImportRun.h"

#include "ConnectString.h"
#include "ExDatabase.h"
#include "address/Adresse.h"
#include "core/BoundStatement.h"
#include "import/ImportBatchWriter.h"
#include "import/ImportProtocol.h"
#include "import/ImportSettings.h"
#include "import/StockImportEngine.h"
#include "import/TextImportEngine.h"
#include "logon/IOLogIn.h"
#include "testing/StockImportFixture.h"

#include <QFile>
#include <QTemporaryDir>
#include <csignal>
#include <cstring>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int kAddresses = 1500;

class KilledImportRunTest : public StockImportTest {
protected:
    void SetUp() override {
        StockImportTest::SetUp();
        if (HasFatalFailure())
            return;
        // The logon of user 1; on the servers under the test's login.
        uid = FixtureBuilder::Users().first().name;
        password = FixtureBuilder::Users().first().password;
        if (Kind() != TestBackend::SQLite) {
            for (const auto& [key, value] : ConnectString::Split(ConnectString())) {
                if (key.compare(QLatin1String("UID"), Qt::CaseInsensitive) == 0)
                    uid = value;
                if (key.compare(QLatin1String("PWD"), Qt::CaseInsensitive) == 0)
                    password = value;
            }
            Exec(QStringLiteral("update ADMINUSER set NAME = '%1' where USERNR = 1").arg(uid));
        }
        ASSERT_TRUE(folder.isValid());
        login.SetLandkennung(QStringLiteral("D"));
        settings.FillOptionTexts(texts);
    }

    // The program's logon as it runs once the start string is read.
    std::unique_ptr<CIOLogIn> Logon(CLogIn* pLogIn) {
        auto logon = std::make_unique<CIOLogIn>(QStringLiteral("B"), pLogIn, &texts);
        pLogIn->SetUID(uid);
        pLogIn->SetPWD(password);
        pLogIn->SetDSN(QStringLiteral("Adressen"));
        if (logon->DBOpen(ConnectString()) == CIOLogIn::ErrNone)
            logon->Continue();
        return logon;
    }
    // The import as the protocol dialog runs it: opened, then "Importieren". With `kill`, in a
    // process of its own that kills itself after the first committed batch.
    void Import(CExDatabase* current, CLogIn* pLogIn, bool kill) {
        CImportProtocol protocol;
        if (kill)
            protocol.m_onPoint = [](const char* point, int n) {
                if (std::strcmp(point, "batch") == 0 && n == 1)
                    std::raise(SIGKILL);
            };
        std::unique_ptr<CExDatabase> ownSource;
        CExDatabase* from = source.get();
        if (kill && source) {
            ownSource = std::make_unique<CExDatabase>();
            ownSource->m_pTexts = &texts;
            ownSource->OpenEx(SourceConnect(), CDatabase::noOdbcDialog);
            from = ownSource.get();
        }
        CImportContext context{&settings, &protocol, pLogIn, current, from, &texts};
        CTextImportEngine text;
        CStockImportEngine stock;
        CImportRun run(context, QString());
        run.SetEngine(CImportSettings::TextFile, &text);
        run.SetEngine(CImportSettings::Stock2010, &stock);
        ASSERT_TRUE(run.Open());
        EXPECT_EQ(run.Import(), CImportRun::Result::Ran);
    }
    // The run killed in a child: the user's logon, then the import.
    void KilledRun() {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            CLogIn own;
            auto logon = Logon(&own);
            if (logon->GetError() != CIOLogIn::ErrNone)
                _exit(2);
            Import(logon->GetDB1(), &own, true);
            _exit(0);
        }
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the run ended with " << status;
        if (Kind() != TestBackend::SQLite)
            EndOtherSessions();
    }
    // The tables whose DBINFO lock the user holds, in order.
    QStringList Held(CExDatabase* pDB) {
        QStringList tables;
        CBoundStatement statement(pDB);
        if (!SQL_SUCCEEDED(statement.Execute(
                QStringLiteral("select TABLENAME from DBINFO where SEMAPHORE = %1 order by "
                               "TABLENAME")
                    .arg(pDB->Literal(Me())),
                QStringLiteral("test"))))
            return {"<failed>"};
        QString table;
        statement.BindText(&table, 40);
        while (SQL_SUCCEEDED(statement.Fetch()))
            tables << table.trimmed();
        return tables;
    }
    QString Count(const QString& sql) { return Value(sql).trimmed(); }
    // Rows without their address in the tables that hang on one, and codes carried twice.
    QString Inconsistencies() {
        QStringList counts;
        for (const char* table : {"TESKOMM", "TESBANK", "TESATTR", "TESNOTIZ", "SAMMELPOOL"})
            counts << Count(QStringLiteral("select count(*) from %1 where TESNR not in (select "
                                           "TESNR from ADRESSEN)")
                                .arg(QLatin1String(table)));
        counts << Count(QStringLiteral("select count(*) from (select ADRESSE from ADRESSEN group "
                                       "by ADRESSE having count(*) > 1) T"));
        return counts.join(QLatin1Char(' '));
    }
    // The second logon of the user frees what the killed run held and imports again.
    void LogOnAgainAndImport() {
        services.messages.Answer(IDYES);
        CLogIn again;
        auto logon = Logon(&again);
        ASSERT_EQ(logon->GetError(), CIOLogIn::ErrNone) << logon->ShowLoginError().toStdString();
        EXPECT_EQ(Held(db.get()), QStringList());
        Import(logon->GetDB1(), &again, false);
    }

    QTemporaryDir folder;
    CImportSettings settings;
    QString uid;
    QString password;
};

TEST_P(KilledImportRunTest, AKilledTextImportIsFreedAtTheNextLogonAndDoneAgainOnce) {
    settings.m_pFilter->TYP = -3;
    settings.m_pFilter->FELDTRENNER = ';';
    settings.m_pFilter->DATEI = folder.filePath(QStringLiteral("import.csv"));
    // Codes in use: skip the address, so that the second run leaves what the first wrote.
    settings.m_arrOptionen = {1, 0, 0, 0, 2};
    settings.m_arrZielFeldNr = {AdressFieldCode::Adresse, AdressFieldCode::Name,
                                AdressFieldCode::Ort};
    settings.m_arrZielFeldNamen = {"Adresse", "Name", "Ort"};
    settings.m_arrQuellFelder = {"Adresse", "Name", "Ort", "Branche", "Notiz"};
    settings.m_arrZuordnung = {0, 1, 2, CImportSettings::Attributes, CImportSettings::Notes};
    // One batch and a half: the kill comes after the first batch's commit.
    const int addresses = CImportBatchWriter::BatchSize * 3 / 2;
    {
        QFile file(settings.m_pFilter->DATEI);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        QByteArray bytes = "Adresse;Name;Ort;Branche;Notiz\n";
        for (int line = 1; line <= addresses; ++line)
            bytes += QStringLiteral("T%1;Name %1;Köln;Handel;Notiz %1\n").arg(line).toUtf8();
        file.write(bytes);
    }
    KilledRun();
    EXPECT_EQ(Held(db.get()), QStringList({"ADRESSEN", "ATTRIBUTE"}));
    EXPECT_EQ(Count(QStringLiteral("select count(*) from ADRESSEN")),
              QString::number(CImportBatchWriter::BatchSize));

    LogOnAgainAndImport();
    EXPECT_EQ(Count(QStringLiteral("select count(*) from ADRESSEN")), QString::number(addresses));
    for (const char* table : {"TESKOMM", "TESBANK", "TESATTR", "TESNOTIZ", "SAMMELPOOL"})
        EXPECT_EQ(Count(QStringLiteral("select count(*) from %1").arg(QLatin1String(table))),
                  QString::number(addresses))
            << table;
    EXPECT_EQ(Count(QStringLiteral("select count(*) from ATTRIBUTE where ATTRBEZ = "
                                   "'Branche.Handel'")),
              "1");
    EXPECT_EQ(Inconsistencies(), "0 0 0 0 0 0");
}

TEST_P(KilledImportRunTest, AKilledStockImportIsFreedAtTheNextLogonAndDoneAgainOnce) {
    const QString name = uid;
    OpenSource([&name](FixtureBuilder& b, RawOdbc& r) {
        ASSERT_TRUE(b.AddAddresses(kAddresses, 5, 0)) << b.LastError().toStdString();
        // The users come along with the addresses: user 1 keeps the name he logs on with.
        Run(r, {QStringLiteral("update ADMINUSER set NAME = '%1' where USERNR = 1").arg(name)});
    });
    if (HasFatalFailure())
        return;
    settings.m_pFilter->TYP = CImportSettings::Stock2010;
    settings.m_arrDatengruppen = QList<unsigned>(CImportSettings::DataGroupCount, 0);
    for (int group : {0, 1, 2, 3, 4})
        settings.m_arrDatengruppen[group] = 1;
    settings.m_arrDatengruppen[30] = 0; // codes in use: skip the address

    KilledRun();
    EXPECT_EQ(Held(db.get()), QStringList({"ADRESSEN", "PELLFORM"}));
    EXPECT_EQ(Held(source.get()), QStringList());
    EXPECT_EQ(Count(QStringLiteral("select count(*) from ADRESSEN")), "1000");

    LogOnAgainAndImport();
    EXPECT_EQ(Count(QStringLiteral("select count(*) from ADRESSEN")), QString::number(kAddresses));
    for (const char* table : {"TESKOMM", "TESBANK", "TESATTR", "TESNOTIZ"})
        EXPECT_EQ(Count(QStringLiteral("select count(*) from %1").arg(QLatin1String(table))),
                  SourceValue(QStringLiteral("select count(*) from %1").arg(QLatin1String(table)))
                      .trimmed())
            << table;
    EXPECT_EQ(Inconsistencies(), "0 0 0 0 0 0");
}

} // namespace

TES_DB_TEST_SUITE(KilledImportRunTest);
