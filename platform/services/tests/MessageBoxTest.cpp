// Message boxes: the default answers, the scripted double, and the Qt box answered by a click.

#include "MessageBox.h"
#include "QtMessageBox.h"
#include "Services.h"
#include "TestMessageBox.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

TEST(MessageBoxTest, DefaultAnswerFollowsTheDefaultButton) {
    struct Case {
        MessageButtons buttons;
        int defaultButton;
        int answer;
    };
    const Case cases[] = {
        {MessageButtons::Ok, 0, IDOK},
        {MessageButtons::OkCancel, 1, IDCANCEL},
        {MessageButtons::YesNo, 0, IDYES},
        {MessageButtons::YesNo, 1, IDNO},
        {MessageButtons::YesNoCancel, 2, IDCANCEL},
        // A default beyond the buttons falls back to the first.
        {MessageButtons::YesNo, 2, IDYES},
        {MessageButtons::Ok, -1, IDOK},
    };
    for (const Case& c : cases) {
        MessageRequest request;
        request.buttons = c.buttons;
        request.defaultButton = c.defaultButton;
        EXPECT_EQ(request.DefaultAnswer(), c.answer)
            << static_cast<int>(c.buttons) << " default " << c.defaultButton;
    }
}

TEST(MessageBoxTest, DoubleRecordsTextsAndAnswersInOrder) {
    TestMessageBox boxes;
    boxes.Answer({IDNO, IDCANCEL});
    EXPECT_EQ(boxes.Show("first", MessageButtons::YesNo, MessageIcon::Exclamation, 0, true), IDNO);
    EXPECT_EQ(boxes.Show("second", MessageButtons::YesNoCancel), IDCANCEL);
    EXPECT_EQ(boxes.Texts(), QStringList({"first", "second"}));
    ASSERT_EQ(boxes.Shown().size(), 2);
    EXPECT_EQ(boxes.Shown()[0].icon, MessageIcon::Exclamation);
    EXPECT_TRUE(boxes.Shown()[0].systemModal);
    EXPECT_EQ(boxes.Pending(), 0);
}

TEST(MessageBoxTest, UnexpectedBoxFailsTheTestWithItsText) {
    TestMessageBox boxes;
    int answer = 0;
    EXPECT_NONFATAL_FAILURE(answer = boxes.Show("Datenquelle fehlt", MessageButtons::YesNo, {}, 1),
                            "Datenquelle fehlt");
    EXPECT_EQ(answer, IDNO);
}

namespace {

// Clicks the given button of the first message box that appears.
void ClickWhenShown(QMessageBox::StandardButton button, QString* seenText) {
    QTimer::singleShot(0, [=] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(widget);
            if (box && box->isVisible()) {
                *seenText = box->text();
                box->button(button)->click();
                return;
            }
        }
        ClickWhenShown(button, seenText);
    });
}

// Presses Enter on the first message box that appears.
void PressEnterWhenShown() {
    QTimer::singleShot(0, [] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(widget);
            if (box && box->isVisible()) {
                QApplication::postEvent(
                    box, new QKeyEvent(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier));
                return;
            }
        }
        PressEnterWhenShown();
    });
}

} // namespace

TEST(MessageBoxTest, QtBoxReturnsTheClickedAnswer) {
    struct Case {
        MessageButtons buttons;
        QMessageBox::StandardButton click;
        int answer;
    };
    const Case cases[] = {
        {MessageButtons::Ok, QMessageBox::Ok, IDOK},
        {MessageButtons::OkCancel, QMessageBox::Cancel, IDCANCEL},
        {MessageButtons::YesNo, QMessageBox::No, IDNO},
        {MessageButtons::YesNoCancel, QMessageBox::Yes, IDYES},
    };
    QtMessageBox boxes;
    for (const Case& c : cases) {
        QString seen;
        ClickWhenShown(c.click, &seen);
        EXPECT_EQ(boxes.Show("Änderung speichern?", c.buttons, MessageIcon::Question, 0, true),
                  c.answer);
        EXPECT_EQ(seen, QString("Änderung speichern?"));
    }
}

TEST(MessageBoxTest, QtBoxEnterPressesTheDefaultButton) {
    struct Case {
        MessageButtons buttons;
        int defaultButton;
        int answer;
    };
    const Case cases[] = {
        {MessageButtons::YesNo, 1, IDNO},
        {MessageButtons::YesNoCancel, 2, IDCANCEL},
        {MessageButtons::OkCancel, 0, IDOK},
    };
    QtMessageBox boxes;
    for (const Case& c : cases) {
        PressEnterWhenShown();
        EXPECT_EQ(boxes.Show("Weiter?", c.buttons, MessageIcon::None, c.defaultButton), c.answer)
            << "default " << c.defaultButton;
    }
}

namespace {

// Reads the button labels of the first message box that appears, then cancels it.
void ReadLabelsWhenShown(QStringList* labels) {
    QTimer::singleShot(0, [=] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(widget);
            if (box && box->isVisible()) {
                for (auto button : {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel})
                    *labels << box->button(button)->text();
                box->button(QMessageBox::Cancel)->click();
                return;
            }
        }
        ReadLabelsWhenShown(labels);
    });
}

} // namespace

TEST(MessageBoxTest, QtBoxLabelsItsButtonsInTheLanguageOfTheTexts) {
    QtMessageBox boxes;
    const struct {
        int language;
        QStringList labels;
    } cases[] = {{1, {"&Ja", "&Nein", "Abbrechen"}}, {2, {"&Yes", "&No", "Cancel"}}};
    for (const auto& c : cases) {
        CServices::SetLanguage(c.language);
        QStringList labels;
        ReadLabelsWhenShown(&labels);
        EXPECT_EQ(boxes.Show("Weiter?", MessageButtons::YesNoCancel), IDCANCEL);
        EXPECT_EQ(labels, c.labels) << c.language;
    }
    CServices::SetLanguage(1);
}
