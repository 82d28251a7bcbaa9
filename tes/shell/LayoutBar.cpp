/*
 * Turns what happens in the combo into the bar's two signals: a choice is forwarded directly from
 * activated, while the closing of the list is caught by an event filter.
 */
#include "LayoutBar.h"

#include "ToolBarCombo.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>

CLayoutBar::CLayoutBar(QWidget* parent)
    : QToolBar(parent), m_combo(new QComboBox(this)), m_font(ToolBarCombo::Font()) {
    setObjectName(QStringLiteral("LayoutBar"));
    m_combo->setObjectName(QStringLiteral("combo%1").arg(kComboId));
    m_combo->setEditable(false);
    m_combo->setFont(m_font);
    ToolBarCombo::SetUp(m_combo, 40, 1.3);
    m_combo->setEnabled(false);
    // The drop-down list sits in a window of its own, whose Hide event does not pass through this
    // bar.
    m_combo->view()->window()->installEventFilter(this);
    connect(m_combo, &QComboBox::activated, this, &CLayoutBar::LayoutChosen);
}

CLayoutBar::~CLayoutBar() = default;

bool CLayoutBar::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Hide && watched == m_combo->view()->window())
        emit DropDownClosed();
    return QToolBar::eventFilter(watched, event);
}
