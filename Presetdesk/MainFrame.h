#pragma once
// The main window of the defaults program: the menu bar and the one toolbar built from the
// program's command table, the company picture, and the status bar with the message pane, the
// data source, user id and user name panes, a narrow empty pane and the three lock-key
// indicators. Its caption stays "Tessaro: Presetdesk", by which the other programs know it.

#include "program/ProgramFrame.h"

class CCompanyPictureView;
class CPresetdeskApp;
class CPresetdeskDoc;
class QToolBar;

class CMainFrame : public CProgramFrame {
    Q_OBJECT
public:
    enum Pane {
        MessagePane = 0,
        DataSourcePane,
        UserIdPane,
        UserNamePane,
        EmptyPane,
        CapsPane,
        NumPane,
        ScrollPane,
        PaneCount
    };

    CMainFrame(CPresetdeskApp* app, CPresetdeskDoc* doc, QWidget* parent = nullptr);
    ~CMainFrame() override;

    static QString Caption() { return QStringLiteral("Tessaro: Presetdesk"); }

    // Toolbar, status bar and menus; false when one of them could not be made.
    bool OnCreate();

    CCompanyPictureView* View() const { return m_view; }
    QToolBar* ToolBar() const { return m_toolBar; }
    // The panes' texts from the document (run when idle as well).
    void UpdatePanes() { UpdateDocumentPanes(); }

    bool ToolBarShown() const override;
    void ShowToolBar(bool show) override;

private:
    CPresetdeskApp* m_pApp;
    CPresetdeskDoc* m_pDoc;
    CCompanyPictureView* m_view = nullptr;
    QToolBar* m_toolBar = nullptr;
};
