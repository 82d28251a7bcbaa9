#pragma once
// One address of any stock the connection reaches, read whole for its transfer into another:
// the full address object with the address's notes, documents and links. The record owns its
// children; a copy into a CMetaAdresse hands the target copies of them, so that each record
// frees only its own and the target's stay valid after the next read or the end of this one.

#include "address/MetaAdresse.h"
#include "history/IOAdressenVoll.h"

class CIOMetaAdresse : public CIOAdressenVoll {
public:
    CIOMetaAdresse(CLogIn* pLogIn, CExDatabase* pDB, int lockMode, int numberLimit)
        : CIOAdressenVoll(pLogIn, pDB, lockMode, numberLimit) {}
    template <class Logon, class = decltype(std::declval<Logon&>().GetDB1())>
    CIOMetaAdresse(CLogIn* pLogIn, Logon* pLogon, int lockMode, int numberLimit)
        : CIOMetaAdresse(pLogIn, pLogon ? pLogon->GetDB1() : nullptr, lockMode, numberLimit) {}
    ~CIOMetaAdresse() override = default;
    // The members and copies of the other's children.
    CIOMetaAdresse& operator=(const CIOMetaAdresse& other);

    // Reads the address and what hangs on it: the row (then emptied of its attribute flags,
    // communication entries or additional data where asked), and the lists of notes and
    // documents (empty where skipped) and links, each emptied first. The base's ReadByKey: 0
    // when there is no such address, the lists then stay as they were; a negative code when
    // the row's statement failed, the lists are then emptied and not read.
    int ReadAbhaengige(long tesNr, bool clearAttributes, bool clearKomm, bool clearZusatz,
                       bool skipNotizen, bool skipDokumente);
    int ReadAbhaengige(long tesNr) {
        return ReadAbhaengige(tesNr, false, false, false, false, false);
    }

    // Every value of the row as its getter gives it (dates and stamps unconverted), the base's
    // audit and lock columns included, and copies of the three lists.
    void CopyToAdresse(CMetaAdresse* pTarget) const;

    void DeleteNotizen() { CMetaAdresse::DeleteElements(m_Notizen); }
    void DeleteDokumente() { CMetaAdresse::DeleteElements(m_Dokumente); }
    void DeleteLinks() { CMetaAdresse::DeleteElements(m_TesLinks); }

    CMetaAdresse::Notizen m_Notizen;
    CMetaAdresse::Dokumente m_Dokumente;
    CMetaAdresse::TesLinks m_TesLinks;
};
