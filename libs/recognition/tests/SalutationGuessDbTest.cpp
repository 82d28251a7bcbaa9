// The salutation of a first name as the stored addresses of that first name have it, on every
// database system.

#include "address/Adresse.h"
#include "recognition/AdressTextRecognizer.h"
#include "testing/LookupTestFixture.h"

namespace {

class SalutationGuessDbTest : public LookupTest {
protected:
    void AddAddress(int number, const QString& firstName, const QString& salutationLiteral,
                    int kind) {
        Exec(QStringLiteral("insert into ADRESSEN (TESNR, VORNAME, ANREDE, ART) values (") +
             QString::number(number) + QStringLiteral(", ") + db->Literal(firstName) +
             QStringLiteral(", ") + salutationLiteral + QStringLiteral(", ") +
             QString::number(kind) + QLatin1Char(')'));
    }
};

TEST_P(SalutationGuessDbTest, StoredAddressesOfTheFirstNameDecide) {
    AddAddress(1, "Andrea", "'Herr'", 1);
    // Kinds from 6 on are entries of the salutation protocol, not people.
    AddAddress(2, "Kim", "'Frau'", 7);
    AddAddress(3, "DAngelo", "'Frau'", 0);
    AddAddress(4, "O'Neil", "'Frau'", 0);
    AddAddress(5, "Jo\\", "'Frau'", 0);
    AddAddress(6, "Ren\\e", "'Herr'", 2);
    AddAddress(7, "Toni", "''", 0);
    AddAddress(8, "Luca", "NULL", 0);
    AddAddress(9, "Anna", "'Frau'", 0);

    CAdresse address;
    CAdressTextRecognizer recognizer(db.get(), &login, &address);
    recognizer.m_lookup.salutations = {"Frau", "Herr"};
    recognizer.m_lookup.salutationLetterNos = {2, 1};
    recognizer.m_lookup.letterSalutations = {"", "Sehr geehrter", "Sehr geehrte"};

    const struct {
        const char* name;
        const char* firstName;
        const char* salutation;
        const char* letter;
    } cases[] = {
        // The stored salutation beats the list of given names.
        {"Andrea Rossi", "Andrea", "Herr", "Sehr geehrter"},
        // Kinds from 6 on are no people: the stored Kim is not asked, and the list does not
        // know the name.
        {"Kim Meier", "Kim", "", ""},
        // The key has no apostrophes, so the stored O'Neil is not found; the list does not
        // know him.
        {"D'Angelo Rossi", "D'Angelo", "Frau", "Sehr geehrte"},
        {"O'Neil Smith", "O'Neil", "", ""},
        // Backslashes reach the database as they are written.
        {"Jo\\ Meier", "Jo\\", "Frau", "Sehr geehrte"},
        {"Ren\\e Meier", "Ren\\e", "Herr", "Sehr geehrter"},
        // A stored empty salutation counts, also as NULL.
        {"Toni Meier", "Toni", "", ""},
        {"Luca Meier", "Luca", "", ""},
        // Only the first word of the first name is looked up.
        {"Anna Maria Meier", "Anna Maria", "Frau", "Sehr geehrte"},
        // Without a stored address the list of given names knows him.
        {"Gerd Meier", "Gerd", "Herr", "Sehr geehrter"},
    };
    for (const auto& c : cases) {
        QString firstName, surname, salutation, letter;
        recognizer.GuessSalutationFromFirstName(QString::fromUtf8(c.name), firstName, surname,
                                                salutation, letter);
        EXPECT_EQ(firstName, QString::fromUtf8(c.firstName)) << c.name;
        EXPECT_EQ(salutation, QString::fromUtf8(c.salutation)) << c.name;
        EXPECT_EQ(letter, QString::fromUtf8(c.letter)) << c.name;
    }
    EXPECT_TRUE(Shown().isEmpty()) << Shown().join("|").toStdString();
}

TES_DB_TEST_SUITE(SalutationGuessDbTest);

} // namespace
