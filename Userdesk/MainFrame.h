#pragma once
// The main window of the user-management program: the menu bar and the one toolbar built
// from the program's command table, the view, and the status bar with the message pane, the
// data source, user id and user name panes and the three lock-key indicators. Its caption
// stays "Tessaro: Userdesk", by which the other programs know it.

#include <QList>
#include <QMainWindow>

#include <memory>

class CCommandMenus;
class CUserdeskApp;
class CUserdeskDoc;
class CUserdeskView;
class QLabel;
class QTimer;
class QToolBar;

class CMainFrame : public QMainWindow {
    Q_OBJECT
public:
    enum Pane {
        MessagePane = 0,
        DataSourcePane,
        UserIdPane,
        UserNamePane,
        CapsPane,
        NumPane,
        ScrollPane,
        PaneCount
    };

    CMainFrame(CUserdeskApp* app, CUserdeskDoc* doc, QWidget* parent = nullptr);
    ~CMainFrame() override;

    static QString Caption() { return QStringLiteral("Tessaro: Userdesk"); }

    // Toolbar, status bar and menus; false when one of them could not be made.
    bool OnCreate();

    CCommandMenus* Menus() const { return m_menus; }
    CUserdeskView* View() const { return m_view; }
    QToolBar* ToolBar() const { return m_toolBar; }
    QLabel* PaneLabel(int pane) const { return m_panes.value(pane); }
    // The panes' texts from the document (run when idle as well).
    void UpdatePanes();

    bool ToolBarShown() const;
    bool StatusBarShown() const;
    void ShowToolBar(bool show);
    void ShowStatusBar(bool show);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    CUserdeskApp* m_pApp;
    CUserdeskDoc* m_pDoc;
    CCommandMenus* m_menus = nullptr;
    CUserdeskView* m_view = nullptr;
    QToolBar* m_toolBar = nullptr;
    QList<QLabel*> m_panes;
    QTimer* m_idle = nullptr;
};
