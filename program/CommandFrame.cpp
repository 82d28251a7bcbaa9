/*
 * Builds a program's main window from its layout: picture view, toolbar, status panes and menus,
 * with the menu texts read from the application's text table. OnCreate does this work and must run
 * before View and ToolBar give anything but null. After that an idle callback keeps the panes in
 * step with the document.
 */
#include "program/CommandFrame.h"

#include "program/CompanyPictureView.h"
#include "program/ProgramApp.h"

#include "CommandMenus.h"
#include "TextTable.h"

#include <QMenuBar>
#include <QToolBar>

namespace {

constexpr int kIdleMs = 250;

} // namespace

CCommandFrame::CCommandFrame(CProgramApp* app, CProgramDoc* doc, const CommandFrameLayout& layout,
                             QWidget* parent)
    : CProgramFrame(app, doc, parent), m_pApp(app), m_layout(layout) {
    // No document title in the caption: the other programs find this window by it.
    setWindowTitle(m_layout.caption);
    resize(800, 600);
}

CCommandFrame::~CCommandFrame() = default;

bool CCommandFrame::OnCreate() {
    CTextTable* texts = m_pApp ? m_pApp->Texts() : nullptr;
    m_view = new CCompanyPictureView(this);
    setCentralWidget(m_view);

    m_toolBar = addToolBar(m_layout.toolBarTitle);
    if (!m_toolBar)
        return false;
    m_toolBar->setObjectName(QStringLiteral("toolbar59392"));
    m_toolBar->setMovable(true);
    m_toolBar->setFloatable(true);
    m_toolBar->setIconSize(QSize(22, 22));

    const FirstText first[] = {{DataSourcePane, 536}, {UserNamePane, 657}};
    if (!CreatePanes(m_layout.paneWidths, first))
        return false;

    // Captures its values by copy, so it does not depend on the locals of OnCreate. Without a text
    // table each caption is empty.
    auto source = [texts, main = m_layout.mainMenuTexts, own = m_layout.ownMenuText](int category,
                                                                                     int number) {
        if (!texts)
            return QString();
        const QString text = category == main ? texts->GetMenuText(number) : (texts->*own)(number);
        return CTextTable::ToWidgetCaption(text);
    };
    CCommandMenus* menus = CreateCommandMenus(m_layout.table, source);
    if (m_layout.toolBar.empty()) {
        menus->Build(menuBar(), m_toolBar);
    } else {
        // The layout gives its own order, so Build gets no toolbar and AddToToolBar alone fills
        // it.
        menus->Build(menuBar(), nullptr);
        menus->AddToToolBar(m_toolBar, m_layout.toolBar);
    }

    StartIdle(kIdleMs, [this] { UpdatePanes(); });
    UpdatePanes();
    return true;
}

bool CCommandFrame::ToolBarShown() const {
    // Asks for the toolbar's own state; isVisible would also be false whenever the frame itself is
    // hidden.
    return m_toolBar && !m_toolBar->isHidden();
}

void CCommandFrame::ShowToolBar(bool show) {
    if (m_toolBar)
        m_toolBar->setVisible(show);
}
