// Alt with a character in a main window of the programs: a command's key and an open menu take
// it as before; no box types it, in the toolbars as in the window; Alt with Ctrl (AltGr) still
// types.

#include "MenuKeys.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QToolBar>
#include <gtest/gtest.h>

TEST(MenuKeysTest, AltWithACharacterRunsCommandsAndMenusButTypesIntoNoBox) {
    MenuKeys::Install();
    MenuKeys::Install(); // once, however often
    QMainWindow window;
    auto* edit = new QLineEdit;
    window.addToolBar(QStringLiteral("bar"))->addWidget(edit);
    auto* combo = new QComboBox;
    combo->setEditable(true);
    window.setCentralWidget(combo);
    QMenu* menu = window.menuBar()->addMenu(QStringLiteral("&Datei"));
    int chosen = 0;
    QObject::connect(menu->addAction(QStringLiteral("&Neu")), &QAction::triggered,
                     [&chosen] { ++chosen; });
    int run = 0;
    auto* command = new QAction(&window);
    command->setShortcut(QKeySequence(Qt::ALT | Qt::Key_K));
    window.addAction(command);
    QObject::connect(command, &QAction::triggered, [&run] { ++run; });
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    const struct {
        QLineEdit* box;
        Qt::Key key;
        char text;
        Qt::KeyboardModifiers modifiers;
        const char* typed;
        int runs;
    } cases[] = {
        {edit, Qt::Key_X, 'x', Qt::AltModifier, "", 0},
        {edit, Qt::Key_Q, 'Q', Qt::AltModifier | Qt::ShiftModifier, "", 0},
        {edit, Qt::Key_K, 'k', Qt::AltModifier, "", 1},
        {edit, Qt::Key_At, '@', Qt::AltModifier | Qt::ControlModifier, "@", 0},
        {edit, Qt::Key_G, 'g', Qt::NoModifier, "g", 0},
        {combo->lineEdit(), Qt::Key_G, 'g', Qt::AltModifier, "", 0},
        {combo->lineEdit(), Qt::Key_K, 'k', Qt::AltModifier, "", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.text << " " << int(c.modifiers));
        c.box->setFocus();
        c.box->clear();
        run = 0;
        QTest::keyClick(QApplication::focusWidget(), c.text, c.modifiers);
        EXPECT_EQ(c.box->text(), QString::fromLatin1(c.typed));
        EXPECT_EQ(run, c.runs);
    }
    // In an open menu the letter chooses its item, with Alt as without.
    menu->popup(window.mapToGlobal(QPoint(0, 0)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    QTest::keyClick(menu, Qt::Key_N, Qt::AltModifier);
    EXPECT_EQ(chosen, 1);
}
