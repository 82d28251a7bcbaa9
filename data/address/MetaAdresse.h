#pragma once
// An address with all its notes, documents and links, as the reader of whole addresses fills
// it and the duplicate search and the mobile synchronisation move it. The arrays own their
// elements; an element lives until the matching Delete operation or the meta address ends. A
// copy of a meta address gets copies of the elements, so that each record frees only its own.

#include "address/Adresse.h"
#include "history/Dokument.h"
#include "history/Notiz.h"
#include "history/TesLink.h"

#include <QString>
#include <memory>
#include <vector>

class CLogIn;

class CMetaAdresse : public CAdresse {
public:
    CMetaAdresse() = default;
    // Elements are removed last first.
    ~CMetaAdresse() override;
    CMetaAdresse(const CMetaAdresse& other);
    CMetaAdresse& operator=(const CMetaAdresse& other);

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

    // The note at the index: NOTIZ1 to NOTIZ4 joined (a lone blank read as empty), and that
    // note becomes the current one; an index outside the notes gives the empty text.
    QString GetNotizText(int index);
    // Whether the joined text of the note at the index is exactly the text; false outside.
    bool IsNotizText(int index, const QString& text) const;
    // Stores the text in the note at the index, or in a new note appended when the index lies
    // outside (number -1, this address, level 5, not private, no follow-up, dated today, no
    // follow-up or end date, created by the user now). The note is stamped as modified by the
    // user now, and the text goes into NOTIZ1 to NOTIZ4, 250 characters each; what lies beyond
    // 1000 characters is dropped.
    void SetNotizText(const CLogIn* pLogIn, int index, const QString& text);
    // The note GetNotizText made current; null before.
    CNotiz* CurrentNotiz() const { return m_pNotiz; }

    using Notizen = std::vector<std::unique_ptr<CNotiz>>;
    using Dokumente = std::vector<std::unique_ptr<CDokument>>;
    using TesLinks = std::vector<std::unique_ptr<CTesLink>>;
    // Replaces the elements of the target by copies of the source's.
    template <class Element>
    static void CopyElements(std::vector<std::unique_ptr<Element>>& target,
                             const std::vector<std::unique_ptr<Element>>& source) {
        target.clear();
        target.reserve(source.size());
        for (const auto& element : source)
            target.push_back(element ? std::make_unique<Element>(*element) : nullptr);
    }

    // Empties the elements, last one first.
    template <class Element>
    static void DeleteElements(std::vector<std::unique_ptr<Element>>& elements) {
        while (!elements.empty())
            elements.pop_back();
    }

    Notizen m_Notizen;
    Dokumente m_Dokumente;
    TesLinks m_TesLinks;
    // Working values of the administration programs (the note being appended, say).
    int32_t m_nWork1 = 0;
    int32_t m_nWork2 = 0;
    int32_t m_nWork3 = 0;
    int32_t m_nWork4 = 0;

private:
    static QString JoinedText(const CNotiz& note);
    void CopyChildren(const CMetaAdresse& other);

    CNotiz* m_pNotiz = nullptr;
};
