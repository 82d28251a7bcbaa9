#pragma once
// The main window of the user-management program: the menu bar and the one toolbar built from
// the program's command table, the company picture, and the status bar with the message pane,
// the data source, user id and user name panes and the three lock-key indicators. Its caption
// stays "Tessaro: Userdesk", by which the other programs know it.

#include "program/CommandFrame.h"

class CUserdeskApp;
class CUserdeskDoc;

class CMainFrame : public CCommandFrame {
    Q_OBJECT
public:
    enum Pane {
        MessagePane = CCommandFrame::MessagePane,
        DataSourcePane = CCommandFrame::DataSourcePane,
        UserIdPane = CCommandFrame::UserIdPane,
        UserNamePane = CCommandFrame::UserNamePane,
        CapsPane,
        NumPane,
        ScrollPane,
        PaneCount
    };

    CMainFrame(CUserdeskApp* app, CUserdeskDoc* doc, QWidget* parent = nullptr);
    ~CMainFrame() override;

    static QString Caption() { return QStringLiteral("Tessaro: Userdesk"); }
};
