#pragma once
// The menu bar and toolbar of a program, built from the program's one command table: every
// item names its text by category and number of the text table, its keys, the right it needs
// and its icon. The texts are read again on a language switch. Before an item is shown or
// carried out the owner is asked for its state; an item whose right is missing looks as the
// group's menu display mode says (callable with an error, greyed or hidden).

#include <QHash>
#include <QIcon>
#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <span>

class QAction;
class QMenu;
class QMenuBar;
class QToolBar;

// One line of a command table. Popups open a submenu that the next End closes.
struct CommandItem {
    enum Kind { Command, Popup, End, Separator };
    Kind kind = Command;
    int id = 0;                 // the command; 0 for popups, ends and separators
    int category = 0;           // of the text table
    int textNumber = -1;        // -1: no text
    const char* keys = nullptr; // Qt key sequences separated by ';' ("Ctrl+Z;Alt+Backspace")
    int right = -1;             // position in the function rights; -1: none needed
    const char* icon = nullptr; // freedesktop icon name; also puts the item on the toolbar
    bool checkable = false;
};

class CCommandMenus : public QObject {
    Q_OBJECT
public:
    // What the owner says of a command right now.
    struct State {
        bool enabled = true; // usable in the program's current state (logged on, ...)
        bool allowed = true; // the right of the item is granted (true for items without one)
        bool checked = false;
        // Why an item that is not enabled is not: its tip when the pointer rests on it and the
        // status line's text; empty for none.
        QString why;
    };
    // How an item whose right is missing looks (from the group's menu display mode).
    struct LockedLook {
        bool visible = true;
        bool enabled = false;
    };
    using TextSource = std::function<QString(int category, int number)>;
    using StateSource = std::function<State(const CommandItem& item)>;
    using Handler = std::function<void(int id)>;

    CCommandMenus(std::span<const CommandItem> table, TextSource texts, QObject* parent = nullptr);
    ~CCommandMenus() override;

    // Fills the menu bar (and the toolbar with the items that have an icon). Once. Commands of
    // the table outside every popup get an action without a menu item, for AddToToolBar.
    void Build(QMenuBar* menuBar, QToolBar* toolBar);
    // Puts the actions of the ids on a toolbar in this order; 0 is a separator.
    void AddToToolBar(QToolBar* toolBar, std::span<const int> ids);
    void SetStateSource(StateSource source) { m_state = std::move(source); }
    // Carries out a command; called only for an item that is enabled and allowed.
    void SetHandler(Handler handler) { m_handler = std::move(handler); }
    // Called instead of the handler for an item without its right that stays callable.
    void SetRefusedHandler(Handler handler) { m_refused = std::move(handler); }
    void SetLockedLook(LockedLook look);

    // Every text again from the text table, in its current language. A menu title loses its
    // mnemonic where a command has the same key.
    void Relabel();
    // Enables, greys, hides and checks every item by the owner's state.
    void Update();
    // Runs a command as the user choosing it would: nothing unless its item is usable. True
    // when the handler or the refusal ran.
    bool Trigger(int id);

    QAction* Action(int id) const { return m_actions.value(id); }
    // The submenu opened by the popup line of the table with this text (category, number).
    QMenu* Popup(int category, int number) const;
    QList<QMenu*> TopMenus() const { return m_topMenus; }

    // The theme's icon of the name, or a drawn one of our own when the theme has none.
    static QIcon Icon(const QString& name);

private:
    struct Entry {
        CommandItem item;
        QPointer<QAction> action; // the popup's menu action for popups
        QPointer<QMenu> menu;     // popups only
    };
    State StateOf(const CommandItem& item) const;
    void Apply(const CommandItem& item, QAction* action) const;

    std::span<const CommandItem> m_table;
    TextSource m_texts;
    StateSource m_state;
    Handler m_handler;
    Handler m_refused;
    LockedLook m_locked;
    QList<Entry> m_entries;
    QHash<int, QAction*> m_actions;
    QList<QMenu*> m_topMenus;
};
