#pragma once
// An address with all its notes, documents and links, as the reader of whole addresses fills
// it and the duplicate search and the mobile synchronisation move it. The arrays own their
// elements; an element lives until the matching Delete operation or the meta address ends.

#include "address/Adresse.h"
#include "history/Dokument.h"
#include "history/Notiz.h"
#include "history/TesLink.h"

#include <memory>
#include <vector>

class CMetaAdresse : public CAdresse {
public:
    CMetaAdresse() = default;
    // Elements are removed last first.
    ~CMetaAdresse() override;
    CMetaAdresse(const CMetaAdresse&) = delete;
    CMetaAdresse& operator=(const CMetaAdresse&) = delete;

    static std::unique_ptr<CMetaAdresse> CreateObject() { return std::make_unique<CMetaAdresse>(); }

    // Copies the address part only; the notes, documents and links stay those of this record.
    CMetaAdresse& operator=(const CAdresse& other) {
        CAdresse::operator=(other);
        return *this;
    }

    // Each empties one array, last element first.
    void DeleteNotizen();
    void DeleteDokumente();
    void DeleteTesLinks();

    std::vector<std::unique_ptr<CNotiz>> m_Notizen;
    std::vector<std::unique_ptr<CDokument>> m_Dokumente;
    std::vector<std::unique_ptr<CTesLink>> m_TesLinks;
    // Working values of the administration programs (the note being appended, say).
    int32_t m_nWork1 = 0;
    int32_t m_nWork2 = 0;
    int32_t m_nWork3 = 0;
    int32_t m_nWork4 = 0;
};
