/*
 * Adapts the table objects to ILookupRows, so that one editor can serve tables of different shape.
 * The factories at the end pick the adapter: six tables share CTableRows, which reaches the fields
 * of their records through member pointers, while VORGANG goes through CVorgangRows, whose record
 * object carries the fields itself. Both adapters remember the row read last, so the editor has to
 * Read a key before it asks for CreatedText or calls Modify. The writer's name given to Lock must
 * be the one given to the writes.
 */
#include "LookupRows.h"

#include "IODBInfo.h"
#include "LogIn.h"
#include "TesCommonStruct.h"
#include "core/IOLookupTable.h"
#include "history/IOVorgaenge.h"
#include "logon/IOLogIn.h"
#include "lookup/IOAnreden.h"
#include "lookup/IOBAnreden.h"
#include "lookup/IOBerufe.h"
#include "lookup/IOPositionen.h"
#include "lookup/IOTitel.h"
#include "lookup/IOZusaetze.h"

namespace {

// Where a record keeps what the editor shows; a null member is a part the table lacks.
template <class Record> struct Members {
    int32_t Record::*key;
    QString Record::*name;
    // With a null pointer here Read hands out an empty text and Fill skips the field, so a second
    // text passed in for such a table is dropped silently. A null choice works the same way, with
    // 0 for the empty text.
    QString Record::*second;
    int32_t Record::*choice;
};

// The rows of a lookup table object (CIOAnreden, CIOTitel, ...) and its record.
template <class IO, class Record> class CTableRows : public ILookupRows {
public:
    CTableRows(CIOLogIn* pIOLogIn, Members<Record> members)
        : m_io(pIOLogIn ? pIOLogIn->GetDB1() : nullptr), m_members(members) {}

    int Lock(const QString& writer) override { return m_io.Lock(writer); }
    void Unlock(const QString& writer) override { m_io.Unlock(writer); }
    QList<uint32_t> Keys() override {
        QList<uint32_t> keys;
        m_io.ListIds(&keys);
        return keys;
    }
    bool Read(int key, LookupRow* row) override {
        m_io.Read(key, &m_record);
        // A hit is recognised by the record carrying the key asked for. Key 0 is refused even when
        // the record matches it, so 0 can never be the key of a row shown.
        if (m_record.*m_members.key != key || key == 0)
            return false;
        row->key = key;
        row->name = StripBlanked(m_record.*m_members.name);
        row->second = m_members.second ? StripBlanked(m_record.*m_members.second) : QString();
        row->choice = m_members.choice ? m_record.*m_members.choice : 0;
        return true;
    }
    QString CreatedText() override { return m_io.CreatedText(m_record); }
    int Add(const LookupRow& row, const QString& writer) override {
        // A new row starts from the empty record: rules and flags edited elsewhere are off.
        Record record;
        record.Clear();
        Fill(&record, row, writer);
        record.CreateUser = writer;
        // Must come after Fill, which has just set ModifyDate: copying it gives a new row two
        // equal stamps, where a second call of Now() could differ.
        record.CreateDate = record.ModifyDate;
        return m_io.Add(&record, true);
    }
    int Modify(const LookupRow& row, const QString& writer) override {
        // Starting from the record read last keeps the columns that LookupRow does not carry, the
        // creation stamps among them. With the key of another row, that row would be overwritten
        // with these foreign columns.
        Record record = m_record;
        record.*m_members.key = row.key;
        Fill(&record, row, writer);
        return m_io.Modify(&record);
    }
    int Delete(int key, const QString& writer) override {
        Record record;
        record.*m_members.key = key;
        record.ModifyUser = writer;
        return m_io.Delete(record);
    }

private:
    // Sets the shown fields and the modification stamps only; the key and the creation stamps are
    // left to Add and Modify.
    void Fill(Record* record, const LookupRow& row, const QString& writer) const {
        record->*m_members.name = row.name;
        if (m_members.second)
            record->*m_members.second = row.second;
        if (m_members.choice)
            record->*m_members.choice = row.choice;
        record->ModifyUser = writer;
        record->ModifyDate = CIOLookupTable::Now();
    }

    IO m_io;
    Members<Record> m_members;
    Record m_record;
};

constexpr int kVorgangLimit = 5000;

// Here m_io is both the access object and the current record: Read fills its fields, the setters
// change them, and Add and Modify write what they then hold.
class CVorgangRows : public ILookupRows {
public:
    CVorgangRows(CLogIn* pLogIn, CIOLogIn* pIOLogIn)
        : m_pDB(pIOLogIn ? pIOLogIn->GetDB1() : nullptr), m_io(pLogIn, m_pDB, 2, kVorgangLimit) {}

    int Lock(const QString& writer) override {
        return CIODBInfo::LockFor(m_pDB, QStringLiteral("VORGANG"), writer);
    }
    void Unlock(const QString& writer) override {
        CIODBInfo::UnlockFor(m_pDB, QStringLiteral("VORGANG"), writer);
    }
    QList<uint32_t> Keys() override {
        QList<uint32_t> keys;
        QStringList texts;
        // The texts are dropped; the editor gets each name through Read.
        m_io.ListTexts(&keys, &texts, QStringLiteral("VORGANGBEZ"), 100);
        return keys;
    }
    bool Read(int key, LookupRow* row) override {
        if (m_io.Read(key) != 1)
            return false;
        row->key = key;
        row->name = m_io.GetVorgangBez();
        row->second = m_io.GetDetails();
        row->choice = 0;
        return true;
    }
    QString CreatedText() override { return m_io.CreatedText(); }
    int Add(const LookupRow& row, const QString& writer) override {
        // Tested before the setters run, so that a refused write leaves the fields as the last
        // Read left them.
        if (!m_io.HoldsTableLock(writer))
            return 0;
        m_io.SetVorgangBez(row.name);
        m_io.SetDetails(row.second);
        return m_io.Add(true);
    }
    int Modify(const LookupRow& row, const QString& writer) override {
        if (!m_io.HoldsTableLock(writer))
            return 0;
        m_io.SetNr(row.key);
        m_io.SetVorgangBez(row.name);
        m_io.SetDetails(row.second);
        return m_io.Modify();
    }
    int Delete(int key, const QString& writer) override {
        m_io.SetNr(key);
        m_io.SetModifyUser(writer);
        return m_io.Delete();
    }

private:
    // Must stay declared before m_io: members are initialised in this order, and the constructor
    // of m_io is given m_pDB.
    CExDatabase* m_pDB;
    CIOVorgang m_io;
};

} // namespace

namespace LookupRows {

// The login is not needed here, but the parameter keeps the signature that the rows pointer of a
// Variant expects.
std::unique_ptr<ILookupRows> Anreden(CLogIn*, CIOLogIn* pIOLogIn) {
    return std::make_unique<CTableRows<CIOAnreden, CAnrede>>(
        pIOLogIn,
        Members<CAnrede>{&CAnrede::AnredeNr, &CAnrede::AnredeBez, nullptr, &CAnrede::BANr});
}

std::unique_ptr<ILookupRows> Briefanreden(CLogIn*, CIOLogIn* pIOLogIn) {
    return std::make_unique<CTableRows<CIOBAnreden, CBAnrede>>(
        pIOLogIn, Members<CBAnrede>{&CBAnrede::BANr, &CBAnrede::BABez, nullptr, nullptr});
}

std::unique_ptr<ILookupRows> Berufe(CLogIn*, CIOLogIn* pIOLogIn) {
    return std::make_unique<CTableRows<CIOBerufe, CBeruf>>(
        pIOLogIn, Members<CBeruf>{&CBeruf::BerufNr, &CBeruf::BerufBez, nullptr, nullptr});
}

std::unique_ptr<ILookupRows> Positionen(CLogIn*, CIOLogIn* pIOLogIn) {
    return std::make_unique<CTableRows<CIOPositionen, CPosition>>(
        pIOLogIn, Members<CPosition>{&CPosition::PositionNr, &CPosition::PositionBez,
                                     &CPosition::PosGebBez, nullptr});
}

// The one table that uses all four pointers: the short form is the name, the long form the second
// text and the status the choice.
std::unique_ptr<ILookupRows> Titel(CLogIn*, CIOLogIn* pIOLogIn) {
    return std::make_unique<CTableRows<CIOTitel, CTitel>>(
        pIOLogIn, Members<CTitel>{&CTitel::TitelNr, &CTitel::TitelKurzBez, &CTitel::TitelLangBez,
                                  &CTitel::TitelStatus});
}

std::unique_ptr<ILookupRows> Zusaetze(CLogIn*, CIOLogIn* pIOLogIn) {
    return std::make_unique<CTableRows<CIOZusaetze, CZusatz>>(
        pIOLogIn,
        Members<CZusatz>{&CZusatz::ZusatzNr, &CZusatz::ZusatzBez, &CZusatz::GetrenntMit, nullptr});
}

std::unique_ptr<ILookupRows> Vorgaenge(CLogIn* pLogIn, CIOLogIn* pIOLogIn) {
    return std::make_unique<CVorgangRows>(pLogIn, pIOLogIn);
}

} // namespace LookupRows
