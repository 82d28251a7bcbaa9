#pragma once
// An entry of an editor dialog that its Neu and Ändern store: what the typed fields held when
// the dialog last filled them from a stored row or emptied them, and the question before the
// dialog closes over an entry that differs from that.

#include <QString>
#include <map>

class CTesDialog;

class CTypedEntry {
public:
    // The message that asks whether to keep the entry.
    enum { QuestionMessage = 1620 };

    // What the dialog's typed fields hold now counts as taken.
    void Take(const CTesDialog& dialog);
    // The first typed field whose text differs from what Take found; 0 for none, also before
    // the first Take.
    int UntakenField(const CTesDialog& dialog) const;
    // Before the dialog closes: with an entry not taken, asks the question (Yes/No). true when
    // the user keeps the entry: the focus is then in its field and the dialog stays open.
    bool KeepOnClose(CTesDialog& dialog, const QString& question) const;

private:
    std::map<int, QString> m_taken; // typed field id -> its text when taken
};
