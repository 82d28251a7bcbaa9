// The small keyboard controls: focus frames, the letter jump and Delete of the focus combo
// box, Enter in the quick-search box, and the colours of the colour list box.

#include "DrawListBox.h"
#include "FocusComboBox.h"
#include "FocusEdit.h"
#include "KeyComboBox.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

// A window with a plain edit to take the focus away, and the control under test.
class FocusHost : public ::testing::Test {
protected:
    void Show(QWidget* control) {
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(8, 8, 8, 8);
        layout->addWidget(other);
        layout->addWidget(control);
        window.resize(260, 120);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        other->setFocus();
        QApplication::processEvents();
    }
    // The colour in the middle of the control's left frame edge.
    static QColor LeftEdge(QWidget* control) {
        const QImage image = control->grab().toImage();
        return image.pixelColor(0, image.height() / 2);
    }

    QWidget window;
    QLineEdit* other = new QLineEdit;
};

class FocusComboBoxTest : public FocusHost {
protected:
    void SetUp() override {
        for (const char* town : {"Bonn", "Berlin", "Bremen", "Aachen"})
            combo->AddString(QString::fromLatin1(town));
        combo->SetCurSel(0);
        combo->SetNoDropDown(this); // the list would take the keys from the box
        Show(combo);
        combo->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        ASSERT_TRUE(combo->hasFocus());
    }
    CFocusComboBox* combo = new CFocusComboBox(true, false);
};

TEST_F(FocusHost, EditIsFramedRedOnlyWhileFocused) {
    auto* edit = new CFocusEdit;
    Show(edit);
    const QColor unfocused = LeftEdge(edit);
    EXPECT_NE(unfocused, QColor(255, 0, 0));
    edit->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(LeftEdge(edit), QColor(255, 0, 0));
    other->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(LeftEdge(edit), unfocused);
}

TEST_F(FocusComboBoxTest, LetterJumpsToTheNextItemAndWraps) {
    QSignalSpy chosen(combo, &QComboBox::activated);
    const struct {
        int key;
        int selected;
    } presses[] = {{Qt::Key_B, 1}, {Qt::Key_B, 2}, {Qt::Key_B, 0},
                   {Qt::Key_A, 3}, {Qt::Key_Z, 0}, {Qt::Key_7, 0}};
    int notified = 0;
    for (const auto& p : presses) {
        const int before = combo->GetCurSel();
        QTest::keyClick(combo, Qt::Key(p.key));
        EXPECT_EQ(combo->GetCurSel(), p.selected) << p.key;
        if (p.selected != before) {
            ++notified;
            EXPECT_EQ(chosen.size(), notified) << p.key;
            EXPECT_EQ(chosen.last().at(0).toInt(), p.selected);
        }
        // No key reaches the edit part as a character: it shows the chosen item only.
        EXPECT_EQ(combo->currentText(), combo->GetLBText(p.selected)) << p.key;
    }
    // "AZ" begins no item: the box goes back to where the search began, and the digit that
    // extends it finds nothing and reports nothing.
    EXPECT_EQ(chosen.size(), 5);
}

TEST_F(FocusComboBoxTest, KeysOtherThanTheLetterJumpArriveAsHome) {
    combo->lineEdit()->setCursorPosition(3);
    QTest::keyClick(combo, Qt::Key_7);
    EXPECT_EQ(combo->lineEdit()->cursorPosition(), 0);
    EXPECT_EQ(combo->currentText(), "Bonn");
    // The arrows keep their meaning.
    QTest::keyClick(combo, Qt::Key_Down);
    EXPECT_EQ(combo->GetCurSel(), 1);
}

TEST_F(FocusComboBoxTest, DeleteClearsTheChoiceAndReportsItOnce) {
    QSignalSpy chosen(combo, &QComboBox::activated);
    QTest::keyClick(combo, Qt::Key_Delete);
    EXPECT_EQ(combo->GetCurSel(), -1);
    EXPECT_EQ(combo->currentText(), "");
    ASSERT_EQ(chosen.size(), 1);
    EXPECT_EQ(chosen.first().at(0).toInt(), -1);
}

TEST_F(FocusComboBoxTest, TextPastedByTheMouseIsLookedUp) {
    QSignalSpy chosen(combo, &QComboBox::activated);
    for (const auto& [pasted, shown] :
         {std::pair{"bremen", "Bremen"}, {"Hamburg", "Bremen"}, {"Bonn", "Bonn"}}) {
        QGuiApplication::clipboard()->setText(QString::fromLatin1(pasted));
        combo->lineEdit()->selectAll();
        combo->lineEdit()->paste(); // what the edit's context menu does
        EXPECT_EQ(combo->currentText(), shown) << pasted;
    }
    EXPECT_EQ(chosen.size(), 2) << "an unknown text chooses nothing";
}

TEST_F(FocusComboBoxTest, WithoutTypeAheadKeysAreTyped) {
    combo->EnableTypeAhead(false);
    QSignalSpy chosen(combo, &QComboBox::activated);
    combo->lineEdit()->end(false);
    QTest::keyClicks(combo, "er7");
    EXPECT_EQ(combo->currentText(), "Bonner7");
    EXPECT_EQ(chosen.size(), 0);
}

TEST_F(FocusComboBoxTest, FrameColourFollowsTypeAheadAndFocus) {
    EXPECT_EQ(LeftEdge(combo), QColor(145, 0, 0));
    combo->EnableTypeAhead(false);
    QApplication::processEvents();
    EXPECT_EQ(LeftEdge(combo), QColor(255, 0, 0));
    other->setFocus();
    QApplication::processEvents();
    const QColor edge = LeftEdge(combo);
    EXPECT_NE(edge, QColor(255, 0, 0));
    EXPECT_NE(edge, QColor(145, 0, 0));
}

TEST_F(FocusComboBoxTest, LetterJumpInTheOpenListHighlightsUntilEnterTakesIt) {
    // With the no-drop-down mark the focus left the list closed.
    EXPECT_FALSE(combo->view()->isVisible());
    QSignalSpy chosen(combo, &QComboBox::activated);
    combo->showPopup();
    QApplication::processEvents();
    if (!combo->view()->isVisible())
        GTEST_SKIP() << "the platform shows no popup";
    QTest::keyClick(combo->view(), Qt::Key_B);
    EXPECT_EQ(combo->view()->currentIndex().row(), 1);
    EXPECT_EQ(combo->GetCurSel(), 0);
    EXPECT_TRUE(chosen.isEmpty());
    QTest::keyClick(combo->view(), Qt::Key_Return);
    EXPECT_FALSE(combo->view()->isVisible());
    EXPECT_EQ(combo->GetCurSel(), 1);
    EXPECT_EQ(chosen.size(), 1);
}

// A town box after a postcode the table does not know: it holds only the town already typed.
TEST_F(FocusHost, AListWithNothingToChooseStaysClosedAndTheKeysAreTyped) {
    auto* combo = new CFocusComboBox(true, false);
    combo->EnableTypeAhead(false);
    combo->AddString(QString());
    combo->SetCurSel(0);
    Show(combo);
    combo->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_FALSE(combo->HasChoice());
    EXPECT_FALSE(combo->view()->isVisible());
    QTest::keyClicks(combo, "Hamm");
    EXPECT_EQ(combo->currentText(), "Hamm");

    // Known towns of the postcode are a choice: the list opens with the focus.
    combo->AddString(QStringLiteral("Hamm (Sieg)"));
    EXPECT_TRUE(combo->HasChoice());
    other->setFocus();
    combo->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    if (combo->view()->isVisible())
        combo->hidePopup();
}

// The box as a person works it: the list opened by a click, text typed key by key (or slowly,
// or pasted) into the open or the closed list, and the box left by Tab, by a click on another
// field or by choosing. A box with type-ahead (the country codes) chooses exactly what was typed
// or nothing; a box typed into (the towns) keeps what was typed; the list never chooses on its own.
class TypedComboTest : public ::testing::Test {
protected:
    enum Leave { ByTab, ByClick, ByEnter, ByEscape, ByChoosingItem2, ByDownEnter };
    struct Case {
        const char* name;
        bool typeAhead;
        bool listOpen;
        const char* typed;
        enum { Keys, Slowly, Pasted } how;
        Leave leave;
        const char* expected;
    };
    // A window with a field above the box, the box's list opened by a click.
    struct Host {
        explicit Host(const Case& c) {
            auto* layout = new QVBoxLayout(&window);
            layout->addWidget(other);
            layout->addWidget(combo);
            window.resize(260, 120);
            combo->EnableTypeAhead(c.typeAhead);
            const QStringList items =
                c.typeAhead ? QStringList{"A", "AUS", "AUT", "D", "DEU", "KOR", "TUR", "TWN"}
                            : QStringList{"", "Köln-Mitte", "Köln-Porz"};
            for (const QString& item : items)
                combo->AddString(item);
            combo->SetCurSel(c.typeAhead ? 3 : 0);
            window.show();
            window.activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
            QTest::mouseClick(combo, Qt::LeftButton, {}, QPoint(8, combo->height() / 2));
            QApplication::processEvents();
        }
        // A click as the window system delivers it: to the window, the open list taking it
        // first.
        void ClickAt(QWidget* target, QPoint at) {
            const QPoint pos = target->mapTo(&window, at);
            QTest::mousePress(window.windowHandle(), Qt::LeftButton, {}, pos);
            QApplication::processEvents();
            QTest::mouseRelease(window.windowHandle(), Qt::LeftButton, {}, pos);
            QApplication::processEvents();
        }
        QWidget window;
        QLineEdit* other = new QLineEdit;
        CFocusComboBox* combo = new CFocusComboBox(true, false);
    };

    static void Type(const Case& c) {
        const QString text = QString::fromUtf8(c.typed);
        if (c.how == Case::Pasted) {
            QGuiApplication::clipboard()->setText(text);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
            return;
        }
        for (const QChar ch : text) {
            // As a keyboard sends it: the key of the capital letter, the typed character.
            QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(),
                                Qt::Key(ch.toUpper().unicode()), QString(ch), Qt::NoModifier);
            if (c.how == Case::Slowly)
                QTest::qWait(QApplication::keyboardInputInterval() + 100);
        }
    }
};

// The box as a person works it: the list opened by a click, text typed key by key (or slowly,
// or pasted) into the open or the closed list, and the box left by Tab, by a click on another
// field or by choosing. A box with type-ahead (the country codes) chooses exactly what was typed
// or nothing; a box typed into (the towns) keeps what was typed; the list never chooses on its own,
// and Escape in the open list leaves the box as it was when the list opened.
TEST_F(TypedComboTest, WhatIsTypedPastedOrChosenIsWhatTheBoxHoldsWhenLeft) {
    const Case cases[] = {
        {"code typed into the open list", true, true, "AUT", Case::Keys, ByTab, "AUT"},
        {"code typed, list closed", true, false, "AUT", Case::Keys, ByClick, "AUT"},
        {"code typed slowly", true, true, "aut", Case::Slowly, ByTab, "AUT"},
        {"code pasted", true, false, "AUT", Case::Pasted, ByTab, "AUT"},
        {"code not in the list", true, true, "XKX", Case::Keys, ByClick, "D"},
        {"code beginning like one", true, false, "DEX", Case::Keys, ByTab, "D"},
        {"one code after another", true, true, "AUTDEU", Case::Keys, ByTab, "DEU"},
        {"code typed into the open list, Enter", true, true, "AUT", Case::Keys, ByEnter, "AUT"},
        {"code typed into the open list, Escape", true, true, "AUT", Case::Keys, ByEscape, "D"},
        {"town typed into the open list", false, true, "Köln", Case::Keys, ByTab, "Köln"},
        {"town typed, left by a click", false, true, "Köln", Case::Keys, ByClick, "Köln"},
        {"town typed, list closed", false, false, "Köln", Case::Keys, ByClick, "Köln"},
        {"town pasted into the open list", false, true, "Köln", Case::Pasted, ByClick, "Köln"},
        {"town typed, Enter", false, true, "Kö", Case::Keys, ByEnter, "Kö"},
        {"town typed into the open list, Escape", false, true, "Kö", Case::Keys, ByEscape, ""},
        {"town chosen by a click", false, true, "", Case::Keys, ByChoosingItem2, "Köln-Porz"},
        {"town chosen by the keys", false, true, "", Case::Keys, ByDownEnter, "Köln-Mitte"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Host host(c);
        CFocusComboBox* combo = host.combo;
        ASSERT_TRUE(combo->view()->isVisible()) << "the click opens the list";
        if (!c.listOpen) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            ASSERT_FALSE(combo->view()->isVisible());
        }
        QSignalSpy chosen(combo, &QComboBox::activated);
        Type(c);
        switch (c.leave) {
        case ByTab:
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            break;
        case ByClick:
            host.ClickAt(host.other, QPoint(5, host.other->height() / 2));
            break;
        case ByEnter:
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            break;
        case ByEscape:
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            EXPECT_TRUE(chosen.isEmpty()) << "the owner hears of no choice";
            EXPECT_TRUE(combo->hasFocus());
            break;
        case ByChoosingItem2: {
            const QRect item = combo->view()->visualRect(combo->model()->index(2, 0));
            QTest::mouseClick(combo->view()->viewport(), Qt::LeftButton, {}, item.center());
            break;
        }
        case ByDownEnter:
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            break;
        }
        QApplication::processEvents();
        EXPECT_FALSE(combo->view()->isVisible());
        EXPECT_EQ(combo->currentText(), QString::fromUtf8(c.expected));
        if (c.typeAhead && !chosen.isEmpty()) {
            EXPECT_EQ(chosen.last().at(0).toInt(), combo->GetCurSel()) << "the owner heard last";
        }
        if (c.leave == ByTab || c.leave == ByClick) {
            // The focus went where the user sent it, and the next keys go there.
            EXPECT_TRUE(host.other->hasFocus());
            QTest::keyClicks(QApplication::focusWidget(), "xy");
            EXPECT_EQ(host.other->text(), "xy");
            EXPECT_EQ(combo->currentText(), QString::fromUtf8(c.expected));
        }
    }
}

namespace {
struct SearchRecorder : CKeyComboBox::Document {
    void OnAdresseSuchen(const QString& text) override { searches.append(text); }
    QStringList searches;
};
} // namespace

TEST_F(FocusHost, QuickSearchEnterSearchesWithTheBoxText) {
    auto* box = new CKeyComboBox;
    box->AddString("Huber");
    Show(box);
    box->setFocus();
    QTest::keyClicks(box, "Meier");
    // Before the main frame hands over the document, Enter does nothing of its own.
    QTest::keyClick(box, Qt::Key_Return);

    SearchRecorder doc;
    box->SetDocument(&doc);
    QTest::keyClick(box, Qt::Key_Return);
    QTest::keyClick(box, Qt::Key_Enter);
    QTest::keyClick(box, Qt::Key_Escape);
    EXPECT_EQ(doc.searches, QStringList({"Meier", "Meier"}));
    // Enter goes on to the box as usual: the typed text is still there.
    EXPECT_EQ(box->currentText(), "Meier");

    // Choosing an item puts the keyboard in the box.
    other->setFocus();
    emit box->activated(0);
    EXPECT_TRUE(box->hasFocus());
}

class DrawListBoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        list.resize(200, 120);
        plain = list.AddItem("Normal", 0);
        blue = list.AddItem("Blau", CDrawListBox::ToColorRef(QColor(0, 0, 255)));
        list.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    }
    QImage Drawn(int row) {
        return list.viewport()->grab(list.visualItemRect(list.item(row))).toImage();
    }
    // How many pixels have this colour, within a tolerance for the smoothed text.
    static int Count(const QImage& image, const QColor& color, int tolerance = 0) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                n += qAbs(c.red() - color.red()) <= tolerance &&
                     qAbs(c.green() - color.green()) <= tolerance &&
                     qAbs(c.blue() - color.blue()) <= tolerance;
            }
        return n;
    }

    CDrawListBox list{CTesListBox::Selection::Single, false, false};
    int plain = -1;
    int blue = -1;
};

TEST_F(DrawListBoxTest, ItemDataIsTheColour) {
    EXPECT_EQ(plain, 0);
    EXPECT_EQ(blue, 1);
    EXPECT_EQ(list.GetItemColor(blue), 0xff0000u);
    EXPECT_EQ(CDrawListBox::FromColorRef(0x0080ff), QColor(255, 128, 0));
    EXPECT_GE(list.visualItemRect(list.item(0)).height(), list.fontMetrics().height());
}

TEST_F(DrawListBoxTest, ColouredItemIsWrittenInItsColourAndInvertedWhenSelected) {
    const QColor blueColor(0, 0, 255), yellow(255, 255, 0);
    QImage image = Drawn(blue);
    EXPECT_GT(Count(image, blueColor, 24), 5) << "blue text";
    EXPECT_GT(Count(image, list.palette().color(QPalette::Base)),
              image.width() * image.height() / 2);

    list.SetCurSel(blue);
    image = Drawn(blue);
    EXPECT_GT(Count(image, blueColor), image.width() * image.height() / 2) << "blue bar";
    EXPECT_GT(Count(image, yellow, 24), 5) << "yellow text";

    // An item of colour 0 is drawn as a plain item and is grey on black when selected.
    EXPECT_EQ(Count(Drawn(plain), yellow), 0);
    list.SetCurSel(plain);
    image = Drawn(plain);
    EXPECT_GT(Count(image, Qt::black), image.width() * image.height() / 2);
    EXPECT_GT(Count(image, list.palette().color(QPalette::Disabled, QPalette::Text), 24), 5);
    // The deselected blue item is back on the window colour.
    EXPECT_EQ(Count(Drawn(blue), yellow), 0);
}
