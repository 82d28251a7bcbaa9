#include "address/MetaAdresse.h"

#include "LogIn.h"
#include "TesCommonStruct.h"

#include <QDate>

namespace {

template <class Element>
void CopyElements(const std::vector<std::unique_ptr<Element>>& from,
                  std::vector<std::unique_ptr<Element>>* to) {
    to->clear();
    to->reserve(from.size());
    for (const auto& element : from)
        to->push_back(std::make_unique<Element>(*element));
}

QString JoinedText(const CNotiz& note) {
    return StripBlanked(note.NOTIZ1) + StripBlanked(note.NOTIZ2) + StripBlanked(note.NOTIZ3) +
           StripBlanked(note.NOTIZ4);
}

const QString kNoDate = QStringLiteral("99991231");

template <class Element> void DeleteLastFirst(std::vector<std::unique_ptr<Element>>& elements) {
    while (!elements.empty())
        elements.pop_back();
}

} // namespace

CMetaAdresse::CMetaAdresse(const CMetaAdresse& other) : CAdresse(other) {
    *this = other;
}

CMetaAdresse& CMetaAdresse::operator=(const CMetaAdresse& other) {
    if (this == &other)
        return *this;
    CAdresse::operator=(other);
    DeleteNotizen();
    DeleteDokumente();
    DeleteTesLinks();
    CopyElements(other.m_Notizen, &m_Notizen);
    CopyElements(other.m_Dokumente, &m_Dokumente);
    CopyElements(other.m_TesLinks, &m_TesLinks);
    m_nWork1 = other.m_nWork1;
    m_nWork2 = other.m_nWork2;
    m_nWork3 = other.m_nWork3;
    m_nWork4 = other.m_nWork4;
    m_nCurrentNotiz = other.m_nCurrentNotiz;
    return *this;
}

QString CMetaAdresse::GetNotizText(int index) {
    if (index < 0 || size_t(index) >= m_Notizen.size())
        return QString();
    m_nCurrentNotiz = index;
    return JoinedText(*m_Notizen[size_t(index)]);
}

bool CMetaAdresse::IsNotizText(int index, const QString& text) const {
    if (index < 0 || size_t(index) >= m_Notizen.size())
        return false;
    return JoinedText(*m_Notizen[size_t(index)]) == text;
}

CNotiz* CMetaAdresse::CurrentNotiz() const {
    if (m_nCurrentNotiz < 0 || size_t(m_nCurrentNotiz) >= m_Notizen.size())
        return nullptr;
    return m_Notizen[size_t(m_nCurrentNotiz)].get();
}

void CMetaAdresse::SetNotizText(const CLogIn* pLogIn, int index, const QString& text) {
    const QString user = pLogIn ? pLogIn->GetVollerName() : QString();
    const QString now = TimeStamp::Now();
    CNotiz* note = nullptr;
    if (index >= 0 && size_t(index) < m_Notizen.size()) {
        note = m_Notizen[size_t(index)].get();
    } else {
        m_Notizen.push_back(std::make_unique<CNotiz>());
        note = m_Notizen.back().get();
        note->NOTIZNR = -1;
        note->TESNR = TESNR;
        note->STUFE = 5;
        note->PRIVAT = 0;
        note->WVUSERNR = 0;
        note->TAGDATUM = QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
        note->VORLAGE = kNoDate;
        note->WVENDE = kNoDate;
        note->CreateUser = user;
        note->CreateDate = now;
    }
    note->ModifyUser = user;
    note->ModifyDate = now;
    constexpr int kPiece = CNotiz::NOTIZ1Width;
    // Past the fourth part the text is dropped.
    note->NOTIZ1 = text.mid(0, kPiece);
    note->NOTIZ2 = text.mid(kPiece, kPiece);
    note->NOTIZ3 = text.mid(2 * kPiece, kPiece);
    note->NOTIZ4 = text.mid(3 * kPiece, kPiece);
}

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
