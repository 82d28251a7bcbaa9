#include "TesPropertySheet.h"

#include <QCloseEvent>
#include <QTabWidget>
#include <QVBoxLayout>

CTesPropertyPage::CTesPropertyPage(const DialogTemplate& dialogTemplate, QWidget* parent)
    : CTesDialog(dialogTemplate, parent),
      m_title(QString::fromUtf8(dialogTemplate.caption ? dialogTemplate.caption : "")) {}

void CTesPropertyPage::SetTitle(const QString& title) {
    m_title = title;
    if (m_pSheet)
        m_pSheet->SetPageTitle(m_pSheet->GetPageIndex(this), title);
}

bool CTesPropertyPage::OnSetActive() {
    return true;
}

bool CTesPropertyPage::OnKillActive() {
    return UpdateData(true);
}

void CTesPropertyPage::OnCancel() {
    if (m_pSheet)
        m_pSheet->close();
}

void CTesPropertyPage::Initialise() {
    if (m_bInitialised)
        return;
    m_bInitialised = true;
    // A tab the user clicked shows the page before it is built, and controls made inside a
    // shown widget stay hidden: the page is shown again once its controls exist.
    if (isVisible())
        hide();
    // Create runs OnInitDialog and shows the page inside its tab.
    Create();
}

CTesPropertySheet::CTesPropertySheet(const QString& caption, QWidget* parent, int firstPage)
    : QDialog(parent), m_pTabs(new QTabWidget(this)), m_nFirstPage(firstPage) {
    setWindowTitle(caption);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(m_pTabs);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    connect(m_pTabs, &QTabWidget::currentChanged, this, &CTesPropertySheet::OnTabChanged);
}

CTesPropertySheet::~CTesPropertySheet() {
    m_bDestroying = true;
}

void CTesPropertySheet::AddPage(CTesPropertyPage* page) {
    page->m_pSheet = this;
    m_pages.append(page);
    m_bSwitching = true;
    m_pTabs->addTab(page, page->Title());
    m_bSwitching = false;
}

CTesPropertyPage* CTesPropertySheet::GetPage(int index) const {
    return index >= 0 && index < m_pages.size() ? m_pages[index] : nullptr;
}

int CTesPropertySheet::GetPageIndex(const CTesPropertyPage* page) const {
    for (int i = 0; i < m_pages.size(); ++i)
        if (m_pages[i] == page)
            return i;
    return -1;
}

void CTesPropertySheet::SetPageTitle(int index, const QString& title) {
    if (index >= 0 && index < m_pTabs->count())
        m_pTabs->setTabText(index, title);
}

bool CTesPropertySheet::SetActivePage(int index) {
    CTesPropertyPage* page = GetPage(index);
    if (!page)
        return false;
    if (!m_bCreated) {
        m_nFirstPage = index;
        return true;
    }
    if (index != m_nActive) {
        CTesPropertyPage* old = GetActivePage();
        if (old && !old->OnKillActive())
            return false;
    }
    page->Initialise();
    m_nActive = index;
    m_bSwitching = true;
    m_pTabs->setCurrentIndex(index);
    m_bSwitching = false;
    // A page refusing to become active leaves the sheet on it all the same, as the tab shows.
    page->OnSetActive();
    return true;
}

void CTesPropertySheet::OnTabChanged(int index) {
    if (m_bSwitching || m_bDestroying)
        return;
    const int previous = m_nActive;
    if (!SetActivePage(index)) {
        m_bSwitching = true;
        m_pTabs->setCurrentIndex(previous);
        m_bSwitching = false;
    }
}

bool CTesPropertySheet::Create() {
    if (m_bCreated)
        return true;
    if (!OnInitDialog())
        return false;
    m_bCreated = true;
    const int first = GetPage(m_nFirstPage) ? m_nFirstPage : 0;
    SetActivePage(first);
    show();
    return true;
}

void CTesPropertySheet::DestroyWindow() {
    m_bDestroying = true;
    hide();
}

bool CTesPropertySheet::OnInitDialog() {
    return true;
}

void CTesPropertySheet::OnClose() {
    DestroyWindow();
}

void CTesPropertySheet::closeEvent(QCloseEvent* event) {
    // OnClose decides; the window goes only through DestroyWindow.
    event->ignore();
    if (!m_bDestroying)
        OnClose();
}

void CTesPropertySheet::reject() {
    close();
}
