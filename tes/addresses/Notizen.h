#pragma once
// The address sheet's notes page: the notes of the address with their follow-up dates. The page
// lists the notes and edits one at a time; "Neu", "Ändern" and "Löschen" only keep the change
// in the sheet's pending notes, which the sheet's save writes together with the address.
//
// A note added here carries a negative number until it is saved: the save chooses its real
// number while it holds the address's key guard, so that two writers never pick the same one.

#include "AddressSheetPage.h"
#include "history/Notiz.h"
#include "templates/NotizenTemplate.h"

#include <QColor>
#include <QList>
#include <QString>

#include <cstdint>

class CDrawListBox;

class CNotizen : public CAddressSheetPage {
    Q_OBJECT
public:
    using enum NotizenTemplate::Control;

    // At most so many notes are listed before "Neu" refuses more.
    static constexpr int MaxNotes = 500;

    explicit CNotizen(QWidget* parent = nullptr);

    // Lists the notes of the sheet's address anew and empties the editor and the pending
    // changes; nothing while the sheet holds unsaved changes of a listed address.
    void Refresh();
    // Drops the pending changes and the list's numbers.
    void ResetPending();
    // A new note of the user with that text, dated today, numbered by the save.
    static CNotiz NewNote(const QString& text, const QString& user);

    // The numbers of the listed notes in list order (negative for notes not yet saved).
    const QList<int32_t>& ListedNumbers() const { return m_aListNotizNr; }
    // The tooltip of the selected note (who made and changed it, why it is locked) and its
    // colour.
    QString NoteToolTip() const { return m_strTip; }
    QColor NoteToolTipColor() const { return m_tipColor; }

    // Text typed into the note edit that neither "Neu" nor "Ändern" kept.
    bool HoldsUntakenInput() const override;

protected:
    bool OnInitDialog() override;
    bool OnSetActive() override;
    QWidget* CreateControl(const ControlTemplate& control) override;
    void FillControls() override;
    long ShownTesNr() const;
    // The notes travel only in the pending list: nothing goes into the address record.
    void StoreControls() override {}
    void EnableControls() override;
    QString EditCaption() const override;
    QString NewCaption() const override;
    QString HelpTopic() const override { return QStringLiteral("::/avnote.htm"); }

private:
    void OnSelchangeListe();
    void OnNeu() { StoreNote(QLatin1Char('N')); }
    void OnAendern() { StoreNote(QLatin1Char('A')); }
    void OnLoeschen() { StoreNote(QLatin1Char('L')); }
    void OnChangeNotiz();
    void OnSaveButton();

    // Keeps the editor's note as a pending change: 'N' new, 'A' changed, 'L' deleted.
    void StoreNote(QChar code);
    // The note into the working entry from the database; false when it was not read.
    bool LoadNote(int32_t notizNr);
    void ClearEditor();
    void FillBenutzer();
    // Selects the row of the note and shows it; false when no row carries the number.
    bool SelectNote(int32_t notizNr);
    // The pending entry of the note, -1 when it has none.
    int PendingIndex(int32_t notizNr) const;
    // The line of the note in the list and its colour (red for private and restricted notes).
    QString ListLine(const CNotiz& note) const;
    uint32_t ListColor(const CNotiz& note) const;
    bool NewAllowed() const;
    bool IsAdmin() const;
    QString UserName() const;
    CDrawListBox* List() const;
    // The sheet's writing mode: the mode that opens one note edits.
    int Mode() const;

    // The note being shown or edited.
    CNotiz m_work;
    QList<int32_t> m_aListNotizNr;
    // The users of rows 1 and on of the for-user box.
    QList<uint32_t> m_aBenutzerNr;
    // The pending changes this page made; a different count in the sheet means they were
    // saved or dropped meanwhile.
    int m_nAenderungen = 0;
    // The address and mode the list was last filled for.
    long m_nListedTesNr = -1;
    int m_nListedMode = -1;
    bool m_bReadOnly = false;
    QString m_strTip;
    // What the note edit showed when the page last filled it.
    QString m_strShownText;
    QColor m_tipColor;
};
