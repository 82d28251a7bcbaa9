// Property sheets: a page is built when it first becomes active, by the program or by the user's
// click on its tab, shows its controls either way, and may refuse to be left.

#include "TesPropertySheet.h"

#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>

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
