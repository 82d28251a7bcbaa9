/*
 * Connects a main window to the document it is given: menu states, commands and refusals go to the
 * document, and pane texts come back from it. CreatePanes fills m_panes in a fixed order, on which
 * UpdateDocumentPanes depends. StartIdle starts the repeating timer that closeEvent stops. The
 * application and document pointers are tested before use, so a frame can be built without either.
 */
#include "program/ProgramFrame.h"

#include "program/ProgramApp.h"
#include "program/ProgramDoc.h"
#include "program/StatusPane.h"

#include "MenuKeys.h"
#include "TextTable.h"
#include "WindowPlacement.h"

#include <QCloseEvent>
#include <QStatusBar>
#include <QTimer>

CProgramFrame::CProgramFrame(CProgramApp* app, CProgramDoc* doc, QWidget* parent)
    : QMainWindow(parent), m_pProgramApp(app), m_pProgramDoc(doc) {
    // Alt with a letter types nowhere: not in the toolbars' boxes nor in the window's panes.
    MenuKeys::Install();
}

CProgramFrame::~CProgramFrame() = default;

CCommandMenus* CProgramFrame::CreateCommandMenus(std::span<const CommandItem> table,
                                                 CCommandMenus::TextSource texts) {
    m_menus = new CCommandMenus(table, std::move(texts), this);
    if (CProgramDoc* doc = m_pProgramDoc) {
        // The three handlers hold the bare pointer, so the document must live as long as the menus
        // can call them.
        m_menus->SetStateSource([doc](const CommandItem& item) { return doc->CommandState(item); });
        m_menus->SetHandler([doc](int id) { doc->OnCommand(id); });
        m_menus->SetRefusedHandler([doc](int id) { doc->OnRefused(id); });
    }
    return m_menus;
}

bool CProgramFrame::CreatePanes(std::span<const int> widths, std::span<const FirstText> first) {
    QStatusBar* bar = statusBar();
    if (!bar)
        return false;
    auto* message = new CStatusPane(0, bar);
    bar->addWidget(message, 1);
    m_panes << message;
    m_documentPanes = int(widths.size());
    // Index of the first lock-key pane. With two widths it is 3: panes 1 and 2 take widths[0] and
    // widths[1], panes 3 to 5 take 0, and with the message pane there are six.
    const int lockKeys = m_documentPanes + 1;
    for (int pane = 1; pane < lockKeys + 3; ++pane) {
        auto* label = new CStatusPane(pane < lockKeys ? widths[pane - 1] : 0, bar);
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        bar->addPermanentWidget(label);
        m_panes << label;
    }
    if (CTextTable* texts = m_pProgramApp ? m_pProgramApp->Texts() : nullptr) {
        for (const FirstText& text : first)
            m_panes[text.pane]->setText(texts->GetMsgText(text.message));
    }
    // The lock keys cannot be read on every window system; their panes name them only.
    m_panes[lockKeys]->setText(QStringLiteral("CAPS"));
    m_panes[lockKeys + 1]->setText(QStringLiteral("NUM"));
    m_panes[lockKeys + 2]->setText(QStringLiteral("SCRL"));
    for (int pane = lockKeys; pane < lockKeys + 3; ++pane)
        m_panes[pane]->setEnabled(false);
    return true;
}

void CProgramFrame::UpdateDocumentPanes() {
    if (!m_pProgramDoc)
        return;
    for (int pane = 1; pane <= m_documentPanes && pane < m_panes.size(); ++pane) {
        const QString text = m_pProgramDoc->PaneText(pane);
        if (m_panes[pane]->text() != text)
            m_panes[pane]->setText(text);
    }
}

void CProgramFrame::StartIdle(int intervalMs, const std::function<void()>& work) {
    m_idle = new QTimer(this);
    m_idle->setInterval(intervalMs);
    connect(m_idle, &QTimer::timeout, this, work);
    m_idle->start();
}

bool CProgramFrame::StatusBarShown() const {
    // isHidden() asks about the bar itself; isVisible() would also be false while the frame is not
    // on screen.
    return !statusBar()->isHidden();
}

void CProgramFrame::ShowStatusBar(bool show) {
    statusBar()->setVisible(show);
}

void CProgramFrame::closeEvent(QCloseEvent* event) {
    // The placement is read before the session ends and the close is accepted, while the window is
    // still open.
    if (m_pProgramApp)
        m_pProgramApp->SetWindowPlacementData(WindowPlacement::Of(this));
    // Closing the document logs the user off.
    if (m_pProgramDoc)
        m_pProgramDoc->EndSession();
    if (m_idle)
        m_idle->stop();
    event->accept();
}
