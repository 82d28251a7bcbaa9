#include "CommandMenus.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QRegularExpression>
#include <QToolBar>

CCommandMenus::CCommandMenus(std::span<const CommandItem> table, TextSource texts, QObject* parent)
    : QObject(parent), m_table(table), m_texts(std::move(texts)) {}

CCommandMenus::~CCommandMenus() = default;

void CCommandMenus::Build(QMenuBar* menuBar, QToolBar* toolBar) {
    QList<QMenu*> open;
    QMenu* lastToolbarMenu = nullptr;
    for (const CommandItem& item : m_table) {
        QMenu* current = open.isEmpty() ? nullptr : open.last();
        switch (item.kind) {
        case CommandItem::Popup: {
            QMenu* menu = current ? current->addMenu(QString()) : menuBar->addMenu(QString());
            // Only items that say why they are greyed have a tip of their own.
            menu->setToolTipsVisible(true);
            if (!current)
                m_topMenus << menu;
            connect(menu, &QMenu::aboutToShow, this, &CCommandMenus::Update);
            m_entries << Entry{item, menu->menuAction(), menu};
            open << menu;
            break;
        }
        case CommandItem::End:
            if (!open.isEmpty())
                open.removeLast();
            break;
        case CommandItem::Separator:
            if (current)
                current->addSeparator();
            break;
        case CommandItem::Command: {
            // A command outside every popup is a toolbar button only (AddToToolBar).
            QAction* action = current ? current->addAction(QString()) : new QAction(this);
            action->setCheckable(item.checkable);
            if (item.keys) {
                QList<QKeySequence> keys;
                // The keys are written in English: read as such, not tried against the names
                // of every translation as the native reading does (a cost at each start).
                for (const QString& key : QString::fromLatin1(item.keys).split(';'))
                    keys << QKeySequence::fromString(key, QKeySequence::PortableText);
                // The window's keys: a modal dialog of the program keeps its own.
                action->setShortcuts(keys);
            }
            if (item.icon) {
                action->setIcon(Icon(QString::fromLatin1(item.icon)));
                if (toolBar && current) {
                    QMenu* top = open.first();
                    if (lastToolbarMenu && lastToolbarMenu != top)
                        toolBar->addSeparator();
                    lastToolbarMenu = top;
                    toolBar->addAction(action);
                }
            }
            const int id = item.id;
            connect(action, &QAction::triggered, this, [this, id] { Trigger(id); });
            m_entries << Entry{item, action, nullptr};
            m_actions.insert(id, action);
            break;
        }
        }
    }
    Relabel();
    Update();
}

void CCommandMenus::AddToToolBar(QToolBar* toolBar, std::span<const int> ids) {
    for (int id : ids) {
        if (id == 0)
            toolBar->addSeparator();
        else if (QAction* action = m_actions.value(id))
            toolBar->addAction(action);
    }
}

void CCommandMenus::SetLockedLook(LockedLook look) {
    m_locked = look;
    Update();
}

void CCommandMenus::Relabel() {
    // A command's key goes before a menu's mnemonic of the same key, as the programs had it;
    // Qt would take the two for an ambiguous pair and run neither.
    QList<QKeySequence> commandKeys;
    for (QAction* action : std::as_const(m_actions))
        commandKeys << action->shortcuts();
    for (const Entry& entry : m_entries) {
        const CommandItem& item = entry.item;
        QString text =
            item.textNumber < 0 || !m_texts ? QString() : m_texts(item.category, item.textNumber);
        if (entry.menu) {
            const QKeySequence mnemonic = QKeySequence::mnemonic(text);
            if (!mnemonic.isEmpty() && commandKeys.contains(mnemonic)) {
                const qsizetype at = text.indexOf(QRegularExpression(QStringLiteral("&[^&]")));
                if (at >= 0)
                    text.remove(at, 1);
            }
            entry.menu->setTitle(text);
        } else if (entry.action) {
            entry.action->setText(text);
            // Toolbar buttons show the text without its keys as their tip.
            entry.action->setToolTip(QString(text).remove('&').section('\t', 0, 0));
        }
    }
}

CCommandMenus::State CCommandMenus::StateOf(const CommandItem& item) const {
    return m_state ? m_state(item) : State{};
}

void CCommandMenus::Apply(const CommandItem& item, QAction* action) const {
    const State state = StateOf(item);
    action->setVisible(state.allowed || m_locked.visible);
    action->setEnabled(state.enabled && (state.allowed || m_locked.enabled));
    const QString why = action->isEnabled() ? QString() : state.why;
    if (action->statusTip() != why) {
        action->setStatusTip(why);
        action->setToolTip(why);
    }
    if (item.checkable)
        action->setChecked(state.checked);
}

void CCommandMenus::Update() {
    for (const Entry& entry : m_entries) {
        if (entry.item.kind == CommandItem::Command && entry.action)
            Apply(entry.item, entry.action);
    }
}

bool CCommandMenus::Trigger(int id) {
    const Entry* found = nullptr;
    for (const Entry& entry : m_entries) {
        if (entry.item.kind == CommandItem::Command && entry.item.id == id) {
            found = &entry;
            break;
        }
    }
    if (!found)
        return false;
    // The state may have changed since the menu was last drawn (a key, a logoff meanwhile).
    const CommandItem item = found->item;
    const State state = StateOf(item);
    bool ran = false;
    if (state.enabled && state.allowed && m_handler) {
        m_handler(id);
        ran = true;
    } else if (state.enabled && !state.allowed && m_locked.visible && m_locked.enabled &&
               m_refused) {
        m_refused(id);
        ran = true;
    }
    Update();
    return ran;
}

QMenu* CCommandMenus::Popup(int category, int number) const {
    for (const Entry& entry : m_entries) {
        if (entry.menu && entry.item.category == category && entry.item.textNumber == number)
            return entry.menu;
    }
    return nullptr;
}

QIcon CCommandMenus::Icon(const QString& name) {
    QIcon icon = QIcon::fromTheme(name);
    if (!icon.isNull())
        return icon;
    // A plain mark of our own: a coloured tile with the name's first letter, the colour taken
    // from the name so that neighbouring buttons differ.
    const uint hash = qHash(name);
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor::fromHsv(int(hash % 360), 140, 200));
    painter.setPen(QPen(QColor(60, 60, 60), 1.5));
    painter.drawRoundedRect(QRectF(2, 2, 28, 28), 6, 6);
    QFont font = painter.font();
    font.setPixelSize(18);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    const QString letter = name.section('-', -1).left(1).toUpper();
    painter.drawText(QRect(0, 0, 32, 32), Qt::AlignCenter, letter);
    painter.end();
    return QIcon(pixmap);
}
