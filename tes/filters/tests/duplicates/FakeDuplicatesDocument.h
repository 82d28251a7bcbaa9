#pragma once
// A double of the document that the duplicate search asks: it answers with the logon it is
// given, records the selection runs and the reports asked for, and hides the fields it is told.

#include "DuplicatesDocument.h"

#include "address/Adresse.h"

#include <QList>
#include <QPair>

class FakeDuplicatesDocument : public CDuplicatesDocument {
public:
    CLogIn* LogIn() const override { return login; }
    CExDatabase* Connection() const override { return db; }
    CTextTable* Texts() const override { return texts; }
    void RefreshSelection() override { ++refreshes; }
    void ShowReport(long tesNr) override { reports << tesNr; }
    int GetSchutz(int field, const CAdresse& address) override {
        return hidden.contains({int32_t(address.TESNR), field}) ? 1 : 0;
    }

    CLogIn* login = nullptr;
    CExDatabase* db = nullptr;
    CTextTable* texts = nullptr;
    int refreshes = 0;
    QList<long> reports;
    // The fields (address, field code) the user may not see.
    QList<QPair<int32_t, int>> hidden;
};
