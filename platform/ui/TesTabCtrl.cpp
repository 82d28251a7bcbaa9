#include "TesTabCtrl.h"

CTesTabCtrl::CTesTabCtrl(QWidget* parent) : QTabWidget(parent) {
    setDocumentMode(false);
    connect(this, &QTabWidget::currentChanged, this, [this] {
        if (!m_quiet)
            emit selectionChangedByUser();
    });
}

int CTesTabCtrl::InsertItem(int index, const QString& text) {
    auto* page = new QWidget;
    // The pane stays empty; it must not paint over the dialog's controls.
    page->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_quiet = true;
    const int at = insertTab(index < 0 ? count() : index, page, text);
    m_quiet = false;
    return at;
}

bool CTesTabCtrl::DeleteItem(int index) {
    QWidget* page = widget(index);
    if (!page)
        return false;
    m_quiet = true;
    removeTab(index);
    m_quiet = false;
    delete page;
    return true;
}

void CTesTabCtrl::DeleteAllItems() {
    while (count() > 0)
        DeleteItem(count() - 1);
}

int CTesTabCtrl::SetCurSel(int index) {
    const int previous = currentIndex();
    if (index < 0 || index >= count())
        return -1;
    m_quiet = true;
    setCurrentIndex(index);
    m_quiet = false;
    return previous;
}
