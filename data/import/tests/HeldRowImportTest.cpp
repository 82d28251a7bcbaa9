// The engines that write new addresses by batches, while another session holds a row that the
// batch needs: the addresses that wait for it are named in the protocol, the run goes on, and
// a second run takes them in.

#include "import/ContactImport.h"
#include "import/ImportRun.h"
#include "import/TextImportEngine.h"

#include "ImportTablesFixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

class HeldRowImportTest : public ImportTablesTest {
protected:
    void CreateTables() override {
        ImportTablesTest::CreateTables();
        ASSERT_NO_FATAL_FAILURE(AddDefaults([](FixtureBuilder& builder) {
            return builder.AddAddressDefaults() && builder.AddCommunicationKinds() &&
                   builder.AddAttributes(3);
        }));
        Exec("INSERT INTO LKZL (ID, LAND, POSTFACHNAME, PFPLZ, GKPLZ) VALUES ('D', "
             "'Deutschland', 'Postfach', '1', '0')");
        login.Landkennung = QStringLiteral("D");
    }
    void SetUp() override {
        ImportTablesTest::SetUp();
        if (HasFatalFailure())
            return;
        login.SetAdmin(1);
        ASSERT_TRUE(filing.isValid());
        SetFilingFolder(filing.path());
    }
    // The protocol's held lines of the address of that name, with whatever code the engine
    // gave it, from line `from` on.
    int HeldLines(const QString& name, qsizetype from) const {
        const QStringList parts = Msg(1543, {QStringLiteral("\x01"), name}).split(QChar(1));
        int found = 0;
        for (qsizetype i = from; i < protocol.Lines().size(); ++i) {
            const CImportProtocol::Line& line = protocol.Lines().at(i);
            if (line.text.startsWith(parts.first()) && line.text.endsWith(parts.last()) &&
                line.image == CImportProtocol::Failed)
                ++found;
        }
        return found;
    }
    QString Lines() const {
        QStringList lines;
        for (const auto& line : protocol.Lines())
            lines << line.text;
        return lines.join('\n');
    }
    void WriteTo(const QString& path, const QByteArray& bytes) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }

    QTemporaryDir dir;
    QTemporaryDir filing;
    CImportProtocol protocol;
};

// Another session has put a row at the second number the batch takes and holds it in its open
// transaction. The first address goes in; the others, which wait for that number, are named
// once each, without a box, and stored nowhere. Once the row is free, a second run (over the
// same file, which skips a code already carried, or over the cards left out) stores them.
TEST_P(HeldRowImportTest, AddressesWaitingForAHeldRowAreNamedAndTheNextRunTakesThem) {
    if (Kind() == TestBackend::SQLite)
        GTEST_SKIP() << "SQLite has no row locks: a second writer waits for the whole file";
    ShortenLockWait();
    const QStringList names = {"Eins", "Zwei", "Drei"};
    struct Case {
        const char* what;
        // Sets the source up with the given names' records.
        std::function<void(const QStringList&)> source;
        std::function<std::unique_ptr<CImportEngine>()> engine;
        // Whether the second run reads the whole source again or only what was left out.
        bool whole;
    };
    const QString file = dir.filePath(QStringLiteral("import.csv"));
    const QString cards = dir.filePath(QStringLiteral("karten"));
    const Case cases[] = {
        {"text file",
         [&](const QStringList& records) {
             settings.m_pFilter->TYP = -3;
             settings.m_pFilter->FELDTRENNER = ';';
             settings.m_pFilter->DATEI = file;
             // A code already carried is skipped.
             settings.m_arrOptionen = {1, 0, 0, 0, 0};
             settings.m_arrZielFeldNr = {AdressFieldCode::Adresse, AdressFieldCode::Name,
                                         AdressFieldCode::Ort};
             settings.m_arrZielFeldNamen = {"Adresse", "Name", "Ort"};
             settings.m_arrQuellFelder = {"Adresse", "Name", "Ort"};
             settings.m_arrZuordnung = {0, 1, 2};
             QByteArray text = "Adresse;Name;Ort\n";
             for (const QString& name : records)
                 text += "K-" + name.toUtf8() + ';' + name.toUtf8() + ";Bonn\n";
             WriteTo(file, text);
         },
         [] { return std::make_unique<CTextImportEngine>(); }, true},
        {"contacts",
         [&](const QStringList& records) {
             SetUpContacts(&protocol);
             settings.m_pFilter->DATEI = cards;
             settings.m_strKontaktOrdner = cards;
             QDir(cards).removeRecursively();
             QDir().mkpath(cards);
             for (const QString& name : records)
                 WriteTo(QDir(cards).filePath(name + ".vcf"),
                         "BEGIN:VCARD\nVERSION:3.0\nN:" + name.toUtf8() +
                             ";Anna\nADR;TYPE=HOME:;;Weg 1;Bonn;;53111;\nEND:VCARD\n");
         },
         [] { return std::make_unique<CContactImport>(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const char* table :
             {"ADRESSEN", "TESKOMM", "TESBANK", "TESATTR", "TESNOTIZ", "SAMMELPOOL", "USERLOG"})
            Exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
        const qsizetype begin = protocol.Lines().size();
        c.source(names);
        context = {&settings, &protocol, &login, db.get(), nullptr, &texts};
        const std::unique_ptr<CImportEngine> engine = c.engine();

        CLogIn tool;
        std::unique_ptr<CExDatabase> console = OpenConnection(&tool);
        ASSERT_TRUE(console && console->BeginTrans());
        ASSERT_TRUE(console->SQL_Execute("INSERT INTO ADRESSEN (TESNR, VARIANTE, ADRESSE, NAME) "
                                         "VALUES (2, 0, 'KONSOLE', 'X')"));
        {
            CImportRun run(context, dir.filePath(QStringLiteral("protokoll")));
            run.SetEngine(settings.m_pFilter->TYP, engine.get());
            ASSERT_TRUE(run.Open());
            EXPECT_EQ(run.Import(), CImportRun::Result::Ran) << Lines().toStdString();
        }
        for (const QString& shown : services.messages.Texts())
            EXPECT_FALSE(shown.contains(Msg(1540).left(30))) << shown.toStdString();
        ASSERT_TRUE(console->Rollback());
        // The first address the engine wrote is in; each of the two others named once.
        const QString stored = Value("SELECT NAME FROM ADRESSEN");
        EXPECT_EQ(Value("SELECT COUNT(*) FROM ADRESSEN"), "1");
        ASSERT_TRUE(names.contains(stored)) << stored.toStdString();
        QStringList left = names;
        left.removeOne(stored);
        for (const QString& name : left)
            EXPECT_EQ(HeldLines(name, begin), 1) << name.toStdString() << '\n'
                                                 << Lines().toStdString();
        EXPECT_EQ(HeldLines(stored, begin), 0);

        const qsizetype first = protocol.Lines().size();
        c.source(c.whole ? names : left);
        {
            CImportRun run(context, dir.filePath(QStringLiteral("protokoll")));
            run.SetEngine(settings.m_pFilter->TYP, engine.get());
            ASSERT_TRUE(run.Open());
            EXPECT_EQ(run.Import(), CImportRun::Result::Ran) << Lines().toStdString();
        }
        for (const QString& name : names) {
            EXPECT_EQ(HeldLines(name, first), 0) << Lines().toStdString();
            EXPECT_EQ(
                Value(QStringLiteral("SELECT COUNT(*) FROM ADRESSEN WHERE NAME = '%1'").arg(name)),
                "1")
                << name.toStdString();
        }
    }
}

TES_DB_TEST_SUITE(HeldRowImportTest);

} // namespace
