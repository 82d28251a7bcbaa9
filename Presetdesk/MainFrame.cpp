#include "MainFrame.h"

#include "PresetdeskApp.h"
#include "PresetdeskCommands.h"
#include "PresetdeskDoc.h"

#include "TextTable.h"

namespace {

constexpr int kPaneWidths[] = {100, 100, 100, 10};

CommandFrameLayout FrameLayout() {
    CommandFrameLayout layout{CMainFrame::Caption(),
                              QStringLiteral("Presetdesk"),
                              kPaneWidths,
                              PresetdeskCommands::Table(),
                              PresetdeskCommands::kMainMenuTexts,
                              &CTextTable::GetMenuText1,
                              {}};
    // The toolbar has an order of its own; the departments editor has no item at all.
    layout.toolBar = PresetdeskCommands::ToolBar();
    return layout;
}

} // namespace

CMainFrame::CMainFrame(CPresetdeskApp* app, CPresetdeskDoc* doc, QWidget* parent)
    : CCommandFrame(app, doc, FrameLayout(), parent) {}

CMainFrame::~CMainFrame() = default;
