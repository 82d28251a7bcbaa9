#pragma once
// The cards of vCard files as another program wrote them: many cards to a file, or a folder
// of such files (taken by name), each card with its file and line so that a fault can be
// found. A card without END:VCARD is reported and left out; a line that is neither a property
// nor the continuation of one is reported and passed over, and its card is read without it.

#include "VCardLines.h"

#include <QList>
#include <QString>

struct CVCardEntry {
    QString file;
    int line = 0;        // of BEGIN:VCARD
    bool modern = false; // 3.0 or 4.0: escaped values
    QList<CVCardProperty> properties;

    // Every property of the name, in card order.
    QList<const CVCardProperty*> All(const char* name) const;
    // The first one, or null.
    const CVCardProperty* First(const char* name) const;
    // The label an address book gives a group ("item1.X-ABLabel:Work"), empty without one.
    QString GroupLabel(const QString& group) const;
};

class CVCardReader {
public:
    enum class Fault {
        Unreadable,  // the file or folder cannot be read
        NoEnd,       // a card without END:VCARD before the next card or the file's end
        NotAProperty // a line that is neither a property nor a continuation: passed over
    };
    struct Error {
        Fault fault;
        QString file;
        int line = 0;
    };

    // Reads a file, or every *.vcf and *.vcard file of a folder by name; false when the path
    // can be read as neither.
    bool Read(const QString& path);

    const QList<CVCardEntry>& Cards() const { return m_cards; }
    const QList<Error>& Errors() const { return m_errors; }

private:
    bool ReadFile(const QString& path);

    QList<CVCardEntry> m_cards;
    QList<Error> m_errors;
};
