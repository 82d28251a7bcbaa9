#pragma once
// Base of every dialog: builds its controls from a template, reaches them by identifier, sends
// their notifications to handlers by identifier, exchanges data between members and controls,
// and runs modally (DoModal) or modeless (Create).
//
// A dialog class passes its template to the constructor, maps its handlers there, and
// overrides OnInitDialog, DoDataExchange, OnOK, OnCancel and OnHelpInfo as it needs.

#include "DataExchange.h"
#include "DialogTemplate.h"
#include "DialogUnits.h"
#include "TesCheckBox.h"
#include "TesComboBox.h"
#include "TesListBox.h"
#include "TesListCtrl.h"
#include "TesRadioButton.h"
#include "TesSpinButton.h"
#include "TesTabCtrl.h"
#include "TesTreeCtrl.h"

#include <QDialog>
#include <QList>
#include <QMap>
#include <QPointer>

#include <functional>
#include <map>
#include <memory>

class QAbstractButton;
class QPushButton;

// What a control reports to its dialog.
enum class Notify {
    Clicked,       // button pressed; list view item clicked
    DoubleClicked, // list box, list view, tree view
    Changed,       // edit text, typed combo text, spin position, check of a list/tree item
    SelChange,     // the user moved the selection (combo, list, list view, tree, tab)
    SelEndOk,      // the user confirmed a combo box choice
    SetFocus,      //
    KillFocus,     //
};

class CTesDialog : public QDialog {
    Q_OBJECT
public:
    explicit CTesDialog(const DialogTemplate& dialogTemplate, QWidget* parent = nullptr);
    ~CTesDialog() override;

    const DialogTemplate& Template() const { return m_template; }
    const CDialogUnits& Units() const { return *m_units; }

    // Modal run: builds the controls, OnInitDialog, then waits for EndDialog; returns its code.
    int DoModal();
    // Modeless: builds the controls, OnInitDialog, shows the dialog and returns at once.
    bool Create();
    void EndDialog(int result);
    bool IsRunning() const { return m_running; }
    // True while the dialog works and lets only events without user input through (an import
    // run); a script of the tests waits then, as the user has to.
    virtual bool IsBusy() const { return false; }
    // The code of the last EndDialog.
    int Result() const { return m_result; }

    // Members to controls (false) or controls to members (true); false when a check failed.
    bool UpdateData(bool saveAndValidate = true);

    // Controls by identifier; built on first use, so a dialog can fill them before the run.
    void EnsureControls();
    QWidget* GetDlgItem(int id) const;
    template <class W> W* Item(int id) const { return qobject_cast<W*>(GetDlgItem(id)); }
    int GetDlgCtrlID(const QWidget* widget) const;
    const ControlTemplate* ControlOf(int id) const;
    QList<int> ControlIds() const; // in template order

    void SetDlgItemText(int id, const QString& text);
    QString GetDlgItemText(int id) const;
    void SetDlgItemInt(int id, int value);
    int GetDlgItemInt(int id, bool* ok = nullptr) const;
    void CheckDlgButton(int id, int state); // 0, 1, 2 (indeterminate)
    int IsDlgButtonChecked(int id) const;
    // Checks check and unchecks the other identifiers first..last.
    void CheckRadioButton(int first, int last, int check);
    int GetCheckedRadioButton(int first, int last) const; // 0 when none
    void EnableDlgItem(int id, bool enable = true);
    bool IsDlgItemEnabled(int id) const;
    void ShowDlgItem(int id, bool show = true);
    bool IsDlgItemVisible(int id) const;
    void SetToolTip(int id, const QString& text);
    void SetButtonIcon(int id, const QIcon& icon);
    // The most characters (code points, as a column's width counts them) the edit, editable
    // combo box or multi-line edit takes; 0 or less: no limit.
    void LimitText(int id, int maxChars);
    // The limit LimitText set; 0 for none.
    int TextLimit(int id) const;
    void GotoDlgCtrl(int id);
    // The focus to the first enabled, shown tab stop of the template.
    void GotoFirstTabStop();
    // The shown push button marked as the default one, which Enter presses; 0 for none. While
    // a push button has the focus the mark is on that button, while a field with a button of
    // its own (SetEnterButton) has it on that one, else on the dialog's default button.
    int DefaultButtonId() const;
    // Enter in the field runs the button, a search field its search; 0 takes that back.
    void SetEnterButton(int fieldId, int buttonId);
    int EnterButtonOf(int fieldId) const; // 0 when the field has no button of its own
    int FocusedId() const;                // 0 when no control of the dialog holds the focus
    void SetWindowText(const QString& text) { setWindowTitle(text); }
    QString GetWindowText() const { return windowTitle(); }
    // Tab stops of a list box in dialog units.
    void SetTabStops(int id, const QList<int>& dialogUnits);

    // Handlers by identifier and notification; a later mapping replaces an earlier one.
    void MapNotify(int id, Notify code, std::function<void()> handler);
    void MapNotifyRange(int first, int last, Notify code, std::function<void(int id)> handler);
    template <class D> void MapNotify(int id, Notify code, void (D::*member)()) {
        D* self = static_cast<D*>(this);
        MapNotify(id, code, [self, member] { (self->*member)(); });
    }
    // Runs what the control's notification runs (also the default IDOK/IDCANCEL handling).
    void SendNotify(int id, Notify code);

    // The dialog's template font, scaled to pixels as the controls are.
    QFont DialogFont() const { return m_font; }

    // F1 and the caption's help button.
    void HelpRequested();
    // Opens a topic of a help file through the help service; the topic may be written as the
    // file's own "::/topic.htm". The dialog stays open whether or not the page exists.
    static void ShowHelpTopic(int fileNumber, const QString& topic);
    // The topic that OnHelpInfo opens unless a dialog overrides it.
    void SetHelpTopic(int fileNumber, const QString& topic);

protected:
    // True lets the layer put the focus on the first tab stop; false when it set it itself.
    virtual bool OnInitDialog();
    virtual void DoDataExchange(CDataExchange* pDX);
    // IDOK: takes the controls' values (UpdateData) and ends with IDOK when they pass.
    virtual void OnOK();
    virtual void OnCancel();
    // Help for the dialog; true when handled. By default the topic of SetHelpTopic, if any.
    virtual bool OnHelpInfo();
    // Creates the widget of one control; a dialog overrides this for its own control classes
    // (or Custom kinds) and calls the base for the rest. Geometry is set by the caller.
    virtual QWidget* CreateControl(const ControlTemplate& control);

    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

public slots:
    void accept() override;
    void reject() override;
    void done(int result) override;
    void setVisible(bool visible) override;

private:
    void BuildControls();
    void Wire(int id, QWidget* widget, const ControlTemplate& control);
    void PlaceControl(QWidget* widget, const ControlTemplate& control);
    void OnRadioChecked(int id);
    void RunInit();
    int GroupOf(int id) const;
    bool StepInGroup(int id, bool forward);
    void UpdateRadioTabStops(int group);
    // What Enter presses, as a dialog manager has it.
    void PressEnter();
    // The push button with the focus, or the one of the focused field (SetEnterButton); null
    // for none.
    QPushButton* ButtonForFocus() const;
    // The dialog's own default button, whichever button holds the mark for the focus now.
    QPushButton* RestingDefault() const;
    // Moves the default mark onto the button the focus calls for, or gives it back.
    void MarkDefaultForFocus();
    // Tab and Shift+Tab that leave a grid past its last or first cell taking input, and
    // Ctrl+Tab, which leaves it from any cell; true when the key was taken.
    bool TabOutOfGrid(QWidget* watched, const QKeyEvent* key);

    const DialogTemplate& m_template;
    QFont m_font;
    std::unique_ptr<CDialogUnits> m_units;
    bool m_built = false;
    bool m_running = false;
    int m_result = 0;
    int m_focusId = 0; // the control that was last told it has the focus
    int m_helpFile = 0;
    QString m_helpTopic;
    bool m_ownFocus = false;                  // OnInitDialog set the focus itself
    std::vector<int> m_order;                 // control ids in template order
    std::map<int, QPointer<QWidget>> m_items; // id -> widget
    std::map<int, int> m_groups;              // id -> template group
    std::map<int, int> m_enterButtons;        // field id -> the button Enter runs in it
    QPointer<QPushButton> m_focusMark;        // a button marked for the focus, not by default
    QPointer<QPushButton> m_restingDefault;   // the default button that gave it the mark
    std::map<std::pair<int, int>, std::function<void(int)>> m_handlers;
    struct Range {
        int first, last;
        Notify code;
        std::function<void(int)> handler;
    };
    std::vector<Range> m_ranges;
};
