#include "sync/MobileSyncRecord.h"

#include "ExDatabase.h"
#include "LogIn.h"
#include "TesCommonStruct.h"
#include "TextTable.h"

CSyncTables::CSyncTables(CExDatabase* pDB, CLogIn* pLogIn)
    : adminGruppen(pDB, pLogIn), adminUser(pDB, pLogIn), adressen(pDB), aFormate(pDB, pLogIn),
      anreden(pDB), attrFilter(pDB), attribute(pDB), auswertungen(pDB), bAnreden(pDB),
      berFilter(pDB), berufe(pDB), blz(pDB), darstellungen(pDB), etiketten(pDB), feldnamen(pDB),
      kommMedien(pDB), landDaten(pDB, pLogIn), notizen(pDB), plz(pDB), positionen(pDB),
      printer(pDB), sammelpool(pDB), sortFilter(pDB), suchFilter(pDB), titel(pDB), zusaetze(pDB),
      dokumente(pDB), importFilter(pDB), adressCache(pDB), gvArtikel(pDB), gvAktionen(pDB),
      gvTesArtikel(pDB), pellform(pDB), uEinst(pDB, pLogIn), tesLinks(pDB), adminInfos(pDB, pLogIn),
      listReader(pDB) {}

CMobileSyncRecord::CMobileSyncRecord(CExDatabase* pFirst, CExDatabase* pSecond, int mode,
                                     CLogIn* pLogIn, CIOLogIn* pLogInProc)
    : m_pLogIn(pLogIn), m_pLogInProc(pLogInProc), m_pFirst(pFirst), m_pSecond(pSecond) {
    if (m_pSecond && m_pFirst) {
        m_pSecond->m_pTexts = m_pFirst->m_pTexts;
        m_pSecond->m_pLogIn = m_pFirst->m_pLogIn;
    }
    m_bOutward = mode == 0 ? 1 : 0;
    m_first = std::make_unique<CSyncTables>(pFirst, pLogIn);
    m_second = std::make_unique<CSyncTables>(pSecond, pLogIn);
}

CMobileSyncRecord::~CMobileSyncRecord() = default;

namespace {
// Both stocks' lists merge alike whatever the value type.
template <class Value>
void MergeInto(int side, const QStringList& keys, const QList<Value>& values,
               CSyncKeyMapOf<Value>* map) {
    const int n = int(qMin(keys.size(), values.size()));
    for (int i = 0; i < n; ++i) {
        if (keys[i].trimmed().isEmpty())
            continue;
        const int at = map->Place(keys[i]);
        (side != 0 ? map->first : map->second)[at] = values[i];
    }
}
} // namespace

void CMobileSyncRecord::MergeKeyList(int side, const QStringList& keys,
                                     const QList<int32_t>& values, CSyncKeyMap* map) {
    MergeInto(side, keys, values, map);
}

void CMobileSyncRecord::MergeKeyList(int side, const QStringList& keys,
                                     const QList<uint32_t>& values, CSyncKeyMap* map) {
    QList<int32_t> signedValues;
    signedValues.reserve(values.size());
    for (uint32_t v : values)
        signedValues << int32_t(v);
    MergeKeyList(side, keys, signedValues, map);
}

void CMobileSyncRecord::MergeKeyList(int side, const QStringList& keys, const QStringList& values,
                                     CSyncTextKeyMap* map) {
    MergeInto(side, keys, values, map);
}

int32_t CMobileSyncRecord::TranslateNumber(const QList<int32_t>& targetValues,
                                           const QList<int32_t>& sourceValues, int32_t number) {
    if (number == 0)
        return 0;
    const qsizetype n = qMin(targetValues.size(), sourceValues.size());
    for (qsizetype i = 0; i < n; ++i) {
        // A key the target stock lacks (value 0) pairs the number with nothing.
        if (sourceValues[i] == number)
            return targetValues[i] != 0 ? targetValues[i] : -1;
    }
    return -1;
}

int CMobileSyncRecord::TranslateAttributFlags(CAttrFilter* pRecord) {
    const int width = CIOAttribute::FlagsPerColumn;
    // A column read shorter than its width is padded: its missing flags are not set.
    QString flags = pRecord->ATTRNR1.leftJustified(width, QLatin1Char('0'), true) +
                    pRecord->ATTRNR2.leftJustified(width, QLatin1Char('0'), true);
    if (PermuteAttributFlags(&flags) != 0)
        return -1;
    pRecord->ATTRNR1 = flags.left(width);
    pRecord->ATTRNR2 = flags.mid(width);
    return 0;
}

int CMobileSyncRecord::PermuteAttributFlags(QString* flags) {
    const int count = CIOAttribute::MaxAttributes;
    if (flags->size() != count)
        return -1;
    if (m_attrPositions.isEmpty()) {
        m_attrPositions = QList<int32_t>(count, -1);
        for (qsizetype i = 0; i < m_mapAttribute.keys.size(); ++i) {
            const int32_t second = m_mapAttribute.second[i];
            const int32_t first = m_mapAttribute.first[i];
            if (second >= 1 && second <= count)
                m_attrPositions[second - 1] = first >= 1 && first <= count ? first - 1 : -1;
        }
    }
    QString permuted(count, QLatin1Char('0'));
    for (int p = 0; p < count; ++p) {
        const QChar c = flags->at(p);
        // A flag whose attribute has no partner in the first stock is dropped, never moved
        // onto attribute 1 or outside the flags.
        if (c != QLatin1Char('0') && m_attrPositions[p] >= 0)
            permuted[m_attrPositions[p]] = c;
    }
    *flags = permuted;
    return 0;
}

void CMobileSyncRecord::TranslateFilterFields(CAuswertung* r) {
    int32_t* owners[] = {&r->USERNR1,     &r->USERNR2,     &r->USERNR3,     &r->USERNR4,
                         &r->USERNR5,     &r->ATTRUSERNR1, &r->ATTRUSERNR2, &r->ATTRUSERNR3,
                         &r->ATTRUSERNR4, &r->ATTRUSERNR5, &r->SORTUSERNR,  &r->OUTUSERNR};
    for (int32_t* owner : owners)
        *owner = TranslateNumber(m_mapUser.first, m_mapUser.second, *owner);
}

QString CMobileSyncRecord::WorkingUser() const {
    return m_pLogIn ? m_pLogIn->GetVollerName() : QString();
}

QString CMobileSyncRecord::Now() {
    return TimeStamp::Now();
}

void CMobileSyncRecord::ResetCounters() {
    m_nCount1 = m_nCount2 = m_nInserted = m_nUpdated = m_nCount5 = 0;
}

QString CMobileSyncRecord::Protocol(int result, const QString& key) {
    CTextTable* texts = m_pFirst ? m_pFirst->m_pTexts : nullptr;
    if (!texts)
        return QString();
    if (result == -2) {
        const QString text = CTextTable::Format(texts->GetMsgText(892), {key});
        m_protocol << text;
        return text;
    }
    if (result == -1)
        m_protocol << texts->GetMsgText(893);
    return QString();
}

QString CMobileSyncRecord::SettingName(const QString& key) {
    const qsizetype cut = key.lastIndexOf(QChar(0x1f));
    return cut < 0 ? key : key.left(cut);
}
