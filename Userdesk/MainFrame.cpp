#include "MainFrame.h"

#include "CommandMenus.h"
#include "UserdeskApp.h"
#include "UserdeskCommands.h"
#include "UserdeskDoc.h"
#include "UserdeskView.h"
#include "WindowPlacement.h"

#include "TextTable.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>

namespace {

constexpr int kPaneWidth = 100;
constexpr int kIdleMs = 250;

} // namespace

CMainFrame::CMainFrame(CUserdeskApp* app, CUserdeskDoc* doc, QWidget* parent)
    : QMainWindow(parent), m_pApp(app), m_pDoc(doc) {
    // No document title in the caption: the other programs find this window by it.
    setWindowTitle(Caption());
    resize(800, 600);
}

CMainFrame::~CMainFrame() = default;

bool CMainFrame::OnCreate() {
    CTextTable* texts = m_pApp ? m_pApp->Texts() : nullptr;
    m_view = new CUserdeskView(this);
    setCentralWidget(m_view);

    m_toolBar = addToolBar(QStringLiteral("Userdesk"));
    if (!m_toolBar)
        return false;
    m_toolBar->setObjectName(QStringLiteral("toolbar59392"));
    m_toolBar->setMovable(true);
    m_toolBar->setFloatable(true);
    m_toolBar->setIconSize(QSize(22, 22));

    QStatusBar* bar = statusBar();
    if (!bar)
        return false;
    auto* message = new QLabel(bar);
    bar->addWidget(message, 1);
    m_panes << message;
    for (int pane = DataSourcePane; pane < PaneCount; ++pane) {
        auto* label = new QLabel(bar);
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        if (pane <= UserNamePane)
            label->setMinimumWidth(kPaneWidth);
        bar->addPermanentWidget(label);
        m_panes << label;
    }
    // The first texts until the document fills the panes.
    if (texts) {
        m_panes[DataSourcePane]->setText(texts->GetMsgText(536));
        m_panes[UserNamePane]->setText(texts->GetMsgText(657));
    }
    // The lock keys cannot be read on every window system; their panes name them only.
    m_panes[CapsPane]->setText(QStringLiteral("CAPS"));
    m_panes[NumPane]->setText(QStringLiteral("NUM"));
    m_panes[ScrollPane]->setText(QStringLiteral("SCRL"));
    for (int pane : {CapsPane, NumPane, ScrollPane})
        m_panes[pane]->setEnabled(false);

    auto source = [texts](int category, int number) {
        if (!texts)
            return QString();
        const QString text = category == UserdeskCommands::kMainMenuTexts
                                 ? texts->GetMenuText(number)
                                 : texts->GetMenuText0(number);
        return CTextTable::ToWidgetCaption(text);
    };
    m_menus = new CCommandMenus(UserdeskCommands::Table(), source, this);
    CUserdeskDoc* doc = m_pDoc;
    m_menus->SetStateSource([doc](const CommandItem& item) { return doc->CommandState(item); });
    m_menus->SetHandler([doc](int id) { doc->OnCommand(id); });
    m_menus->SetRefusedHandler([doc](int id) { doc->OnRefused(id); });
    m_menus->Build(menuBar(), m_toolBar);

    m_idle = new QTimer(this);
    m_idle->setInterval(kIdleMs);
    connect(m_idle, &QTimer::timeout, this, &CMainFrame::UpdatePanes);
    m_idle->start();
    UpdatePanes();
    return true;
}

void CMainFrame::UpdatePanes() {
    if (!m_pDoc || m_panes.size() < PaneCount)
        return;
    for (int pane = DataSourcePane; pane <= UserNamePane; ++pane)
        m_panes[pane]->setText(m_pDoc->PaneText(pane));
}

bool CMainFrame::ToolBarShown() const {
    return m_toolBar && !m_toolBar->isHidden();
}

bool CMainFrame::StatusBarShown() const {
    return !statusBar()->isHidden();
}

void CMainFrame::ShowToolBar(bool show) {
    if (m_toolBar)
        m_toolBar->setVisible(show);
}

void CMainFrame::ShowStatusBar(bool show) {
    statusBar()->setVisible(show);
}

void CMainFrame::closeEvent(QCloseEvent* event) {
    if (m_pApp)
        m_pApp->SetWindowPlacementData(WindowPlacement::Of(this));
    // Closing the document logs the user off.
    if (m_pDoc)
        m_pDoc->ClearSession();
    if (m_idle)
        m_idle->stop();
    event->accept();
}
