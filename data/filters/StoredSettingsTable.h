#pragma once
// The common part of the six tables of named settings (layouts, sort, range, attribute and
// search filters, evaluations). A row is keyed by its owner USERNR and its name; USERNR -1 is a
// global row, MAKEGLOBAL 1 a private row its owner suggests for global use. SEMAPHORE and INUSE
// mark the row a user has open in an editor; a user holds at most one mark per table.
//
// This class holds everything that depends only on the table, its lock name and its name
// column; CIOStoredSettings adds the record-typed operations.

#include "core/IOLookupTable.h"
#include "core/ListBatch.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <cstdint>

class CLogIn;

class CStoredSettingsTable : public CIOLookupTable {
public:
    struct Kind {
        const char* table;      // as the statements write it
        const char* lockName;   // its row in DBINFO
        const char* nameColumn; // NAME, or BEZ for the layouts
        const char* className;  // the location of the error reports
        // Attribute filters and evaluations call their filtered list List2, the others List1.
        bool filteredIsList2;
        // Their full list orders by USERNR alone.
        bool fullByOwnerOnly;
        // Read answers 1 found / 0 not (layouts, evaluations) instead of the fetch's code.
        bool readAnswersFound;
    };

    CStoredSettingsTable(CExDatabase* pDB, const Kind& kind);

    // Owners and names of the rows the login may see: an administrator every row, other users
    // their own and the global rows, with the global right also the suggested ones; highest
    // owner first, then by name. The last fetch's code (SQL_NO_DATA after a complete list).
    int FilteredList(const CLogIn& login, QList<uint32_t>* owners, QStringList* names);
    // Every row.
    int FullList(QList<uint32_t>* owners, QStringList* names);

    // The filtered list as the choice lists show it: " Privat: name" for the login's own rows,
    // " Global: name" for global rows, " owner: name" for another user's (his full name, or the
    // row's creator when no such user exists). `owners` keep the rows' USERNR; the flags, when
    // given, get one entry per row: 1 global, 1 suggested. Answers 1.
    int ListNames(const CLogIn& login, QList<uint32_t>* owners, QStringList* names,
                  QList<int32_t>* globalFlags = nullptr, QList<int32_t>* suggestedFlags = nullptr);
    // Where ListNames puts a list; the flags may be null.
    struct Names {
        QList<uint32_t>* owners;
        QStringList* names;
        QList<int32_t>* globalFlags = nullptr;
        QList<int32_t>* suggestedFlags = nullptr;
        void Clear() const;
    };
    // The lists of several tables, each as its ListNames gives it, from one statement on the
    // first table's connection. A failed statement is reported and leaves every list empty.
    static void ListNamesOf(const CLogIn& login,
                            const QList<QPair<CStoredSettingsTable*, Names>>& lists);
    // ListNames' list as one list of a batch read (ListNamesOf, the logon's first screen), and
    // the batch's rows of it into the lists of `out`, which it empties first.
    CListBatch::List NamesList(const CLogIn& login) const;
    void TakeNames(const CLogIn& login, const QList<QStringList>& rows, const Names& out) const;

    // Message 825 for a row held by `holder` since `since`.
    QString InUseMessage(const QString& holder, const QString& since) const;

    const QString& Table() const { return m_strSettingsTable; }
    const QString& NameColumn() const { return m_strNameColumn; }

protected:
    // The select of ListNames without its order.
    QString NamesSelect(const CLogIn& login) const;
    // One row of ListNames as the lists show it.
    void AppendName(const CLogIn& login, int32_t owner, const QString& name, int32_t suggested,
                    const QString& createUser, const QString& fullName, const Names& out) const;
    // "USERNR = n AND <name column> = '<name>'"
    QString KeyCondition(int32_t owner, const QString& name) const;
    QString Location(const char* operation) const;

    // Removes the user's marks in the table and, with `mark`, marks the row for him: only a row
    // that is free or already his is taken, by one conditional update, so that of two users who
    // both saw it free one gets it. 1 marked; 0 not (no such row, held by another, or not
    // written). *semaphore and *inUse get the row's mark as it stands afterwards.
    int MarkRow(int32_t owner, const QString& name, const CLogIn& login, bool mark,
                QString* semaphore, QString* inUse);
    // Replaces the row of the key by the insert, in one transaction that first writes the
    // table's DBINFO row, so that two writers of one key follow each other. 0 stored, -1 not.
    int StoreRow(int32_t owner, const QString& name, const QString& insert);
    // The in-use check of Delete and Modify: the record's writer must be its holder; otherwise
    // message 825 naming the holder. True when the change may go on.
    bool MayChange(const QString& modifyUser, const QString& semaphore, const QString& inUse);
    // One statement in a transaction; 1 written, 0 not.
    int WriteOne(const QString& sql);

    Kind m_kind;
    QString m_strSettingsTable;
    QString m_strNameColumn;

private:
    // The WHERE clause of the filtered list, its columns prefixed with `prefix`.
    QString VisibleCondition(const CLogIn& login, const QString& prefix) const;
    QString FilteredOrder(const QString& prefix) const;
};
