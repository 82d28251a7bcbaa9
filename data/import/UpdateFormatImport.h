#pragma once
// The import of the update file of version 4.02: the lookup tables, user groups, users,
// field captions, sort and attribute filters, then the addresses under new numbers with their
// bank data, communication entries, attributes and notes. Entries whose name is present are
// not written again; every section reports what it takes over, and the blocks that version
// 4.02 holds but this system does not take over say so. The table of old and new address
// numbers goes to the clipboard and into a file beside the protocol file; the test run gives
// the same table with the numbers the import would give.
//
// A file that cannot be opened, or whose counts name more than it holds, is refused with its
// name and the system's reason or with the damaged line: nothing of it is read, and the run
// answers 0. What the file holds that cannot be stored is reported with its line and left
// out: a medium number outside 0 to 24, an attribute past the 500th, a group number outside
// 20000 to 20049 (its users get no group); a text longer than its column is cut and reported.

#include "import/ImportEngine.h"
#include "import/UpdateFormatFile.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

class CAdresse;
class CNotiz;

class CUpdateFormatImport : public CImportEngine {
public:
    enum { MediaCount = 25, MaxAttributes = 500, GroupBase = 20000, GroupCount = 50 };

    bool SourceAttributes(CImportContext& context, QStringList* names) override;
    int Run(CImportContext& context, bool testRun) override {
        return ImportUpdateFormat(context, testRun);
    }
    int ImportUpdateFormat(CImportContext& context, bool testRun);

    // Of the last run: the current number of each medium and attribute of version 4.02, and
    // the old and new address numbers.
    int m_arrKommNrNeu[MediaCount] = {};
    QList<uint32_t> m_arrAttrNrAlt;
    QList<uint32_t> m_arrAttrNrNeu;
    QList<long> m_arrNrAlt;
    QList<long> m_arrNrNeu;

    // What one run keeps from block to block.
    struct State;

private:
    bool Open(CImportContext& context, QString* reason = nullptr);
    void Section(State& run, int section,
                 const std::function<void(const QStringList&, int)>& record);
    void Media(State& run);
    void Attributes(State& run);
    void Lookups(State& run);
    void Groups(State& run);
    void Users(State& run);
    void FieldCaptions(State& run);
    void SortFilters(State& run);
    void AttributeFilters(State& run);
    void Addresses(State& run);
    void NumberTable(State& run);
    // One address with its notes under the number, in one transaction: all of it or nothing.
    static bool WriteAddress(State& run, CAdresse* adresse, long tesNr, QList<CNotiz>* notes);

    CUpdateFormatFile m_file;
};
