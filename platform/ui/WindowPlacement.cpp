#include "WindowPlacement.h"

#include "Profile.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QWidget>

#include <limits>

namespace {

const QString kSection = QStringLiteral("Window");

// Windows keep the right and bottom edge outside the rectangle.
QRect FromEdges(int left, int top, int right, int bottom) {
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

} // namespace

WindowPlacement WindowPlacement::Of(const QWidget* window) {
    WindowPlacement placement;
    if (window->isMinimized())
        placement.show = Minimized;
    else if (window->isMaximized())
        placement.show = Maximized;
    const QRect normal =
        window->normalGeometry().isValid() ? window->normalGeometry() : window->geometry();
    placement.normal = normal;
    return placement;
}

WindowPlacement WindowPlacement::Load(const CProfile& profile, const WindowPlacement& current) {
    auto value = [&](const char* entry, int fallback) {
        return profile.GetProfileInt(kSection, QString::fromLatin1(entry), fallback);
    };
    WindowPlacement stored;
    stored.show = value("show", current.show);
    stored.flags = value("flags", current.flags);
    stored.minPosition = {value("minposx", current.minPosition.x()),
                          value("minposy", current.minPosition.y())};
    stored.maxPosition = {value("maxposx", current.maxPosition.x()),
                          value("maxposy", current.maxPosition.y())};
    const QRect& n = current.normal;
    stored.normal =
        FromEdges(value("left", n.left()), value("top", n.top()),
                  value("right", n.left() + n.width()), value("bottom", n.top() + n.height()));
    return stored;
}

bool WindowPlacement::IsStored(const CProfile& profile) {
    constexpr int kNone = std::numeric_limits<int>::min();
    return profile.GetProfileInt(kSection, QStringLiteral("left"), kNone) != kNone;
}

bool WindowPlacement::Save(CProfile& profile) const {
    const std::pair<const char*, int> values[] = {
        {"show", show},
        {"flags", flags},
        {"minposx", minPosition.x()},
        {"minposy", minPosition.y()},
        {"maxposx", maxPosition.x()},
        {"maxposy", maxPosition.y()},
        {"left", normal.left()},
        {"top", normal.top()},
        {"right", normal.left() + normal.width()},
        {"bottom", normal.top() + normal.height()},
    };
    bool ok = true;
    for (const auto& [entry, value] : values)
        ok = profile.WriteProfileInt(kSection, QString::fromLatin1(entry), value) && ok;
    return ok;
}

WindowPlacement WindowPlacement::FittedTo(const QRect& workArea,
                                          const WindowPlacement& current) const {
    WindowPlacement fitted = *this;
    if (!normal.isValid()) {
        fitted.normal = current.normal;
    } else {
        QRect r = normal;
        r.setWidth(qMin(r.width(), workArea.width()));
        r.setHeight(qMin(r.height(), workArea.height()));
        if (r.right() > workArea.right())
            r.moveRight(workArea.right());
        if (r.bottom() > workArea.bottom())
            r.moveBottom(workArea.bottom());
        if (r.left() < workArea.left())
            r.moveLeft(workArea.left());
        if (r.top() < workArea.top())
            r.moveTop(workArea.top());
        fitted.normal = r;
    }
    const bool minimizedNow = current.show == Minimized || current.show == Minimize;
    if ((fitted.show == Minimize || fitted.show == Minimized) && !minimizedNow)
        fitted.show = Restore;
    if (current.show == Maximized)
        fitted.show = Maximized;
    return fitted;
}

QRect WindowPlacement::WorkAreaFor(const QRect& rect, const QList<QRect>& workAreas) {
    QRect best;
    qint64 bestOverlap = 0;
    qint64 bestDistance = -1;
    for (const QRect& area : workAreas) {
        const QRect overlap = area.intersected(rect);
        const qint64 size = qint64(overlap.width()) * overlap.height();
        if (size > bestOverlap) {
            best = area;
            bestOverlap = size;
        }
        if (bestOverlap > 0)
            continue;
        // The gap between the two rectangles, squared; 0 where they touch.
        const qint64 dx = qMax(0, qMax(area.left() - rect.right(), rect.left() - area.right()));
        const qint64 dy = qMax(0, qMax(area.top() - rect.bottom(), rect.top() - area.bottom()));
        const qint64 distance = dx * dx + dy * dy;
        if (bestDistance < 0 || distance < bestDistance) {
            best = area;
            bestDistance = distance;
        }
    }
    return best;
}

QList<QRect> WindowPlacement::WorkAreas() {
    QList<QRect> areas;
    for (const QScreen* screen : QGuiApplication::screens())
        areas.append(screen->availableGeometry());
    return areas;
}

void WindowPlacement::ApplyTo(QWidget* window) const {
    const QRect area = WorkAreaFor(normal, WorkAreas());
    const WindowPlacement fitted = FittedTo(area.isValid() ? area : normal, Of(window));
    // The position only where the window system lets a program place its windows.
    if (QGuiApplication::platformName() == QLatin1String("wayland"))
        window->resize(fitted.normal.size());
    else
        window->setGeometry(fitted.normal);
    if (fitted.show == Maximized)
        window->showMaximized();
    else if (fitted.show == Minimized)
        window->showMinimized();
    else if (window->isMaximized() || window->isMinimized() || !window->isVisible())
        window->showNormal();
}

void WindowPlacement::PlaceFirst(QWidget* window) {
    QScreen* screen = QGuiApplication::screenAt(QCursor::pos());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    // A window not shown yet has no frame: room is left for the borders and the title bar it
    // will get.
    constexpr int kBorder = 4;
    const QSize frame =
        window->isVisible()
            ? window->frameGeometry().size() - window->size()
            : QSize(2 * kBorder,
                    window->style()->pixelMetric(QStyle::PM_TitleBarHeight) + 2 * kBorder);
    const QSize client = window->size().boundedTo(area.size() - frame);
    window->resize(client);
    const QSize outer = client + frame;
    // move() places the frame, setGeometry() the inside: a window set at 0,0 would have its
    // title bar above the screen.
    window->move(area.topLeft() +
                 QPoint((area.width() - outer.width()) / 2, (area.height() - outer.height()) / 2));
}
