// Property sheets: a page is built when it first becomes active, by the program or by the user's
// click on its tab, shows its controls either way, and may refuse to be left.

#include "TesPropertySheet.h"

#include <QApplication>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace TesPropertySheetTestLocal {

constexpr ControlTemplate kControls[] = {
    {1001, ControlKind::Edit, "", 10, 10, 100, 14, Ctl::Border | Ctl::TabStop},
};
constexpr DialogTemplate kPage{1, "Seite", "MS Sans Serif", 8, 200, 100, Dlg::Child, kControls};

class Page : public CTesPropertyPage {
public:
    Page() : CTesPropertyPage(kPage) {}
    int initialised = 0;
    int activated = 0;
    bool mayLeave = true;
    bool OnSetActive() override {
        ++activated;
        return true;
    }
    bool OnKillActive() override { return mayLeave; }

protected:
    bool OnInitDialog() override {
        ++initialised;
        return CTesPropertyPage::OnInitDialog();
    }
};

// A page with its own default button, a mode button and a button whose identifier is 2.
constexpr ControlTemplate kButtonControls[] = {
    {1001, ControlKind::Edit, "", 10, 10, 100, 14, Ctl::Border | Ctl::TabStop},
    {1148, ControlKind::PushButton, "Modus", 10, 30, 40, 14, Ctl::TabStop},
    {2, ControlKind::PushButton, "Ändern", 55, 30, 40, 14, Ctl::TabStop},
    {1187, ControlKind::PushButton, "Speichern", 100, 30, 40, 14, Ctl::Default | Ctl::TabStop},
};
constexpr DialogTemplate kButtonPage{2,   "Knöpfe", "MS Sans Serif", 8,
                                     200, 100,      Dlg::Child,      kButtonControls};

class ButtonPage : public CTesPropertyPage {
public:
    ButtonPage() : CTesPropertyPage(kButtonPage) {
        for (int id : {1148, 2, 1187})
            MapNotify(id, Notify::Clicked, [this, id] { pressed << id; });
    }
    QList<int> pressed;
};

class ClosingSheet : public CTesPropertySheet {
public:
    ClosingSheet() : CTesPropertySheet(QStringLiteral("Blatt")) {}
    int closes = 0;

protected:
    void OnClose() override { ++closes; }
};

} // namespace TesPropertySheetTestLocal

using namespace TesPropertySheetTestLocal;

TEST(TesPropertySheet, APageClickedOnItsTabIsBuiltAndShowsItsControls) {
    CTesPropertySheet sheet(QStringLiteral("Blatt"));
    auto* first = new Page;
    auto* second = new Page;
    sheet.AddPage(first);
    sheet.AddPage(second);
    ASSERT_TRUE(sheet.Create());
    EXPECT_EQ(first->initialised, 1);
    EXPECT_EQ(second->initialised, 0);

    // As a click on the tab does it: the tab widget switches first, the sheet follows.
    sheet.findChild<QTabWidget*>()->setCurrentIndex(1);
    EXPECT_EQ(sheet.GetActiveIndex(), 1);
    EXPECT_EQ(second->initialised, 1);
    EXPECT_EQ(second->activated, 1);
    ASSERT_NE(second->GetDlgItem(1001), nullptr);
    EXPECT_TRUE(second->GetDlgItem(1001)->isVisible());

    // A page that refuses to be left keeps the tab on it.
    second->mayLeave = false;
    sheet.findChild<QTabWidget*>()->setCurrentIndex(0);
    EXPECT_EQ(sheet.GetActiveIndex(), 1);
    EXPECT_EQ(sheet.findChild<QTabWidget*>()->currentIndex(), 1);
    second->mayLeave = true;
    EXPECT_TRUE(sheet.SetActivePage(0));
    EXPECT_EQ(first->activated, 2);
}

// Enter presses the page's default button however often its other buttons had the focus, and
// Escape asks the sheet to close without pressing the page's button 2.
TEST(TesPropertySheet, EnterPressesThePagesDefaultButtonAndEscapeClosesTheSheet) {
    ClosingSheet sheet;
    auto* page = new ButtonPage;
    sheet.AddPage(page);
    ASSERT_TRUE(sheet.Create());
    sheet.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&sheet));
    auto* edit = page->GetDlgItem(1001);
    edit->setFocus();
    for (int i = 0; i < 5; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(page->pressed, QList<int>{1187});

    // A button with the focus is the one Enter presses.
    page->pressed.clear();
    page->GetDlgItem(1148)->setFocus();
    QTest::keyClick(page->GetDlgItem(1148), Qt::Key_Return);
    EXPECT_EQ(page->pressed, QList<int>{1148});

    page->pressed.clear();
    QTest::keyClick(edit, Qt::Key_Escape);
    EXPECT_EQ(sheet.closes, 1);
    EXPECT_TRUE(page->pressed.isEmpty());
}
