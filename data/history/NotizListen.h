#pragma once
// The rows the cross-address note lists hand to their dialogs and exports: the follow-up list,
// the note search and the appointments. The data layer fills plain rows; the dialog draws them.

#include <QList>
#include <QString>
#include <cstdint>

// One line of the follow-up list or the note search. `notizNr` is above 0 for a note, 0 for a
// yearly date of the address and the negated DOKNR for a document.
struct CNotizZeile {
    QString text;
    int32_t notizNr = 0;
    int32_t tesNr = 0;
    bool operator==(const CNotizZeile&) const = default;
};

// One appointment for the calendar export: the follow-up date ("%Y%m%d"), a title and a body;
// the note or document it comes from, by its number within the address.
struct CTermin {
    int32_t tesNr = 0;
    QString datum;
    QString titel;
    QString text;
    int32_t nr = 0;
    bool document = false;
};

// Which follow-ups become appointments.
struct CTerminAuswahl {
    bool notesAll = false;
    bool notesOwn = false;
    bool docsAll = false;
    bool docsOwn = false;
};
