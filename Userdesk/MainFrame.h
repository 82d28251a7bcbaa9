#pragma once
// The main window of the user-management program: the menu bar and the one toolbar built from
// the program's command table, the company picture, and the status bar with the message pane,
// the data source, user id and user name panes and the three lock-key indicators. Its caption
// stays "Tessaro: Userdesk", by which the other programs know it.

#include "program/ProgramFrame.h"

class CCompanyPictureView;
class CUserdeskApp;
class CUserdeskDoc;
class QToolBar;

class CMainFrame : public CProgramFrame {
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

    CCompanyPictureView* View() const { return m_view; }
    QToolBar* ToolBar() const { return m_toolBar; }
    // The panes' texts from the document (run when idle as well).
    void UpdatePanes() { UpdateDocumentPanes(); }

    bool ToolBarShown() const override;
    void ShowToolBar(bool show) override;

private:
    CUserdeskApp* m_pApp;
    CUserdeskDoc* m_pDoc;
    CCompanyPictureView* m_view = nullptr;
    QToolBar* m_toolBar = nullptr;
};
