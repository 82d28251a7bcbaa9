#pragma once
// The import of another stock of this system (kinds 0 and 4) through the source connection:
// one step per chosen data group, always in the same order, each synchronising one table (and
// the tables it refers to) from the source into the current stock, then the addresses under
// new numbers. Rows of the same name are overwritten, new ones inserted; each step reports its
// counts, and at the end the report and the table of old and new address numbers go to the
// clipboard.
//
// The source must be a stock of this system on SQLite, PostgreSQL or MariaDB: any other (an
// Access file of the old generations, say) is refused before anything is written.

#include "import/ImportEngine.h"
#include "import/SenderReconciliation.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>

class CAdresse;
class CMobileSyncRecord;

class CStockImportEngine : public CImportEngine {
public:
    CStockImportEngine();
    ~CStockImportEngine() override;

    bool SourceAttributes(CImportContext& context, QStringList* names) override;
    int Run(CImportContext& context, bool testRun) override;

    // Makes the synchronisation of the context's two connections, for a caller that runs
    // single steps (the reconciliation of the sender data). False when the source is no stock
    // of this system; the protocol says so.
    bool Begin(CImportContext& context);
    // The run: every step whose data group is chosen, then the clipboard text.
    void ImportAdressenstamm(bool testRun);
    // The communication media: 1 done, 0 when the user stopped the run.
    int SchrittKommMedien(bool testRun);
    // Moves the communication entries of the address from the source's medium numbers to the
    // target's (parallel lists, first match winning). An entry whose medium is not in the
    // source list, or whose target number is outside 1 to 25, is dropped.
    void ReworkKomms(const QList<int32_t>& sourceNumbers, const QList<int32_t>& targetNumbers,
                     CAdresse* pAdresse);

    // The count lines of the step that has just run, a refused lock, and the report lines the
    // step added.
    void LogTableCounts(bool testRun);
    // The report up to its first empty line and the address map, as one text onto the
    // clipboard; 1 when the map was left out.
    int ShowNumberTable(bool testRun);

    CMobileSyncRecord* Sync() const { return m_pSync.get(); }

    // Report lines of every step of the engine's runs.
    QStringList m_arrBericht;
    // The number table of the last run: the address map.
    QList<uint32_t> m_arrNrAlt;
    QList<uint32_t> m_arrNrNeu;
    int m_bWeiter = 1;

private:
    QString Msg(int number, const QStringList& args = {}) const;
    bool Chosen(int group) const;
    void Heading(int message);
    int TableStep(bool testRun, int heading, const std::function<void(bool)>& sync);
    int SchrittAdressen(bool testRun);
    void SyncUsers(bool testRun);
    // Whether every communication entry of the source finds a kind here (KommKindsWithoutPlace);
    // if not, the protocol names the kinds, says what to do, and that nothing (before the
    // kinds are written: `predict`) or no user and no address was imported.
    bool KommKindsFit(bool predict);
    // The step's report lines into the protocol, once each.
    void TakeReport();

    CImportContext m_context;
    std::unique_ptr<CMobileSyncRecord> m_pSync;
    // Report lines of the synchronisation already taken over.
    qsizetype m_reported = 0;
    // Of the run: source addresses not written, rows the target refused in the user steps.
    int32_t m_addressesLeft = 0;
    int32_t m_usersRefused = 0;
    bool m_stoppedByKinds = false;
    bool m_usersTaken = false;
};

// The media step and the entry move of the stock import, as the reconciliation of the sender
// data takes them: the source's media brought in, then both stocks' number of every medium.
class CStockSenderMedia : public ISenderMedia {
public:
    void SchrittKommMedien(CImportContext& context, bool testRun, QList<int32_t>* sourceNumbers,
                           QList<int32_t>* currentNumbers) override;
    void ReworkKomms(const QList<int32_t>& sourceNumbers, const QList<int32_t>& targetNumbers,
                     CAdresse* pAdresse) override {
        m_engine.ReworkKomms(sourceNumbers, targetNumbers, pAdresse);
    }

private:
    CStockImportEngine m_engine;
};
