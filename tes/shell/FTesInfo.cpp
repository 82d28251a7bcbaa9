#include "FTesInfo.h"

#include <QToolBar>
#include <QVBoxLayout>

CFTesInfo::CFTesInfo(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_toolBar = new QToolBar(this);
    m_toolBar->hide();
    layout->addWidget(m_toolBar);
    layout->addStretch(1);
}

CFTesInfo::~CFTesInfo() = default;

void CFTesInfo::SetDoc(CTesDoc* doc, CLogIn* login, CIOLogIn* ioLogin) {
    m_pDoc = doc;
    m_pLogIn = login;
    m_pIOLogIn = ioLogin;
}

void CFTesInfo::ShowToolBar(bool show) {
    m_toolBar->setVisible(show);
}

void CFTesInfo::CreateEventView() {}

void CFTesInfo::DestroyEventView() {
    delete m_view;
    m_view = nullptr;
}

void CFTesInfo::RefreshEvents(long) {}

void CFTesInfo::ResetSameButtons() {}
