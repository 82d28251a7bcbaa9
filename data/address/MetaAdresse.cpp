/*
 * Copies and frees the notes, documents and links of an address, and spreads a note's text over
 * its four columns or joins it again. m_pNotiz owns nothing: it points into m_Notizen, so whatever
 * replaces or empties that array must also set the pointer anew.
 */
#include "address/MetaAdresse.h"

#include "LogIn.h"
#include "TextWidth.h"

#include <QDate>

namespace {

constexpr int kNotePartChars = 250;
constexpr int kNoteParts = 4;

// The characters [from, from + count) of the text, never half of one.
QString MidCodePoints(const QString& text, qsizetype from, qsizetype count) {
    // The head is measured in UTF-16 units: if one of the first 250 characters is a surrogate
    // pair, its size is 251, and the next part starts there.
    const QString head = LeftCodePoints(text, from);
    return LeftCodePoints(text.mid(head.size()), count);
}

} // namespace

CMetaAdresse::~CMetaAdresse() {
    DeleteNotizen();
    DeleteDokumente();
    DeleteTesLinks();
}

CMetaAdresse::CMetaAdresse(const CMetaAdresse& other) : CAdresse(other) {
    CopyChildren(other);
}

CMetaAdresse& CMetaAdresse::operator=(const CMetaAdresse& other) {
    // Copying a record onto itself would clear its arrays before they are read.
    if (this != &other) {
        CAdresse::operator=(other);
        CopyChildren(other);
    }
    return *this;
}

void CMetaAdresse::CopyChildren(const CMetaAdresse& other) {
    CopyElements(m_Notizen, other.m_Notizen);
    CopyElements(m_Dokumente, other.m_Dokumente);
    CopyElements(m_TesLinks, other.m_TesLinks);
    m_nWork1 = other.m_nWork1;
    m_nWork2 = other.m_nWork2;
    m_nWork3 = other.m_nWork3;
    m_nWork4 = other.m_nWork4;
    // The current note of the copy is the copy of the other's current note.
    m_pNotiz = nullptr;
    // CopyElements keeps the order and the null entries, so the same index names the same note in
    // both arrays.
    for (size_t i = 0; i < other.m_Notizen.size(); ++i)
        if (other.m_Notizen[i].get() == other.m_pNotiz)
            m_pNotiz = m_Notizen[i].get();
}

QString CMetaAdresse::JoinedText(const CNotiz& note) {
    return StripBlanked(note.NOTIZ1) + StripBlanked(note.NOTIZ2) + StripBlanked(note.NOTIZ3) +
           StripBlanked(note.NOTIZ4);
}

QString CMetaAdresse::GetNotizText(int index) {
    // An index outside leaves the earlier current note in place.
    if (index < 0 || size_t(index) >= m_Notizen.size())
        return QString();
    m_pNotiz = m_Notizen[size_t(index)].get();
    return JoinedText(*m_pNotiz);
}

bool CMetaAdresse::IsNotizText(int index, const QString& text) const {
    if (index < 0 || size_t(index) >= m_Notizen.size())
        return false;
    return JoinedText(*m_Notizen[size_t(index)]) == text;
}

void CMetaAdresse::SetNotizText(const CLogIn* pLogIn, int index, const QString& text) {
    const QString user = pLogIn ? pLogIn->GetVollerName() : QString();
    const QString now = TimeStamp::Now();
    CNotiz* note = nullptr;
    if (index >= 0 && size_t(index) < m_Notizen.size()) {
        note = m_Notizen[size_t(index)].get();
    } else {
        // The array may move its pointers when it grows, but the notes themselves stay where they
        // are, so m_pNotiz remains valid.
        m_Notizen.push_back(std::make_unique<CNotiz>());
        note = m_Notizen.back().get();
        note->NOTIZNR = -1;
        note->TESNR = TESNR;
        note->STUFE = 5;
        note->PRIVAT = 0;
        note->WVUSERNR = 0;
        note->TAGDATUM = QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
        note->VORLAGE = QStringLiteral("99991231");
        note->WVENDE = QStringLiteral("99991231");
        note->CreateUser = LeftCodePoints(user, CNotiz::CreateUserWidth);
        note->CreateDate = now;
    }
    note->ModifyUser = LeftCodePoints(user, CNotiz::ModifyUserWidth);
    note->ModifyDate = now;
    QString* parts[kNoteParts] = {&note->NOTIZ1, &note->NOTIZ2, &note->NOTIZ3, &note->NOTIZ4};
    // All four parts are written, so a shorter text leaves nothing of the old one: 600 characters
    // give 250, 250, 100 and an empty NOTIZ4.
    for (int part = 0; part < kNoteParts; ++part)
        *parts[part] = MidCodePoints(text, part * kNotePartChars, kNotePartChars);
}

void CMetaAdresse::DeleteNotizen() {
    // Reset first, so that CurrentNotiz never returns a freed note.
    m_pNotiz = nullptr;
    DeleteElements(m_Notizen);
}

void CMetaAdresse::DeleteDokumente() {
    DeleteElements(m_Dokumente);
}

void CMetaAdresse::DeleteTesLinks() {
    DeleteElements(m_TesLinks);
}
