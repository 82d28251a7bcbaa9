#pragma once
// What the main window of every program of the system has alike: the menus built from the
// program's command table, the status bar with the message pane, the document's panes and the
// three lock-key indicators, refreshed while the program is idle, the toolbar and status bar
// commands, and the close that keeps the window's placement and logs the user off.

#include "CommandMenus.h"

#include <QList>
#include <QMainWindow>

#include <functional>
#include <span>

class CProgramApp;
class CProgramDoc;
class QCloseEvent;
class QLabel;
class QTimer;

class CProgramFrame : public QMainWindow {
    Q_OBJECT
public:
    CProgramFrame(CProgramApp* app, CProgramDoc* doc, QWidget* parent = nullptr);
    ~CProgramFrame() override;

    CCommandMenus* Menus() const { return m_menus; }
    // 0 is the message pane; the document's panes follow, then the lock keys.
    QLabel* PaneLabel(int pane) const { return m_panes.value(pane); }

    // "Ansicht > Symbolleiste": the program's toolbars; "Statusleiste": the status bar.
    virtual bool ToolBarShown() const = 0;
    virtual void ShowToolBar(bool show) = 0;
    bool StatusBarShown() const;
    void ShowStatusBar(bool show);

protected:
    // A pane's first text, until the document fills it.
    struct FirstText {
        int pane;
        int message;
    };
    // The menus of the program's command table, their states and commands from the document.
    CCommandMenus* CreateCommandMenus(std::span<const CommandItem> table,
                                      CCommandMenus::TextSource texts);
    // The status bar: the message pane taking the rest, one pane of each width for the document
    // and the lock-key panes.
    bool CreatePanes(std::span<const int> widths, std::span<const FirstText> first);
    // The document's panes take its texts where they changed.
    void UpdateDocumentPanes();
    // Runs every interval until the window closes.
    void StartIdle(int intervalMs, const std::function<void()>& work);
    void closeEvent(QCloseEvent* event) override;

    CCommandMenus* m_menus = nullptr;

private:
    CProgramApp* m_pProgramApp;
    CProgramDoc* m_pProgramDoc;
    QList<QLabel*> m_panes;
    int m_documentPanes = 0;
    QTimer* m_idle = nullptr;
};
