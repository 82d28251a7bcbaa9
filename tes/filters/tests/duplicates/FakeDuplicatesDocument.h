#pragma once
// A double of the document that the duplicate search asks: it answers with the logon it is
// given and records the selection runs and the reports asked for.

#include "DuplicatesDocument.h"

#include <QList>

class FakeDuplicatesDocument : public CDuplicatesDocument {
public:
    CLogIn* LogIn() const override { return login; }
    CExDatabase* Connection() const override { return db; }
    CTextTable* Texts() const override { return texts; }
    void RefreshSelection() override { ++refreshes; }
    void ShowReport(long tesNr) override { reports << tesNr; }

    CLogIn* login = nullptr;
    CExDatabase* db = nullptr;
    CTextTable* texts = nullptr;
    int refreshes = 0;
    QList<long> reports;
};
