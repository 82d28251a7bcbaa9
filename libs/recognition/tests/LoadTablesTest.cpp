// The recognizer's lists from the lookup tables of a real database: field names, salutations,
// letter salutations, titles, countries and the media that play the communication roles.

#include "address/Adresse.h"
#include "recognition/AdressTextRecognizer.h"
#include "testing/LookupTestFixture.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

class LoadTablesTest : public LookupTest {
protected:
    void AddMedium(int number, const QString& name, int priority, int status = 0) {
        Exec(QStringLiteral("insert into KOMMUNIKATION (KOMMNR, KOMMPRIOR, KOMMSTATUS, KOMMCHECK, "
                            "AKTUSER, KOMMBEZ, KOMMFEST) values (%1, %2, %3, 1, -1, %4, '0')")
                 .arg(QString::number(number), QString::number(priority), QString::number(status),
                      db->Literal(name)));
    }
    void AddFieldName(int number, int language, const QString& caption) {
        Exec(QStringLiteral("insert into FELDNAMEN (FELDNR, LANGUAGE, FELDBEZ, FELDKURZ, "
                            "ORIGINALFELDBEZ, ORIGINALFELDKURZ) values (%1, %2, 'geändert', 'k', "
                            "%3, 'k')")
                 .arg(QString::number(number), QString::number(language), db->Literal(caption)));
    }
    void AddFieldInfo(int number, const QString& usage) {
        Exec(QStringLiteral("insert into FELDINFO (FELDNR, NUTZUNG, MUSSKANNGESPERRT, FELDTYP, "
                            "LAENGE, NACHKOMMA, DDENAME, FELDCHECK) values (%1, %2, 'k', 'T', 40, "
                            "0, 'x', 0)")
                 .arg(QString::number(number), db->Literal(usage)));
    }

    std::unique_ptr<CAdressTextRecognizer> Load() {
        return std::make_unique<CAdressTextRecognizer>(db.get(), &login, &address);
    }

    CAdresse address;
};

TEST_P(LoadTablesTest, MediaPlayTheirRolesByNameAndPriority) {
    AddMedium(1, "EMAIL2", 1);
    // Written with a hyphen, as the shipped defaults have it.
    AddMedium(2, "E-Mail", 2);
    AddMedium(3, "Email Internet", 3);
    AddMedium(4, "Telefon geschäftlich", 4, 1);
    AddMedium(5, "Telefon privat", 5);
    AddMedium(6, "telefon", 6, 1);
    AddMedium(7, "Mobiltelefon", 7);
    AddMedium(8, "Telefax", 8);
    AddMedium(9, "Internet", 9);
    // A second exact EMAIL does not take the role, nor does a second fax: the first medium of
    // a role keeps it.
    AddMedium(10, "Email", 10);
    AddMedium(11, "Fax", 11, 2);
    // A number outside 1 to 25 names no communication field and plays no role.
    AddMedium(40, "Homepage Internet", 12);

    const auto recognizer = Load();
    EXPECT_EQ(recognizer->m_lookup.mediumBySlot, (QList<int>{6, 7, 4, 5, 2, 8, 0, 9}));
    EXPECT_EQ(recognizer->m_lookup.mediumStatusBySlot, (QList<int>{1, 0, 1, 0, 0, 0, 0, 0}));

    // The header synonyms of the roles sit at the result index of their medium.
    const QStringList& synonyms = recognizer->m_words.fieldSynonyms;
    EXPECT_EQ(synonyms.at(206), "Telefon;Telephon;Telephone;Fon;Phone;Phon;Tel.;Tel");
    EXPECT_EQ(synonyms.at(202), "Email;E-Mail;Mail;Email1;from");
    EXPECT_EQ(synonyms.at(208), "Telefax;Fax");
    EXPECT_EQ(synonyms.at(209), "URL;Internet;Web;Website");
    EXPECT_EQ(synonyms.at(200), "");
    EXPECT_EQ(synonyms.at(201), "");
    EXPECT_TRUE(Shown().isEmpty()) << Shown().join("|").toStdString();
}

TEST_P(LoadTablesTest, FieldNamesOfFieldsInUseAndOfCommunicationFields) {
    login.Sprache = 2;
    AddFieldName(19, 1, "Vorname");
    AddFieldName(19, 2, "First name");
    AddFieldInfo(19, "1");
    // No caption in the user's language: no name.
    AddFieldName(20, 1, "Name");
    AddFieldInfo(20, "1");
    // Not in use.
    AddFieldName(21, 1, "Zusatz");
    AddFieldName(21, 2, "Suffix");
    AddFieldInfo(21, "x");
    // A communication field is named after its medium, without leading blanks.
    AddFieldName(203, 1, "Komm 3");
    AddFieldName(203, 2, "Comm 3");
    AddFieldInfo(203, "k");
    AddMedium(3, "  E-Mail", 1);
    // A communication field without its medium stays unnamed.
    AddFieldName(204, 1, "Komm 4");
    AddFieldName(204, 2, "Comm 4");
    AddFieldInfo(204, "k");
    // A field number beyond the result record is passed over.
    AddFieldName(300, 1, "Extra");
    AddFieldName(300, 2, "Extra");
    AddFieldInfo(300, "1");

    const auto recognizer = Load();
    QStringList expected(CAdressTextRecognizer::FieldCount, QString());
    expected[19] = "First name";
    expected[203] = "E-Mail";
    EXPECT_EQ(recognizer->m_lookup.fieldNames, expected);
    // Missing rows are no failures to report.
    EXPECT_TRUE(Shown().isEmpty()) << Shown().join("|").toStdString();
}

TEST_P(LoadTablesTest, SalutationsLetterSalutationsAndTitles) {
    Exec("insert into VGANREDEN (ANREDENR, BANR, ANREDEBEZ) values (1, 1, 'Herr'), "
         "(2, 2, 'Frau'), (3, 0, ' ')");
    // Numbers with gaps; the list is indexed by number, not ordered by text. A stray huge
    // number is left out.
    Exec("insert into VGBRIEFANREDEN (BANR, ANREDE, VORNAME, NACHNAME, POSITION, KURZTITEL1, "
         "LANGTITEL1, KURZTITEL2, LANGTITEL2, BABEZ) values "
         "(5, 1, 0, 2, 0, 0, 0, 0, 0, 'Hallo'), (1, 1, 0, 2, 0, 0, 0, 0, 0, 'Sehr geehrter'), "
         "(2, 1, 0, 2, 0, 0, 0, 0, 0, 'Liebe'), (2000000000, 0, 0, 0, 0, 0, 0, 0, 0, 'Zu weit')");
    Exec("insert into VGTITEL (TITELNR, TITELSTATUS, TITELKURZBEZ, TITELLANGBEZ) values "
         "(1, 1, 'Prof. Dr.', 'Professor Doktor'), (2, 1, 'Dr.', 'Doktor')");

    const auto recognizer = Load();
    // A salutation of one blank reads as empty; the table lists by name.
    EXPECT_EQ(recognizer->m_lookup.salutations, (QStringList{"", "Frau", "Herr"}));
    EXPECT_EQ(recognizer->m_lookup.salutationLetterNos, (QList<int>{0, 2, 1}));
    EXPECT_EQ(recognizer->m_lookup.letterSalutations,
              (QStringList{"", "Sehr geehrter", "Liebe", "", "", "Hallo"}));
    EXPECT_EQ(recognizer->m_lookup.titles, (QStringList{"Dr.", "Prof. Dr.", "Prof."}));
}

TEST_P(LoadTablesTest, CountriesByIdWithTheUsaRowLast) {
    Exec("insert into LKZL (ID, LAND, POSTFACHNAME, PFPLZ, GKPLZ, OLDID, WINDOWSPOINTER) values "
         "('F', 'Frankreich', 'BP', '0', '0', 'F', 0), "
         "('D', 'Deutschland', 'Postfach', '1', '1', 'D', 0), "
         "('CH', 'Schweiz', ' ', ' ', '1', 'CH', 0)");

    const auto recognizer = Load();
    EXPECT_EQ(recognizer->m_lookup.countryIds, (QStringList{"CH", "D", "F", "USA"}));
    EXPECT_EQ(recognizer->m_lookup.countryOldIds, (QStringList{"CH", "D", "F", "USA"}));
    EXPECT_EQ(
        recognizer->m_lookup.countryNames,
        (QStringList{"Schweiz", "Deutschland", "Frankreich", "Vereinigte Staaten von Amerika"}));
    EXPECT_EQ(recognizer->m_lookup.countryPoBoxNames, (QStringList{"", "Postfach", "BP", "POB"}));
    EXPECT_EQ(recognizer->m_lookup.countryPfPlzFlags, (QStringList{"", "1", "0", ""}));
    EXPECT_EQ(recognizer->m_lookup.countryGkPlzFlags, (QStringList{"1", "1", "0", ""}));
}

TEST_P(LoadTablesTest, EmptyTablesLeaveOnlyTheBuiltInRows) {
    const auto recognizer = Load();
    EXPECT_EQ(recognizer->m_lookup.fieldNames,
              QStringList(CAdressTextRecognizer::FieldCount, QString()));
    EXPECT_TRUE(recognizer->m_lookup.salutations.isEmpty());
    EXPECT_TRUE(recognizer->m_lookup.letterSalutations.isEmpty());
    EXPECT_EQ(recognizer->m_lookup.titles, QStringList{"Prof."});
    EXPECT_EQ(recognizer->m_lookup.countryIds, QStringList{"USA"});
    EXPECT_EQ(recognizer->m_lookup.mediumBySlot, QList<int>(CAdressTextRecognizer::MediumRoles, 0));
    // Without media every role's synonyms land at 200; the last role's stay.
    EXPECT_EQ(recognizer->m_words.fieldSynonyms.at(200), "URL;Internet;Web;Website");
}

TES_DB_TEST_SUITE(LoadTablesTest);

} // namespace
