#pragma once
// The dialogs that change the collection pool at once, on every backend: the filter dialogs'
// database with a user who may change every address, and a document double that records the
// events and refreshes the dialogs ask for.

#include "FilterDialogTest.h"
#include "PoolDocument.h"

#include <QSet>

class FakePoolDocument : public CPoolDocument {
public:
    CTextTable* Texts() const override { return texts; }
    QStringList AddressKindNames() const override { return kindNames; }
    QList<uint32_t> ListNumbers() const override { return list; }
    int CurrentProcess() const override { return process; }
    bool IsProtected(int field, const CAdresse&) override {
        return protectedFields.contains(field);
    }
    bool AddEvent(const QList<int32_t>& tesNrs, int eventProcess, int type,
                  const QString& details) override {
        events << Event{tesNrs, eventProcess, type, details};
        return true;
    }
    void RefreshList() override { ++refreshes; }

    struct Event {
        QList<int32_t> tesNrs;
        int process;
        int type;
        QString details;
    };
    CTextTable* texts = nullptr;
    QStringList kindNames;
    QList<uint32_t> list;
    int process = -1;
    QSet<int> protectedFields;
    QList<Event> events;
    int refreshes = 0;
};

class PoolDialogTest : public FilterDialogTest {
protected:
    int AddressCount() const override { return 6; }

    void SetUp() override {
        FilterDialogTest::SetUp();
        if (HasFatalFailure())
            return;
        login.SetFunktionen(QString(250, QLatin1Char('1')));
        login.SetFelder(QString(100, QLatin1Char('1')));
        login.SetLikeWildcard(QStringLiteral("%"));
        pool.texts = &texts;
        pool.kindNames = doc.kindNames;
    }
    // The addresses of the user's collection pool, which the list then shows.
    void PutInPool(const QList<uint32_t>& tesNrs) {
        for (uint32_t tesNr : tesNrs)
            Exec(QStringLiteral("INSERT INTO SAMMELPOOL (USERNR, TESNR) VALUES (%1, %2)")
                     .arg(QString::number(login.UserNr), QString::number(tesNr)));
        pool.list = tesNrs;
    }

    FakePoolDocument pool;
};
