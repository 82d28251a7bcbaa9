// The Sync and Transfer pairs of the twenty tables. What differs between the tables (how a
// table is listed, read, inserted, updated and stamped) is said once per table in a traits
// struct; the walk over the key map is shared by the tables of one kind, and the tables keyed
// by number and by text share one walk over the value type.

#include "sync/MobileSyncRecord.h"

#include "ExDatabase.h"
#include "LogIn.h"
#include "TextTable.h"
#include "lookup/KommRole.h"

#include <QSet>
#include <sql.h>
#include <type_traits>

namespace {

QList<int32_t> Signed(const QList<uint32_t>& values) {
    QList<int32_t> out;
    out.reserve(values.size());
    for (uint32_t v : values)
        out << int32_t(v);
    return out;
}

bool ReadOk(int rc) {
    return rc == SQL_SUCCESS || rc == SQL_SUCCESS_WITH_INFO;
}

// The walk's answer of an update (0 written, -1 not) from a Modify's (1 written, 0 not).
int Updated(int modified) {
    return modified == 1 ? 0 : -1;
}

// Lists through a call that fills unsigned numbers.
template <class Fill> void ListSigned(QList<int32_t>* numbers, Fill fill) {
    QList<uint32_t> listed;
    fill(&listed);
    *numbers = Signed(listed);
}

// Numbered lookup rows: key the name, value the row's number (present when above 0), the
// number in the field KeyField.
template <class TableT, class RecordT, auto KeyField> struct LookupRows {
    using Table = TableT;
    using Record = RecordT;
    static void List(Table& t, QStringList* names, QList<int32_t>* numbers) {
        ListSigned(numbers, [&](QList<uint32_t>* listed) { t.List(listed, names); });
    }
    static bool Read(Table& t, int32_t number, Record* r) { return ReadOk(t.Read(number, r)); }
    static int Insert(Table& t, Record* r, bool inward) { return t.Add(r, inward); }
    static int Update(Table& t, Record* r, int32_t number) {
        r->*KeyField = number;
        return Updated(t.Modify(r));
    }
    static void Stamp(Record* r, const QString& user, const QString& now) {
        r->ModifyUser = user;
        r->ModifyDate = now;
    }
};

using AnredenTraits = LookupRows<CIOAnreden, CAnrede, &CAnrede::AnredeNr>;
using BriefanredenTraits = LookupRows<CIOBAnreden, CBAnrede, &CBAnrede::BANr>;
using BerufeTraits = LookupRows<CIOBerufe, CBeruf, &CBeruf::BerufNr>;
using PositionenTraits = LookupRows<CIOPositionen, CPosition, &CPosition::PositionNr>;
using TitelTraits = LookupRows<CIOTitel, CTitel, &CTitel::TitelNr>;
using ZusatzTraits = LookupRows<CIOZusaetze, CZusatz, &CZusatz::ZusatzNr>;
struct KommunikationTraits : LookupRows<CIOKommMedien, CKommMedium, &CKommMedium::KommNr> {
    static constexpr bool kPairsBeyondName = true;
};
struct AttributeTraits : LookupRows<CIOAttribute, CAttribut, &CAttribut::ATTRNR> {
    static void List(Table& t, QStringList* names, QList<int32_t>* numbers) {
        t.BulkListNames(numbers, names);
    }
};

// How the tables with upper-case stamp fields insert and stamp a row.
template <class TableT, class RecordT> struct AddedRows {
    using Table = TableT;
    using Record = RecordT;
    // Written, NotCommitted (-1) or Refused (-2).
    static int Insert(Table& t, Record* r, bool inward) { return t.Add(r, inward); }
    static void Stamp(Record* r, const QString& user, const QString& now) {
        r->MODIFYUSER = user;
        r->MODIFYDATE = now;
    }
};

struct LabelsTraits : AddedRows<CIOEtiketten, CEtikett> {
    static void List(Table& t, QStringList* names, QList<int32_t>* numbers) {
        ListSigned(numbers, [&](QList<uint32_t>* listed) { t.ListAll(listed, names); });
    }
    // A label of all users reads its printer row too; without one the label is still read.
    static bool Read(Table& t, int32_t number, Record* r) {
        t.ReadLabel(number, r);
        return r->LABELNR == number;
    }
    static int Update(Table& t, Record* r, int32_t number) {
        r->LABELNR = number;
        return Updated(t.Modify(r));
    }
};

struct ImportfilterTraits : AddedRows<CIOImportFilter, CImportFilter> {
    static void List(Table& t, QStringList* names, QList<int32_t>* numbers) {
        ListSigned(numbers, [&](QList<uint32_t>* listed) { t.ListNames(listed, names); });
    }
    static bool Read(Table& t, int32_t number, Record* r) {
        return ReadOk(t.Read(number, r)) && r->FILTERNR == number;
    }
    static int Update(Table& t, Record* r, int32_t number) {
        r->FILTERNR = number;
        return Updated(t.Save(*r));
    }
};

// Named rows with a text key: the value is the row's own key text.
struct AusformateTraits : AddedRows<CIOAFormate, CAFormat> {
    static void List(Table& t, QStringList* names, QStringList* values) {
        t.ListAll(names, values);
    }
    static bool Read(Table& t, const QString& value, Record* r) {
        return ReadOk(t.Read2(value, r));
    }
    static const QString& Key(const Record& r) { return r.FORMATBEZ; }
    static int Update(Table& t, Record* r, const QString& value) {
        r->FORMATBEZ = value;
        return Updated(t.Modify(r));
    }
};

struct LkzlTraits : AddedRows<CIOLandDaten, CLandDaten> {
    static void List(Table& t, QStringList* names, QStringList* values) {
        t.ListById(values, names);
    }
    static bool Read(Table& t, const QString& value, Record* r) {
        return ReadOk(t.Read1(value, r));
    }
    static QString Key(const Record& r) { return r.GetID(); }
    static int Update(Table& t, Record* r, const QString& value) {
        r->ID = value;
        return Updated(t.Modify(r));
    }
};

// The tables of the administration and of the gifts, written under the lock taken for the
// whole table: their Add answers the number, 0 (none free) or -1.
int Inserted(int result) {
    return result == 0 ? -2 : result;
}

struct AdmingruppeTraits {
    using Table = CAdminGruppen;
    using Record = CAdminGruppe;
    static void List(Table& t, QStringList* names, QList<int32_t>* numbers) {
        ListSigned(numbers, [&](QList<uint32_t>* listed) { t.List(listed, names); });
    }
    static bool Read(Table& t, int32_t number, Record* r) { return t.Read(number, r) == 0; }
    static int Insert(Table& t, Record* r, bool) { return Inserted(t.Add(r, true)); }
    static int Update(Table& t, Record* r, int32_t number) {
        r->GRUPPENR = number;
        return t.Modify(r) == 1 ? 0 : -1;
    }
    static void Stamp(Record* r, const QString& user, const QString& now) {
        r->ModifyUser = user;
        r->ModifyDate = now;
    }
};

struct AdminuserTraits {
    using Table = CIOAdminUser;
    using Record = CAdminUser;
    static constexpr bool kPairsBeyondName = true;
    static void List(Table& t, QStringList* names, QList<int32_t>* numbers) {
        ListSigned(numbers, [&](QList<uint32_t>* listed) { t.List1(listed, names); });
    }
    // The read hands no password hash out: a user written over keeps his own, a new one has
    // none until the administrator gives him a password.
    static bool Read(Table& t, int32_t number, Record* r) {
        return t.ReadByNr(number, r) == 0 && r->USERNR == number;
    }
    // A user's logon marks (AKTIVIN, LOGINTIME) and mobile state (POS1 the mobility scheme,
    // POS2 and CHECK1 the copy that is out) belong to the stock they were set in. Taken from
    // the other stock they would mark him logged on here, or out with a copy of that stock:
    // Userdesk and Presetdesk would refuse him, and tes would offer to check that copy in.
    static int Insert(Table& t, Record* r, bool) {
        r->AktivIn = CLogIn::kNowhere;
        r->LoginTime.clear();
        r->Pos1 = QStringLiteral("0");
        r->Pos2.clear();
        r->Check1.clear();
        const int result = t.Add(r, true);
        return result == 0 ? -1 : result;
    }
    // A user of this stock keeps his marks; when his row cannot be read they are unknown, and
    // the row is not written.
    static int Update(Table& t, Record* r, int32_t number) {
        CAdminUser here;
        if (t.ReadByNr(number, &here) != 0 || here.USERNR != number)
            return -1;
        // Nobody's logon changes by an import: the user keeps his names here.
        r->VollerName = here.VollerName;
        r->Name = here.Name;
        r->AktivIn = here.AktivIn;
        r->LoginTime = here.LoginTime;
        r->Pos1 = here.Pos1;
        r->Pos2 = here.Pos2;
        r->Check1 = here.Check1;
        r->USERNR = number;
        return t.Modify(r) == 1 ? 0 : -1;
    }
    static void Stamp(Record* r, const QString& user, const QString& now) {
        r->ModifyUser = user;
        r->ModifyDate = now;
    }
};

// Campaigns and articles have no stamps; the lock is taken for the table before they are
// written, so that they go in directly.
template <class TableT, class RecordT, auto KeyField> struct GiftTraits {
    using Table = TableT;
    using Record = RecordT;
    static void List(Table& t, QStringList* names, QList<int32_t>* numbers) {
        if constexpr (std::is_same_v<Table, CIOGVAktionen>)
            ListSigned(numbers, [&](QList<uint32_t>* listed) { t.ListAll(listed, names); });
        else
            ListSigned(numbers, [&](QList<uint32_t>* listed) { t.List(listed, names); });
    }
    static bool Read(Table& t, int32_t number, Record* r) {
        return ReadOk(t.Read(number, r)) && r->*KeyField == number;
    }
    static int Insert(Table& t, Record* r, bool) { return Inserted(t.AddDirect(r, true)); }
    static int Update(Table& t, Record* r, int32_t number) {
        r->*KeyField = number;
        return t.ModifyDirect(*r) == 1 ? 0 : -1;
    }
    static void Stamp(Record*, const QString&, const QString&) {}
};
using GVAktionTraits = GiftTraits<CIOGVAktionen, CGVAktion, &CGVAktion::AktionNr>;
using GVArtikelTraits = GiftTraits<CIOGVArtikel, CGVArtikel, &CGVArtikel::ArtNr>;

// Stored settings per owner.
template <class TableT, class RecordT> struct StoredTraits {
    using Table = TableT;
    using Record = RecordT;
    static int32_t& OwnNumber(Record* r) {
        if constexpr (std::is_same_v<Record, CDarstellung>)
            return r->DNR;
        else
            return r->FILTERNR;
    }
    static int Store(Table& t, Record* r) { return t.Add(*r); }
    // 0 written, -1 not.
    static int Update(Table& t, Record* r) {
        if constexpr (std::is_same_v<Record, CDarstellung>)
            return t.Save(r) == 0 ? 0 : -1;
        else
            return t.Modify(*r) == 1 ? 0 : -1;
    }
};

} // namespace

// --- rows paired by a key text, the value a number or a text -------------------------------

namespace {
// Whether the stock has the row: a number above 0, a text not empty.
bool Present(int32_t value) {
    return value > 0;
}
bool Present(const QString& value) {
    return CMobileSyncRecord::IsPresent(value);
}
} // namespace

template <class Values, class Table, class Map, class List>
void CMobileSyncRecord::ListBoth(Table* pFirst, Table* pSecond, Map* map, List list) {
    QStringList names;
    Values values;
    list(pFirst, &names, &values);
    CSyncKeyMaps::MergeKeyList(1, names, values, map);
    m_nCount1 = int32_t(names.size());
    names.clear();
    values.clear();
    list(pSecond, &names, &values);
    CSyncKeyMaps::MergeKeyList(0, names, values, map);
    m_nCount2 = int32_t(names.size());
}

template <class Table, class Map, class Transfer>
QString CMobileSyncRecord::InDirection(Table* pFirst, Table* pSecond, Map* map, Transfer transfer) {
    if (m_bOutward)
        return transfer(pSecond, pFirst, &map->second, map->first);
    const QString user = WorkingUser();
    // A table another user holds is not written at all, rather than refused row by row.
    if (pFirst->Lock(user) != 1) {
        m_bLockRefused = true;
        return QString();
    }
    const QString result = transfer(pFirst, pSecond, &map->first, map->second);
    pFirst->Unlock(user);
    return result;
}

template <class T, class Value>
QString CMobileSyncRecord::SyncKeyed(bool countOnly, typename T::Table* pFirst,
                                     typename T::Table* pSecond, CSyncKeyMapOf<Value>* map,
                                     typename T::Record* pBuffer) {
    using Table = typename T::Table;
    ResetCounters();
    constexpr bool beyondName = requires {
        T::kPairsBeyondName;
    };
    // Paired anew by every Sync: a pairing beyond the name moved the second stock's numbers.
    if (beyondName && !m_bOutward)
        *map = {};
    ListBoth<QList<Value>>(
        pFirst, pSecond, map,
        [](Table* t, QStringList* names, QList<Value>* values) { T::List(*t, names, values); });
    QList<int> kept;
    if constexpr (beyondName) {
        if (!m_bOutward)
            kept = PairBeyondName(pFirst, pSecond, map);
    }
    if (countOnly)
        return QString();
    // A kept pair is not written: its second value is hidden from the transfer.
    QList<Value> hidden;
    for (int k : kept) {
        hidden << map->second[k];
        map->second[k] = Value();
    }
    const QString result =
        InDirection(pFirst, pSecond, map,
                    [&](Table* pTarget, Table* pSource, QList<Value>* targetValues,
                        const QList<Value>& sourceValues) {
                        return TransferKeyed<T, Value>(pTarget, pSource, map->keys, targetValues,
                                                       sourceValues, pBuffer);
                    });
    for (qsizetype k = 0; k < kept.size(); ++k)
        map->second[kept[k]] = hidden[k];
    return result;
}

template <class T, class Value>
QString CMobileSyncRecord::TransferKeyed(typename T::Table* pTarget, typename T::Table* pSource,
                                         const QStringList& keys, QList<Value>* targetValues,
                                         const QList<Value>& sourceValues,
                                         typename T::Record* pBuffer) {
    QString last;
    const QString user = WorkingUser();
    for (qsizetype i = 0; i < keys.size(); ++i) {
        const Value source = sourceValues.value(i);
        if (!Present(source))
            continue;
        // A row that cannot be read is skipped, so that the former key's row is never
        // written under this one.
        *pBuffer = typename T::Record();
        if (!T::Read(*pSource, source, pBuffer))
            continue;
        if (!m_bOutward) {
            T::Stamp(pBuffer, user, Now());
            BeforeWrite(pBuffer);
        }
        int result;
        if (m_bInsertAllowed && !Present((*targetValues)[i])) {
            result = T::Insert(*pTarget, pBuffer, !m_bOutward);
            // A number is the insert's answer; a text is the row's own key once written, so
            // that a later update finds it, and empty when nothing was written.
            if constexpr (std::is_same_v<Value, QString>)
                (*targetValues)[i] = result == 0 ? QString(T::Key(*pBuffer)) : QString();
            else
                (*targetValues)[i] = result;
            // A row not written counts as neither new nor replaced.
            m_nInserted += Present((*targetValues)[i]) ? 1 : 0;
        } else if (m_bUpdateAllowed && Present((*targetValues)[i])) {
            result = T::Update(*pTarget, pBuffer, (*targetValues)[i]);
            m_nUpdated += result >= 0 ? 1 : 0;
        } else {
            continue;
        }
        const QString message = Protocol(result, keys[i]);
        if (!message.isEmpty())
            last = message;
    }
    return last;
}

// The named entry points of one table hand over to the shared walk.
#define TES_KEYED_PAIR(Name, Table, Record, Value)                                                 \
    QString CMobileSyncRecord::Sync##Name(bool countOnly, CLogIn*, Table* pFirst, Table* pSecond,  \
                                          CSyncKeyMapOf<Value>* map, Record* pBuffer) {            \
        return SyncKeyed<Name##Traits>(countOnly, pFirst, pSecond, map, pBuffer);                  \
    }                                                                                              \
    QString CMobileSyncRecord::Transfer##Name(Table* pTarget, Table* pSource,                      \
                                              const QStringList& keys, QList<Value>* targetValues, \
                                              const QList<Value>& sourceValues, Record* pBuffer) { \
        return TransferKeyed<Name##Traits>(pTarget, pSource, keys, targetValues, sourceValues,     \
                                           pBuffer);                                               \
    }
TES_SYNC_KEYED_TABLES(TES_KEYED_PAIR)
#undef TES_KEYED_PAIR

// --- sender records ---------------------------------------------------------------------------

QString CMobileSyncRecord::SyncPellform(bool countOnly, CLogIn*, CIOPellform* pFirst,
                                        CIOPellform* pSecond, CSyncKeyMap* map,
                                        CPellform* pBuffer) {
    ResetCounters();
    ListBoth<QList<uint32_t>>(pFirst, pSecond, map,
                              [](CIOPellform* t, QStringList* names, QList<uint32_t>* numbers) {
                                  t->ListAll(numbers, names);
                              });
    if (countOnly)
        return QString();
    return InDirection(pFirst, pSecond, map,
                       [&](CIOPellform* pTarget, CIOPellform* pSource, QList<int32_t>* targetValues,
                           const QList<int32_t>& sourceValues) {
                           return TransferPellform(pTarget, pSource, map->keys, targetValues,
                                                   sourceValues, pBuffer);
                       });
}

QString CMobileSyncRecord::TransferPellform(CIOPellform* pTarget, CIOPellform* pSource,
                                            const QStringList& keys, QList<int32_t>* targetValues,
                                            const QList<int32_t>& sourceValues,
                                            CPellform* pBuffer) {
    QString last;
    for (qsizetype i = 0; i < keys.size(); ++i) {
        const int32_t source = sourceValues.value(i);
        if (source == 0)
            continue;
        CIOPellform::Clear(pBuffer);
        if (!pSource->Read(source, pBuffer))
            continue;
        int result;
        // A row not written counts as neither new nor replaced.
        if (m_bInsertAllowed && (*targetValues)[i] == 0) {
            result = pTarget->Insert(*m_pLogIn, *pBuffer, !m_bOutward);
            (*targetValues)[i] = result == 0 ? pBuffer->tesnr : result;
            m_nInserted += result == 0 ? 1 : 0;
        } else if (m_bUpdateAllowed && (*targetValues)[i] != 0) {
            pBuffer->tesnr = (*targetValues)[i];
            result = pTarget->Add(*m_pLogIn, *pBuffer);
            m_nUpdated += result >= 0 ? 1 : 0;
        } else {
            continue;
        }
        const QString message = Protocol(result, keys[i]);
        if (!message.isEmpty())
            last = message;
    }
    return last;
}

// --- field captions ---------------------------------------------------------------------------

QString CMobileSyncRecord::SyncFeldnamen(bool countOnly, CLogIn*, CIOFeldnamen* pTarget,
                                         CIOFeldnamen* pSource, CSyncKeyMap* map,
                                         CFeldname* pBuffer) {
    ResetCounters();
    QString result;
    const QString user = WorkingUser();
    // Each language's captions are rows of their own: the counts are those of both.
    int32_t targetRows = 0;
    int32_t sourceRows = 0;
    for (int language = 1; language <= 2; ++language) {
        QStringList sourceCaptions;
        ListBoth<QList<uint32_t>>(
            pTarget, pSource, map,
            [&](CIOFeldnamen* t, QStringList* captions, QList<uint32_t>* numbers) {
                t->List4(language, *numbers, *captions);
                if (t == pSource)
                    sourceCaptions = *captions;
            });
        targetRows += m_nCount1;
        sourceRows += m_nCount2;
        if (countOnly)
            continue;
        // Only the keys of this language's captions: the map holds the other language's too,
        // whose fields would be written (and counted) once more with this language's caption.
        QList<int> places;
        QSet<int> seen;
        for (const QString& caption : sourceCaptions) {
            if (caption.trimmed().isEmpty())
                continue;
            const int place = map->Place(caption);
            if (!seen.contains(place)) {
                seen.insert(place);
                places << place;
            }
        }
        QStringList keys;
        QList<int32_t> targets, sources;
        for (int place : places) {
            keys << map->keys[place];
            targets << map->first[place];
            sources << map->second[place];
        }
        // The captions are written under the lock in both directions.
        pTarget->Lock(user);
        const QString transferred =
            TransferFeldnamen(language, pTarget, pSource, keys, &targets, sources, pBuffer);
        pTarget->Unlock(user);
        for (qsizetype k = 0; k < places.size(); ++k)
            map->first[places[k]] = targets[k];
        if (!transferred.isEmpty())
            result = transferred;
    }
    m_nCount1 = targetRows;
    m_nCount2 = sourceRows;
    return result;
}

QString CMobileSyncRecord::TransferFeldnamen(int language, CIOFeldnamen* pTarget,
                                             CIOFeldnamen* pSource, const QStringList& keys,
                                             QList<int32_t>* targetValues,
                                             const QList<int32_t>& sourceValues,
                                             CFeldname* pBuffer) {
    QString last;
    const QString user = WorkingUser();
    for (qsizetype i = 0; i < keys.size(); ++i) {
        const int32_t source = sourceValues.value(i);
        if (source == 0)
            continue;
        *pBuffer = CFeldname();
        pSource->Read(language, source, pBuffer);
        // No caption of this language for the field: nothing to write.
        if (pBuffer->FeldNr != source ||
            (pBuffer->FeldBez.isEmpty() && pBuffer->FeldKurz.isEmpty()))
            continue;
        pBuffer->ModifyUser = user;
        pBuffer->ModifyDate = Now();
        pBuffer->Language = language;
        int result;
        // A row not written counts as neither new nor replaced.
        if (m_bInsertAllowed && (*targetValues)[i] == 0) {
            result = pTarget->Save(pBuffer, true) == 1 ? 0 : -1;
            // The field number written, so that the other language's caption of the key goes
            // to the same field.
            (*targetValues)[i] = result == 0 ? source : 0;
            m_nInserted += result == 0 ? 1 : 0;
        } else if (m_bUpdateAllowed && (*targetValues)[i] != 0) {
            pBuffer->FeldNr = (*targetValues)[i];
            result = pTarget->Save(pBuffer, true) == 1 ? 0 : -1;
            m_nUpdated += result == 0 ? 1 : 0;
        } else {
            continue;
        }
        const QString message = Protocol(result, keys[i]);
        if (!message.isEmpty())
            last = message;
    }
    return last;
}

// --- stored settings ----------------------------------------------------------------------------

namespace {
// Outward a setting is paired by owner and name.
QString OutwardKey(const QString& name, uint32_t owner) {
    return name + QChar(0x1f) + QString::number(int32_t(owner));
}
} // namespace

template <class T>
QString CMobileSyncRecord::SyncStored(bool countOnly, int mode, typename T::Table* pFirst,
                                      typename T::Table* pSecond, CSyncKeyMap* map,
                                      typename T::Record* pBuffer, CIOAdminUser* pFirstUsers,
                                      CIOAdminUser* pSecondUsers, CSyncKeyMap* userMap) {
    using Table = typename T::Table;
    ResetCounters();
    // The users first: their counts give way to the table's.
    ListUsers(pFirstUsers, pSecondUsers, userMap);
    ListBoth<QList<uint32_t>>(pFirst, pSecond, map,
                              [this](Table* t, QStringList* names, QList<uint32_t>* owners) {
                                  t->FullList(owners, names);
                                  if (m_bOutward) {
                                      for (qsizetype i = 0; i < names->size(); ++i)
                                          (*names)[i] = OutwardKey((*names)[i], (*owners)[i]);
                                  }
                              });
    if (countOnly)
        return QString();
    return InDirection(pFirst, pSecond, map,
                       [&](Table* pTarget, Table* pSource, QList<int32_t>* targetValues,
                           const QList<int32_t>& sourceValues) {
                           return TransferStored<T>(mode, pTarget, pSource, map->keys, targetValues,
                                                    sourceValues, pBuffer, userMap);
                       });
}

template <class T>
void CMobileSyncRecord::StampStored(int mode, typename T::Record* r, CSyncKeyMap* userMap) {
    if (r->USERNR > 0)
        r->USERNR = CSyncKeyMaps::TranslateNumber(userMap->first, userMap->second, r->USERNR);
    const QString user = WorkingUser();
    r->MODIFYUSER = user;
    r->MODIFYDATE = Now();
    r->SEMAPHORE = user;
    if constexpr (std::is_same_v<typename T::Record, CAuswertung>) {
        if (mode == 1)
            m_maps.TranslateFilterFields(r);
    }
    if constexpr (std::is_same_v<typename T::Record, CAttrFilter>) {
        if (mode == 2)
            m_maps.TranslateAttributFlags(r);
    }
}

template <class T>
QString CMobileSyncRecord::TransferStored(int mode, typename T::Table* pTarget,
                                          typename T::Table* pSource, const QStringList& keys,
                                          QList<int32_t>* targetValues,
                                          const QList<int32_t>& sourceValues,
                                          typename T::Record* pBuffer, CSyncKeyMap* userMap) {
    QString last;
    for (qsizetype i = 0; i < keys.size(); ++i) {
        const int32_t source = sourceValues.value(i);
        if (source == 0)
            continue;
        const QString name = SettingName(keys[i]);
        pSource->Read(source, name, pBuffer);
        // Read empties the record first: a row not read has no owner.
        if (pBuffer->USERNR != source)
            continue;
        if (!m_bOutward)
            StampStored<T>(mode, pBuffer, userMap);
        int result;
        // A row not written counts as neither new nor replaced.
        if (m_bInsertAllowed && (*targetValues)[i] == 0) {
            T::OwnNumber(pBuffer) = -1;
            result = T::Store(*pTarget, pBuffer);
            (*targetValues)[i] = result == 0 ? pBuffer->USERNR : result;
            m_nInserted += result == 0 ? 1 : 0;
        } else if (m_bUpdateAllowed && (*targetValues)[i] != 0) {
            result = T::Update(*pTarget, pBuffer);
            m_nUpdated += result == 0 ? 1 : 0;
        } else {
            continue;
        }
        const QString message = Protocol(result, keys[i]);
        if (!message.isEmpty())
            last = message;
    }
    return last;
}

#define TES_STORED_PAIR(Name, Table, Record)                                                       \
    QString CMobileSyncRecord::Sync##Name(bool countOnly, int mode, CLogIn*, Table* pFirst,        \
                                          Table* pSecond, CSyncKeyMap* map, Record* pBuffer,       \
                                          CIOAdminUser* pFirstUsers, CIOAdminUser* pSecondUsers,   \
                                          CSyncKeyMap* userMap) {                                  \
        return SyncStored<StoredTraits<Table, Record>>(                                            \
            countOnly, mode, pFirst, pSecond, map, pBuffer, pFirstUsers, pSecondUsers, userMap);   \
    }                                                                                              \
    QString CMobileSyncRecord::Transfer##Name(                                                     \
        int mode, Table* pTarget, Table* pSource, const QStringList& keys,                         \
        QList<int32_t>* targetValues, const QList<int32_t>& sourceValues, Record* pBuffer,         \
        CSyncKeyMap* userMap) {                                                                    \
        return TransferStored<StoredTraits<Table, Record>>(                                        \
            mode, pTarget, pSource, keys, targetValues, sourceValues, pBuffer, userMap);           \
    }
TES_SYNC_STORED_TABLES(TES_STORED_PAIR)
#undef TES_STORED_PAIR

// --- pairings beyond the name, inward -----------------------------------------------------------

namespace {
// Message numbers of the pairing lines.
constexpr int kMsgKindByNumber = 1593;
constexpr int kMsgUserSame = 1594;
constexpr int kMsgUserByLogon = 1595;
constexpr int kMsgUserByName = 1596;
constexpr int kMsgUserClash = 1597;

// Whether two kinds' names say the same medium: one of the five that a kind's number is
// shared for, and not one private where the other is business.
bool SameMedium(const QString& a, const QString& b) {
    const KommRole::Kind x = KommRole::Of(a);
    const KommRole::Kind y = KommRole::Of(b);
    const bool shared = x.role == KommRole::Phone || x.role == KommRole::Fax ||
                        x.role == KommRole::Mobile || x.role == KommRole::Mail ||
                        x.role == KommRole::Web;
    const bool opposite =
        x.side != KommRole::Neutral && y.side != KommRole::Neutral && x.side != y.side;
    return shared && x.role == y.role && !opposite;
}

QString LogonKey(const QString& logon) {
    return logon.trimmed().toCaseFolded();
}
} // namespace

void CMobileSyncRecord::Say(const QString& line) {
    if (m_quiet || line.isEmpty() || m_said.contains(line))
        return;
    m_said.insert(line);
    m_protocol << line;
}

QList<int> CMobileSyncRecord::PairBeyondName(CIOKommMedien*, CIOKommMedien*, CSyncKeyMap* map) {
    QList<int> kept;
    for (qsizetype i = 0; i < map->keys.size(); ++i) {
        const int32_t s = map->second[i];
        if (s <= 0 || map->first[i] > 0)
            continue;
        // This stock's kind of the same number, not paired by its name.
        const qsizetype j = map->first.indexOf(s);
        if (j < 0 || map->second[j] > 0 || !SameMedium(map->keys[i], map->keys[j]))
            continue;
        map->second[j] = s;
        map->second[i] = 0;
        kept << int(j);
        Say(CTextTable::Format(
            Msg(kMsgKindByNumber),
            {map->keys[i].trimmed(), map->keys[j].trimmed(), QString::number(s)}));
    }
    return kept;
}

QList<int> CMobileSyncRecord::PairBeyondName(CIOAdminUser* pFirst, CIOAdminUser* pSecond,
                                             CSyncKeyMap* map) {
    // Logon names by number, of either stock.
    const auto logons = [](CIOAdminUser* t) {
        QList<uint32_t> numbers;
        QStringList names;
        t->ListLogonNames(&numbers, &names);
        QHash<int32_t, QString> byNr;
        for (qsizetype i = 0; i < numbers.size(); ++i)
            byNr.insert(int32_t(numbers[i]), names.value(i).trimmed());
        return byNr;
    };
    const QHash<int32_t, QString> hereLogon = logons(pFirst);
    const QHash<int32_t, QString> thereLogon = logons(pSecond);
    QHash<QString, int32_t> hereByLogon;
    QHash<QString, int32_t> hereByName;
    QHash<int32_t, int> placeOf;
    for (qsizetype i = 0; i < map->keys.size(); ++i) {
        const int32_t nr = map->first[i];
        if (nr <= 0)
            continue;
        placeOf.insert(nr, int(i));
        hereByName.insert(map->keys[i], nr);
        const QString logon = LogonKey(hereLogon.value(nr));
        if (!logon.isEmpty() && !hereByLogon.contains(logon))
            hereByLogon.insert(logon, nr);
    }
    // The second stock's users in the order of its listing, paired afresh.
    m_nUsersLeftOut = 0;
    QList<uint32_t> numbers;
    QStringList names;
    pSecond->List1(&numbers, &names);
    for (int32_t& value : map->second)
        value = 0;
    const auto who = [&](int32_t nr) {
        const int place = placeOf.value(nr, -1);
        return QStringList{place < 0 ? QString() : map->keys[place].trimmed(), hereLogon.value(nr)};
    };
    QList<int> kept;
    QSet<int32_t> taken;
    QList<qsizetype> left;
    for (qsizetype k = 0; k < numbers.size(); ++k) {
        if (!names.value(k).trimmed().isEmpty())
            left << k;
    }
    const auto self = [&](qsizetype k) {
        return QStringList{names.value(k).trimmed(), thereLogon.value(int32_t(numbers[k]))};
    };
    // A clash is not written. Its references go to the user here who has the name, under a key
    // no full name has; those of a second new user of one logon name have no partner.
    const auto clash = [&](qsizetype k, int32_t here, const QString& holder) {
        ++m_nUsersLeftOut;
        if (here > 0) {
            const int32_t s = int32_t(numbers[k]);
            const int place = map->Place(QChar(0x1f) + QString::number(s));
            map->first[place] = here;
            map->second[place] = s;
            kept << place;
        }
        Say(CTextTable::Format(Msg(kMsgUserClash), self(k) + QStringList{holder}));
    };
    // By logon name first, then by full name; a user here is paired once.
    for (const bool byLogon : {true, false}) {
        QList<qsizetype> unpaired;
        for (qsizetype k : left) {
            const int32_t s = int32_t(numbers[k]);
            const QString full = names.value(k);
            const int32_t here = byLogon ? hereByLogon.value(LogonKey(thereLogon.value(s)), 0)
                                         : hereByName.value(full, 0);
            if (here <= 0) {
                unpaired << k;
                continue;
            }
            if (taken.contains(here)) {
                clash(k, here, QStringLiteral("%1 (%2)").arg(who(here).first(), who(here).last()));
                continue;
            }
            taken.insert(here);
            const int place = placeOf.value(here);
            map->second[place] = s;
            const bool sameName = map->keys[place] == full;
            if (byLogon && !sameName)
                kept << place;
            const int message = !byLogon   ? kMsgUserByName
                                : sameName ? kMsgUserSame
                                           : kMsgUserByLogon;
            Say(CTextTable::Format(Msg(message), self(k) + who(here)));
        }
        left = unpaired;
    }
    // New here, each logon name once.
    QHash<QString, QString> newLogons;
    for (qsizetype k : left) {
        const QString logon = LogonKey(thereLogon.value(int32_t(numbers[k])));
        if (!logon.isEmpty() && newLogons.contains(logon)) {
            clash(k, 0, newLogons.value(logon));
            continue;
        }
        map->second[map->Place(names.value(k))] = int32_t(numbers[k]);
        if (!logon.isEmpty())
            newLogons.insert(logon, QStringLiteral("%1 (%2)").arg(self(k).first(), self(k).last()));
    }
    return kept;
}

void CMobileSyncRecord::ListUsers(CIOAdminUser* pFirst, CIOAdminUser* pSecond, CSyncKeyMap* map) {
    if (!m_bOutward)
        *map = {};
    ListBoth<QList<int32_t>>(pFirst, pSecond, map,
                             [](CIOAdminUser* t, QStringList* names, QList<int32_t>* numbers) {
                                 AdminuserTraits::List(*t, names, numbers);
                             });
    // The users' own step reports the pairings, under its heading.
    if (!m_bOutward) {
        m_quiet = true;
        PairBeyondName(pFirst, pSecond, map);
        m_quiet = false;
    }
}

QStringList CMobileSyncRecord::KommKindsWithoutPlace(bool predict, int* freeNumbers) {
    const CSyncKeyMap& map = m_maps.kommunikation;
    QSet<int32_t> used;
    for (int32_t nr : map.first)
        if (nr >= 1 && nr <= CIOKommMedien::MaxKinds)
            used.insert(nr);
    int free = CIOKommMedien::MaxKinds - int(used.size());
    if (freeNumbers)
        *freeNumbers = free;
    // The entries of a field of the second stock.
    const auto entries = [this](int32_t n) {
        int32_t count = 0;
        m_pSecond->SQL_FetchInt(
            QStringLiteral("select count(*) from TESKOMM where TRIM(KOMM%1) <> ''").arg(n), &count);
        return count;
    };
    QStringList missing;
    for (qsizetype i = 0; i < map.keys.size(); ++i) {
        const int32_t s = map.second[i];
        if (s <= 0)
            continue;
        const int32_t here = map.first[i];
        if (here >= 1 && here <= CIOKommMedien::MaxKinds)
            continue;
        // A kind the transfer inserts takes the next free number while there is one.
        if (predict && here <= 0 && free > 0) {
            --free;
            continue;
        }
        if (s > CIOKommMedien::MaxKinds)
            continue;
        const int32_t count = entries(s);
        if (count > 0)
            missing << QStringLiteral("%1 (%2)").arg(map.keys[i].trimmed(), QString::number(count));
    }
    return missing;
}
