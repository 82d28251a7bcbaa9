#pragma once
// Several small lists read in one statement, so that a screen which needs them all waits for
// one round trip to the server instead of one per list: each list's rows one after another,
// tagged by the list and numbered in the list's own order, every column cast to a text. Each
// list comes back as its reader would have read it alone, numbers in decimal.

#include <QList>
#include <QString>
#include <QStringList>

class CExDatabase;

class CListBatch {
public:
    struct List {
        QStringList columns; // the select list's expressions
        QString from;        // "FROM ..." with its conditions; empty for one row of expressions
        QString order;       // the list's ORDER BY expressions; empty: the database's order
        // Per column as CIOBulkCommon::BulkListColumns takes them: 0 a number, n a text of up
        // to n - 1 characters.
        QList<int> rooms;
    };

    // The list's place among the lists of the batch.
    int Add(const List& list);
    qsizetype Size() const { return m_lists.size(); }
    // Reads every list; false when the statement failed (the connection reported it) and no
    // list holds rows.
    bool Read(CExDatabase* db);
    // The rows of list `list` from the last Read.
    const QList<QStringList>& Rows(int list) const;

    // The one statement Read sends.
    QString Statement(CExDatabase* db) const;

private:
    QList<List> m_lists;
    QList<QList<QStringList>> m_rows;
};
