#pragma once
// One row of DBINFO: the lock and the number counter of one guarded table.

#include "TesCommonStruct.h"

class CDBInfoSQL : public CTesCommonStruct {
public:
    static constexpr int TableNameWidth = 40;
    static constexpr int SemaphoreWidth = 40;
    static constexpr int InUseWidth = 20;

    int32_t COUNTER = 0;
    QString TABLENAME;
    QString SEMAPHORE;
    QString INUSE;

    bool SetCounter(int32_t value) {
        COUNTER = value;
        return true;
    }
    bool SetTableName(const QString& value) { return SetText(TABLENAME, value, TableNameWidth); }
    bool SetSemaphore(const QString& value) { return SetText(SEMAPHORE, value, SemaphoreWidth); }
    bool SetInUse(const QString& value) { return SetText(INUSE, value, InUseWidth); }

    // The lock holder; one blank reads as empty.
    QString GetSemaphore() const { return StripBlanked(SEMAPHORE); }

    void Clear() {
        COUNTER = 0;
        TABLENAME.clear();
        SEMAPHORE.clear();
        INUSE.clear();
    }
};
