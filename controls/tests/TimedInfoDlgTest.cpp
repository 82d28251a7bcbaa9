// The splash: closed by its timer, and at once by any key or mouse button, always with 0.

#include "TimedInfoDlg.h"
#include "DialogScript.h"
#include "ScopedTestServices.h"

#include <QCoreApplication>
#include <QLabel>
#include <QTest>
#include <QTimerEvent>

#include <gtest/gtest.h>

namespace {

// What the timer does when its time is up, without waiting for it.
void FireTimer(const QTimer& timer) {
    QTimerEvent elapsed(timer.timerId());
    QCoreApplication::sendEvent(const_cast<QTimer*>(&timer), &elapsed);
}

} // namespace

TEST(TimedInfoDlgTest, ClosesWhenTheTimerFires) {
    ScopedTestServices services;
    CTimedInfoDlg dlg;
    bool checked = false;
    CDialogScript script;
    script.Do([&checked](CTesDialog& d) {
        auto& splash = static_cast<CTimedInfoDlg&>(d);
        EXPECT_TRUE(splash.Timer().isActive());
        EXPECT_TRUE(splash.Timer().isSingleShot());
        EXPECT_EQ(splash.Timer().interval(), 10000);
        ASSERT_NE(splash.Item<QLabel>(CTimedInfoDlg::kPicture), nullptr);
        EXPECT_FALSE(splash.Item<QLabel>(CTimedInfoDlg::kPicture)->pixmap().isNull());
        checked = true;
        FireTimer(splash.Timer());
    });
    const CDialogScript::Run run = script.RunModal(dlg);
    EXPECT_TRUE(checked);
    EXPECT_FALSE(run.leftOpen);
    EXPECT_EQ(run.result, 0);
    EXPECT_FALSE(dlg.Timer().isActive());
    EXPECT_TRUE(services.messages.Texts().isEmpty());
}

TEST(TimedInfoDlgTest, AnyKeyOrButtonClosesAtOnce) {
    ScopedTestServices services;
    using Act = std::function<void(CTimedInfoDlg&)>;
    const auto key = [](Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) -> Act {
        return [k, m](CTimedInfoDlg& d) { QTest::keyClick(&d, k, m); };
    };
    const auto click = [](Qt::MouseButton b) -> Act {
        return
            [b](CTimedInfoDlg& d) { QTest::mouseClick(d.GetDlgItem(CTimedInfoDlg::kPicture), b); };
    };
    // Escape and Enter would otherwise end a dialog with Cancel and OK.
    const struct {
        const char* name;
        Act act;
    } cases[] = {
        {"space", key(Qt::Key_Space)},     {"escape", key(Qt::Key_Escape)},
        {"enter", key(Qt::Key_Return)},    {"alt", key(Qt::Key_Alt, Qt::AltModifier)},
        {"F1", key(Qt::Key_F1)},           {"left", click(Qt::LeftButton)},
        {"right", click(Qt::RightButton)}, {"middle", click(Qt::MiddleButton)},
    };
    for (const auto& c : cases) {
        CTimedInfoDlg dlg;
        CDialogScript script;
        const Act act = c.act;
        script.Do([act](CTesDialog& d) { act(static_cast<CTimedInfoDlg&>(d)); });
        const CDialogScript::Run run = script.RunModal(dlg);
        EXPECT_FALSE(run.leftOpen) << c.name;
        EXPECT_EQ(run.result, 0) << c.name;
        EXPECT_FALSE(dlg.Timer().isActive()) << c.name;
    }
    // F1 ended the splash instead of opening help.
    EXPECT_TRUE(services.help.Topics().isEmpty());
}
