/*
 * Builds the toolbar's search box, disabled at first, and watches the box's popup window so that
 * its hiding is emitted as DropDownClosed.
 */
#include "QuickSearchBar.h"

#include "KeyComboBox.h"
#include "ToolBarCombo.h"

#include <QAbstractItemView>
#include <QEvent>

CQuickSearchBar::CQuickSearchBar(QWidget* parent)
    : QToolBar(parent), m_combo(new CKeyComboBox(this)), m_font(ToolBarCombo::Font()) {
    setObjectName(QStringLiteral("MainToolBar"));
    m_combo->setObjectName(QStringLiteral("combo%1").arg(kComboId));
    m_combo->setFont(m_font);
    ToolBarCombo::SetUp(m_combo, 15, 3.0);
    m_combo->LimitText(kTextLimit);
    m_combo->setEnabled(false);
    // The list sits in a popup window of its own, and that window, not the combo, gets the Hide
    // event.
    m_combo->view()->window()->installEventFilter(this);
}

CQuickSearchBar::~CQuickSearchBar() = default;

bool CQuickSearchBar::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Hide && watched == m_combo->view()->window())
        emit DropDownClosed();
    return QToolBar::eventFilter(watched, event);
}
