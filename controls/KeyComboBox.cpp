#include "KeyComboBox.h"

#include <QAbstractItemView>
#include <QKeyEvent>

CKeyComboBox::CKeyComboBox(QWidget* parent) : CTesComboBox(true, false, parent) {
    // While the list is open the keys go to it, not to the box.
    view()->installEventFilter(this);
    connect(this, &QComboBox::activated, this, [this] { setFocus(Qt::OtherFocusReason); });
}

void CKeyComboBox::PreTranslateKey(const QKeyEvent* event) {
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && m_pDoc)
        m_pDoc->OnAdresseSuchen(currentText());
}

bool CKeyComboBox::eventFilter(QObject* watched, QEvent* event) {
    if (watched == view() && event->type() == QEvent::KeyPress) {
        // The edit part follows the highlighted item only once the list closes; the search
        // takes the item the user is looking at.
        const auto* key = static_cast<QKeyEvent*>(event);
        const QModelIndex current = view()->currentIndex();
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && m_pDoc &&
            current.isValid())
            m_pDoc->OnAdresseSuchen(current.data(Qt::DisplayRole).toString());
        else
            PreTranslateKey(key);
    }
    return CTesComboBox::eventFilter(watched, event);
}

void CKeyComboBox::keyPressEvent(QKeyEvent* event) {
    PreTranslateKey(event);
    CTesComboBox::keyPressEvent(event);
}
