/*
 * Stacks a toolbar, hidden at first, above a single view. The last layout item is either a stretch
 * or the view: CreateView swaps the one for the other and DestroyView restores the stretch, so a
 * new view can follow.
 */
#include "PaneFrame.h"

#include <QFrame>
#include <QToolBar>
#include <QVBoxLayout>

CPaneFrame::CPaneFrame(const QString& toolBarName, QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_toolBar = new QToolBar(this);
    m_toolBar->setObjectName(toolBarName);
    m_toolBar->setMovable(false);
    m_toolBar->hide();
    layout->addWidget(m_toolBar);
    // Holds the room while there is no view.
    layout->addStretch(1);
}

CPaneFrame::~CPaneFrame() = default;

void CPaneFrame::ShowToolBar(bool show) {
    m_toolBar->setVisible(show);
}

void CPaneFrame::CreateView(QWidget* view) {
    // The frame owns what it is given: a second view is deleted at once, and the caller must not
    // use it afterwards.
    if (m_view) {
        delete view;
        return;
    }
    if (!view) {
        auto* page = new QFrame(this);
        page->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
        page->setBackgroundRole(QPalette::Base);
        page->setAutoFillBackground(true);
        view = page;
    }
    view->setParent(this);
    auto* layout = static_cast<QVBoxLayout*>(this->layout());
    // takeAt hands over ownership of the stretch, hence the delete.
    delete layout->takeAt(layout->count() - 1);
    layout->addWidget(view, 1);
    m_view = view;
    m_view->show();
}

void CPaneFrame::DestroyView() {
    if (!m_view)
        return;
    // Deleting the widget also takes it out of the layout.
    delete m_view;
    m_view = nullptr;
    static_cast<QVBoxLayout*>(layout())->addStretch(1);
}
