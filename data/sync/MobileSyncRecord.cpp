/*
 * Sets up what the steps of a synchronisation run share: a set of table objects for each
 * connection, the direction, the counters and the protocol. Protocol turns the result of a write
 * into a count and a message, and the small helpers supply the stamps and take setting names out
 * of map keys.
 */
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
    // Only mode 0 is outward; 1, 2 or a negative mode all give 0.
    m_bOutward = mode == 0 ? 1 : 0;
    m_first = std::make_unique<CSyncTables>(pFirst, pLogIn);
    m_second = std::make_unique<CSyncTables>(pSecond, pLogIn);
}

CMobileSyncRecord::~CMobileSyncRecord() = default;

QString CMobileSyncRecord::WorkingUser() const {
    return m_pLogIn ? m_pLogIn->GetVollerName() : QString();
}

QString CMobileSyncRecord::Now() {
    return TimeStamp::Now();
}

void CMobileSyncRecord::ResetCounters() {
    // m_nRefused is not reset here and goes on adding up.
    m_nCount1 = m_nCount2 = m_nInserted = m_nUpdated = m_nCount5 = 0;
}

QString CMobileSyncRecord::Protocol(int result, const QString& key) {
    // Counted before the text table is looked up, so a refusal counts even when no message can be
    // made.
    if (result < 0)
        ++m_nRefused;
    CTextTable* texts = m_pFirst ? m_pFirst->m_pTexts : nullptr;
    if (!texts)
        return QString();
    if (result == -2) {
        const QString text = CTextTable::Format(texts->GetMsgText(892), {key});
        m_protocol << text;
        return text;
    }
    // This message goes into the protocol only; the answer stays empty.
    if (result == -1)
        m_protocol << texts->GetMsgText(893);
    return QString();
}

QString CMobileSyncRecord::SettingName(const QString& key) {
    // Cuts at the last separator: "Liste", 0x1f, "7" gives "Liste". A key without one is returned
    // whole.
    const qsizetype cut = key.lastIndexOf(QChar(0x1f));
    return cut < 0 ? key : key.left(cut);
}
