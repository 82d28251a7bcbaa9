#pragma once
// The main window of the defaults program: the menu bar and the one toolbar built from the
// program's command table, the company picture, and the status bar with the message pane, the
// data source, user id and user name panes, a narrow empty pane and the three lock-key
// indicators. Its caption stays "Tessaro: Presetdesk", by which the other programs know it.

#include "program/CommandFrame.h"

class CPresetdeskApp;
class CPresetdeskDoc;

class CMainFrame : public CCommandFrame {
    Q_OBJECT
public:
    enum Pane {
        MessagePane = CCommandFrame::MessagePane,
        DataSourcePane = CCommandFrame::DataSourcePane,
        UserIdPane = CCommandFrame::UserIdPane,
        UserNamePane = CCommandFrame::UserNamePane,
        EmptyPane,
        CapsPane,
        NumPane,
        ScrollPane,
        PaneCount
    };

    CMainFrame(CPresetdeskApp* app, CPresetdeskDoc* doc, QWidget* parent = nullptr);
    ~CMainFrame() override;

    static QString Caption() { return QStringLiteral("Tessaro: Presetdesk"); }
};
