#include "TesView.h"

#include "DlgAdresse.h"

#include "AddressListModel.h"
#include "ExDatabase.h"
#include "KeyComboBox.h"
#include "LogIn.h"
#include "MainFrame.h"
#include "PrintLayout.h"
#include "Services.h"
#include "TesCommands.h"
#include "TesDoc.h"
#include "TextTable.h"
#include "WaitCursor.h"
#include "address/AdressCache.h"
#include "admin/IOFeldnamen.h"
#include "core/StatementWords.h"
#include "logon/IOLogIn.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>
#include <QStyleHints>

namespace TesViewLocal {

// Positions of the address context menu and the menu texts they take.
constexpr int kRowMenuTexts[] = {117, 118, 119, 120, 121, 122};
constexpr int kPoolMenuTexts[] = {123, 124}; // positions 3 and 4 in the collection pool
constexpr int kRowMenuItems = 6;
// Positions of the column header menu and their texts (position 2 is a separator).
constexpr std::pair<int, int> kHeaderMenuTexts[] = {{0, 112}, {1, 113}, {3, 114}, {4, 115}};
// The icon beside the link formats.
const char* const kLinkIcon = "text-html";

// Where the outer level of a statement has its where clause and its order clause; words in
// literals, quoted names and parentheses (sub-selects) do not count.
struct OuterClauses {
    bool where = false;
    qsizetype order = -1; // position of "ORDER" of "ORDER BY"
};

OuterClauses FindOuterClauses(const QString& sql, bool escapeBackslash) {
    const QList<StatementWords::Word> words = StatementWords::Outer(sql, escapeBackslash);
    return {StatementWords::Find(words, QStringLiteral("WHERE")) >= 0,
            StatementWords::OrderByPosition(words)};
}

QString MenuText(CTextTable* texts, int number) {
    return texts ? CTextTable::ToWidgetCaption(texts->GetMenuText(number)) : QString();
}

} // namespace TesViewLocal

using namespace TesViewLocal;

CTesView::CTesView(QWidget* parent) : CGridView(parent) {
    // The corner would select every row; the list has "Alles Auswählen" for that.
    setCornerButtonEnabled(false);
    // Tab goes on to the panes beside the list, as from every other pane: the list has no cell
    // of its own to step to, its rows move by the arrow keys.
    setTabKeyNavigation(false);
    horizontalHeader()->viewport()->installEventFilter(this);
    verticalHeader()->viewport()->installEventFilter(this);
    // A width the user drags is the list's width from then on, for the layout to take.
    connect(horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int logical, int, int size) {
                if (m_bResizingColumn && ListModel())
                    ListModel()->SetColumnWidth(logical + 1, size);
            });
    m_menuRunner = [](QMenu& menu, const QPoint& globalPos) { menu.exec(globalPos); };
    m_printLayout = StoredPrintLayout::Load(CServices::Profile(), StoredPrintLayout::kListGrid);
}

CTesView::~CTesView() {
    if (!m_pDoc)
        return;
    if (m_pDoc->Windows().ListView() == this)
        m_pDoc->Windows().SetListView(nullptr);
    if (m_pDoc->Windows().Frame() && m_pDoc->Windows().Frame() == window())
        m_pDoc->Windows().SetFrame(nullptr);
}

CTesDoc* CTesView::Doc() const {
    return m_pDoc;
}

void CTesView::OnInitialUpdate(CTesDoc* doc) {
    if (doc && doc->IsLoggedOn())
        return;
    m_pDoc = doc;
    if (!doc)
        return;
    m_bSettingUp = true;
    if (auto* frame = qobject_cast<CMainFrame*>(window()))
        doc->Windows().SetFrame(frame);
    doc->Windows().SetListView(this);
    AttachListModel(doc->List().ListModel());
    m_bSettingUp = false;
    viewport()->update();
    doc->OnAnmelden();
}

bool CTesView::IsActive() const {
    return m_pDoc && m_pDoc->IsLoggedOn() && ListModel() && !m_bSettingUp;
}

bool CTesView::IsSecondPress(const QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        m_bPressArmed = false;
        return false;
    }
    const QStyleHints* hints = QGuiApplication::styleHints();
    const QPointF pos = event->globalPosition();
    const bool second =
        m_bPressArmed &&
        event->timestamp() - m_lastPressTime < ulong(hints->mouseDoubleClickInterval()) &&
        (pos - m_lastPressPos).manhattanLength() <= hints->mouseDoubleClickDistance();
    // A third press starts anew, as the double click of the window system does.
    m_bPressArmed = !second;
    m_lastPressTime = event->timestamp();
    m_lastPressPos = pos;
    return second;
}

// --- Left button ------------------------------------------------------------------------------

void CTesView::OnLButtonDown(int row, int column, Qt::KeyboardModifiers modifiers) {
    Q_UNUSED(column);
    if (!IsActive() || row < 1 || row > ListModel()->RowCount())
        return;
    CAddressListModel* model = ListModel();
    const bool shift = modifiers.testFlag(Qt::ShiftModifier);
    const bool ctrl = modifiers.testFlag(Qt::ControlModifier);
    const int firstTop = model->FirstRangeTop();

    // An administrator's logoff has been told and the logon ended: nothing more to do.
    if (m_pDoc->WasLoggedOff() || !m_pDoc->IsLoggedOn())
        return;
    if (CDlgAdresse* sheet = m_pDoc->SheetHost().AddressSheet();
        sheet && !sheet->QueryDiscardChanges())
        return;
    m_pDoc->List().TakeCurrentRow(row);
    // A row that could not be read keeps the previous address, and the sheet shows that one.
    m_pDoc->SheetHost().RetargetAddressSheet(m_pDoc->List().CurrentTesNr());
    if (!m_pDoc->IsLoggedOn())
        return;
    m_nSpanAnchor = row;
    m_nSpanEnd = 0;

    model->MarkByClick(row, firstTop, shift,
                       ctrl || (m_pDoc->LogIn() && m_pDoc->LogIn()->ListenVerhalten == 0));
}

void CTesView::OnClickBesideRows() {
    if (!IsActive())
        return;
    if (CMainFrame* frame = m_pDoc->Windows().Frame(); frame && frame->QuickSearchCombo())
        frame->QuickSearchCombo()->setCurrentIndex(-1);
    m_pDoc->Layouts().TakeListLayout();
}

void CTesView::OnLButtonDblClk(int row) {
    if (!IsActive())
        return;
    CAddressListModel* model = ListModel();
    const int firstTop = model->FirstRangeTop();
    // The address under the mouse opens, whether its first click marked it or unmarked it;
    // beside the rows the first marked one does.
    const int target = row >= 1 && row <= model->RowCount() ? row : firstTop;
    if (target == 0)
        return;
    if (firstTop > 0)
        model->RedrawRow(firstTop);
    model->RedrawRow(target);
    m_pDoc->List().TakeRow(target);
    m_pDoc->OnAnschrift();
}

void CTesView::OnReturn() {
    if (!IsActive())
        return;
    // The first marked row, else the current one.
    int top = ListModel()->FirstRangeTop();
    if (top == 0)
        top = m_pDoc->List().CurrentRow();
    if (top < 1 || top > ListModel()->RowCount())
        return;
    m_pDoc->List().TakeRow(top);
    m_pDoc->OnAnschrift();
}

// --- Move and mark keys ----------------------------------------------------------------------

int CTesView::MoveTarget(int key, int current, int rows) {
    if (rows < 1)
        return 0;
    switch (key) {
    case Qt::Key_Up:
    case Qt::Key_PageUp:
        return current > 1 ? qMin(current - 1, rows) : 1;
    case Qt::Key_Down:
    case Qt::Key_PageDown:
        return current < 1 ? 1 : qMin(current + 1, rows);
    case Qt::Key_Home:
        return 1;
    case Qt::Key_End:
        return rows;
    default:
        return 0;
    }
}

void CTesView::OnMoveKey(int key, Qt::KeyboardModifiers modifiers) {
    if (!IsActive())
        return;
    CAddressList& list = m_pDoc->List();
    CAddressListModel* model = ListModel();
    const int from = list.CurrentRow();
    const int target = MoveTarget(key, from, model->RowCount());
    if (target < 1 || target == from)
        return;
    // As a click on the row: an ended logon does nothing, the sheet's changes are asked for.
    if (m_pDoc->WasLoggedOff() || !m_pDoc->IsLoggedOn())
        return;
    if (CDlgAdresse* sheet = m_pDoc->SheetHost().AddressSheet();
        sheet && !sheet->QueryDiscardChanges())
        return;
    const int firstTop = model->FirstRangeTop();
    // A row that cannot be read leaves the current row and address where they were.
    if (!list.TakeCurrentRow(target))
        return;
    m_pDoc->SheetHost().RetargetAddressSheet(list.CurrentTesNr());
    if (!m_pDoc->IsLoggedOn())
        return;

    const bool keepsMarks = m_pDoc->LogIn() && m_pDoc->LogIn()->ListenVerhalten == 0;
    if (modifiers.testFlag(Qt::ShiftModifier)) {
        // The span goes on from where it began while the current row is where it ended.
        const bool goesOn = m_nSpanEnd != 0 && m_nSpanEnd == from;
        if (!goesOn)
            m_nSpanAnchor = from > 0 ? from : target;
        model->MarkSpan(m_nSpanAnchor, goesOn ? m_nSpanEnd : 0, target, !keepsMarks);
        m_nSpanEnd = target;
        return;
    }
    m_nSpanAnchor = target;
    m_nSpanEnd = 0;
    if (!modifiers.testFlag(Qt::ControlModifier) && !keepsMarks)
        model->MarkByClick(target, firstTop, false, false);
}

void CTesView::OnMarkKey(Qt::KeyboardModifiers modifiers) {
    if (!IsActive())
        return;
    const int row = m_pDoc->List().CurrentRow();
    if (row < 1 || row > ListModel()->RowCount())
        return;
    const bool toggle = modifiers.testFlag(Qt::ControlModifier) ||
                        (m_pDoc->LogIn() && m_pDoc->LogIn()->ListenVerhalten == 0);
    ListModel()->MarkByClick(row, ListModel()->FirstRangeTop(), false, toggle);
    m_nSpanAnchor = row;
    m_nSpanEnd = 0;
}

// --- Type-ahead -------------------------------------------------------------------------------

QChar CTesView::TypeAheadChar(int key, bool descending) {
    const bool letter = key >= Qt::Key_A && key <= Qt::Key_Z;
    const bool digit = key >= Qt::Key_0 && key <= Qt::Key_9;
    if (!letter && !digit)
        return QChar();
    // Descending, the first address below the next character is the first from this one.
    return QChar(char16_t(key + (descending ? 1 : 0)));
}

QString CTesView::TypeAheadCondition(const QString& columns, QChar ch, bool descending,
                                     const QString& trimFunc, const QString& dbms,
                                     bool escapeBackslash) {
    const QString column = columns.section(QLatin1Char(','), 0, 0).trimmed();
    if (column.isEmpty() || ch.isNull())
        return QString();
    const QString op = descending ? QStringLiteral("<") : QStringLiteral(">=");
    const QString literal =
        QLatin1Char('\'') + SQLQuote(QString(ch), escapeBackslash) + QLatin1Char('\'');
    const QString trim = trimFunc.trimmed();
    if (dbms.trimmed().toUpper().startsWith(QLatin1String("ORACLE")))
        return QStringLiteral("nlssort(%1(%2)) %3 nlssort(%4)").arg(trim, column, op, literal);
    return QStringLiteral("%1(%2) %3 %4").arg(trim, column, op, literal);
}

QString CTesView::TypeAheadStatement(const QString& listSql, const QString& condition,
                                     bool escapeBackslash) {
    if (condition.isEmpty())
        return listSql;
    const OuterClauses clauses = FindOuterClauses(listSql, escapeBackslash);
    const QString piece =
        (clauses.where ? QStringLiteral(" AND ") : QStringLiteral(" WHERE ")) + condition;
    if (clauses.order < 0)
        return listSql + piece;
    QString sql = listSql;
    if (clauses.order > 0 && sql.at(clauses.order - 1) == QLatin1Char(' '))
        sql.insert(clauses.order - 1, piece);
    else
        sql.insert(clauses.order, piece + QLatin1Char(' '));
    return sql;
}

bool CTesView::OnTypeAhead(int key) {
    if (!IsActive())
        return false;
    const int sorted = m_pDoc->List().SortedColumn();
    const QList<int>& codes = m_pDoc->List().ColumnCodes();
    if (sorted < 1 || sorted > codes.size())
        return false;
    const bool descending = m_pDoc->List().SortDirection() < 0;
    const QChar ch = TypeAheadChar(key, descending);
    CLogIn* login = m_pDoc->LogIn();
    CExDatabase* db = m_pDoc->IOLogIn() ? m_pDoc->IOLogIn()->GetDB1() : nullptr;
    if (ch.isNull() || !login || !db)
        return false;

    CWaitCursor wait;
    const bool escape = db->EscapeBackslash();
    const QString condition =
        TypeAheadCondition(CIOFeldnamen::FieldColumnName(codes.at(sorted - 1)), ch, descending,
                           StripBlanked(login->TrimFunc), login->DBMS, escape);
    const QString listSql = m_pDoc->List().BuildListSelectSQL();
    if (condition.isEmpty() || listSql.trimmed().isEmpty())
        return false;
    // The list's numbers were read with its companion tables joined; the search reads alike.
    const QString sql =
        CAdressCache::WithCompanionJoins(TypeAheadStatement(listSql, condition, escape), escape);
    int32_t tesNr = 0;
    // A failed statement has been reported by the connection; the list stays where it is.
    if (db->SQL_FetchLong(sql, &tesNr))
        m_pDoc->List().MoveToAddress(tesNr, 0, 1);
    return true;
}

// --- Context menus ----------------------------------------------------------------------------

std::unique_ptr<QMenu> CTesView::ContextMenu(int row, int column) {
    if (!IsActive())
        return nullptr;
    CAddressListModel* model = ListModel();
    const bool onRow = row >= 1 && row <= model->RowCount();
    const bool onHeader = row == 0 && column >= 1 && column <= model->ColCount();
    if (!onRow && !onHeader)
        return nullptr;
    if (onRow) {
        m_pDoc->List().SetContextRow(row);
        m_pDoc->List().TakeRow(row);
    }
    m_pDoc->List().SetClickedColumn(column);

    const CCommandMenus::LockedLook locked = m_pDoc->LockedLook();
    CTextTable* texts = m_pDoc->Texts();
    auto menu = std::make_unique<QMenu>();
    QList<QAction*> positions;
    const auto addCommand = [&](const CommandItem& item, const QString& text,
                                const QIcon& icon = QIcon()) {
        QAction* action = menu->addAction(icon, text);
        const CCommandMenus::State state = m_pDoc->CommandState(item);
        action->setVisible(state.allowed || locked.visible);
        action->setEnabled(state.enabled && (state.allowed || locked.enabled));
        action->setData(item.id);
        connect(action, &QAction::triggered, this, [this, item] {
            // The state may have changed while the menu was open.
            if (!m_pDoc)
                return;
            const CCommandMenus::State now = m_pDoc->CommandState(item);
            if (now.enabled)
                RunCommand(item.id, now.allowed);
        });
        return action;
    };
    for (const CommandItem& item : onRow ? TesCommands::RowMenu() : TesCommands::HeaderMenu()) {
        if (item.kind == CommandItem::Separator)
            positions << menu->addSeparator();
        else if (item.kind == CommandItem::Command)
            positions << addCommand(item, item.textNumber < 0 ? QString()
                                                              : MenuText(texts, item.textNumber));
    }
    const auto relabel = [&](int position, int number) {
        if (position < positions.size() && !positions.at(position)->isSeparator())
            positions.at(position)->setText(MenuText(texts, number));
    };
    if (onHeader) {
        for (const auto& [position, number] : kHeaderMenuTexts)
            relabel(position, number);
        return menu;
    }

    for (int position = 0; position < kRowMenuItems; ++position)
        relabel(position, kRowMenuTexts[position]);
    if (m_pDoc->List().ShowsCollectionPool()) {
        relabel(3, kPoolMenuTexts[0]);
        relabel(4, kPoolMenuTexts[1]);
    }
    while (positions.size() > kRowMenuItems)
        delete positions.takeLast();
    const QIcon icon = CCommandMenus::Icon(QString::fromLatin1(kLinkIcon));
    const int links = qMin(int(m_pDoc->Logon().Lookups().linkFormatNames.size()), kMaxLinkFormats);
    for (int i = 0; i < links; ++i) {
        CommandItem item;
        item.id = TesCommands::ID_LINK_FORMAT_BASE + i;
        item.category = TesCommands::kMenuTexts;
        addCommand(item,
                   CTextTable::ToWidgetCaption(m_pDoc->Logon().Lookups().linkFormatNames.at(i)),
                   icon);
    }
    return menu;
}

void CTesView::RunCommand(int id, bool allowed) {
    if (allowed)
        m_pDoc->OnCommand(id);
    else
        m_pDoc->OnRefused(id);
}

void CTesView::OnRButtonDown(int row, int column, const QPoint& globalPos) {
    std::unique_ptr<QMenu> menu = ContextMenu(row, column);
    if (menu && m_menuRunner)
        m_menuRunner(*menu, globalPos);
}

// --- Events -----------------------------------------------------------------------------------

void CTesView::mousePressEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    const int row = rowAt(pos.y());
    const int column = columnAt(pos.x());
    const bool onCell = row >= 0 && column >= 0;
    if (event->button() == Qt::RightButton) {
        event->accept();
        if (onCell)
            OnRButtonDown(row + 1, column + 1, event->globalPosition().toPoint());
        return;
    }
    if (event->button() != Qt::LeftButton || !IsActive() || IsSecondPress(event)) {
        event->accept();
        return;
    }
    if (!onCell) {
        CGridView::mousePressEvent(event);
        OnClickBesideRows();
        return;
    }
    event->accept();
    OnLButtonDown(row + 1, column + 1, event->modifiers());
}

void CTesView::mouseDoubleClickEvent(QMouseEvent* event) {
    event->accept();
    if (event->button() != Qt::LeftButton)
        return;
    const int row = rowAt(event->position().toPoint().y());
    OnLButtonDblClk(row >= 0 ? row + 1 : 0);
}

namespace TesViewLocal {

bool IsMoveKey(int key) {
    switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
        return true;
    default:
        return false;
    }
}

// The modifiers of a key that count here: a key of the number pad is the same key.
Qt::KeyboardModifiers KeyModifiers(const QKeyEvent* event) {
    return event->modifiers() & ~Qt::KeypadModifier;
}

} // namespace TesViewLocal

bool CTesView::event(QEvent* event) {
    // Home, End, Page Up and Page Down are the "Gehe zu" menu's keys as well: in the list they
    // move its current row as the arrow keys do, marks and sheet included.
    if (event->type() == QEvent::ShortcutOverride && IsActive()) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (IsMoveKey(key->key()) && KeyModifiers(key) == Qt::NoModifier) {
            event->accept();
            return true;
        }
    }
    return CGridView::event(event);
}

void CTesView::keyPressEvent(QKeyEvent* event) {
    if (!IsActive()) {
        CGridView::keyPressEvent(event);
        return;
    }
    const int key = event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        event->accept();
        OnReturn();
        return;
    }
    const Qt::KeyboardModifiers modifiers = KeyModifiers(event);
    // The table view's own moves of its current cell would scroll the list away from the
    // current address: the rows move by the list's keys, the columns by scrolling.
    if (IsMoveKey(key)) {
        event->accept();
        // With Shift, Ctrl or Alt, Page Up and Page Down (and Ctrl with Home) are the menu's
        // keys of the variants, the used addresses and the original address: they never move
        // the list when their command cannot run.
        const bool menuKey = (key == Qt::Key_PageUp || key == Qt::Key_PageDown)
                                 ? modifiers != Qt::NoModifier
                                 : key == Qt::Key_Home && modifiers.testFlag(Qt::ControlModifier);
        if (!menuKey && !(modifiers & (Qt::AltModifier | Qt::MetaModifier)))
            OnMoveKey(key, modifiers);
        return;
    }
    if (key == Qt::Key_Left || key == Qt::Key_Right) {
        event->accept();
        horizontalScrollBar()->triggerAction(key == Qt::Key_Left
                                                 ? QAbstractSlider::SliderSingleStepSub
                                                 : QAbstractSlider::SliderSingleStepAdd);
        return;
    }
    if (key == Qt::Key_Space && !(modifiers & (Qt::AltModifier | Qt::MetaModifier))) {
        event->accept();
        OnMarkKey(modifiers);
        return;
    }
    const Qt::KeyboardModifiers commandKeys =
        Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
    if (!(event->modifiers() & commandKeys) && !event->text().isEmpty() &&
        event->text().at(0).isPrint()) {
        // Typed characters never go to the view's own search by the first letters: only the
        // sorted column is searched, and only for letters and digits.
        event->accept();
        if (!TypeAheadChar(key, false).isNull())
            OnTypeAhead(key);
        return;
    }
    CGridView::keyPressEvent(event);
}

void CTesView::contextMenuEvent(QContextMenuEvent* event) {
    // The right button's press has shown the menu already.
    event->accept();
}

bool CTesView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == horizontalHeader()->viewport())
        return HeaderEvent(event);
    if (watched == verticalHeader()->viewport())
        return RowHeaderEvent(event);
    return CGridView::eventFilter(watched, event);
}

bool CTesView::IsOnColumnHandle(int x) const {
    const QHeaderView* header = horizontalHeader();
    const int section = header->logicalIndexAt(x);
    if (section < 0)
        return false;
    const int margin = header->style()->pixelMetric(QStyle::PM_HeaderGripMargin, nullptr, header);
    const int start = header->sectionViewportPosition(section);
    const int end = start + header->sectionSize(section);
    if (x > end - margin)
        return true;
    // The left edge belongs to the visible section before it.
    if (x < start + margin) {
        for (int visual = header->visualIndex(section) - 1; visual >= 0; --visual) {
            if (!header->isSectionHidden(header->logicalIndex(visual)))
                return true;
        }
    }
    return false;
}

bool CTesView::HeaderEvent(QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick &&
        type != QEvent::MouseButtonRelease)
        return false;
    auto* mouse = static_cast<QMouseEvent*>(event);
    const int x = mouse->position().toPoint().x();
    if (type == QEvent::MouseButtonRelease) {
        // The widths followed the drag already; the layout takes them now.
        if (mouse->button() == Qt::LeftButton && m_bResizingColumn) {
            m_bResizingColumn = false;
            OnClickBesideRows();
        }
        return false;
    }
    if (!IsActive())
        return mouse->button() == Qt::RightButton;
    const int section = horizontalHeader()->logicalIndexAt(x);
    if (mouse->button() == Qt::RightButton) {
        if (section >= 0 && type == QEvent::MouseButtonPress)
            OnRButtonDown(0, section + 1, mouse->globalPosition().toPoint());
        return true;
    }
    if (mouse->button() != Qt::LeftButton)
        return false;
    if (IsOnColumnHandle(x)) {
        m_bResizingColumn = true;
        return false;
    }
    if (section >= 0)
        return true; // a click on a column's caption does nothing
    OnClickBesideRows();
    return false;
}

bool CTesView::RowHeaderEvent(QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick &&
        type != QEvent::MouseButtonRelease && type != QEvent::MouseMove)
        return false;
    // The row header marks as the rows do, never by its own selection of rows.
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick)
        return true;
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (type == QEvent::MouseButtonPress && IsSecondPress(mouse))
        return true;
    const int section = verticalHeader()->logicalIndexAt(mouse->position().toPoint().y());
    const int row = section >= 0 ? section + 1 : 0;
    if (mouse->button() == Qt::RightButton) {
        if (row >= 1 && type == QEvent::MouseButtonPress)
            OnRButtonDown(row, 0, mouse->globalPosition().toPoint());
    } else if (mouse->button() == Qt::LeftButton) {
        if (type == QEvent::MouseButtonDblClick)
            OnLButtonDblClk(row);
        else if (row >= 1)
            OnLButtonDown(row, 0, mouse->modifiers());
        else
            OnClickBesideRows();
    }
    return true;
}
