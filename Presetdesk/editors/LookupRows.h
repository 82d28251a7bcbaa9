#pragma once
// The rows of one lookup table as its editor reads and writes them: a name, an optional second
// text and an optional number chosen from a combo (the linked letter salutation, the title's
// status), behind one interface, so that one editor serves every table. The writes stamp the
// row with the writer, who must hold the table's lock.

#include <QList>
#include <QString>
#include <cstdint>
#include <memory>

class CIOLogIn;
class CLogIn;

struct LookupRow {
    int key = 0;
    QString name;
    QString second;
    int choice = 0;
};

class ILookupRows {
public:
    virtual ~ILookupRows() = default;

    // 1 the table's lock is the writer's, 0 refused (the lock has said why).
    virtual int Lock(const QString& writer) = 0;
    virtual void Unlock(const QString& writer) = 0;
    // The keys in the order of the list.
    virtual QList<uint32_t> Keys() = 0;
    // The row of the key, which later writes change; false when there is none.
    virtual bool Read(int key, LookupRow* row) = 0;
    // The stamps of the row read last, for its tool tip.
    virtual QString CreatedText() = 0;
    // A new row with the next free number; the results of the writes are for the tests, the
    // table objects tell the user what went wrong.
    virtual int Add(const LookupRow& row, const QString& writer) = 0;
    // The row read last with the row's texts and choice; the creation stamps stay.
    virtual int Modify(const LookupRow& row, const QString& writer) = 0;
    virtual int Delete(int key, const QString& writer) = 0;
};

namespace LookupRows {

std::unique_ptr<ILookupRows> Anreden(CLogIn* pLogIn, CIOLogIn* pIOLogIn);
std::unique_ptr<ILookupRows> Briefanreden(CLogIn* pLogIn, CIOLogIn* pIOLogIn);
std::unique_ptr<ILookupRows> Berufe(CLogIn* pLogIn, CIOLogIn* pIOLogIn);
std::unique_ptr<ILookupRows> Positionen(CLogIn* pLogIn, CIOLogIn* pIOLogIn);
std::unique_ptr<ILookupRows> Titel(CLogIn* pLogIn, CIOLogIn* pIOLogIn);
std::unique_ptr<ILookupRows> Zusaetze(CLogIn* pLogIn, CIOLogIn* pIOLogIn);
// The activity kinds: the generic record object of VORGANG, numbered up to 5000.
std::unique_ptr<ILookupRows> Vorgaenge(CLogIn* pLogIn, CIOLogIn* pIOLogIn);

} // namespace LookupRows
