#pragma once
// The one top-level window of the main program: the menu bar and the two toolbars built from
// the command table (the main toolbar with the quick-search combo, the layouts bar with the
// combo of evaluations and layouts), the status bar with its own five panes, and the client
// area split into the address list (top left), the report (top right) and the event list of
// the contact history (bottom). It fills the saved-item submenus whenever they open; every
// command goes to the document.

#include "KeyComboBox.h"
#include "program/ProgramFrame.h"

class CFTesBericht;
class CFTesInfo;
class CLayoutBar;
class CQuickSearchBar;
class CTesApp;
class CTesDoc;
class CTesView;
class QComboBox;
class QMenu;
class QSplitter;
class QToolBar;

class CMainFrame : public CProgramFrame, public CKeyComboBox::Document {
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
    // The status texts refresh this often; the count pane reads the database.
    static constexpr int kPaneRefreshMs = 500;

    CMainFrame(CTesApp* app, CTesDoc* doc, QWidget* parent = nullptr);
    ~CMainFrame() override;

    // Toolbars, status bar, menus and the three panes; false when one could not be made.
    bool OnCreate();

    CTesApp* App() const { return m_pApp; }
    CTesDoc* Doc() const { return m_pDoc; }
    CTesView* View() const { return m_view; }
    CFTesBericht* ReportFrame() const { return m_report; }
    CFTesInfo* InfoFrame() const { return m_info; }
    QSplitter* OuterSplitter() const { return m_outer; }
    QSplitter* InnerSplitter() const { return m_inner; }
    QToolBar* MainToolBar() const;
    QToolBar* LayoutBar() const;
    CKeyComboBox* QuickSearchCombo() const;
    QComboBox* LayoutCombo() const;

    // "Ansicht > Symbolleiste" shows or hides both toolbars.
    bool ToolBarShown() const override;
    void ShowToolBar(bool show) override;

    // Fills a saved-item submenu by its base id from the document's lists (empty while nobody
    // is logged on). The items are plain; a check mark the document sets lasts until the
    // submenu opens again.
    void FillSavedItemsMenu(QMenu* menu, int baseId);
    // The submenu of a saved-item kind by its base id; null for other ids.
    QMenu* SavedItemsMenu(int baseId) const;
    // The popup of the filter button: "Alle Filter ausschalten", the evaluation and the four
    // filter dialogs; built anew each time.
    QMenu* FilterDropDownMenu();
    // Answers the outside request that puts the red-marked addresses on the clipboard; nothing
    // while nobody is logged on. Always 0.
    int OnDocumentNotify();
    // The panes' texts from the document; throttled, since the counts ask the database.
    void UpdatePanes();

    // Enter in the quick-search box.
    void OnAdresseSuchen(const QString& text) override;
    // The keyboard goes to the address list once the event in hand (a closing combo list or
    // window) is done.
    void FocusListView();

private:
    bool CreateMainToolBar();
    bool CreateSecondToolBar();
    bool OnCreateClient();
    void CreateMenus();
    void SetUpFilterButton();
    // A command of the table through its state and handler; a range command (saved item)
    // straight to the document.
    void RunCommand(int id);
    bool IsCommandEnabled(int id) const;

    CTesApp* m_pApp;
    CTesDoc* m_pDoc;
    CTesView* m_view = nullptr;
    CFTesBericht* m_report = nullptr;
    CFTesInfo* m_info = nullptr;
    QSplitter* m_outer = nullptr;
    QSplitter* m_inner = nullptr;
    CQuickSearchBar* m_mainBar = nullptr;
    CLayoutBar* m_layoutBar = nullptr;
    QMenu* m_filterMenu = nullptr;
};
