// The new address stock on every backend, from a real logon through a data source of a private
// ini file: an SQLite logon gets a file from the empty template, a server logon a database on
// its server. The administrator moves onto it, both programs log on to it, and what would point
// a data source at the empty stock or overwrite another stock is refused with the logon kept.

#include "DlgNeuerAdressenstamm.h"
#include "templates/NeuerAdressenstammTemplate.h"

#include "DialogScript.h"
#include "FixtureBuilder.h"
#include "OdbcInstaller.h"
#include "RawOdbc.h"
#include "RealProgram.h"
#include "TestDataSource.h"
#include "logon/IOLogIn.h"
#include "testing/UserTablesFixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

// Unity builds join the test files: the identifiers stay qualified.
namespace NewStockIds = NeuerAdressenstammTemplate;

namespace NewStockDialogTestLocal {

// A data-source name of its own for every new stock: the driver manager may still hold an
// earlier one.
QString UniqueSource(const char* stem) {
    static int count = 0;
    return QStringLiteral("%1%2x%3").arg(QLatin1String(stem),
                                         QString::number(QCoreApplication::applicationPid()),
                                         QString::number(++count));
}

CDlgNeuerAdressenstamm& NewStock(CTesDialog& dialog) {
    return static_cast<CDlgNeuerAdressenstamm&>(dialog);
}

} // namespace NewStockDialogTestLocal

// The fixture's users; user 1, an administrator, logged on to Userdesk through the data source.
class NewStockDialogTest : public UserTablesTest {
protected:
    void SetUp() override {
        UserTablesTest::SetUp();
        if (HasFatalFailure())
            return;
        source = std::make_unique<TestDataSource>(ConnectString());
        ASSERT_TRUE(source->IsValid());
        const FixtureUser& me = FixtureBuilder::Users().first();
        user = me.name;
        password = me.password;
        // On the servers the server's login is the user.
        if (Kind() != TestBackend::SQLite) {
            user = source->ServerUser();
            password = source->ServerPassword();
            Exec(QStringLiteral("update ADMINUSER set NAME = '%1' where USERNR = 1").arg(user));
        }
        logon = std::make_unique<CIOLogIn>(
            QStringLiteral("B"),
            source->Name() + QStringLiteral(" Standard ") + user + '/' + password, &me_, &texts);
        ASSERT_EQ(logon->GetError(), CIOLogIn::ErrNone) << Shown().join('|').toStdString();
    }

    void TearDown() override {
        logon.reset();
        for (const QString& database : created) {
            RawOdbc admin;
            if (Kind() == TestBackend::PostgreSQL &&
                admin.Connect(Backend().serverConn + QStringLiteral(";Database=postgres")))
                admin.Exec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(database));
            else if (Kind() == TestBackend::MariaDB && admin.Connect(Backend().serverConn))
                admin.Exec(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(database));
        }
        source.reset();
        UserTablesTest::TearDown();
    }

    bool OnServer() const { return Kind() != TestBackend::SQLite; }

    // Opens the dialog; the save dialog answers with the file given.
    CDialogScript::Run Run(const CDialogScript& script, const QString& chosenFile = QString()) {
        CDlgNeuerAdressenstamm dialog;
        dialog.m_pLogIn = &me_;
        dialog.m_pIOLogIn = logon.get();
        dialog.m_chooseFile = [this, chosenFile](const QString& proposal,
                                                 const QStringList& filters) {
            proposals << proposal;
            offered = filters;
            return chosenFile;
        };
        return script.RunModal(dialog);
    }

    // Names the new stock as the user does: a file on SQLite, the data source on a server.
    CDialogScript& Name(CDialogScript& script, const QString& dataSource) {
        if (OnServer()) {
            created << CIOLogIn::ServerStockDatabase(dataSource);
            return script.Type(NewStockIds::IDC_DATENQUELLE, dataSource);
        }
        return script.Press(NewStockIds::IDC_DURCHSUCHEN);
    }

    // How the new stock is reached without its data source.
    QString StockConnect(const QString& dataSource, const QString& file) const {
        if (!OnServer())
            return QStringLiteral("DRIVER={SQLite3};Database=") + file;
        return Backend().serverConn + QStringLiteral(";Database=") +
               CIOLogIn::ServerStockDatabase(dataSource);
    }

    QString IniText() const {
        QFile file(source->IniFile());
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
    QString OldMarks() {
        return Value(QStringLiteral("select AKTIVIN from ADMINUSER where USERNR = 1"));
    }

    std::unique_ptr<TestDataSource> source;
    CLogIn me_;
    std::unique_ptr<CIOLogIn> logon;
    QString user;
    QString password;
    QStringList created;
    QStringList proposals;
    QStringList offered;
    QTemporaryDir files;
};

TEST_P(NewStockDialogTest, TheAdministratorMovesOntoTheNewStockAndBothProgramsLogOnToIt) {
    using namespace NewStockDialogTestLocal;
    const QString dataSource = UniqueSource("NeuStamm");
    // The name keeps every dot but the one of the ending.
    const QString file = files.filePath(dataSource + QStringLiteral(".db"));
    const QString oldSource = source->Name();
    const QString oldDriver = COdbcInstaller::DataSourceDriver(oldSource);
    services.messages.Answer({IDOK, IDOK}); // the first administrator, the new stock

    CDialogScript script;
    script.Do([this](CTesDialog& d) {
        EXPECT_EQ(d.IsDlgItemEnabled(NewStockIds::IDC_DURCHSUCHEN), !OnServer());
        EXPECT_EQ(d.IsDlgItemEnabled(NewStockIds::IDC_DATENQUELLE), OnServer());
        EXPECT_FALSE(d.IsDlgItemEnabled(IDOK));
        EXPECT_EQ(d.GetDlgItemText(NewStockIds::IDC_PFAD), QString());
        EXPECT_TRUE(d.GetDlgItemText(NewStockIds::IDC_HINWEIS)
                        .contains(OnServer() ? QStringLiteral("Datenbankserver")
                                             : QStringLiteral("SQLite")));
    });
    Name(script, dataSource).Do([&](CTesDialog& d) {
        EXPECT_EQ(NewStock(d).DataSource(), dataSource);
        EXPECT_EQ(d.GetDlgItemText(NewStockIds::IDC_DATENQUELLE), dataSource);
        EXPECT_TRUE(d.IsDlgItemEnabled(IDOK));
        if (OnServer()) {
            EXPECT_EQ(d.GetDlgItemText(NewStockIds::IDC_PFAD),
                      QStringLiteral("Datenbank %1 auf dem Server Ihrer Anmeldung")
                          .arg(dataSource.toLower()));
        } else {
            EXPECT_EQ(NewStock(d).Path(), file);
            EXPECT_EQ(d.GetDlgItemText(NewStockIds::IDC_PFAD), file);
            EXPECT_EQ(offered, QStringList{QStringLiteral("SQLite-Datenbank (*.db)")});
        }
    });
    // An empty name cannot be created.
    script.SetText(NewStockIds::IDC_DATENQUELLE, QString())
        .Do([](CTesDialog& d) { EXPECT_FALSE(d.IsDlgItemEnabled(IDOK)); })
        .SetText(NewStockIds::IDC_DATENQUELLE, dataSource)
        .Press(IDOK);
    const CDialogScript::Run run = Run(script, file);
    EXPECT_FALSE(run.leftOpen) << Shown().join('|').toStdString();
    EXPECT_EQ(Shown(), (QStringList{texts.GetMsgText(621), texts.GetMsgText(788)}));

    // The logon works on the new stock, which the login record and the shortcut name; the old
    // stock saw the user log off.
    EXPECT_EQ(me_.DSN, dataSource);
    EXPECT_TRUE(logon->IsConnected());
    EXPECT_EQ(OldMarks(), QStringLiteral("__________"));
    ASSERT_EQ(services.desktop.Shortcuts().size(), 1);
    EXPECT_EQ(services.desktop.Shortcuts().first().arguments,
              (QStringList{dataSource, QStringLiteral("Standard"), user}));

    // The new source: the logon source's driver, never the login.
    EXPECT_EQ(COdbcInstaller::DataSourceDriver(dataSource), oldDriver);
    const QString ini = IniText();
    EXPECT_TRUE(ini.contains(QLatin1Char('[') + dataSource + QLatin1Char(']')));
    for (const QString& secret : {QStringLiteral("UID"), QStringLiteral("PWD"), password})
        EXPECT_FALSE(ini.contains(secret)) << secret.toStdString();

    RawOdbc stock;
    ASSERT_TRUE(stock.Connect(StockConnect(dataSource, file))) << stock.LastError().toStdString();
    EXPECT_EQ(stock.FetchString(QStringLiteral("select NAME from ADMINUSER")).trimmed(), user);
    EXPECT_GT(stock.FetchString(QStringLiteral("select count(*) from VGANREDEN")).toInt(), 0);
    const QString marks = QStringLiteral("select AKTIVIN from ADMINUSER where USERNR = 1");
    EXPECT_EQ(stock.FetchString(marks), QStringLiteral("B_________"));

    // Both programs, started as the shortcut starts them, log on to it.
    logon.reset();
    for (const auto& [program, mark] :
         {std::pair{QStringLiteral("tes"), QStringLiteral("__A_______")},
          std::pair{QStringLiteral("Userdesk"), QStringLiteral("B_________")}}) {
        SCOPED_TRACE(program.toStdString());
        RealProgram started(program, {dataSource, QStringLiteral("Standard"), user}, password);
        ASSERT_TRUE(started.Started());
        const QString& expected = mark;
        EXPECT_TRUE(started.WaitFor([&] { return stock.FetchString(marks) == expected; }))
            << started.Errors().toStdString();
    }
}

// What is refused, before anything changes: the dialog stays open for another choice, the
// logon stays on its stock, and nothing is registered.
TEST_P(NewStockDialogTest, ATakenNameOrAnotherStocksFileIsRefusedAndTheLogonKept) {
    using namespace NewStockDialogTestLocal;
    const QString other = UniqueSource("Anderer");
    const QString otherFile = files.filePath(QStringLiteral("anderer.db"));
    ASSERT_TRUE(QFile::copy(
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("tes6leer.db")),
        otherFile));
    ASSERT_TRUE(
        COdbcInstaller::RegisterSqliteDataSource(other, otherFile, COdbcInstaller::Scope::User));
    const QString fresh = UniqueSource("Frei");

    struct Case {
        const char* what;
        bool server; // the case of a server logon, else of an SQLite logon
        QString dataSource;
        QString file;
        QString message;
    };
    const Case cases[] = {
        {"the logon's own source", false, source->Name(), files.filePath("x.db"),
         CTextTable::Format(texts.GetMsgText(1130), {source->Name()})},
        {"the logon's own file", false, fresh, Database().Name(),
         CTextTable::Format(texts.GetMsgText(1131), {Database().Name(), source->Name()})},
        {"another source's file", false, fresh, otherFile,
         CTextTable::Format(texts.GetMsgText(1131), {otherFile, other})},
        {"the logon's own source", true, source->Name(), QString(),
         CTextTable::Format(texts.GetMsgText(1130), {source->Name()})},
        {"another source", true, other, QString(),
         CTextTable::Format(texts.GetMsgText(1130), {other})},
        {"no plain identifier", true, QStringLiteral("Neu-Stamm"), QString(),
         CTextTable::Format(texts.GetMsgText(1132), {QStringLiteral("neu-stamm")})},
        // The server refuses it: the logon's own database is there already.
        {"a database of the server", true, Database().Name(), QString(),
         CTextTable::Format(texts.GetMsgText(1133), {Database().Name(), QString()})},
    };
    const QString before = Value(QStringLiteral("select count(*) from USERLOG"));
    for (const Case& c : cases) {
        if (c.server != OnServer())
            continue;
        SCOPED_TRACE(c.what);
        const qsizetype shownBefore = Shown().size();
        services.messages.Answer(IDOK);
        CDialogScript script;
        if (OnServer())
            script.Type(NewStockIds::IDC_DATENQUELLE, c.dataSource);
        else
            script.Press(NewStockIds::IDC_DURCHSUCHEN)
                .SetText(NewStockIds::IDC_DATENQUELLE, c.dataSource);
        script.Press(IDOK).Do([](CTesDialog& d) { EXPECT_TRUE(d.IsRunning()); }).Press(IDCANCEL);
        const CDialogScript::Run run = Run(script, c.file);
        EXPECT_FALSE(run.leftOpen);
        const QStringList shown = Shown().mid(shownBefore);
        ASSERT_EQ(shown.size(), 1);
        EXPECT_TRUE(shown.first().startsWith(c.message)) << shown.first().toStdString();
        EXPECT_EQ(me_.DSN, source->Name());
        EXPECT_TRUE(logon->IsConnected());
        EXPECT_EQ(OldMarks(), QStringLiteral("B_________"));
        EXPECT_TRUE(services.desktop.Shortcuts().isEmpty());
    }
    EXPECT_EQ(Value(QStringLiteral("select count(*) from USERLOG")), before);
    EXPECT_FALSE(COdbcInstaller::DataSourceExists(fresh));
    EXPECT_FALSE(COdbcInstaller::DataSourceExists(QStringLiteral("Neu-Stamm")));
    // The other stock's file is as it was: no administrator in it.
    RawOdbc untouched;
    ASSERT_TRUE(untouched.Connect(QStringLiteral("DRIVER={SQLite3};Database=") + otherFile));
    EXPECT_EQ(untouched.FetchString(QStringLiteral("select count(*) from ADMINUSER")), "0");
}

// A cancelled save dialog keeps what was chosen before.
TEST_P(NewStockDialogTest, ACancelledChoiceKeepsTheFileAndNameChosenBefore) {
    if (OnServer())
        GTEST_SKIP() << "a server stock has no file to choose";
    const QString file = files.filePath(QStringLiteral("Kunden.2026.db"));
    CDialogScript script;
    script.Press(NewStockIds::IDC_DURCHSUCHEN)
        .Do([this](CTesDialog& d) {
            // The next choice is cancelled.
            NewStockDialogTestLocal::NewStock(d).m_chooseFile = [this](const QString& proposal,
                                                                       const QStringList&) {
                proposals << proposal;
                return QString();
            };
        })
        .Press(NewStockIds::IDC_DURCHSUCHEN)
        .Do([&](CTesDialog& d) {
            EXPECT_EQ(NewStockDialogTestLocal::NewStock(d).Path(), file);
            EXPECT_EQ(NewStockDialogTestLocal::NewStock(d).DataSource(), "Kunden.2026");
            EXPECT_EQ(d.GetDlgItemText(NewStockIds::IDC_DATENQUELLE), "Kunden.2026");
            EXPECT_TRUE(d.IsDlgItemEnabled(IDOK));
        })
        .Press(IDCANCEL);
    Run(script, file);
    EXPECT_EQ(proposals, (QStringList{QString(), file}));
    EXPECT_EQ(me_.DSN, source->Name());
}

TES_DB_TEST_SUITE(NewStockDialogTest);
