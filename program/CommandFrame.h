#pragma once
// The main window of a program whose one toolbar and menu bar come from its command table, with
// the company picture in the middle and the document's panes in the status bar. The programs
// differ only in what the layout names: caption, toolbar, pane widths and menu texts.

#include "program/ProgramFrame.h"

#include <QString>

#include <span>

class CCompanyPictureView;
class CTextTable;
class QToolBar;

struct CommandFrameLayout {
    // Stays as it is: the other programs find the window by it.
    QString caption;
    QString toolBarTitle;
    // One status pane of each width for the document, after the message pane.
    std::span<const int> paneWidths;
    std::span<const CommandItem> table;
    // Items of this text category read the main program's menu texts, all others the
    // program's own, from the text table's member named here.
    int mainMenuTexts;
    QString (CTextTable::*ownMenuText)(int number);
    // The toolbar's commands in their order (0 a separator); empty: the table's order.
    std::span<const int> toolBar;
};

class CCommandFrame : public CProgramFrame {
    Q_OBJECT
public:
    // The panes every such program starts with; its own follow, then the lock keys.
    enum { MessagePane = 0, DataSourcePane, UserIdPane, UserNamePane };

    CCommandFrame(CProgramApp* app, CProgramDoc* doc, const CommandFrameLayout& layout,
                  QWidget* parent = nullptr);
    ~CCommandFrame() override;

    // Toolbar, status bar and menus; false when one of them could not be made.
    bool OnCreate();

    CCompanyPictureView* View() const { return m_view; }
    QToolBar* ToolBar() const { return m_toolBar; }
    // The panes' texts from the document (run when idle as well).
    void UpdatePanes() { UpdateDocumentPanes(); }

    bool ToolBarShown() const override;
    void ShowToolBar(bool show) override;

private:
    CProgramApp* m_pApp;
    CommandFrameLayout m_layout;
    CCompanyPictureView* m_view = nullptr;
    QToolBar* m_toolBar = nullptr;
};
