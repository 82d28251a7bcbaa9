#include "FTesBericht.h"

#include <QToolBar>
#include <QVBoxLayout>

CFTesBericht::CFTesBericht(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_toolBar = new QToolBar(this);
    m_toolBar->hide();
    layout->addWidget(m_toolBar);
    layout->addStretch(1);
}

CFTesBericht::~CFTesBericht() = default;

void CFTesBericht::ShowToolBar(bool show) {
    m_toolBar->setVisible(show);
}

void CFTesBericht::CreateReportView() {}

void CFTesBericht::DestroyReportView() {
    delete m_view;
    m_view = nullptr;
}

void CFTesBericht::ShowReport(long) {}
