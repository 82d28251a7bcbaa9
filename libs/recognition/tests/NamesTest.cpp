// Salutation, letter salutation and titles out of a name line, and the split of a bare name
// into first name and surname with the salutation its first name suggests.

#include "RecognizerFixture.h"

namespace {

// The salutation table of a typical stock: Herr and Frau with their letter salutations, a
// couple, and a salutation whose letter-salutation number has no row.
class NamesTest : public RecognizerTest {
protected:
    NamesTest() {
        recognizer.m_lookup.salutations = {"Frau", "Herr", "Herr und Frau", "Mr"};
        recognizer.m_lookup.salutationLetterNos = {2, 1, 5, 9};
        recognizer.m_lookup.letterSalutations = {"", "Sehr geehrter",        "Sehr geehrte", "",
                                                 "", "Sehr geehrte Eheleute"};
        recognizer.m_lookup.titles = {"Dr.", "Prof."};
    }
};

TEST_F(NamesTest, SalutationTitlesAndRestOfANameLine) {
    const struct {
        const char* text;
        const char* letterIn;
        const char* salutation;
        const char* letter;
        const char* title1;
        const char* title2;
        const char* rest;
    } cases[] = {
        {"Herrn Prof. Dr. Hans Müller", "", "Herr", "Sehr geehrter", "Professor", "Dr.",
         "Hans Müller"},
        // Nothing found: the whole text, blanks included.
        {" Hans Müller ", "", "", "", "", "", " Hans Müller "},
        {"", "", "", "", "", "", ""},
        // A title is a title also where the salutation list holds it.
        {"Dr. Ruru Schmidt", "", "", "", "Dr.", "", "Ruru Schmidt"},
        {"Prof. Dr. Thomas Weber", "", "", "", "Professor", "Dr.", "Thomas Weber"},
        {"Frau\tDr.\nAnna\rMeier", "", "Frau", "Sehr geehrte", "Dr.", "", "Anna Meier"},
        // A letter salutation a reader found stays.
        {"Frau Anna Meier", "Liebe Anna", "Frau", "Liebe Anna", "", "", "Anna Meier"},
        {"H. Meier", "", "Herr", "Sehr geehrter", "", "", "Meier"},
        {"Herrr Meier", "", "Herr", "Sehr geehrter", "", "", "Meier"},
        {"Fr. Huber", "", "Frau", "Sehr geehrte", "", "", "Huber"},
        {"Mrs. Smith", "", "Mrs", "", "", "", "Smith"},
        {"Ms Jones", "", "Ms", "", "", "", "Jones"},
        // Its letter-salutation number has no row.
        {"Mr. Brown", "", "Mr", "", "", "", "Brown"},
        // Salutation words are compared exactly.
        {"herr Meier", "", "", "", "", "", "herr Meier"},
        // Words in front of the salutation are not part of the name.
        {"z. Hd. Herrn Meier", "", "Herr", "Sehr geehrter", "", "", "Meier"},
        {"Prof. Anna Meier", "", "", "", "Professor", "", "Anna Meier"},
        // After a title the rest begins behind it; the blanked salutation leaves no trace.
        {"Prof. Frau Anna Meier", "", "Frau", "Sehr geehrte", "Professor", "", "Anna Meier"},
        // Couples: the second salutation joins the first and stays out of the names.
        {"Herr und Frau Hans Müller", "", "Herr und Frau", "Sehr geehrte Eheleute", "", "",
         "Hans Müller"},
        {"Herrn u. Frau Dr. Anna Müller", "", "Herr und Frau", "Sehr geehrte Eheleute", "Dr.", "",
         "Anna Müller"},
        {"Mr & Mrs John Smith", "", "Mr & Mrs", "", "", "", "John Smith"},
        // "und" followed by a name is no couple.
        {"Herr und Sohn Meier", "", "Herr", "Sehr geehrter", "", "", "und Sohn Meier"},
    };
    for (const auto& c : cases) {
        QString salutation = "stale", title1 = "stale", title2 = "stale", rest = "stale";
        QString letter = QString::fromUtf8(c.letterIn);
        recognizer.GuessTitleAndSalutation(QString::fromUtf8(c.text), salutation, letter, title1,
                                           title2, rest);
        const QStringList got{salutation, letter, title1, title2, rest};
        const QStringList want{QString::fromUtf8(c.salutation), QString::fromUtf8(c.letter),
                               QString::fromUtf8(c.title1), QString::fromUtf8(c.title2),
                               QString::fromUtf8(c.rest)};
        EXPECT_EQ(got, want) << c.text;
    }
}

TEST_F(NamesTest, FirstNameSurnameAndTheSalutationOfTheFirstName) {
    const struct {
        const char* name;
        const char* firstName;
        const char* surname;
        const char* salutation;
        const char* letter;
    } cases[] = {
        {"Müller, Hans", "Hans", "Müller", "Herr", "Sehr geehrter"},
        {"von Müller, Hans Peter", "Hans Peter", "von Müller", "Herr", "Sehr geehrter"},
        // A trailing comma: no first name, hence no salutation.
        {"Müller,", "", "Müller", "", ""},
        {"Hans Müller", "Hans", "Müller", "Herr", "Sehr geehrter"},
        {"Hans von Müller", "Hans", "von Müller", "Herr", "Sehr geehrter"},
        // A couple shares the surname; the first name of the first person decides.
        {"Hans und Erika Meier", "Hans und Erika", "Meier", "Herr", "Sehr geehrter"},
        {"Hans von der Müller", "Hans", "von der Müller", "Herr", "Sehr geehrter"},
        {"Hans Peter Müller", "Hans Peter", "Müller", "Herr", "Sehr geehrter"},
        // A title of nobility after the first name begins the surname, as a particle does.
        {"Hans Freiherr von Müller", "Hans", "Freiherr von Müller", "Herr", "Sehr geehrter"},
        {"Anna Gräfin Lambsdorff", "Anna", "Gräfin Lambsdorff", "Frau", "Sehr geehrte"},
        {"Anna Maria Meyer Schulz", "Anna Maria", "Meyer Schulz", "Frau", "Sehr geehrte"},
        {"Hans Peter von der Müller", "", "Hans Peter von der Müller", "", ""},
        {"Müller", "", "Müller", "", ""},
        {"  ", "", "", "", ""},
        // Runs of blanks count as one.
        {"  Anna   Meier ", "Anna", "Meier", "Frau", "Sehr geehrte"},
        // Without a stored address of it the lists of given names decide, in any case: "Ruth"
        // and "Ingrid" end like men's names, "Uwe" and "Kai" like women's. A name they do not
        // know gives no salutation, whatever its last letter.
        {"Andrea Rossi", "Andrea", "Rossi", "Frau", "Sehr geehrte"},
        {"Jens Meier", "Jens", "Meier", "Herr", "Sehr geehrter"},
        {"Ruth Meier", "Ruth", "Meier", "Frau", "Sehr geehrte"},
        {"Ingrid Meier", "Ingrid", "Meier", "Frau", "Sehr geehrte"},
        {"Uwe Meier", "Uwe", "Meier", "Herr", "Sehr geehrter"},
        {"Kai Meier", "Kai", "Meier", "Herr", "Sehr geehrter"},
        {"HANS MEIER", "HANS", "MEIER", "Herr", "Sehr geehrter"},
        {"Knut Meier", "Knut", "Meier", "Herr", "Sehr geehrter"},
        {"Vizud Meier", "Vizud", "Meier", "", ""},
        {"Yuki Meier", "Yuki", "Meier", "", ""},
        {"2 Meier", "2", "Meier", "", ""},
        // A diminutive of a woman's name of the list is a woman: the stem alone or with e or a,
        // its umlauts undone. Others are not guessed.
        {"Ännchen Größmann", "Ännchen", "Größmann", "Frau", "Sehr geehrte"},
        {"Mariechen Meier", "Mariechen", "Meier", "Frau", "Sehr geehrte"},
        {"Lenchen Meier", "Lenchen", "Meier", "Frau", "Sehr geehrte"},
        {"Annelein Meier", "Annelein", "Meier", "Frau", "Sehr geehrte"},
        {"Hänschen Meier", "Hänschen", "Meier", "", ""},
        {"Gretchen Meier", "Gretchen", "Meier", "Frau", "Sehr geehrte"},
        {"Chen Meier", "Chen", "Meier", "", ""},
        // Apostrophes are not part of the key: D'Angelo is looked up as DAngelo.
        {"D'Angelo Rossi", "D'Angelo", "Rossi", "", ""},
        {"' Rossi", "'", "Rossi", "", ""},
    };
    for (const auto& c : cases) {
        QString firstName = "stale", surname = "stale", salutation = "stale", letter = "stale";
        recognizer.GuessSalutationFromFirstName(QString::fromUtf8(c.name), firstName, surname,
                                                salutation, letter);
        const QStringList got{firstName, surname, salutation, letter};
        const QStringList want{QString::fromUtf8(c.firstName), QString::fromUtf8(c.surname),
                               QString::fromUtf8(c.salutation), QString::fromUtf8(c.letter)};
        EXPECT_EQ(got, want) << c.name;
    }
}

TEST_F(RecognizerTest, WithoutSalutationTableNoLetterSalutationIsGuessed) {
    QString salutation, letter, title1, title2, rest;
    recognizer.GuessTitleAndSalutation("Herrn Prof. Meier", salutation, letter, title1, title2,
                                       rest);
    EXPECT_EQ((QStringList{salutation, letter, title1, title2, rest}),
              (QStringList{"Herr", "", "Professor", "", "Meier"}));

    QString firstName, surname;
    recognizer.GuessSalutationFromFirstName("Anna Meier", firstName, surname, salutation, letter);
    EXPECT_EQ((QStringList{firstName, surname, salutation, letter}),
              (QStringList{"Anna", "Meier", "Frau", ""}));
}

} // namespace
