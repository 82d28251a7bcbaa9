#pragma once
// The settings archive's view of one record class and its table class (CIOStoredSettings):
// the archive's own record of the selected entry, the caller's record and table object.

#include "ArchivKind.h"

#include "filters/Auswertung.h"
#include "filters/IODarstellungen.h"

#include <algorithm>
#include <type_traits>

template <class Record, class Table> class CArchivKindOf : public CArchivKind {
public:
    CArchivKindOf(const Traits& traits, Record* pCaller, Table* pIO)
        : CArchivKind(traits), m_pCaller(pCaller), m_pIO(pIO) {}

    Entry Archiv() override { return EntryOf(&m_archiv); }
    Entry Caller() override { return EntryOf(m_pCaller); }

    void List(const CLogIn& login, Rows* rows) override {
        m_pIO->ListNames(login, &rows->owners, &rows->texts, &rows->global, &rows->proposed);
        // The plain names come from the same rows in the same order; a list that changed in
        // between gives none, and the names are then taken from the texts.
        QList<uint32_t> owners;
        rows->names.clear();
        m_pIO->FilteredList(login, &owners, &rows->names);
        if (!std::equal(owners.cbegin(), owners.cend(), rows->owners.cbegin(), rows->owners.cend()))
            rows->names.clear();
    }

    void ReadArchiv(int32_t owner, const QString& name) override {
        m_pIO->Read(owner, name, &m_archiv);
    }
    void ReadCaller(int32_t owner, const QString& name) override {
        m_pIO->Read(owner, name, m_pCaller);
    }
    bool MarkArchiv(const CLogIn& login, bool mark) override {
        return m_pIO->MarkInUse(&m_archiv, login, mark ? 1 : 0) == 1;
    }
    bool StoreCaller() override { return m_pIO->Add(*m_pCaller) == 0; }
    bool StoreArchiv() override { return m_pIO->Add(m_archiv) == 0; }
    bool ModifyArchiv() override {
        if constexpr (std::is_same_v<Table, CIODarstellungen>)
            return m_pIO->Save(&m_archiv) == 0;
        else
            return m_pIO->Modify(m_archiv) == 1;
    }
    bool RemoveStored(int32_t owner, const QString& name) override {
        Record row = m_archiv;
        Entry key = EntryOf(&row);
        *key.owner = owner;
        *key.name = name;
        return m_pIO->Delete(row) == 1;
    }
    void Keep() override {
        m_keptCaller = *m_pCaller;
        m_keptArchiv = m_archiv;
    }
    void RestoreCaller() override { *m_pCaller = m_keptCaller; }
    void RestoreArchiv() override { m_archiv = m_keptArchiv; }
    void Unlock(const QString& user) override { m_pIO->Unlock(user); }
    QString CreatedText() override { return m_pIO->CreatedText(m_archiv); }

    bool CallerRefersToPrivate() override { return RefersToPrivate(*m_pCaller); }
    bool ArchivRefersToPrivate() override { return RefersToPrivate(m_archiv); }

private:
    static Entry EntryOf(Record* r) {
        if constexpr (requires { r->BEZ; })
            return {&r->DNR,   &r->USERNR,     &r->MAKEGLOBAL, &r->BEZ,        &r->SEMAPHORE,
                    &r->INUSE, &r->CREATEUSER, &r->CREATEDATE, &r->MODIFYUSER, &r->MODIFYDATE};
        else
            return {&r->FILTERNR, &r->USERNR,     &r->MAKEGLOBAL, &r->NAME,       &r->SEMAPHORE,
                    &r->INUSE,    &r->CREATEUSER, &r->CREATEDATE, &r->MODIFYUSER, &r->MODIFYDATE};
    }

    // A slot owned by a user (above 0) names a private setting; 0 is an empty slot, -1 global.
    static bool RefersToPrivate(const Record& r) {
        if constexpr (std::is_same_v<Record, CAuswertung>) {
            if (r.SORTUSERNR > 0 || r.OUTUSERNR > 0)
                return true;
            for (const auto& slot : CAuswertung::kFilterSlots)
                if (r.*slot.owner > 0)
                    return true;
            for (const auto& slot : CAuswertung::kAttrSlots)
                if (r.*slot.owner > 0)
                    return true;
        }
        return false;
    }

    Record m_archiv;
    Record m_keptCaller;
    Record m_keptArchiv;
    Record* m_pCaller;
    Table* m_pIO;
};
