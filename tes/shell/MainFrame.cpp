#include "MainFrame.h"

#include "FTesBericht.h"
#include "FTesInfo.h"
#include "LayoutBar.h"
#include "QuickSearchBar.h"
#include "TesApp.h"
#include "TesCommands.h"
#include "TesDoc.h"
#include "TesView.h"

#include "CommandMenus.h"
#include "TextTable.h"

#include <QAction>
#include <QComboBox>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QSplitter>
#include <QTimer>
#include <QToolButton>

#include <algorithm>

using namespace TesCommands;

namespace MainFrameLocal {

// Widths of the own panes, from the count pane to the warning pane.
constexpr int kPaneWidths[] = {300, 100, 100, 120, 100};
// Message numbers of the panes' first texts.
constexpr int kInitialCount = 396;
constexpr int kNotConnected = 536;
constexpr int kUnknownUser = 657;
// The size the window is created with, where the screen has room for it.
constexpr QSize kCreatedSize(1200, 800);
// Message numbers.
constexpr int kCaption = 119;
constexpr int kLayoutBarTitle = 253;
// "<leer>": the item of an output submenu whose kind has no format.
constexpr int kEmptyItemText = 97;
// Menu texts of the filter button's drop-down, in this order after "Alle Filter ausschalten".
constexpr int kAllFiltersOffText = 105;
constexpr std::pair<int, int> kFilterDialogs[] = {
    {ID_AUSWERTUNG_BASE, 106}, {ID_SUCHFILTER_BASE, 107}, {ID_SORTFILTER_BASE, 108},
    {ID_BERFILTER_BASE, 109},  {ID_ATTRFILTER_BASE, 110},
};
// The popup "Projekte" of the menu resource is never shown.
constexpr int kProjectsText = 140;
// Ids of one saved-item range, the manage item included.
constexpr int kRangeSize = 100;

// The buttons of the list, the combo at its marker.
void AddButtons(CCommandMenus* menus, QToolBar* bar, std::span<const int> ids, int marker,
                QWidget* combo) {
    const auto at = std::find(ids.begin(), ids.end(), marker);
    menus->AddToToolBar(bar, std::span<const int>(ids.begin(), at));
    if (at == ids.end())
        return;
    bar->addWidget(combo);
    menus->AddToToolBar(bar, std::span<const int>(at + 1, ids.end()));
}

void SetUpToolBar(QToolBar* bar) {
    bar->setMovable(true);
    bar->setFloatable(true);
    bar->setAllowedAreas(Qt::AllToolBarAreas);
    bar->setIconSize(QSize(16, 16));
}

} // namespace MainFrameLocal

CMainFrame::CMainFrame(CTesApp* app, CTesDoc* doc, QWidget* parent)
    : CProgramFrame(app, doc, parent), m_pApp(app), m_pDoc(doc) {
    if (app && app->Texts())
        setWindowTitle(app->Texts()->GetMsgText(MainFrameLocal::kCaption));
    QSize size = MainFrameLocal::kCreatedSize;
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        size = size.boundedTo(screen->availableGeometry().size());
    resize(size);
    // The toolbars' list of the window would offer bars without a name; the program has
    // commands of its own for them.
    setContextMenuPolicy(Qt::NoContextMenu);
}

CMainFrame::~CMainFrame() = default;

bool CMainFrame::OnCreate() {
    using MainFrameLocal::kInitialCount, MainFrameLocal::kNotConnected,
        MainFrameLocal::kUnknownUser;
    const FirstText first[] = {{SelectionPane, kInitialCount},
                               {ConnectionPane, kNotConnected},
                               {UserNamePane, kUnknownUser}};
    if (!CreateMainToolBar() || !CreateSecondToolBar() ||
        !CreatePanes(MainFrameLocal::kPaneWidths, first) || !OnCreateClient())
        return false;
    CreateMenus();

    StartIdle(kPaneRefreshMs, [this] {
        UpdatePanes();
        if (m_menus)
            m_menus->Update();
    });
    if (m_pDoc) {
        connect(m_pDoc, &CTesDoc::SessionChanged, this, [this] {
            UpdatePanes();
            if (m_menus)
                m_menus->Update();
        });
    }
    return true;
}

bool CMainFrame::CreateMainToolBar() {
    m_mainBar = new CQuickSearchBar(this);
    MainFrameLocal::SetUpToolBar(m_mainBar);
    addToolBar(Qt::TopToolBarArea, m_mainBar);
    m_mainBar->Combo()->SetDocument(this);
    connect(m_mainBar, &CQuickSearchBar::DropDownClosed, this, &CMainFrame::FocusListView);
    return true;
}

bool CMainFrame::CreateSecondToolBar() {
    m_layoutBar = new CLayoutBar(this);
    MainFrameLocal::SetUpToolBar(m_layoutBar);
    if (m_pApp && m_pApp->Texts())
        m_layoutBar->setWindowTitle(m_pApp->Texts()->GetMsgText(MainFrameLocal::kLayoutBarTitle));
    // In the same row, right of the main toolbar.
    addToolBar(Qt::TopToolBarArea, m_layoutBar);
    connect(m_layoutBar, &CLayoutBar::LayoutChosen, this, [this](int position) {
        if (m_pDoc && m_pDoc->IsLoggedOn() && position >= 0)
            m_pDoc->Layouts().ApplyDisplayLayout(position);
    });
    connect(m_layoutBar, &CLayoutBar::DropDownClosed, this, &CMainFrame::FocusListView);
    return true;
}

bool CMainFrame::OnCreateClient() {
    const int width = qMax(0, this->width());
    const int height = qMax(0, this->height());
    m_outer = new QSplitter(Qt::Vertical, this);
    m_inner = new QSplitter(Qt::Horizontal, m_outer);
    m_view = new CTesView(m_inner);
    m_report = new CFTesBericht(m_inner);
    m_info = new CFTesInfo(m_outer);
    m_outer->setChildrenCollapsible(true);
    m_inner->setChildrenCollapsible(true);
    // The list four fifths of the width, list and report three quarters of the height; the
    // splitters keep these shares as the window grows.
    m_inner->setSizes({width * 4 / 5, width / 5});
    m_outer->setSizes({height * 3 / 4, height / 4});
    m_inner->setStretchFactor(0, 4);
    m_inner->setStretchFactor(1, 1);
    m_outer->setStretchFactor(0, 3);
    m_outer->setStretchFactor(1, 1);
    setCentralWidget(m_outer);
    m_view->setFocus();
    return true;
}

void CMainFrame::CreateMenus() {
    CTextTable* texts = m_pApp ? m_pApp->Texts() : nullptr;
    auto source = [texts](int category, int number) {
        return texts ? TesCommands::Text(*texts, category, number) : QString();
    };
    CreateCommandMenus(Table(), source)->Build(menuBar(), nullptr);
    if (QMenu* projects = m_menus->Popup(kMenuTexts, MainFrameLocal::kProjectsText))
        menuBar()->removeAction(projects->menuAction());

    MainFrameLocal::AddButtons(m_menus, m_mainBar, MainToolBarButtons(), ID_QUICK_SEARCH_COMBO,
                               m_mainBar->Combo());
    MainFrameLocal::AddButtons(m_menus, m_layoutBar, LayoutBarButtons(), ID_LAYOUT_COMBO_SEPARATOR,
                               m_layoutBar->Combo());
    SetUpFilterButton();

    for (const SavedItemMenu& entry : SavedItemMenus()) {
        // The manage items' keys (F4 to F10) work while their submenus are closed.
        if (entry.hasManageItem) {
            if (QAction* manage = m_menus->Action(entry.baseId))
                addAction(manage);
        }
        if (QMenu* menu = m_menus->Popup(kMenuTexts, entry.textNumber)) {
            const int baseId = entry.baseId;
            connect(menu, &QMenu::aboutToShow, this,
                    [this, menu, baseId] { FillSavedItemsMenu(menu, baseId); });
        }
    }
    m_menus->Update();
}

void CMainFrame::SetUpFilterButton() {
    QAction* filter = m_menus->Action(ID_FILTERN_UND_AUSWERTEN);
    auto* button =
        filter ? qobject_cast<QToolButton*>(m_mainBar->widgetForAction(filter)) : nullptr;
    if (!button)
        return;
    m_filterMenu = new QMenu(this);
    connect(m_filterMenu, &QMenu::aboutToShow, this, &CMainFrame::FilterDropDownMenu);
    button->setMenu(m_filterMenu);
    button->setPopupMode(QToolButton::MenuButtonPopup);
}

QToolBar* CMainFrame::MainToolBar() const {
    return m_mainBar;
}

QToolBar* CMainFrame::LayoutBar() const {
    return m_layoutBar;
}

CKeyComboBox* CMainFrame::QuickSearchCombo() const {
    return m_mainBar ? m_mainBar->Combo() : nullptr;
}

QComboBox* CMainFrame::LayoutCombo() const {
    return m_layoutBar ? m_layoutBar->Combo() : nullptr;
}

bool CMainFrame::ToolBarShown() const {
    return m_mainBar && !m_mainBar->isHidden();
}

void CMainFrame::ShowToolBar(bool show) {
    for (QToolBar* bar : {static_cast<QToolBar*>(m_mainBar), static_cast<QToolBar*>(m_layoutBar)}) {
        if (bar)
            bar->setVisible(show);
    }
}

QMenu* CMainFrame::SavedItemsMenu(int baseId) const {
    const SavedItemMenu* entry = SavedItemMenuOf(baseId);
    return entry && m_menus ? m_menus->Popup(kMenuTexts, entry->textNumber) : nullptr;
}

void CMainFrame::FillSavedItemsMenu(QMenu* menu, int baseId) {
    if (!menu)
        return;
    // The table's manage item belongs to the table; the names' items to the menu.
    menu->clear();
    const SavedItemMenu* entry = SavedItemMenuOf(baseId);
    if (!entry || !m_pDoc || !m_pDoc->IsLoggedOn())
        return;
    int id = baseId;
    if (entry->hasManageItem) {
        QAction* manage = m_menus ? m_menus->Action(baseId) : nullptr;
        if (manage && !manage->text().isEmpty()) {
            menu->addAction(manage);
            ++id;
        }
    }
    m_pDoc->Layouts().ReloadOutputFormats(baseId);
    // The range ends where the next kind's begins: a manage item leaves room for 99 names.
    QStringList names = m_pDoc->Layouts().SavedItemNames(baseId);
    // An output kind without formats shows the empty item: it names no format, and its command
    // tells the user to set one up.
    if (names.isEmpty() && !entry->hasManageItem && m_pApp && m_pApp->Texts())
        names << m_pApp->Texts()->GetMsgText(MainFrameLocal::kEmptyItemText);
    const QString checked = m_pDoc->Layouts().CheckedSavedItem(baseId);
    for (const QString& name : names) {
        if (id >= baseId + MainFrameLocal::kRangeSize)
            break;
        QAction* item = menu->addAction(CTextTable::ToWidgetCaption(name));
        item->setData(id);
        item->setEnabled(IsCommandEnabled(id));
        if (!checked.isEmpty() && name == checked) {
            item->setCheckable(true);
            item->setChecked(true);
        }
        connect(item, &QAction::triggered, this, [this, id] { RunCommand(id); });
        ++id;
    }
    if (m_menus)
        m_menus->Update();
}

QMenu* CMainFrame::FilterDropDownMenu() {
    if (!m_filterMenu)
        m_filterMenu = new QMenu(this);
    m_filterMenu->clear();
    CTextTable* texts = m_pApp ? m_pApp->Texts() : nullptr;
    auto add = [this, texts](int id, int textNumber) {
        const QString text = texts ? TesCommands::Text(*texts, kMenuTexts, textNumber) : QString();
        QAction* action = m_filterMenu->addAction(text);
        action->setData(id);
        action->setEnabled(IsCommandEnabled(id));
        connect(action, &QAction::triggered, this, [this, id] { RunCommand(id); });
    };
    add(ID_ALLE_FILTER_AUS, MainFrameLocal::kAllFiltersOffText);
    m_filterMenu->addSeparator();
    for (const auto& [id, textNumber] : MainFrameLocal::kFilterDialogs)
        add(id, textNumber);
    return m_filterMenu;
}

bool CMainFrame::IsCommandEnabled(int id) const {
    if (!m_pDoc)
        return false;
    CommandItem item;
    if (const CommandItem* found = Find(id))
        item = *found;
    else
        item.id = id;
    const CCommandMenus::State state = m_pDoc->CommandState(item);
    return state.enabled && state.allowed;
}

void CMainFrame::RunCommand(int id) {
    if (m_menus && m_menus->Action(id)) {
        m_menus->Trigger(id);
        return;
    }
    // The names of the saved-item submenus have no line in the table.
    if (m_pDoc && IsCommandEnabled(id))
        m_pDoc->OnCommand(id);
}

void CMainFrame::OnAdresseSuchen(const QString& text) {
    // The search reads the box; an entry highlighted in the open list is the text meant.
    if (CKeyComboBox* combo = QuickSearchCombo(); combo && combo->currentText() != text)
        combo->setEditText(text);
    RunCommand(ID_ADRESSE_SUCHEN);
}

void CMainFrame::FocusListView() {
    // After the combo's own handling of the closing list, which keeps the focus.
    QTimer::singleShot(0, this, [this] {
        if (m_view && isVisible())
            m_view->setFocus(Qt::OtherFocusReason);
    });
}

int CMainFrame::OnDocumentNotify() {
    if (m_pDoc && m_pDoc->IsLoggedOn())
        m_pDoc->CopyMarkedForOutlook();
    return 0;
}

void CMainFrame::UpdatePanes() {
    if (!m_pDoc)
        return;
    UpdateDocumentPanes();
    // The layouts bar's title follows the language of the menus.
    if (CTextTable* texts = m_pApp ? m_pApp->Texts() : nullptr) {
        const QString title = texts->GetMsgText(MainFrameLocal::kLayoutBarTitle);
        if (m_layoutBar && m_layoutBar->windowTitle() != title)
            m_layoutBar->setWindowTitle(title);
    }
}
