#pragma once
// What distinguishes the lookup-table editors: the template, the table's rows, the edits with
// their limits, the list's columns, the texts, the help topic and the few rules of their own.
// One editor class (CDlgLookupEditor) runs every variant.

#include "LookupRows.h"

#include <memory>

class CIOLogIn;
class CLogIn;
struct DialogTemplate;

namespace LookupVariants {

// What the combo beside the edits chooses.
enum class Choice { None, LetterSalutation, TitleStatus };
// How the second edit's text is taken: trimmed at the front, or as the characters between last
// name and suffix.
enum class Second { None, Trimmed, Separator };
// Where a text comes from: the messages or the program's dialog texts.
enum class Source { Message, DialogText };

struct Column {
    int text;
    int width; // pixels
    Source source = Source::Message;
};

struct Variant {
    const char* name; // the dialog's class
    const DialogTemplate* dialogTemplate;
    const char* helpTopic;
    std::unique_ptr<ILookupRows> (*rows)(CLogIn*, CIOLogIn*);
    bool captionFromMenu; // the caption is a menu text of the program
    int caption;
    int buttons[4]; // Neu, Ändern, Löschen, Beenden
    int notes[3];   // the note frame, its text, the label of the second edit; -1 none
    Column columns[3];
    int columnCount;
    int nameLimit;
    int secondLimit;
    Second second;
    Choice choice;
    bool secondShown;      // the second text has a column of its own
    bool asksBeforeDelete; // message 1011; the history rows lose the activity kind
};

extern const Variant kAnreden;
extern const Variant kBriefanreden;
extern const Variant kBerufe;
extern const Variant kPositionen;
extern const Variant kTitel;
extern const Variant kNamenszusaetze;
extern const Variant kVorgaenge;

} // namespace LookupVariants
