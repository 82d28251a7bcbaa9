#pragma once
// An address with all its notes, documents and links, as the reader of whole addresses fills
// it and the duplicate search and the mobile synchronisation move it. The arrays own their
// elements; an element lives until the matching Delete operation or the meta address ends.
// A copy copies the elements too: two records never share one.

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
    // The address, the work values and copies of the other's notes, documents and links.
    CMetaAdresse& operator=(const CMetaAdresse& other);

    static std::unique_ptr<CMetaAdresse> CreateObject() { return std::make_unique<CMetaAdresse>(); }

    // Copies the address part only; the notes, documents and links stay those of this record.
    CMetaAdresse& operator=(const CAdresse& other) {
        CAdresse::operator=(other);
        return *this;
    }

    // The four note texts of the note at `index` joined (each one blank read as empty); that
    // note becomes the current note. Empty for an index outside the array.
    QString GetNotizText(int index);
    // Whether the joined text of the note at `index` is exactly `text`; false outside.
    bool IsNotizText(int index, const QString& text) const;
    // Stores the text (up to 1000 characters, in four parts of 250) in the note at `index`,
    // or in a new note of this address appended when the index is outside the array: number
    // -1, level 5, not private, no follow-up, dated today, created by the user now. The note
    // is stamped as changed by the user now.
    void SetNotizText(const CLogIn* pLogIn, int index, const QString& text);
    // The current note (GetNotizText), null when there is none.
    CNotiz* CurrentNotiz() const;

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

private:
    // Index into m_Notizen; an index and not a pointer, so that a copy points at its own note.
    int m_nCurrentNotiz = -1;
};
