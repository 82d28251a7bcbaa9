#pragma once
// A recognizer whose lookup tables name the fields the readers fill and give four media their
// roles: telephone 1, mobile 2, e-mail 3, fax 5 and web 7 (result indexes 201 to 207).

#include "RecognizerFixture.h"

#include <initializer_list>
#include <utility>

class ReaderTest : public RecognizerTest {
protected:
    enum { Phone = 201, Mobile = 202, Mail = 203, Fax = 205, Web = 207 };

    ReaderTest() {
        const std::pair<int, const char*> names[] = {
            {5, "Firma"},      {6, "Firma2"},    {8, "Abteilung"}, {9, "Gebäude"},
            {12, "Anrede"},    {19, "Vorname"},  {20, "Name"},     {23, "Land"},
            {25, "Straße"},    {29, "Ort"},      {32, "Postfach"}, {Phone, "Telefon"},
            {Mobile, "Mobil"}, {Mail, "E-Mail"}, {Fax, "Fax"},     {Web, "Internet"},
        };
        for (const auto& [code, name] : names)
            recognizer.m_lookup.fieldNames[code] = QString::fromUtf8(name);
        SetRole(CAdressTextRecognizer::RolePhone, 1);
        SetRole(CAdressTextRecognizer::RoleMobile, 2);
        SetRole(CAdressTextRecognizer::RoleMail, 3);
        SetRole(CAdressTextRecognizer::RoleFax, 5);
        SetRole(CAdressTextRecognizer::RoleWeb, 7);
        // The synonyms of the roles stand at their media's indexes, as after loading the tables.
        QStringList& synonyms = recognizer.m_words.fieldSynonyms;
        synonyms[Phone] = QStringLiteral("Telefon;Telephon;Telephone;Fon;Phone;Phon;Tel.;Tel");
        synonyms[Fax] = QStringLiteral("Telefax;Fax");
        synonyms[Mail] = QStringLiteral("Email;E-Mail;Mail;Email1;from");
        synonyms[Web] = QStringLiteral("URL;Internet;Web;Website");
        synonyms[200].clear();
    }

    // A whole result: 251 entries, empty but for the given ones.
    static QStringList Fields(std::initializer_list<std::pair<int, const char*>> set) {
        QStringList values(CAdressTextRecognizer::FieldCount);
        for (const auto& [code, value] : set)
            values[code] = QString::fromUtf8(value);
        return values;
    }
};
