#pragma once
// The toolbar of the info window: the switches of the event types and of the user's own
// events, the process combo, the comment and address-list buttons, the search combo with its
// button and the copy to the clipboard. The combos stay hidden and disabled until the event
// list exists. Every button reports its command id.

#include <QMap>
#include <QObject>

class CTesComboBox;
class QAction;
class QToolBar;

class CInfoSearchBar : public QObject {
    Q_OBJECT
public:
    enum {
        IDC_PROCESS_COMBO = 33124,
        IDC_SEARCH_COMBO = 33143,
        ID_OWN_DATA = 33114,
        ID_COMMENT = 33116,
        ID_SAME_EVENT = 33112,
        ID_SAME_PROCESS = 33118,
        ID_SEARCH = 33140,
        ID_TO_CLIPBOARD = 33141,
        ID_FILTER_OFF = 33117,
    };

    // Fills the bar, which stays the caller's.
    CInfoSearchBar(QToolBar* bar, QObject* parent);
    ~CInfoSearchBar() override;

    QToolBar* Bar() const { return m_bar; }
    QAction* Action(int id) const { return m_actions.value(id); }
    CTesComboBox* ProcessCombo() const { return m_process; }
    CTesComboBox* SearchCombo() const { return m_search; }
    // Shows and enables both combos, or hides and disables them.
    void ShowCombos(bool show);

signals:
    void Command(int id);
    // The user confirmed a process in the combo.
    void ProcessSelected();
    // A combo's list closed: the keyboard goes back to the main window.
    void DropDownClosed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QAction* AddButton(int id, const char* icon, const QString& tip, bool checkable);

    QToolBar* m_bar;
    QMap<int, QAction*> m_actions;
    CTesComboBox* m_process = nullptr;
    CTesComboBox* m_search = nullptr;
    QAction* m_processPlace = nullptr;
    QAction* m_searchPlace = nullptr;
};
