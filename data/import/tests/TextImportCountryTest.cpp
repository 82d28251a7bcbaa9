// The country of a text file's row: found by its name, English name or code among the
// countries of the shipped defaults, never the importing user's own for another one.

#include "import/TextImportEngine.h"

#include "ImportTablesFixture.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

// Imports a small semicolon-separated file through CTextImportEngine and reads the stored
// addresses back by SQL. SetUp prepares the settings and the context, which points to them, to the
// protocol and to the connection. The test then writes the file to the path set there, runs the
// import and checks both the rows and the protocol.
class TextImportCountryTest : public ImportTablesTest {
protected:
    void CreateTables() override {
        ImportTablesTest::CreateTables();
        ASSERT_NO_FATAL_FAILURE(
            AddDefaults([](FixtureBuilder& builder) { return builder.AddCountriesAndLabels(); }));
    }
    void SetUp() override {
        ImportTablesTest::SetUp();
        // A fatal assertion in the base SetUp only leaves that function, so without this check the
        // lines below would run on a half-built fixture.
        if (HasFatalFailure())
            return;
        login.SetLandkennung(QStringLiteral("DEU"));
        settings.FillOptionTexts(texts);
        settings.m_pFilter->TYP = -3;
        settings.m_pFilter->FELDTRENNER = ';';
        settings.m_pFilter->DATEI = dir.filePath(QStringLiteral("import.csv"));
        settings.m_arrOptionen = {0, 0, 0, 0, 0};
        settings.m_arrZielFeldNr = {20, 23};
        settings.m_arrZielFeldNamen = {"Name", "Land"};
        settings.m_arrQuellFelder = {"Name", "Land"};
        // One entry per source column, an index into the target arrays: Land, column 1, goes to
        // field 23.
        settings.m_arrZuordnung = {0, 1};
        context = {&settings, &protocol, &login, db.get(), nullptr, &texts};
    }

    QTemporaryDir dir;
    CImportProtocol protocol;
};

TEST_P(TextImportCountryTest, CountryTakesItsOwnCodeOrNone) {
    {
        // The block closes the file at its end, so the bytes are flushed before the engine reads
        // them.
        QFile file(settings.m_pFilter->DATEI);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("Name;Land\nHuber;Schweiz\nGruber;Österreich\nSmith;United States of "
                   "America\nDupont;FR\nBrown;Atlantis\nMeier;\n");
    }
    ASSERT_EQ(CTextImportEngine().Run(context, false), 1);
    // LAND keeps the text as written, while LANDKENNUNG gets the code found: "FR" stays beside
    // FRA. Only Meier's empty cell takes the login's DEU; the unknown Atlantis gets no code.
    const struct {
        const char* name;
        const char* code;
        const char* country;
    } expected[] = {
        {"Huber", "CHE", "Schweiz"},
        {"Gruber", "AUT", "Österreich"},
        {"Smith", "USA", "United States of America"},
        {"Dupont", "FRA", "FR"},
        {"Brown", "", "Atlantis"},
        {"Meier", "DEU", ""},
    };
    for (const auto& e : expected) {
        const QString where = QStringLiteral(" FROM ADRESSEN WHERE NAME = '%1'").arg(e.name);
        EXPECT_EQ(Value("SELECT COALESCE(LANDKENNUNG, '')" + where).trimmed(), e.code) << e.name;
        EXPECT_EQ(Value("SELECT COALESCE(LAND, '')" + where).trimmed(),
                  QString::fromUtf8(e.country))
            << e.name;
    }
    bool named = false;
    for (const auto& line : protocol.Lines())
        named = named || line.text.contains(Msg(1246, {"6", "Atlantis"}));
    EXPECT_TRUE(named);
}

TES_DB_TEST_SUITE(TextImportCountryTest);

} // namespace
