/*
 * Gathers the static parts of the main window, caption, pane widths, command lines and menu texts,
 * into one layout from which the base frame is built.
 */
#include "MainFrame.h"

#include "UserdeskApp.h"
#include "UserdeskCommands.h"
#include "UserdeskDoc.h"

#include "TextTable.h"

namespace {

constexpr int kPaneWidths[] = {100, 100, 100};

// Runs before the base frame is constructed, so it can draw on static data alone.
CommandFrameLayout FrameLayout() {
    CommandFrameLayout layout{CMainFrame::Caption(),
                              QStringLiteral("Userdesk"),
                              kPaneWidths,
                              UserdeskCommands::Table(),
                              UserdeskCommands::kMainMenuTexts,
                              &CTextTable::GetMenuText0,
                              {}};
    return layout;
}

} // namespace

CMainFrame::CMainFrame(CUserdeskApp* app, CUserdeskDoc* doc, QWidget* parent)
    : CCommandFrame(app, doc, FrameLayout(), parent) {}

CMainFrame::~CMainFrame() = default;
