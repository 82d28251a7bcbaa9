#pragma once
// The table class of the output formats: the format row in AUSFORMATE and its definition in
// pieces of 250 characters in AFCHOP, at most ten of them. A format is known by its name. The
// table lock "AUSFORMATE" guards both tables; the row and its pieces change in one transaction,
// so that a reader sees the old or the new definition whole.

#include "core/ListBatch.h"
#include "output/AFormat.h"

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <sql.h>

class CExDatabase;
class CWriteTransaction;
class CLogIn;

class CIOAFormate {
public:
    enum { PieceWidth = 250, MaxPieces = 10, MaxDefinition = PieceWidth * MaxPieces };
    // Results of Add: written, not committed, refused (no lock, name taken, too long).
    enum { Written = 0, NotCommitted = -1, Refused = -2 };

    CIOAFormate(CExDatabase* pDB, CLogIn* pLogIn);
    CIOAFormate(const CIOAFormate&) = delete;
    CIOAFormate& operator=(const CIOAFormate&) = delete;

    int Lock(const QString& holder);
    int Unlock(const QString& holder);

    // 0 read, 100 no format of that name, otherwise the failing ODBC code. A format read has
    // its whole definition in element 0 of Definition.
    int Read2(const QString& name, CAFormat* pFormat);
    // Names of the formats of a kind: 0 all, 1 clipboard, 2 file, 3 label, 4 web page or
    // workbook. Answers the code of the last fetch (100 after a complete list).
    int List(QStringList* names, int kind);
    // The lists of the five kinds, element kind of *lists each as List gives it, from one read.
    static constexpr int Kinds = 5;
    int ListKinds(std::array<QStringList, Kinds>* lists);
    // ListKinds' read as one list of a batch read, and the batch's rows of it into the lists.
    CListBatch::List KindsList() const;
    static void TakeKinds(const QList<QStringList>& rows, std::array<QStringList, Kinds>* lists);
    int ListAll(QStringList* names, QStringList* copy);

    // Written, NotCommitted or Refused; with checkLock the caller must hold the table lock.
    int Add(CAFormat* pFormat, bool checkLock);
    // 1 written, 0 refused or not committed.
    int Modify(CAFormat* pFormat);
    // Deletes the format's definition pieces and its row in one transaction under the table
    // lock: 1 deleted, 0 refused (message 337) or not committed.
    int Delete(const CAFormat& format);
    // Who created and changed the format (message 358); with `description` and a description
    // that is not empty, the description after a blank line (message 359).
    QString CreatedText(const CAFormat& format, bool description = false) const;
    // Empties the record (Definition kept) for a new format of that name; a too long name is
    // cut with "*" and the note says so.
    QString MakeNew(CAFormat* pFormat, const QString& name, CLogIn* pLogIn);

    // The pieces a definition is stored in.
    static QStringList Pieces(const QString& definition);
    // The definition without the elements of the field numbered `number` (field code + 1):
    // its data elements of any kind and its caption in the head section. A section that does
    // not read as whole elements is kept as it is.
    static QString WithoutField(const QString& definition, int number);
    // Takes the field out of every format that holds it (WithoutField), on this connection and
    // inside the caller's transaction; true when every format was read and rewritten.
    bool RemoveField(int number);

    int16_t m_nRetCode = 0;
    QString m_strLastSQL;

private:
    // The condition of a kind of List; empty for all formats.
    QString KindCondition(int kind) const;
    bool HoldsLock(const CAFormat& format);
    // Writes the pieces of the record's definition after removing the former ones.
    bool WritePieces(const CAFormat& format);
    // Ends the write's transaction: rolled back when a statement failed (the caller's is left
    // to the caller).
    bool EndWrite(CWriteTransaction& transaction, bool executed);
    QString Message(int number, const QStringList& args = {}) const;

    CExDatabase* m_pDB;
    CLogIn* m_pLogIn;
    QString m_szSQL;
};
