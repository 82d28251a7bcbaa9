// Progress windows: positions and the caption's percentage, cancelling by button and Escape,
// and the double that cancels on cue.

#include "QtProgressWindow.h"
#include "TestProgressFactory.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

QtProgressWindow* ShownWindow(std::unique_ptr<QtProgressWindow>& window, bool modal) {
    window = std::make_unique<QtProgressWindow>("Adressen löschen", modal);
    window->SetRange(0, 10);
    window->SetText("Adresse 1\nMüller");
    window->StepIt();
    return window.get();
}

QDialog* VisibleProgressDialog() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* dialog = qobject_cast<QDialog*>(widget); dialog && dialog->isVisible())
            return dialog;
    }
    return nullptr;
}

} // namespace

TEST(ProgressTest, PositionsAndCaption) {
    TestProgressFactory factory;
    auto window = factory.Create("", false);
    EXPECT_EQ(window->Caption(), QString("Progress"));
    EXPECT_FALSE(window->Visible());

    window->SetRange(0, 200, 10);
    EXPECT_EQ(window->SetPos(50), 0);
    EXPECT_TRUE(window->Visible());
    EXPECT_EQ(window->Caption(), QString("Progress [25%]"));
    EXPECT_EQ(window->StepIt(), 50);
    EXPECT_EQ(window->Pos(), 60);
    EXPECT_EQ(window->Caption(), QString("Progress [30%]"));

    // An empty range shows 0 %, it does not divide by zero.
    window->SetRange(5, 5);
    window->SetPos(5);
    EXPECT_EQ(window->Percent(), 0);
    EXPECT_EQ(factory.Windows()[0].positions, QList<int>({50, 60, 5}));
}

TEST(ProgressTest, DoubleCancelsAtTheChosenPump) {
    TestProgressFactory factory;
    factory.CancelAtPump(3);
    auto window = factory.Create("Mails senden", true);
    window->SetRange(0, 10);
    int done = 0;
    for (int item = 0; item < 10 && !window->Cancelled(); ++item) {
        window->SetText(QString("Mail %1").arg(item + 1));
        window->StepIt();
        window->PumpMessages();
        ++done;
    }
    EXPECT_EQ(done, 3);
    const auto& record = factory.Windows().at(0);
    EXPECT_TRUE(record.cancelled);
    EXPECT_TRUE(record.modal);
    EXPECT_EQ(record.texts, QStringList({"Mail 1", "Mail 2", "Mail 3"}));
    EXPECT_FALSE(window->Visible());
    // Further pumps and positions do not bring a cancelled window back.
    window->StepIt();
    EXPECT_FALSE(window->Visible());
}

TEST(ProgressTest, EscapeCancelsOnlyWhenAllowed) {
    std::unique_ptr<QtProgressWindow> window;
    ShownWindow(window, true);
    QDialog* dialog = VisibleProgressDialog();
    ASSERT_EQ(dialog, window->Dialog());
    EXPECT_EQ(dialog->windowTitle(), QString("Adressen löschen [10%]"));
    EXPECT_EQ(dialog->windowModality(), Qt::ApplicationModal);
    ASSERT_NE(dialog->findChild<QLabel*>(), nullptr);
    EXPECT_EQ(dialog->findChild<QLabel*>()->text(), QString("Adresse 1\nMüller"));

    QApplication::postEvent(dialog,
                            new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    window->PumpMessages(false);
    EXPECT_FALSE(window->Cancelled());

    QApplication::postEvent(dialog,
                            new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    window->PumpMessages();
    EXPECT_TRUE(window->Cancelled());
    EXPECT_FALSE(dialog->isVisible());
}

TEST(ProgressTest, CancelButtonCancels) {
    std::unique_ptr<QtProgressWindow> window;
    ShownWindow(window, false);
    EXPECT_EQ(window->Dialog()->windowModality(), Qt::NonModal);
    auto* button = window->Dialog()->findChild<QPushButton*>();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), QString(" Abbruch "));
    button->click();
    EXPECT_TRUE(window->Cancelled());
    EXPECT_FALSE(window->Dialog()->isVisible());
}
