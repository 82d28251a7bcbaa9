#include "MenuKeys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>

#include <algorithm>

namespace {

// One filter on the application: every key press reaches it before the widget it is meant for.
class CMenuKeyFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
            return false;
        if (qobject_cast<QMenu*>(watched) || qobject_cast<QMenuBar*>(watched))
            return false;
        return MenuKeys::IsMenuKey(static_cast<QKeyEvent*>(event));
    }
};

} // namespace

namespace MenuKeys {

bool IsMenuKey(const QKeyEvent* key) {
    const Qt::KeyboardModifiers mods = key->modifiers();
    if (!(mods & Qt::AltModifier) || (mods & (Qt::ControlModifier | Qt::MetaModifier)))
        return false;
    const QString text = key->text();
    return !text.isEmpty() &&
           std::all_of(text.begin(), text.end(), [](QChar c) { return c.isPrint(); });
}

void Install() {
    // A child of the application: it goes with it, and a later application gets its own.
    static QPointer<CMenuKeyFilter> installed;
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || installed)
        return;
    installed = new CMenuKeyFilter(app);
    app->installEventFilter(installed);
}

} // namespace MenuKeys
