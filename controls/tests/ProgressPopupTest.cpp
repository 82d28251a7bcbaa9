// The progress popup: the owner's loop stopped by the cancel button and by Escape, the main
// window disabled while a modal popup exists, and the position kept in the profile.

#include "ProgressPopup.h"
#include "ScopedTestServices.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

class ProgressPopupTest : public ::testing::Test {
protected:
    void SetUp() override {
        main.resize(300, 200);
        main.show();
        CProgressPopup::SetMainWindow(&main);
    }
    void TearDown() override { CProgressPopup::SetMainWindow(nullptr); }

    // The owner's pattern: per item the text, a step and a pump, until cancelled. The user's
    // action arrives while the popup pumps at the given item.
    int RunItems(CProgressPopup& popup, int items, int actAt, const std::function<void()>& act) {
        popup.SetRange(0, items - 1);
        int done = 0;
        for (int item = 0; item < items; ++item) {
            popup.SetText(QString("Adresse %1").arg(item + 1));
            popup.StepIt();
            if (item == actAt)
                act();
            popup.PumpMessages();
            if (popup.Cancelled())
                break;
            ++done;
        }
        return done;
    }

    ScopedTestServices services;
    QWidget main;
};

TEST_F(ProgressPopupTest, CancelButtonStopsTheOwner) {
    CProgressPopup popup;
    popup.m_strButtonText = " Cancel ";
    ASSERT_TRUE(popup.CreateModal("Deleting addresses"));
    QDialog* dialog = popup.Window()->Dialog();
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(main.isEnabled());
    EXPECT_TRUE(dialog->isEnabled());
    auto* button = dialog->findChild<QPushButton*>();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), QString(" Cancel "));

    // The click is queued as the user's would be, and the pump delivers it.
    const int done = RunItems(popup, 10, 3, [button] {
        QMetaObject::invokeMethod(button, "click", Qt::QueuedConnection);
    });
    EXPECT_EQ(done, 3);
    EXPECT_TRUE(popup.Cancelled());
    EXPECT_FALSE(dialog->isVisible());
    // Further steps do not bring it back; the main window waits for Destroy.
    popup.StepIt();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_FALSE(main.isEnabled());

    popup.Destroy();
    EXPECT_TRUE(main.isEnabled());
    EXPECT_TRUE(popup.Cancelled()); // the owner still reads it after Destroy
    EXPECT_EQ(popup.Window(), nullptr);
}

TEST_F(ProgressPopupTest, EscapeCancelsOnlyWhenAllowed) {
    CProgressPopup popup(&main, "Sending mails");
    ASSERT_NE(popup.Window(), nullptr);
    EXPECT_TRUE(main.isEnabled()); // a modeless popup leaves the main window alone
    QDialog* dialog = popup.Window()->Dialog();
    popup.SetRange(0, 200);
    popup.SetPos(50);
    EXPECT_EQ(dialog->windowTitle(), QString("Sending mails [25%]"));

    const auto escape = [dialog] {
        QApplication::postEvent(dialog,
                                new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    };
    escape();
    popup.PumpMessages(false);
    EXPECT_FALSE(popup.Cancelled());
    escape();
    popup.PumpMessages(true);
    EXPECT_TRUE(popup.Cancelled());
}

TEST_F(ProgressPopupTest, WithoutWindowNothingHappens) {
    CProgressPopup popup;
    popup.SetRange(0, 10);
    EXPECT_EQ(popup.SetPos(5), 0);
    EXPECT_EQ(popup.StepIt(), 0);
    popup.PumpMessages();
    EXPECT_FALSE(popup.Cancelled());
    ASSERT_TRUE(popup.Create(nullptr, ""));
    EXPECT_FALSE(popup.Create(nullptr, "again"));
    EXPECT_EQ(popup.Window()->Dialog()->windowTitle(), QString("Progress"));
    // Opened modeless, it cannot turn modal and disable the main window afterwards.
    EXPECT_FALSE(popup.CreateModal("Progress"));
    EXPECT_TRUE(main.isEnabled());
}

TEST_F(ProgressPopupTest, PositionIsKeptInTheProfile) {
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const auto savedAt = [this] {
        return QPoint(services.profile.GetProfileInt("Settings", "X", -1),
                      services.profile.GetProfileInt("Settings", "Y", -1));
    };
    {
        services.profile.WriteProfileInt("Settings", "X", 40);
        services.profile.WriteProfileInt("Settings", "Y", 30);
        CProgressPopup popup;
        ASSERT_TRUE(popup.CreateModal("Progress"));
        EXPECT_EQ(popup.Window()->Dialog()->frameGeometry().topLeft(), QPoint(40, 30));
        popup.Window()->Dialog()->move(70, 60);
    } // the destructor saves
    EXPECT_EQ(savedAt(), QPoint(70, 60));

    // A position from a larger screen centres the window instead.
    const struct {
        int x, y;
    } offScreen[] = {{screen.width(), 10}, {10, screen.height()}, {-1, 10}, {10, -5}};
    for (const auto& at : offScreen) {
        services.profile.WriteProfileInt("Settings", "X", at.x);
        services.profile.WriteProfileInt("Settings", "Y", at.y);
        CProgressPopup popup;
        ASSERT_TRUE(popup.CreateModal("Progress"));
        const QRect placed = popup.Window()->Dialog()->geometry();
        // Centred as far as the window frame, which is not known before the first show.
        EXPECT_LE((placed.center() - screen.center()).manhattanLength(), 8) << at.x << "," << at.y;
    }

    // Without keeping the position nothing is read or written.
    services.profile.WriteProfileInt("Settings", "X", 40);
    services.profile.WriteProfileInt("Settings", "Y", 30);
    {
        CProgressPopup popup;
        popup.m_bKeepPosition = false;
        ASSERT_TRUE(popup.CreateModal("Progress"));
        EXPECT_NE(popup.Window()->Dialog()->frameGeometry().topLeft(), QPoint(40, 30));
        popup.Window()->Dialog()->move(90, 90);
    }
    EXPECT_EQ(savedAt(), QPoint(40, 30));
}

TEST_F(ProgressPopupTest, FactoryWindowsDisableTheMainWindow) {
    CProgressPopupFactory factory;
    {
        auto window = factory.Create("Standardvorgaben importieren", true);
        EXPECT_FALSE(main.isEnabled());
        // A second modal window leaves the enabling to the first.
        auto inner = factory.Create("inner", true);
        inner.reset();
        EXPECT_FALSE(main.isEnabled());
    }
    EXPECT_TRUE(main.isEnabled());
}
