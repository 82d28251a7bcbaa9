#include "address/IOMetaAdresse.h"

#include "address/AdressListReader.h"

#include <utility>
#include <vector>

namespace {

struct TextPair {
    QString CAdresse::*target;
    QString CIOAdressenVoll::*source;
};
struct NumberPair {
    int32_t CAdresse::*target;
    int32_t CIOAdressenVoll::*source;
};

// Each field of the record with the member of the same name; the record's lock and audit
// fields are the base's columns.
const std::pair<std::vector<NumberPair>, std::vector<TextPair>>& FieldPairs() {
    static const auto pairs = [] {
        std::pair<std::vector<NumberPair>, std::vector<TextPair>> result;
#define TES_PAIR_INT(Field, Setter)                                                                \
    result.first.push_back({&CAdresse::Field, &CIOAdressenVoll::Field});
#define TES_PAIR_TEXT(Field, Setter, W)                                                            \
    result.second.push_back({&CAdresse::Field, &CIOAdressenVoll::Field});
        TES_ADRESSE_ALL_FIELDS(TES_PAIR_INT, TES_PAIR_TEXT, TES_PAIR_TEXT, TES_PAIR_TEXT,
                               TES_PAIR_TEXT)
#undef TES_PAIR_INT
#undef TES_PAIR_TEXT
        return result;
    }();
    return pairs;
}

} // namespace

CIOMetaAdresse& CIOMetaAdresse::operator=(const CIOMetaAdresse& other) {
    if (this != &other) {
        CIOAdressenVoll::operator=(other);
        CMetaAdresse::CopyElements(m_Notizen, other.m_Notizen);
        CMetaAdresse::CopyElements(m_Dokumente, other.m_Dokumente);
        CMetaAdresse::CopyElements(m_TesLinks, other.m_TesLinks);
    }
    return *this;
}

int CIOMetaAdresse::ReadAbhaengige(long tesNr, bool clearAttributes, bool clearKomm,
                                   bool clearZusatz, bool skipNotizen, bool skipDokumente) {
    const int result = ReadByKey(tesNr);
    if (result == 0)
        return 0;
    DeleteNotizen();
    DeleteDokumente();
    DeleteLinks();
    // A row that could not be read gets no children: the caller would take them for the
    // emptied row's.
    if (result < 0)
        return result;
    if (clearAttributes)
        ResetAttribute();
    if (clearKomm)
        ResetKomm();
    if (clearZusatz)
        ResetZusatz();
    CAdressListReader::ReadChildren(m_pDB, int32_t(tesNr), skipNotizen, skipDokumente, &m_Notizen,
                                    &m_Dokumente, &m_TesLinks);
    return result;
}

void CIOMetaAdresse::CopyToAdresse(CMetaAdresse* pTarget) const {
    for (const NumberPair& pair : FieldPairs().first)
        pTarget->*pair.target = this->*pair.source;
    // Straight into the fields: the record's date setters would convert a stamp.
    for (const TextPair& pair : FieldPairs().second)
        pTarget->*pair.target = FieldText(this->*pair.source);
    // Through its delete, which also forgets the target's current note.
    pTarget->DeleteNotizen();
    CMetaAdresse::CopyElements(pTarget->m_Notizen, m_Notizen);
    CMetaAdresse::CopyElements(pTarget->m_Dokumente, m_Dokumente);
    CMetaAdresse::CopyElements(pTarget->m_TesLinks, m_TesLinks);
}
