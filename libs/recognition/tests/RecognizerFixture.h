#pragma once
// A recognizer without a database: the built-in lists only, and what a test adds of the
// lookup tables (field names, media roles, countries, salutations, titles). Messages come from
// the text table and land in the test message box; the clipboard is the test clipboard.

#include "LogIn.h"
#include "ScopedTestServices.h"
#include "TextTable.h"
#include "address/Adresse.h"
#include "recognition/AdressTextRecognizer.h"

#include <gtest/gtest.h>

class RecognizerTest : public ::testing::Test {
protected:
    RecognizerTest() : recognizer(nullptr, &login, &address) {
        texts.Fill();
        recognizer.SetTextTable(&texts);
        login.Landkennung = QStringLiteral("D");
    }

    // A communication medium playing a role: its number (1 to 25) and KOMMSTATUS.
    void SetRole(int role, int medium, int status = 0) {
        recognizer.m_lookup.mediumBySlot[role] = medium;
        recognizer.m_lookup.mediumStatusBySlot[role] = status;
    }
    // A country row of the country table, in front of the built-in USA row.
    void AddCountry(const QString& id, const QString& name, const QString& oldId,
                    const QString& poBoxName, const QString& pfPlz = QString(),
                    const QString& gkPlz = QString(), const QString& iso2 = QString(),
                    const QString& townForm = QString()) {
        const qsizetype at = recognizer.m_lookup.countryIds.size() - 1;
        recognizer.m_lookup.countryIds.insert(at, id);
        recognizer.m_lookup.countryNames.insert(at, name);
        recognizer.m_lookup.countryOldIds.insert(at, oldId);
        recognizer.m_lookup.countryPoBoxNames.insert(at, poBoxName);
        recognizer.m_lookup.countryPfPlzFlags.insert(at, pfPlz);
        recognizer.m_lookup.countryGkPlzFlags.insert(at, gkPlz);
        recognizer.m_lookup.countryIso2.insert(at, iso2);
        recognizer.m_lookup.countryTownForms.insert(at, townForm);
    }

    ScopedTestServices services;
    CTextTable texts;
    CLogIn login;
    CAdresse address;
    CAdressTextRecognizer recognizer;
};
