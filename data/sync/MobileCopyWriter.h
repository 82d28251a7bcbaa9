#pragma once
// The writer of the addresses of a mobile copy while the check-out makes it: the rows of each
// table go in through one statement prepared once for the copy and run per row, instead of a
// statement text parsed anew for every row.

#include "Statement.h"

#include <QStringList>
#include <memory>
#include <span>
#include <vector>

class CExDatabase;
class CMetaAdresse;

// A column of a copied note or link: its name and, for a text, its width (0: a number).
struct CopyColumn {
    const char* name;
    int width;
};
// The columns of a note after TESNR and NOTIZNR, and of a link after NR, as the writer writes
// them; the statements that copy whole blocks write the same.
std::span<const CopyColumn> CopyNoteColumns();
std::span<const CopyColumn> CopyLinkColumns();

class CMobileCopyWriter {
public:
    // `user`: the full name of the user whose check-out writes the copy, named in its log rows.
    CMobileCopyWriter(CExDatabase* pCopy, const QString& user);
    ~CMobileCopyWriter();
    CMobileCopyWriter(const CMobileCopyWriter&) = delete;
    CMobileCopyWriter& operator=(const CMobileCopyWriter&) = delete;

    // Writes the address under its number as CAdressListReader::AddMetaAs does: its four rows,
    // the user log's row of the addition (while the copy's log is on), its notes and documents
    // numbered from 1 in list order and its links. False as soon as a row is not written (a
    // text too long for its column is named in message 1085 as by CIOAdressen::Add); what was
    // written of the address is then the caller's to take back.
    bool Add(int32_t nr, CMetaAdresse* pMeta);

private:
    struct Table;
    // The table's statement, prepared on first use; null when it could not be.
    Table* Prepared(int index);
    bool Run(Table* table);

    CExDatabase* const m_pCopy;
    const QString m_user;
    std::vector<std::unique_ptr<Table>> m_tables;
};
