#pragma once
// The record-typed operations of the six settings tables, built from the record's field list:
// every field is the column of its name, the name column is NAME (BEZ in a layout), and the
// key, mark and audit fields are named alike in every record.

#include "filters/StoredSettingsTable.h"

#include "ExDatabase.h"
#include "TesCommonStruct.h"

#include <QByteArray>
#include <sqlext.h>

template <class Record> class CIOStoredSettings : public CStoredSettingsTable {
public:
    using CStoredSettingsTable::CStoredSettingsTable;

    // Empties the record and reads the row of the owner and name. Owner 0 names no row: 0
    // without a statement. Otherwise the fetch's code, or 1 found / 0 not (readAnswersFound).
    int Read(int32_t owner, const QString& name, Record* pRecord) {
        ResetRecord(pRecord);
        if (owner == 0)
            return 0;
        const int rc = ReadRecord(owner, name, pRecord, nullptr, Location("Read"));
        if (!m_kind.readAnswersFound)
            return rc;
        return SQL_SUCCEEDED(rc) ? 1 : 0;
    }

    // The row of the owner and name, or where the owner has none, the fallback owner's row of
    // the name: as Read of one and then the other, in one statement.
    int ReadFirst(int32_t owner, int32_t fallback, const QString& name, Record* pRecord) {
        if (owner == 0 || owner == fallback)
            return Read(fallback, name, pRecord);
        if (fallback == 0)
            return Read(owner, name, pRecord);
        ResetRecord(pRecord);
        const int rc = ReadWhere(QStringLiteral("(%1) OR (%2) order by CASE WHEN USERNR = %3 "
                                                "THEN 0 ELSE 1 END")
                                     .arg(KeyCondition(owner, name), KeyCondition(fallback, name),
                                          QString::number(owner)),
                                 pRecord, nullptr, Location("ReadFirst"));
        if (!m_kind.readAnswersFound)
            return rc;
        return SQL_SUCCEEDED(rc) ? 1 : 0;
    }

    // Stores the record, replacing the row of its key: 0 stored, -1 not.
    int Add(const Record& record) {
        return StoreRow(record.USERNR, NameOf(record), InsertSQL(record));
    }

    // Both refuse with message 825 unless the record's ModifyUser holds its mark. 1 done, 0 not.
    int Delete(const Record& record) {
        if (!MayChange(record.MODIFYUSER, record.SEMAPHORE, record.INUSE))
            return m_nRetCode = 0;
        return WriteOne(QStringLiteral("delete from %1 where %2")
                            .arg(m_strSettingsTable, KeyCondition(record.USERNR, NameOf(record))));
    }
    // The key and the creation columns stay as they are.
    int Modify(const Record& record) {
        if (!MayChange(record.MODIFYUSER, record.SEMAPHORE, record.INUSE))
            return m_nRetCode = 0;
        return WriteOne(UpdateSQL(record));
    }

    // Removes the login's marks in the table and, with mark not 0, marks the record's row for
    // him. 1 marked, 0 not; the record's SEMAPHORE and INUSE then tell who holds the row.
    int MarkInUse(Record* pRecord, const CLogIn& login, int mark) {
        return MarkRow(pRecord->USERNR, NameOf(*pRecord), login, mark != 0, &pRecord->SEMAPHORE,
                       &pRecord->INUSE);
    }

    QString CreatedText(const Record& record) const {
        return CIOLookupTable::CreatedText(record.CREATEUSER, record.CREATEDATE, record.MODIFYUSER,
                                           record.MODIFYDATE);
    }
    QString InUseMessage(const Record& record) const {
        return CStoredSettingsTable::InUseMessage(record.SEMAPHORE, record.INUSE);
    }

    static const QString& NameOf(const Record& record) {
        if constexpr (requires { record.BEZ; })
            return record.BEZ;
        else
            return record.NAME;
    }

protected:
    virtual void ResetRecord(Record* pRecord) const { *pRecord = Record(); }

    // Reads every column but `skip` into the record (reset first); a text read as one blank
    // becomes empty. An empty context reports nothing. The code of the execution or fetch.
    int ReadRecord(int32_t owner, const QString& name, Record* pRecord, const char* skip,
                   const QString& context) {
        return ReadWhere(KeyCondition(owner, name), pRecord, skip, context);
    }
    // The same for the first row the condition (and the order behind it) gives.
    int ReadWhere(const QString& condition, Record* pRecord, const char* skip,
                  const QString& context) {
        ResetRecord(pRecord);
        QStringList columns;
        QList<Column> targets;
        const auto& fields = Record::Fields();
        for (const auto& f : fields.numbers) {
            if (skip && qstrcmp(f.name, skip) == 0)
                continue;
            columns << QString::fromLatin1(f.name);
            targets << Column(&(pRecord->*f.field));
        }
        for (const auto& f : fields.texts) {
            columns << QString::fromLatin1(f.name);
            targets << Column(&(pRecord->*f.field), f.width);
        }
        SetSQL(QStringLiteral("select %1 from %2 where %3")
                   .arg(columns.join(QStringLiteral(", ")), m_strSettingsTable, condition));
        const int rc = ReadRow(targets, context);
        if (!SQL_SUCCEEDED(rc)) {
            ResetRecord(pRecord);
            return rc;
        }
        for (const auto& f : fields.texts)
            StripBlank(pRecord->*f.field);
        return rc;
    }

    QString InsertSQL(const Record& record) const {
        QStringList columns;
        QStringList values;
        const auto& fields = Record::Fields();
        for (const auto& f : fields.numbers) {
            columns << QString::fromLatin1(f.name);
            values << QString::number(record.*f.field);
        }
        for (const auto& f : fields.texts) {
            columns << QString::fromLatin1(f.name);
            values << m_pDB->Literal(record.*f.field);
        }
        return QStringLiteral("insert into %1 (%2) values (%3)")
            .arg(m_strSettingsTable, columns.join(QStringLiteral(", ")),
                 values.join(QStringLiteral(", ")));
    }

    QString UpdateSQL(const Record& record) const {
        QStringList assignments;
        const auto& fields = Record::Fields();
        for (const auto& f : fields.numbers) {
            if (qstrcmp(f.name, "USERNR") != 0)
                assignments << QString::fromLatin1(f.name) + QStringLiteral(" = ") +
                                   QString::number(record.*f.field);
        }
        for (const auto& f : fields.texts) {
            const QString column = QString::fromLatin1(f.name);
            if (column != m_strNameColumn && column != QLatin1String("CREATEUSER") &&
                column != QLatin1String("CREATEDATE"))
                assignments << column + QStringLiteral(" = ") + m_pDB->Literal(record.*f.field);
        }
        return QStringLiteral("update %1 set %2 where %3")
            .arg(m_strSettingsTable, assignments.join(QStringLiteral(", ")),
                 KeyCondition(record.USERNR, NameOf(record)));
    }
};
