#pragma once
// What the pages of the address sheet after the address page share: their links, the refill
// flag, the save button (1187) and the previous and next buttons (1151, 1152) with Page Up and
// Page Down, F3 for the list's current row, the caption with the sheet's mark and the help topic.
// A page fills its controls from the working record (FillControls) and copies them back into
// it (StoreControls); the base runs them around activation, deactivation and saving.

#include "TesPropertySheet.h"

class CDlgAdresse;
class CIOLogIn;
class CLogIn;
class CSheetDocument;
class QPushButton;

class CAddressSheetPage : public CTesPropertyPage {
    Q_OBJECT
public:
    enum { IDC_VORHERIGE = 1151, IDC_NAECHSTE = 1152, IDC_SPEICHERN = 1187 };

    explicit CAddressSheetPage(const DialogTemplate& dialogTemplate, QWidget* parent = nullptr);

    void Attach(CDlgAdresse* sheet, CSheetDocument* doc, CLogIn* login, CIOLogIn* ioLogin);

    // Raised when the page must fill its controls from the working record when it is next shown
    // (a new address was prepared, or the sheet was made).
    bool m_bRefill = false;

    bool OnSetActive() override;
    bool OnKillActive() override;
    // The page holds input the user typed that is no change yet (a number not inserted, a note
    // not kept): dropping the sheet's state asks first, as for a changed address.
    virtual bool HoldsUntakenInput() const { return false; }

protected:
    // Controls from the working record, with change tracking suspended by the caller.
    virtual void FillControls() = 0;
    // Controls into the working record.
    virtual void StoreControls() = 0;
    // Input the page holds apart from the record (a value typed but not yet inserted) into it
    // before the page is left or saved; false, after the page's message, when it is refused.
    virtual bool TakePendingInput() { return true; }
    // Enables the controls by the user's rights and the read-only flag.
    virtual void EnableControls() {}
    // The caption in edit mode and in new mode (without the mark).
    virtual QString EditCaption() const = 0;
    virtual QString NewCaption() const { return EditCaption(); }
    // The static that shows the mark colour; 0 when the page has none.
    virtual int MarkLabelId() const { return 0; }
    // The help topic, "::/name.htm".
    virtual QString HelpTopic() const = 0;

    bool OnInitDialog() override;
    bool OnHelpInfo() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    // A control of the page reports a change (the page protocol's change tracking).
    void Changed();
    // The save button: new mode saves and goes back to the address page for the next address,
    // edit mode saves and shows what was stored.
    void OnSpeichern();
    // One address up or down the list (edit mode).
    void Step(int direction);
    void SetCaption(const QString& text);
    QPushButton* SaveButton() const;
    QString Msg(int number) const;
    bool Allowed(int right) const;

    CDlgAdresse* m_pSheet = nullptr;
    CSheetDocument* m_pDoc = nullptr;
    CLogIn* m_pLogIn = nullptr;
    CIOLogIn* m_pIOLogIn = nullptr;

private:
    // Fills, enables and captions the page for the sheet's current state.
    void Show();
};
