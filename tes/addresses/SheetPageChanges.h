#pragma once
// What the pages of the address sheet changed beside the working record: the attribute flags,
// the privacy marks, the files of the documents page and the pending notes and documents. The
// next save writes them with the address.

#include "address/AddressSave.h"

#include <QList>
#include <QString>
#include <QStringList>

class CSheetPageChanges {
public:
    // After a save wrote them: the pending notes and documents and the touched files go.
    void ClearWritten();

    // The 500 attribute flags of the attributes page, and as loaded or last saved.
    QString attrFlags;
    QString loadedAttrFlags;
    // Field codes the pages marked private: communication entries, and the four dates.
    QList<int> privacyKomm;
    QList<int> privacyDates;
    // Files the documents page made ("NT") or whose document it removed ("L").
    QStringList touchedFiles;
    QStringList touchedCodes;
    // The pending changes of the notes and documents pages.
    QList<CAddressSave::PendingNote> notes;
    QList<CAddressSave::PendingDocument> documents;
};
