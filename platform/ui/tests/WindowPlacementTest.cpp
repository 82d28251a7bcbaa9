// The stored window placement made usable on the screen of today, and its round trip through
// the profile.

#include "WindowPlacement.h"

#include "Profile.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include <cstdlib>

#include <gtest/gtest.h>

// Each row fits one stored placement to a single work area of 1920 by 1040 and compares both the
// show state and the rectangle. The rectangle is moved before it is shrunk: only a size beyond the
// work area changes, so 3000 by 2000 becomes 1920 by 1040 at the origin.
TEST(WindowPlacementTest, AStoredPlacementIsFittedToTheWorkArea) {
    const QRect work(0, 0, 1920, 1040);
    WindowPlacement current;
    current.normal = QRect(100, 100, 800, 600);
    struct Case {
        const char* what;
        int show;
        // An empty entry makes an invalid QRect, for which the result takes over current.normal.
        QRect stored;
        int currentShow;
        // Depends on both states: a stored Minimize becomes Restore unless the window is minimised
        // now, and a window maximised now stays so although Normal is stored.
        int expectedShow;
        // A rectangle past the right or bottom edge is pushed back until it touches it: x = 1920 -
        // 800 = 1120, y = 1040 - 600 = 440.
        QRect expected;
    } cases[] = {
        {"inside", WindowPlacement::Normal, {50, 60, 700, 500}, 1, 1, {50, 60, 700, 500}},
        {"on a monitor that is gone moves in",
         1,
         {2500, 100, 800, 600},
         1,
         1,
         {1120, 100, 800, 600}},
        {"invalid is the current one", 1, {}, 1, 1, {100, 100, 800, 600}},
        {"partly outside moves in", 1, {1500, 900, 800, 600}, 1, 1, {1120, 440, 800, 600}},
        {"left of the screen moves in", 1, {-300, -50, 800, 600}, 1, 1, {0, 0, 800, 600}},
        {"larger than the screen", 1, {-10, 0, 3000, 2000}, 1, 1, {0, 0, 1920, 1040}},
        {"minimised restores",
         WindowPlacement::Minimize,
         {50, 60, 700, 500},
         1,
         WindowPlacement::Restore,
         {50, 60, 700, 500}},
        {"minimised now stays",
         WindowPlacement::Minimize,
         {50, 60, 700, 500},
         WindowPlacement::Minimized,
         WindowPlacement::Minimize,
         {50, 60, 700, 500}},
        {"maximised now stays",
         1,
         {50, 60, 700, 500},
         WindowPlacement::Maximized,
         WindowPlacement::Maximized,
         {50, 60, 700, 500}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WindowPlacement stored;
        stored.show = c.show;
        stored.normal = c.stored;
        // Only the show state of current varies by row; its rectangle stays the fallback for the
        // invalid case.
        current.show = c.currentShow;
        const WindowPlacement fitted = stored.FittedTo(work, current);
        EXPECT_EQ(fitted.show, c.expectedShow);
        EXPECT_EQ(fitted.normal, c.expected);
    }
}

// Overlap decides first: the window at x 1800 has 120 columns on the left screen and 680 on the
// right. Without overlap the gap between the edges counts, not the distance of the centres. The
// last row lies 260 below the left screen, but only 120 beside and 116 below the right one, so the
// right one wins.
TEST(WindowPlacementTest, AWindowBelongsOnTheScreenItOverlapsMostElseOnTheNearest) {
    // Two screens side by side, the right one lower and smaller.
    const QRect left(0, 0, 1920, 1040), right(1920, 200, 1280, 984);
    struct Case {
        const char* what;
        QRect window;
        QRect expected;
    } cases[] = {
        {"inside the left", {100, 100, 800, 600}, left},
        {"mostly on the right", {1800, 300, 800, 600}, right},
        {"far right of both", {9000, 300, 800, 600}, right},
        {"above both, nearer the left", {100, -5000, 800, 600}, left},
        {"below the left, beside the right's foot", {1000, 1300, 800, 600}, right},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(WindowPlacement::WorkAreaFor(c.window, {left, right}), c.expected);
    }
    // With no screens at all the result is an invalid rectangle, which callers have to expect.
    EXPECT_FALSE(WindowPlacement::WorkAreaFor({0, 0, 10, 10}, {}).isValid());
}

TEST(WindowPlacementTest, TheProfileKeepsEveryValueAndMissingOnesAreTheCurrentPlacement) {
    CProfile profile;
    WindowPlacement current;
    current.normal = QRect(10, 20, 300, 200);
    EXPECT_FALSE(WindowPlacement::IsStored(profile));
    // With nothing stored, every value comes from the second argument.
    const WindowPlacement none = WindowPlacement::Load(profile, current);
    EXPECT_EQ(none.normal, current.normal);
    EXPECT_EQ(none.show, WindowPlacement::Normal);

    WindowPlacement placement;
    placement.show = WindowPlacement::Maximized;
    placement.normal = QRect(40, 50, 640, 480);
    ASSERT_TRUE(placement.Save(profile));
    EXPECT_TRUE(WindowPlacement::IsStored(profile));
    // Right and bottom lie outside the rectangle, as the profile has always kept them.
    EXPECT_EQ(profile.GetProfileInt("Window", "right", 0), 680);
    // 50 + 480 = 530, whereas QRect::bottom() would give 529; a reader must subtract top from
    // bottom to get the height back.
    EXPECT_EQ(profile.GetProfileInt("Window", "bottom", 0), 530);
    // current differs from the saved placement in every value, so a value that was not read back
    // would show up here.
    const WindowPlacement loaded = WindowPlacement::Load(profile, current);
    EXPECT_EQ(loaded.normal, placement.normal);
    EXPECT_EQ(loaded.show, WindowPlacement::Maximized);
}

// Placed by the program where nothing is stored, a window's frame lies on the screen of the
// pointer whole, centred, also when the window would be larger than the screen.
TEST(WindowPlacementTest, AFirstWindowIsCentredWithItsWholeFrameOnTheScreen) {
    QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    // The pointer selects the screen, so it has to be on the primary one whose area is compared
    // below.
    QCursor::setPos(screen->geometry().center());
    const QRect area = screen->availableGeometry();
    // The second size exceeds the area by 300 both ways, so it fits only if the window is shrunk.
    for (const QSize size : {QSize(400, 300), area.size() + QSize(300, 300)}) {
        SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height());
        QWidget window;
        window.resize(size);
        WindowPlacement::PlaceFirst(&window);
        window.show();
        // The frame's margins are reliable only once the window system has shown the window.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        const QRect frame = window.frameGeometry();
        EXPECT_TRUE(area.contains(frame))
            << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
        const int left = frame.left() - area.left();
        const int right = area.right() - frame.right();
        // A shift of one pixel changes the difference of the gaps by two, so 8 allows the frame to
        // be 4 pixels off centre.
        EXPECT_LE(std::abs(left - right), 8) << left << " " << right;
    }
}
