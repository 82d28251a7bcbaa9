// One recognition from the clipboard: the first block is taken, the rest stays on the clipboard
// for the next call, and the values reach the target address through the field setter.

#include "RecognizerFixture.h"

#include <initializer_list>
#include <utility>
#include <vector>

namespace {

const char* const kMarker = "###!###";

// A whole result record: the given values, every other code empty.
QStringList Result(std::initializer_list<std::pair<int, const char*>> values) {
    QStringList result(CAdressTextRecognizer::FieldCount, QString());
    for (const auto& [code, text] : values)
        result[code] = QString::fromUtf8(text);
    return result;
}

// The clipboard after each call, for a text on the clipboard before the first.
struct BlockCase {
    const char* name;
    const char* clipboard;
    std::vector<const char*> restAfterEachCall;
};

TEST_F(RecognizerTest, EachCallTakesTheFirstBlockAndLeavesTheRest) {
    const BlockCase cases[] = {
        {"three addresses between two empty lines",
         "Anna\nWeg 1\n\n\nBernd\nWeg 2\n\n\nCarla\nWeg 3",
         {"###!###Bernd\nWeg 2###!###Carla\nWeg 3###!###", "###!###Carla\nWeg 3###!###", "###!###",
          "###!###"}},
        {"Windows line ends and stray blanks",
         "Anna \r\nWeg 1\r\n\r\n\r\n Bernd\r\n Weg 2 \r\n\r\n\r\nCarla\r\nWeg 3",
         {"###!###Bernd\nWeg 2###!###Carla\nWeg 3###!###", "###!###Carla\nWeg 3###!###", "###!###",
          "###!###"}},
        // One empty line joins, more than two end the block once.
        {"single and many empty lines",
         "Anna\n\nWeg 1\n\n\n\n\n\nBernd",
         {"###!###Bernd###!###", "###!###"}},
        {"two vCards without a line between them",
         "BEGIN:VCARD\nFN:Anna\nEND:VCARD\nBEGIN:VCARD\nFN:Bernd\nEND:VCARD\n",
         {"###!###\nBEGIN:VCARD\nFN:Bernd\nEND:VCARD###!###\n###!###", "###!###\n###!###",
          "###!###"}},
        {"the spellings of e-mail",
         "Anna\n\n\nE-Mail a@b.de\nE-mail c@d.de\ne-mail x",
         {"###!###Email a@b.de\nEmail c@d.de\nEmail x###!###", "###!###"}},
        // A text from an earlier call is not normalised again.
        {"already marked",
         "Anna\n\n\nWeg 1 \r\n###!###Bernd\n\n\nWeg 2###!###",
         {"###!###Bernd\n\n\nWeg 2###!###", "###!###"}},
        // What follows the last marker is a fresh text again.
        {"unmarked tail",
         "Anna###!###Bernd\n\n\nWeg 2",
         {"###!###Bernd\n\n\nWeg 2", "###!###Weg 2###!###"}},
        {"marker only", "###!###", {"###!###"}},
        {"empty", "", {"###!###"}},
    };
    for (const BlockCase& c : cases) {
        services.clipboard.SetText(QString::fromUtf8(c.clipboard));
        for (size_t call = 0; call < c.restAfterEachCall.size(); ++call) {
            recognizer.RecognizeClipboard();
            EXPECT_EQ(services.clipboard.Text(), QString::fromUtf8(c.restAfterEachCall[call]))
                << c.name << ", call " << call + 1;
        }
    }
}

// The block the reader chain gets is the text in front of the first marker, normalised.
TEST_F(RecognizerTest, TheFirstBlockIsRecognisedAsNormalised) {
    SetRole(CAdressTextRecognizer::RoleMail, 3);
    services.clipboard.SetText("BEGIN:VCARD\r\nN:Muster;Max \r\nORG:E-Mail Dienst GmbH\r\n"
                               "EMAIL;INTERNET:max@muster.de\r\nEND:VCARD\r\n"
                               "BEGIN:VCARD\r\nN:Beispiel;Erika\r\nEND:VCARD");
    recognizer.RecognizeClipboard();
    EXPECT_EQ(recognizer.m_fieldValues.at(20), "Muster");
    EXPECT_EQ(recognizer.m_fieldValues.at(19), "Max");
    EXPECT_EQ(recognizer.m_fieldValues.at(5), "Email Dienst GmbH");
    EXPECT_EQ(recognizer.m_fieldValues.at(203), "max@muster.de");
    EXPECT_EQ(address.NAME, "Muster");
    EXPECT_EQ(address.FIRMA, "Email Dienst GmbH");
    EXPECT_EQ(address.KOMM3, "max@muster.de");
}

// A vCard with a phone number, then a free-text address without one: nothing of the first
// recognition is left in the second.
TEST_F(RecognizerTest, NothingOfOneRecognitionSurvivesIntoTheNext) {
    SetRole(CAdressTextRecognizer::RolePhone, 1);
    services.clipboard.SetText("BEGIN:VCARD\nVERSION:2.1\nN:Muster;Max\nORG:Muster GmbH\n"
                               "TEL;WORK;VOICE:030 1234567\nEND:VCARD\n\n\n"
                               "Herrn\nDr. Hans Meier\nMeier AG\nHauptstr. 5\n12345 Musterstadt");
    recognizer.RecognizeClipboard();
    EXPECT_EQ(
        recognizer.m_fieldValues,
        Result({{5, "Muster GmbH"}, {19, "Max"}, {20, "Muster"}, {22, "D"}, {201, "030 1234567"}}));
    EXPECT_EQ(address.KOMM1, "030 1234567");

    address = CAdresse();
    recognizer.RecognizeClipboard();
    EXPECT_EQ(recognizer.m_fieldValues, Result({{5, "Meier AG"},
                                                {12, "Herr"},
                                                {17, "Dr."},
                                                {19, "Hans"},
                                                {20, "Meier"},
                                                {22, "D"},
                                                {25, "Hauptstr. 5"},
                                                {27, "12345"},
                                                {29, "Musterstadt"}}));
    EXPECT_EQ(address.KOMM1, "");
    EXPECT_EQ(address.FIRMA, "Meier AG");
    EXPECT_TRUE(recognizer.m_labels.isEmpty());
}

// Blocks that hold no address: the labelled-lines reader takes a line without a known label,
// so the free-text reader never guesses from it.
TEST_F(RecognizerTest, BlocksWithoutAnAddressGiveAnEmptyResult) {
    for (const char* block : {"", "\n", "Irgendein Text ohne Adresse"}) {
        recognizer.RecognizeBlock(QString::fromUtf8(block));
        // Only the refinement's country id, the user's own, is there.
        EXPECT_EQ(recognizer.m_fieldValues, Result({{22, "D"}})) << block;
    }
}

TEST_F(RecognizerTest, AnEmptyClipboardLeavesTheAddressAsThePageFilledIt) {
    address.NAME = "Vorbelegt";
    services.clipboard.SetText(QString::fromUtf8(kMarker));
    recognizer.RecognizeClipboard();
    EXPECT_EQ(address.NAME, "Vorbelegt");
    EXPECT_EQ(address.FIRMA, "");
}

TEST_F(RecognizerTest, FieldTextGoesThroughTheImportSetter) {
    const struct {
        int code;
        QString value;
        int cut;
        QString CAdresse::*field;
        QString stored;
    } cases[] = {
        {25, QString(60, QLatin1Char('s')), 5, &CAdresse::STRASSE, QString(55, QLatin1Char('s'))},
        {20, "Mül\nler\tvon\rX", 0, &CAdresse::NAME, "Mül ler von X"},
        {203, "max@muster.de", 0, &CAdresse::KOMM3, "max@muster.de"},
        {12, "Herrn", 0, &CAdresse::ANREDE, "Herr"},
        {10, "Sehr geehrte Frau Muster", 0, &CAdresse::BANREDE, "Sehr geehrte"},
        // A country id that does not fit is not stored at all.
        {22, "DEUX", 1, &CAdresse::LANDKENNUNG, "A"},
        // An empty value sets nothing.
        {19, "", 0, &CAdresse::VORNAME, "Alt"},
    };
    for (const auto& c : cases) {
        address = CAdresse();
        address.LANDKENNUNG = "A";
        address.VORNAME = "Alt";
        EXPECT_EQ(recognizer.SetFieldText(c.code, c.value), c.cut) << c.code;
        EXPECT_EQ(address.*c.field, c.stored) << c.code;
    }
}

TEST_F(RecognizerTest, ApplyFieldsSetsEveryFilledValueAndIgnoresCodesWithoutAField) {
    QStringList values(CAdressTextRecognizer::FieldCount, QString());
    values[0] = "nichts";
    values[19] = "Max";
    values[20] = "Muster";
    values[200] = "ohne Medium";
    values[201] = "030 1234";
    address.FIRMA = "Bleibt";
    recognizer.ApplyFields(values);
    EXPECT_EQ(address.VORNAME, "Max");
    EXPECT_EQ(address.NAME, "Muster");
    EXPECT_EQ(address.KOMM1, "030 1234");
    EXPECT_EQ(address.FIRMA, "Bleibt");
}

} // namespace
