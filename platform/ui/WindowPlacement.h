#pragma once
// The placement of the main window as the profile keeps it in section "Window": show state,
// flags, minimised and maximised positions and the normal rectangle (right and bottom
// exclusive). Size and maximised state are restored everywhere, the position where the window
// system lets a program place its windows.

#include <QList>
#include <QPoint>
#include <QRect>

class CProfile;
class QWidget;

struct WindowPlacement {
    enum Show { Normal = 1, Minimized = 2, Maximized = 3, Minimize = 6, Restore = 9 };

    int show = Normal;
    int flags = 0;
    QPoint minPosition{-1, -1};
    QPoint maxPosition{-1, -1};
    QRect normal; // the restored window's frame

    static WindowPlacement Of(const QWidget* window);
    // The stored values; each missing one is the current placement's.
    static WindowPlacement Load(const CProfile& profile, const WindowPlacement& current);
    bool Save(CProfile& profile) const;
    // The profile holds a placement of the window.
    static bool IsStored(const CProfile& profile);

    // The stored placement made usable now: a rectangle outside the work area, partly or
    // wholly, is moved inside (and cut to its size); an invalid one is the current one; a
    // stored minimised state restores the window unless it is minimised now; a window
    // maximised now stays so.
    WindowPlacement FittedTo(const QRect& workArea, const WindowPlacement& current) const;
    // The work area the rectangle belongs on: the one it overlaps most, else the nearest (a
    // monitor that is gone leaves its windows to the screen beside it).
    static QRect WorkAreaFor(const QRect& rect, const QList<QRect>& workAreas);
    // The work areas of every screen now.
    static QList<QRect> WorkAreas();
    void ApplyTo(QWidget* window) const;
    // A window without a stored placement: its frame, the window manager's title bar included,
    // centred on the work area of the screen that holds the pointer, cut to that area.
    static void PlaceFirst(QWidget* window);
};
