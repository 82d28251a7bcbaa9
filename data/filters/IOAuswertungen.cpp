#include "filters/IOAuswertungen.h"

#include "IODBInfo.h"
#include "LogIn.h"
#include "TextWidth.h"
#include "WriteTransaction.h"

#include <utility>

namespace {

using Slot = std::pair<int32_t CAuswertung::*, QString CAuswertung::*>;

// The owner and name fields that a kind of reference occupies in a record.
QList<Slot> SlotsOf(const CAuswertung& record, int kind) {
    using R = CAuswertung;
    const QList<Slot> filters{{&R::USERNR1, &R::NAME1},
                              {&R::USERNR2, &R::NAME2},
                              {&R::USERNR3, &R::NAME3},
                              {&R::USERNR4, &R::NAME4},
                              {&R::USERNR5, &R::NAME5}};
    switch (kind) {
    case CIOAuswertungen::SortFilter:
        return {{&R::SORTUSERNR, &R::SORTNAME}};
    case CIOAuswertungen::Layout:
        return {{&R::OUTUSERNR, &R::OUTNAME}};
    case CIOAuswertungen::AttrFilter:
        return {{&R::ATTRUSERNR1, &R::ATTRNAME1},
                {&R::ATTRUSERNR2, &R::ATTRNAME2},
                {&R::ATTRUSERNR3, &R::ATTRNAME3},
                {&R::ATTRUSERNR4, &R::ATTRNAME4},
                {&R::ATTRUSERNR5, &R::ATTRNAME5}};
    // A range and a search filter may share owner and name; the slots name the kind that
    // FILTERART chooses, and only that kind's rename may touch them.
    case CIOAuswertungen::RangeFilter:
        return record.FILTERART == 1 ? filters : QList<Slot>();
    case CIOAuswertungen::SearchFilter:
        return record.FILTERART != 1 ? filters : QList<Slot>();
    default:
        return {};
    }
}

// The column of a field, found in the record's field list.
QString ColumnOf(int32_t CAuswertung::*field) {
    for (const auto& f : CAuswertung::Fields().numbers)
        if (f.field == field)
            return QString::fromLatin1(f.name);
    return QString();
}

QString ColumnOf(QString CAuswertung::*field) {
    for (const auto& f : CAuswertung::Fields().texts)
        if (f.field == field)
            return QString::fromLatin1(f.name);
    return QString();
}

} // namespace

CIOAuswertungen::CIOAuswertungen(CExDatabase* pDB)
    : CIOStoredSettings(
          pDB, {"AUSWERTUNG", "AUSWERTUNGEN", "NAME", "CIOAuswertungen", true, true, true}) {}

void CIOAuswertungen::ResetRecord(CAuswertung* pRecord) const {
    *pRecord = CAuswertung();
    pRecord->OUTART = 1;
    pRecord->FILTERART = 1;
}

bool CIOAuswertungen::RenameReferences(CAuswertung* pRecord, int kind, int32_t oldOwner,
                                       const QString& oldName, int32_t newOwner,
                                       const QString& newName) {
    const QString from = StripBlanked(oldName);
    bool changed = false;
    for (const Slot& slot : SlotsOf(*pRecord, kind)) {
        if (pRecord->*slot.first != oldOwner || StripBlanked(pRecord->*slot.second) != from)
            continue;
        pRecord->*slot.first = newOwner;
        pRecord->*slot.second = LeftCodePoints(newName, CAuswertung::NAMEWidth);
        changed = true;
    }
    return changed;
}

QString CIOAuswertungen::ReferenceAssignments(const CAuswertung& record, int kind) const {
    QStringList assignments;
    for (const Slot& slot : SlotsOf(record, kind)) {
        assignments << ColumnOf(slot.first) + QStringLiteral(" = ") +
                           QString::number(record.*slot.first);
        assignments << ColumnOf(slot.second) + QStringLiteral(" = ") +
                           m_pDB->Literal(record.*slot.second);
    }
    return assignments.join(QStringLiteral(", "));
}

bool CIOAuswertungen::UpdateReferences(const CLogIn& login, int kind, int32_t oldOwner,
                                       const QString& oldName, int32_t newOwner,
                                       const QString& newName, CAuswertung* pCurrent) {
    const QString user = login.GetVollerName();
    if (Lock(user) != 1) {
        CIODBInfo::ShowMessage(Message(335));
        return false;
    }
    CAuswertung current = pCurrent ? *pCurrent : CAuswertung();
    const bool currentChanged =
        pCurrent && RenameReferences(&current, kind, oldOwner, oldName, newOwner, newName);

    QList<uint32_t> owners;
    QStringList names;
    bool ok = FilteredList(login, &owners, &names) == SQL_NO_DATA;
    // The stored rows change together or not at all. They are written under the table lock
    // by their reference columns alone: the in-use check of Modify would refuse every row that
    // nobody has open, and the rest of a row is not ours to write here.
    CIODBInfo dbInfo(m_pDB, QString());
    CWriteTransaction transaction(m_pDB);
    ok = ok && transaction.Usable();
    for (qsizetype i = 0; ok && i < owners.size(); ++i) {
        CAuswertung stored;
        if (Read(int32_t(owners.at(i)), StripBlanked(names.at(i)), &stored) != 1)
            continue;
        if (!RenameReferences(&stored, kind, oldOwner, oldName, newOwner, newName))
            continue;
        ok = SetSQL(QStringLiteral("update %1 set %2 where %3")
                        .arg(m_strSettingsTable, ReferenceAssignments(stored, kind),
                             KeyCondition(stored.USERNR, stored.NAME))) &&
             m_pDB->SQL_Execute(m_szSQL);
    }
    ok = transaction.End(dbInfo, ok);
    if (ok && currentChanged)
        *pCurrent = current;
    Unlock(user);
    return ok;
}
