#pragma once
// A formatter without a database: its lookup lists, countries and document are filled by the
// test, its messages come from the text table and land in the test message box.

#include "LogIn.h"
#include "ScopedTestServices.h"
#include "TextTable.h"
#include "address/Adresse.h"
#include "format/AdressFormatierer.h"
#include "format/FormatterDocument.h"
#include "postal/IOLandDaten.h"
#include "postal/LandDaten.h"

#include <QMap>
#include <QPair>
#include <gtest/gtest.h>

// The document as the tests need it: rights, privacy and the info window's process are plain
// values.
class FakeDocument : public CFormatterDocument {
public:
    bool IsFunctionAllowed(int function) const override { return allowed.contains(function); }
    int GetSchutz(int field, const CAdresse& address) override {
        ++privacyQuestions;
        return protectedFields.contains({address.TESNR, field}) ? 1 : 0;
    }
    int CurrentProcess() const override { return process; }
    QString CurrentProcessName() const override { return processName; }
    QList<int> SelectedListRows() const override { return selectedRows; }
    const QList<uint32_t>& AddressSelection() const override { return selection; }

    QList<int> allowed;
    QList<QPair<int, int>> protectedFields; // (TESNR, field code)
    int privacyQuestions = 0;
    int process = -1;
    QString processName;
    QList<int> selectedRows;
    QList<uint32_t> selection;
};

class FormatterTest : public ::testing::Test {
protected:
    FormatterTest() : formatter(static_cast<CExDatabase*>(nullptr), nullptr) {
        texts.Fill();
        texts.SetLanguage(1);
        formatter.SetTextTable(&texts);
        formatter.m_pDoc = &doc;
        formatter.m_pLogIn = &login;
        login.Landkennung = QStringLiteral("D");
        doc.kindNames = {QStringLiteral("Firma"),
                         QStringLiteral("Privatperson"),
                         QStringLiteral("Eheleute"),
                         QStringLiteral("Familie"),
                         QStringLiteral("Zweipersonenhaushalt"),
                         QStringLiteral("Extrem-Anschrift")};
        doc.blockOrderAttributes = {0, 0, 0, 0, 0, 0};
    }

    // A country in the formatter's country table.
    void AddCountry(const CLandDaten& land) { formatter.CountryTable().Remember(land); }
    static CLandDaten Germany() {
        CLandDaten land;
        land.ID = QStringLiteral("D");
        land.LAND = QStringLiteral("Deutschland");
        land.POSTFACHNAME = QStringLiteral("Postfach");
        land.ORTKONV = QStringLiteral("0");
        land.OLDID = QStringLiteral("D");
        return land;
    }
    // A plain address: every text empty, no attribute set.
    static CAdresse Address() {
        CAdresse a;
        a.ResetAttribute();
        a.DATUM1 = a.DATUM2 = a.DATUM3 = a.DATUM4 = QStringLiteral("99991231");
        return a;
    }

    ScopedTestServices services;
    CTextTable texts;
    CLogIn login;
    FakeDocument doc;
    CAdressFormatierer formatter;
};
