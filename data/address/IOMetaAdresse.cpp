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

// The fields of the record and the members of the object by their common name; the record's
// lock and audit fields come from the base's columns.
const std::pair<std::vector<NumberPair>, std::vector<TextPair>>& FieldPairs() {
    static const auto pairs = [] {
        std::pair<std::vector<NumberPair>, std::vector<TextPair>> result;
        const auto& own = CIOAdressenVoll::Fields();
        for (const auto& field : CAdresse::Fields().numbers)
            for (const auto& member : own.numbers)
                if (qstrcmp(field.name, member.name) == 0)
                    result.first.push_back({field.field, member.field});
        const std::pair<const char*, QString CIOAdressenVoll::*> base[] = {
            {"SEMAPHORE", &CIOAdressenVoll::SEMAPHORE},
            {"INUSE", &CIOAdressenVoll::INUSE},
            {"CREATEUSER", &CIOAdressenVoll::CREATEUSER},
            {"MODIFYUSER", &CIOAdressenVoll::MODIFYUSER},
            {"CREATEDATE", &CIOAdressenVoll::CREATEDATE},
            {"MODIFYDATE", &CIOAdressenVoll::MODIFYDATE}};
        for (const auto& field : CAdresse::Fields().texts) {
            for (const auto& member : own.texts)
                if (qstrcmp(field.name, member.name) == 0)
                    result.second.push_back({field.field, member.field});
            for (const auto& [name, member] : base)
                if (qstrcmp(field.name, name) == 0)
                    result.second.push_back({field.field, member});
        }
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
