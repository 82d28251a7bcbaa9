#pragma once
// What the dialogs of a program other than the main one share: the logon they work on (its first
// connection and its text table), the administrator's full name that stamps what they write and
// names the holder of their table locks, their texts from the program's dialog category, F1,
// which opens the dialog's topic in the help file of the user's language, and a question
// before "Beenden" closes over a typed entry that was not stored.

#include "TesDialog.h"
#include "program/TypedEntry.h"

#include <QString>
#include <functional>
#include <initializer_list>

class CExDatabase;
class CIOLogIn;
class CLogIn;
class CTextTable;

class CProgramDialog : public CTesDialog {
    Q_OBJECT
public:
    // Set by the caller before DoModal.
    CLogIn* m_pLogIn = nullptr;
    CIOLogIn* m_pIOLogIn = nullptr; // every statement goes to its first connection

protected:
    // The text table's member that reads the program's dialog category.
    using DialogTexts = QString (CTextTable::*)(int number);

    // helpTopic: the topic of the help file, as "::/topic.htm".
    CProgramDialog(const DialogTemplate& dialogTemplate, const char* helpTopic,
                   DialogTexts dialogTexts, QWidget* parent);

    // Null until the caller has set the logon.
    CExDatabase* DB1() const;
    CTextTable* Texts() const;
    QString Msg(int number) const;
    // Entry of the program's dialog texts.
    QString Text(int number) const;
    QString Me() const;

    // A control and the number of its text in the dialog category.
    struct Caption {
        int id;
        int text;
    };
    // The caption from the dialog category and the texts of the controls.
    void SetCaptions(int caption, std::initializer_list<Caption> captions);

    bool OnHelpInfo() override;

    // An editor whose Neu and Ändern store the typed fields calls this whenever it has filled
    // them from a stored row or emptied them (see CTypedEntry).
    void EntryTaken();
    // OK ("Beenden") asks before it closes over an entry not stored: "Ja" keeps it to be
    // stored, with the focus in its field; "Nein" closes. A dialog that never called
    // EntryTaken closes at once.
    void OnOK() override;

private:
    const char* m_helpTopic;
    DialogTexts m_dialogTexts;
    CTypedEntry m_entry;
};

// Builds the dialog on the logon (and on the text table, where the dialog takes one and one is
// given), runs the session check and shows the dialog modally only while the logon holds.
template <class Dialog>
bool RunProgramDialog(CLogIn* pLogIn, CIOLogIn* pIOLogIn, const std::function<bool()>& loggedOff,
                      CTextTable* pTexts = nullptr) {
    Dialog dlg;
    dlg.m_pLogIn = pLogIn;
    dlg.m_pIOLogIn = pIOLogIn;
    if constexpr (requires { dlg.m_pTexts; }) {
        if (pTexts)
            dlg.m_pTexts = pTexts;
    }
    if (!loggedOff())
        dlg.DoModal();
    return true;
}
