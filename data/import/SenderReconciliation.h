#pragma once
// The reconciliation of the office product's senders (PELLFORM) with those of another stock
// reached through the source connection: internal senders updated from the external ones of
// the same name, internal senders without an external one removed (their addresses stay),
// external senders without an internal address of the same first and last name created as
// variants of the company address. The three steps run by the switches of the reconciliation
// dialog; a test run counts what the import would write and writes nothing.
//
// The global sender (user -1) is matched like the others but always keeps user -1, and it is
// never removed or created; an external stock without senders removes nothing.
//
// A sender's row and its address are written in one transaction, an updated address under its
// record lock taken first: a lock another user holds, or a write the database refuses, leaves
// both as they were, is named in the protocol and is not counted. Without the table lock of
// the senders the import writes none.

#include "import/ImportEngine.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>

class CAdresse;

// What the reconciliation takes of the import of another stock: its step of the communication
// media and the move of an address's entries between the two stocks' medium numbers.
class ISenderMedia {
public:
    virtual ~ISenderMedia() = default;
    // Brings the source's media into the current stock and tells the number of every medium
    // in both (parallel lists).
    virtual void SchrittKommMedien(CImportContext& context, bool testRun,
                                   QList<int32_t>* sourceNumbers,
                                   QList<int32_t>* currentNumbers) = 0;
    virtual void ReworkKomms(const QList<int32_t>& sourceNumbers,
                             const QList<int32_t>& targetNumbers, CAdresse* pAdresse) = 0;
};

class CSenderReconciliation : public CImportEngine {
public:
    explicit CSenderReconciliation(ISenderMedia* media) : m_media(media) {}

    int Run(CImportContext& context, bool testRun) override {
        return PellformAbgleich(context, testRun);
    }
    // 1, or 0 when the run ends early (stopped at the start, no company address).
    int PellformAbgleich(CImportContext& context, bool testRun);
    // The current user of the external user's number: -1 and 0 stay; a number without a
    // current user of the same full name is reported and gives -1.
    int TranslateUserNr(CImportContext& context, int externalUserNr);

    // The counts of the last run's steps (update, remove, create).
    int m_counts[3] = {0, 0, 0};

    QList<uint32_t> m_arrBenutzerNr;
    QList<uint32_t> m_arrBenutzerMap;
    QList<uint32_t> m_arrAbsNr, m_arrAbsNrExtern;
    QStringList m_arrAbsNamen, m_arrAbsNamenExtern;

private:
    ISenderMedia* m_media;
};
