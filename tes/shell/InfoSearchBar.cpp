/*
 * Builds the info window's toolbar and turns what the user does there into signals. The
 * constructor adds the entries in display order, and each button goes through AddButton, which
 * files its action under its command id for Action(). Enter in the search box and the search
 * button both end in Command with ID_SEARCH. Nothing here filters or searches events; the signals
 * only report the user's input.
 */
#include "InfoSearchBar.h"

#include "CommandMenus.h"
#include "InfoEventTypes.h"
#include "TesComboBox.h"
#include "ToolBarCombo.h"

#include <QAbstractItemView>
#include <QAction>
#include <QEvent>
#include <QLineEdit>
#include <QToolBar>

CInfoSearchBar::CInfoSearchBar(QToolBar* bar, QObject* parent) : QObject(parent), m_bar(bar) {
    m_bar->setIconSize(QSize(16, 16));
    // A switch takes the icon of the first type in its run: command 33106 covers types 5 to 9 and
    // so shows kTypeIcons[5], "mail-send".
    for (const InfoEventTypes::Switch& s : InfoEventTypes::kSwitches)
        AddButton(s.command, InfoEventTypes::kTypeIcons[s.firstType], QString::fromUtf8(s.tip),
                  true);
    AddButton(ID_OWN_DATA, "avatar-default", QStringLiteral("Nur eigene Ereignisse"), true);

    m_process = new CTesComboBox(false, false, m_bar);
    m_process->setObjectName(QStringLiteral("combo%1").arg(int(IDC_PROCESS_COMBO)));
    m_process->setFont(ToolBarCombo::Font());
    ToolBarCombo::SetUp(m_process, 40, 1.0);
    // The action that addWidget returns is kept because a widget in a QToolBar is shown and hidden
    // through it, not through the widget's own setVisible.
    m_processPlace = m_bar->addWidget(m_process);
    m_bar->addSeparator();

    AddButton(ID_COMMENT, "document-properties",
              QStringLiteral("Einen Kommentar zum eigenen Vorgang erfassen"), false);
    AddButton(ID_SAME_EVENT, "edit-select-all",
              QStringLiteral("Alle Adressen zum selben Ereignis auflisten bzw. rückgängig"), true);
    AddButton(ID_SAME_PROCESS, "view-list-details",
              QStringLiteral("Alle Adressen mit gleichem Vorgang wie dieses Ereignis auflisten"),
              true);

    m_search = new CTesComboBox(true, true, m_bar);
    m_search->setObjectName(QStringLiteral("combo%1").arg(int(IDC_SEARCH_COMBO)));
    m_search->setFont(ToolBarCombo::Font());
    ToolBarCombo::SetUp(m_search, 20, 1.0);
    m_search->AddString(QStringLiteral("*"));
    // An empty combo selects the first entry it gets; -1 undoes that, so the star is offered but
    // not preset.
    m_search->setCurrentIndex(-1);
    m_searchPlace = m_bar->addWidget(m_search);

    AddButton(ID_SEARCH, "edit-find", QStringLiteral("Ein Ereignis suchen..."), false);
    AddButton(ID_TO_CLIPBOARD, "edit-copy", QStringLiteral("Ereignisliste in Zwischenablage"),
              false);
    AddButton(ID_FILTER_OFF, "edit-clear",
              QStringLiteral("Aktiven Ereignissfilter wieder ausschalten"), false)
        ->setEnabled(false);

    connect(m_process, &QComboBox::activated, this, &CInfoSearchBar::ProcessSelected);
    // Enter in the search box searches as the button does.
    connect(m_search->lineEdit(), &QLineEdit::returnPressed, this,
            [this] { emit Command(ID_SEARCH); });
    // The view's window is the popup that holds the drop-down list; its Hide event comes whether
    // or not an entry was chosen.
    for (CTesComboBox* combo : {m_process, m_search})
        combo->view()->window()->installEventFilter(this);
    ShowCombos(false);
}

CInfoSearchBar::~CInfoSearchBar() = default;

// QAction::triggered follows the user's click but not setChecked, so a switch can be set from code
// without raising Command again.
QAction* CInfoSearchBar::AddButton(int id, const char* icon, const QString& tip, bool checkable) {
    QAction* action = m_bar->addAction(CCommandMenus::Icon(QString::fromLatin1(icon)), tip);
    action->setData(id);
    action->setToolTip(tip);
    action->setCheckable(checkable);
    action->setObjectName(QStringLiteral("info%1").arg(id));
    // The bar keeps a switch's pressed look itself; the frame sets it back where it must.
    connect(action, &QAction::triggered, this, [this, id] { emit Command(id); });
    m_actions.insert(id, action);
    return action;
}

// Needs both place actions, so the constructor calls it only after both combos are in the bar.
void CInfoSearchBar::ShowCombos(bool show) {
    m_processPlace->setVisible(show);
    m_searchPlace->setVisible(show);
    m_process->setEnabled(show);
    m_search->setEnabled(show);
}

bool CInfoSearchBar::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Hide &&
        (watched == m_process->view()->window() || watched == m_search->view()->window()))
        emit DropDownClosed();
    return QObject::eventFilter(watched, event);
}
