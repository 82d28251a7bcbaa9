// The example stock as a person gets it: a file its owner alone may read, the passwords hashed
// at the cost of a new password, and the clerks with the rights of the shipped defaults' plain
// users, which keep them out of the user management.

#include "UserdeskApp.h"
#include "UserdeskDoc.h"

#include "DatenTxt.h"
#include "ExDatabase.h"
#include "ExampleStock.h"
#include "FixtureBuilder.h"
#include "OdbcInstaller.h"
#include "RawOdbc.h"
#include "Schema.h"
#include "ScopedTestServices.h"
#include "TestDataSource.h"
#include "TextTable.h"
#include "admin/PasswordHash.h"
#include "defaults/VorgabenImport.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// The algorithm and cost of a hash: "$argon2id$v=19$m=65536,t=2,p=1".
QString Cost(const QString& hash) {
    return hash.section(QLatin1Char('$'), 0, 3);
}

QFile::Permissions Mode(const QString& file) {
    return QFileInfo(file).permissions() & (QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                            QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                            QFile::ReadOther | QFile::WriteOther | QFile::ExeOther);
}

// The statement of the shipped defaults file that puts in the group.
QString ShippedGroupStatement(int groupNr) {
    QFile file(QCoreApplication::applicationDirPath() + QStringLiteral("/daten.txt"));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    const QString values = QStringLiteral(" values (%1, ").arg(groupNr);
    for (const DatenTxt::Section& section :
         DatenTxt::Read(DatenTxt::Decode(file.readAll()), DatenTxt::Program::Main)) {
        for (const QString& statement : section.statements) {
            if (statement.startsWith(QLatin1String("insert into ADMINGRUPPE ")) &&
                statement.contains(values))
                return statement;
        }
    }
    return QString();
}

class ExampleStockTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        file = dir.filePath(QStringLiteral("Beispiel.db"));
        QString error;
        ASSERT_TRUE(ExampleStock::Write(file, 5, &error)) << error.toStdString();
        ASSERT_TRUE(db.Connect(Connect())) << db.LastError().toStdString();
    }
    QString Connect() const {
        return QStringLiteral("Driver={%1};Database=%2")
            .arg(COdbcInstaller::SqliteDriverName(), file);
    }
    QString Value(const QString& sql) { return db.FetchString(sql); }

    QTemporaryDir dir;
    QString file;
    RawOdbc db;
};

TEST_F(ExampleStockTest, TheFileIsTheOwnersAloneAndThePasswordsCostWhatANewOneCosts) {
    EXPECT_EQ(Mode(file), QFile::ReadOwner | QFile::WriteOwner);
    // Written again over a file that others could read, with a stale journal beside it.
    db.Disconnect();
    ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), 0644), 0);
    QFile journal(file + QStringLiteral("-journal"));
    ASSERT_TRUE(journal.open(QIODevice::WriteOnly));
    journal.write("not a journal");
    journal.close();
    QString error;
    ASSERT_TRUE(ExampleStock::Write(file, 2, &error)) << error.toStdString();
    EXPECT_EQ(Mode(file), QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_FALSE(QFile::exists(file + QStringLiteral("-journal")));
    ASSERT_TRUE(db.Connect(Connect())) << db.LastError().toStdString();
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM ADRESSEN")), QStringLiteral("2"));

    const QString newPassword = Cost(CPasswordHash::Make(QStringLiteral("neu")));
    ASSERT_TRUE(newPassword.startsWith(QLatin1String("$argon2id$"))) << newPassword.toStdString();
    for (const FixtureUser& user : FixtureBuilder::Users()) {
        SCOPED_TRACE(user.name.toStdString());
        const QString hash = Value(
            QStringLiteral("SELECT PASSWORT FROM ADMINUSER WHERE USERNR = %1").arg(user.userNr));
        EXPECT_EQ(Cost(hash).toStdString(), newPassword.toStdString());
        EXPECT_TRUE(CPasswordHash::Verify(hash, user.password));
    }
}

TEST_F(ExampleStockTest, ClerksHaveTheShippedUsersRightsAndUserdeskRefusesTheirLogon) {
    // The shipped groups, the clerks among its plain users.
    for (int groupNr : {1, 2, 3}) {
        SCOPED_TRACE(groupNr);
        const QString group = QStringLiteral(" FROM ADMINGRUPPE WHERE GRUPPENR = %1").arg(groupNr);
        const QString shipped = ShippedGroupStatement(groupNr);
        ASSERT_FALSE(shipped.isEmpty());
        for (const char* column : {"GRUPPEBEZ", "FUNKTIONEN", "FELDER"})
            EXPECT_TRUE(shipped.contains(QLatin1Char('\'') +
                                         Value(QStringLiteral("SELECT %1").arg(column) + group) +
                                         QLatin1Char('\'')))
                << column;
    }
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM ADMINGRUPPE")), QStringLiteral("3"));
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM ADMINUSER WHERE GRUPPENR = 3 AND USERNR "
                                   "IN (3, 4)")),
              QStringLiteral("2"));
    const QString functions =
        Value(QStringLiteral("SELECT FUNKTIONEN FROM ADMINGRUPPE WHERE GRUPPENR = 3"));
    EXPECT_EQ(functions[140], QLatin1Char('1')) << "the main program";
    EXPECT_EQ(functions[67], QLatin1Char('0')) << "the user management";

    TestDataSource source(Connect());
    ASSERT_TRUE(source.IsValid());
    CTextTable texts;
    texts.Fill();
    const QString refused = texts.GetMsgText(602);
    ASSERT_FALSE(refused.isEmpty());
    const struct {
        int userNr;
        bool admitted;
    } cases[] = {{1, true}, {3, false}, {4, false}};
    for (const auto& c : cases) {
        const FixtureUser& user = FixtureBuilder::Users()[c.userNr - 1];
        SCOPED_TRACE(user.name.toStdString());
        ScopedTestServices services;
        if (!c.admitted)
            services.messages.Answer(IDNO); // no help with the refusal
        CUserdeskApp app(source.Name() + QStringLiteral(" Standard ") + user.name + '/' +
                         user.password);
        EXPECT_TRUE(app.InitInstance());
        EXPECT_EQ(app.Doc()->IsLoggedOn(), c.admitted);
        const QStringList shown = services.messages.Texts();
        EXPECT_EQ(shown.size(), c.admitted ? 0 : 1) << shown.join('|').toStdString();
        EXPECT_EQ(!shown.isEmpty() && shown.first().startsWith(refused), !c.admitted)
            << shown.join('|').toStdString();
        app.ExitInstance();
        // Nobody is left marked as logged on in the user management.
        EXPECT_EQ(
            Value(QStringLiteral("SELECT AKTIVIN FROM ADMINUSER WHERE USERNR = %1").arg(c.userNr)),
            QStringLiteral("__________"));
    }
}

// What an office needs to work with the stock: the refusal to change a built-in group names the
// groups the stock has, labels and lists have the shipped output formats, and the sender is the
// office's own company, not a private customer.
TEST_F(ExampleStockTest, TheGroupsTheFormatsAndTheSenderAreTheOffices) {
    CTextTable texts;
    texts.Fill();
    for (int message : {310, 311}) {
        const QStringList named = texts.GetMsgText(message).split(QLatin1Char('\''));
        ASSERT_EQ(named.size(), 7) << message;
        for (int i = 1; i < named.size(); i += 2)
            EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM ADMINGRUPPE WHERE GRUPPEBEZ = "
                                           "'%1' AND GRUPPENR <= 3")
                                .arg(named.at(i))),
                      QStringLiteral("1"))
                << named.at(i).toStdString();
    }
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM AUSFORMATE WHERE FORMATBEZ IN ('DIN "
                                   "5008 Etikett', 'DIN 5008 Adressblock', 'Adressliste CSV')")),
              QStringLiteral("3"));
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM AFCHOP")), QStringLiteral("4"));
    const QString sender = Value(QStringLiteral("SELECT TESNR FROM PELLFORM WHERE USERNR = 1"));
    ASSERT_FALSE(sender.isEmpty());
    const QString where = QStringLiteral(" FROM ADRESSEN WHERE TESNR = ") + sender;
    EXPECT_EQ(Value(QStringLiteral("SELECT FIRMA") + where).trimmed(), "Musterbüro GmbH");
    EXPECT_EQ(Value(QStringLiteral("SELECT ART") + where), QStringLiteral("0")) << "a company";
    EXPECT_EQ(Value(QStringLiteral("SELECT PRIVAT") + where), QStringLiteral("0"));
}

// The lookup lists, communication kinds, countries, label sheets and output formats are the
// ones a new stock gets with the shipped defaults at its first logon, row for row.
TEST_F(ExampleStockTest, TheListsAreThoseANewStockGets) {
    const QString fresh = dir.filePath(QStringLiteral("Neu.db"));
    const QString freshConnect =
        QStringLiteral("Driver={%1};Database=%2").arg(COdbcInstaller::SqliteDriverName(), fresh);
    {
        RawOdbc raw;
        ASSERT_TRUE(raw.Connect(freshConnect)) << raw.LastError().toStdString();
        FixtureBuilder builder(raw, SqlDialect::SQLite);
        ASSERT_TRUE(builder.CreateSchema()) << builder.LastError().toStdString();
    }
    {
        CTextTable texts;
        texts.Fill();
        CExDatabase newStock;
        newStock.m_pTexts = &texts;
        ASSERT_TRUE(newStock.OpenEx(freshConnect, CDatabase::noOdbcDialog));
        CVorgabenImport defaults(&newStock, DatenTxt::Program::Userdesk);
        defaults.SetShowProgress(false);
        ASSERT_TRUE(defaults.RunAutomatic(CVorgabenImport::DefaultPath()));
    }
    RawOdbc newDb;
    ASSERT_TRUE(newDb.Connect(freshConnect));
    // Every row with its columns but the stamps, in one text per table.
    const auto rows = [](RawOdbc& db, const QString& table) {
        QStringList columns;
        for (const QString& column : Schema::Builtin().Table(table)->ColumnNames())
            if (!column.startsWith(QLatin1String("CREATE")) &&
                !column.startsWith(QLatin1String("MODIFY")))
                columns << QStringLiteral("coalesce(%1, '')").arg(column);
        return db.FetchString(QStringLiteral("SELECT group_concat(R, char(10)) FROM (SELECT %1 "
                                             "AS R FROM %2 ORDER BY 1)")
                                  .arg(columns.join(QStringLiteral(" || '|' || ")), table));
    };
    for (const char* table :
         {"KOMMUNIKATION", "VGANREDEN", "VGBRIEFANREDEN", "VGTITEL", "VGPOSITIONEN", "VGBERUFE",
          "VGZUSATZ", "VGABTEILUNGEN", "LKZL", "LABELS", "AUSFORMATE", "AFCHOP", "FELDNAMEN"}) {
        SCOPED_TRACE(table);
        const QString shipped = rows(newDb, QString::fromLatin1(table));
        EXPECT_FALSE(shipped.isEmpty());
        EXPECT_EQ(rows(db, QString::fromLatin1(table)).toStdString(), shipped.toStdString());
    }
    // The generated addresses' telephone, fax, mobile, e-mail and web entries are under the
    // shipped kinds of those names.
    EXPECT_EQ(Value(QStringLiteral("SELECT group_concat(KOMMBEZ, '|') FROM (SELECT KOMMBEZ FROM "
                                   "KOMMUNIKATION WHERE KOMMNR <= 5 ORDER BY KOMMNR)")),
              QStringLiteral("Telefon|Telefax|Mobil|E-Mail|Internet"));
}

// A second run for another file leaves the data source of the first alone unless told to
// replace it: the name may be a user's own office stock.
TEST(ExampleStockSourceTest, ADataSourceOfAnotherFileIsReplacedOnlyWhenAsked) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString office = dir.filePath(QStringLiteral("Buero.db"));
    const QString example = dir.filePath(QStringLiteral("Beispiel.db"));
    TestDataSource source(
        QStringLiteral("Driver={%1};Database=%2").arg(COdbcInstaller::SqliteDriverName(), office));
    ASSERT_TRUE(source.IsValid());
    const struct {
        QString file;
        bool replace;
        bool allowed;
    } cases[] = {
        {example, false, false},
        {example, true, true},
        {office, false, true},
        {dir.path() + QStringLiteral("/./Buero.db"), false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.toStdString() + (c.replace ? " replace" : ""));
        QString error;
        EXPECT_EQ(ExampleStock::MayRegister(source.Name(), c.file, c.replace, &error), c.allowed);
        EXPECT_EQ(error.contains(office) && error.contains(QLatin1String("--replace")), !c.allowed)
            << error.toStdString();
    }
    QString error;
    EXPECT_TRUE(
        ExampleStock::MayRegister(source.Name() + QStringLiteral("x"), example, false, &error))
        << "a name that is not registered";
}

} // namespace
