#pragma once
// The one top-level window of the main program: the menu bar and the two toolbars built from
// the command table (the main toolbar with the quick-search combo, the layouts bar with the
// combo of evaluations and layouts), the status bar with its own five panes, and the client
// area split into the address list (top left), the report (top right) and the event list of
// the contact history (bottom). It fills the saved-item submenus whenever they open; every
// command goes to the document.

#include <QList>
#include <QMainWindow>

class CCommandMenus;
class CFTesBericht;
class CFTesInfo;
class CKeyComboBox;
class CTesApp;
class CTesDoc;
class CTesView;
class QComboBox;
class QLabel;
class QMenu;
class QSplitter;
class QTimer;
class QToolBar;

class CMainFrame : public QMainWindow {
    Q_OBJECT
public:
    enum Pane {
        MessagePane = 0,
        SelectionPane,  // "Gesamt/Geladen:"
        ConnectionPane, // data source
        UserIdPane,
        UserNamePane,
        WarningPane,
        CapsPane,
        NumPane,
        ScrollPane,
        PaneCount
    };

    CMainFrame(CTesApp* app, CTesDoc* doc, QWidget* parent = nullptr);
    ~CMainFrame() override;

    // Toolbars, status bar, menus and the three panes; false when one could not be made.
    bool OnCreate();

    CTesApp* App() const { return m_pApp; }
    CTesDoc* Doc() const { return m_pDoc; }
    CCommandMenus* Menus() const { return m_menus; }
    CTesView* View() const { return m_view; }
    CFTesBericht* ReportFrame() const { return m_report; }
    CFTesInfo* InfoFrame() const { return m_info; }
    QSplitter* OuterSplitter() const { return m_outer; }
    QSplitter* InnerSplitter() const { return m_inner; }
    QToolBar* MainToolBar() const { return m_mainBar; }
    QToolBar* LayoutBar() const { return m_layoutBar; }
    CKeyComboBox* QuickSearchCombo() const { return m_quickSearch; }
    QComboBox* LayoutCombo() const { return m_layoutCombo; }
    QLabel* PaneLabel(int pane) const { return m_panes.value(pane); }

    // Fills a saved-item submenu by its base id from the document's lists (empty while nobody
    // is logged on).
    void FillSavedItemsMenu(QMenu* menu, int baseId);
    // The submenu of a saved-item kind by its base id; null for other ids.
    QMenu* SavedItemsMenu(int baseId) const;
    // The popup of the filter button: "Alle Filter ausschalten", the evaluation and the four
    // filter dialogs.
    QMenu* FilterDropDownMenu();
    // Answers the outside request that puts the red-marked addresses on the clipboard.
    int OnDocumentNotify();
    // The panes' texts from the document; throttled, since the counts ask the database.
    void UpdatePanes();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    CTesApp* m_pApp;
    CTesDoc* m_pDoc;
    CCommandMenus* m_menus = nullptr;
    CTesView* m_view = nullptr;
    CFTesBericht* m_report = nullptr;
    CFTesInfo* m_info = nullptr;
    QSplitter* m_outer = nullptr;
    QSplitter* m_inner = nullptr;
    QToolBar* m_mainBar = nullptr;
    QToolBar* m_layoutBar = nullptr;
    CKeyComboBox* m_quickSearch = nullptr;
    QComboBox* m_layoutCombo = nullptr;
    QMenu* m_filterMenu = nullptr;
    QList<QLabel*> m_panes;
    QTimer* m_idle = nullptr;
};
