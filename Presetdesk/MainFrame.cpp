#include "MainFrame.h"

#include "PresetdeskApp.h"
#include "PresetdeskCommands.h"
#include "PresetdeskDoc.h"
#include "program/CompanyPictureView.h"

#include "CommandMenus.h"
#include "TextTable.h"

#include <QMenuBar>
#include <QToolBar>

namespace {

constexpr int kPaneWidths[] = {100, 100, 100, 10};
constexpr int kIdleMs = 250;

} // namespace

CMainFrame::CMainFrame(CPresetdeskApp* app, CPresetdeskDoc* doc, QWidget* parent)
    : CProgramFrame(app, doc, parent), m_pApp(app), m_pDoc(doc) {
    // No document title in the caption: the other programs find this window by it.
    setWindowTitle(Caption());
    resize(800, 600);
}

CMainFrame::~CMainFrame() = default;

bool CMainFrame::OnCreate() {
    CTextTable* texts = m_pApp ? m_pApp->Texts() : nullptr;
    m_view = new CCompanyPictureView(this);
    setCentralWidget(m_view);

    m_toolBar = addToolBar(QStringLiteral("Presetdesk"));
    if (!m_toolBar)
        return false;
    m_toolBar->setObjectName(QStringLiteral("toolbar59392"));
    m_toolBar->setMovable(true);
    m_toolBar->setFloatable(true);
    m_toolBar->setIconSize(QSize(22, 22));

    const FirstText first[] = {{DataSourcePane, 536}, {UserNamePane, 657}};
    if (!CreatePanes(kPaneWidths, first))
        return false;

    auto source = [texts](int category, int number) {
        if (!texts)
            return QString();
        const QString text = category == PresetdeskCommands::kMainMenuTexts
                                 ? texts->GetMenuText(number)
                                 : texts->GetMenuText1(number);
        return CTextTable::ToWidgetCaption(text);
    };
    // The toolbar has an order of its own; the departments editor has no item at all.
    CCommandMenus* menus = CreateCommandMenus(PresetdeskCommands::Table(), source);
    menus->Build(menuBar(), nullptr);
    menus->AddToToolBar(m_toolBar, PresetdeskCommands::ToolBar());

    StartIdle(kIdleMs, [this] { UpdatePanes(); });
    UpdatePanes();
    return true;
}

bool CMainFrame::ToolBarShown() const {
    return m_toolBar && !m_toolBar->isHidden();
}

void CMainFrame::ShowToolBar(bool show) {
    if (m_toolBar)
        m_toolBar->setVisible(show);
}
