#include "address/MetaAdresse.h"

namespace {

template <class Element> void DeleteLastFirst(std::vector<std::unique_ptr<Element>>& elements) {
    while (!elements.empty())
        elements.pop_back();
}

} // namespace

CMetaAdresse::~CMetaAdresse() {
    DeleteNotizen();
    DeleteDokumente();
    DeleteTesLinks();
}

void CMetaAdresse::DeleteNotizen() {
    DeleteLastFirst(m_Notizen);
}

void CMetaAdresse::DeleteDokumente() {
    DeleteLastFirst(m_Dokumente);
}

void CMetaAdresse::DeleteTesLinks() {
    DeleteLastFirst(m_TesLinks);
}
