// The address sheet after the user switches the language: a sheet opened afterwards shows its
// tabs, labels and caption in the language now in force, also when it was open before; one
// that holds unsaved changes is not built anew over them.

#include "TesTestSupport.h"

#include "Anschrift.h"
#include "Banketc.h"
#include "CommandMenus.h"
#include "DlgAdresse.h"
#include "TesCommands.h"
#include "TesView.h"
#include "TextTable.h"
#include "templates/AnschriftTemplate.h"
#include "templates/BanketcTemplate.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTabWidget>

using namespace TesCommands;

class SheetLanguageTest : public TesProgramTest {
protected:
    bool WithFieldNames() const override { return true; }
    CDlgAdresse* Sheet() { return Doc().SheetHost().AddressSheet(); }
    QStringList Tabs() {
        QStringList titles;
        auto* tabs = Sheet()->findChild<QTabWidget*>();
        for (int i = 0; tabs && i < tabs->count(); ++i)
            titles << tabs->tabText(i);
        return titles;
    }
    // The short caption of a field in the stock's English rows.
    QString English(int field) {
        return Value(QStringLiteral("select FELDKURZ from FELDNAMEN where LANGUAGE = 2 and "
                                    "FELDNR = %1")
                         .arg(field))
            .trimmed();
    }
    void Open(int command) {
        Doc().OnCommand(command);
        RunPostedEvents();
    }
};

TEST_P(SheetLanguageTest, ASheetOpenedAfterTheSwitchIsInTheLanguageNowInForce) {
    LogOnUser(1);
    // The page commands open the sheet of the current address.
    ASSERT_TRUE(Doc().List().MoveToAddress(long(Doc().List().AddressSelection().at(2)), 0));
    Open(ID_ANSCHRIFT);
    ASSERT_NE(Sheet(), nullptr);
    EXPECT_EQ(Tabs().value(0), QStringLiteral("Anschrift"));
    EXPECT_EQ(Sheet()->Anschrift()->GetDlgItemText(AnschriftTemplate::IDC_LABEL_FIRMA),
              QStringLiteral("Firma:"));

    ASSERT_TRUE(Frame().Menus()->Trigger(ID_ENGLISCH));
    Open(ID_BANK);
    ASSERT_NE(Sheet(), nullptr);
    CTextTable english;
    english.Fill();
    english.SetLanguage(2);
    EXPECT_EQ(Tabs(), (QStringList{english.GetMsgText(739), english.GetMsgText(740),
                                   english.GetMsgText(741), english.GetMsgText(742), English(91),
                                   english.GetMsgText(744)}));
    EXPECT_EQ(Sheet()->windowTitle(), english.GetMsgText(208));
    EXPECT_EQ(Sheet()->GetActivePage()->GetDlgItemText(BanketcTemplate::IDC_LABEL_FILIALEVON),
              English(37) + ':');
    Open(ID_ANSCHRIFT);
    EXPECT_EQ(Sheet()->Anschrift()->GetDlgItemText(AnschriftTemplate::IDC_LABEL_FIRMA),
              English(5) + ':');
    EXPECT_EQ(Sheet()->Anschrift()->GetDlgItemText(AnschriftTemplate::IDC_LABEL_STRASSE),
              English(25) + ": / " + English(27) + ": / " + English(29) + ':');
    english.SetLanguage(1);
}

TEST_P(SheetLanguageTest, ASheetHoldingTypedTextIsKeptAcrossTheSwitch) {
    LogOnUser(1);
    // A double click on a row opens its address.
    Frame().View()->OnLButtonDown(4, 1, Qt::NoModifier);
    Frame().View()->OnLButtonDblClk(4);
    RunPostedEvents();
    ASSERT_NE(Sheet(), nullptr);
    QWidget* vorname = Sheet()->Anschrift()->GetDlgItem(AnschriftTemplate::IDC_VORNAME);
    auto* edit = qobject_cast<QLineEdit*>(vorname);
    if (!edit && vorname)
        edit = vorname->findChild<QLineEdit*>();
    ASSERT_NE(edit, nullptr);
    edit->selectAll();
    for (const QChar c : QStringLiteral("Anna")) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(edit, &press);
    }
    ASSERT_TRUE(Sheet()->IsModified());
    const CDlgAdresse* before = Sheet();

    ASSERT_TRUE(Frame().Menus()->Trigger(ID_ENGLISCH));
    Open(ID_ANSCHRIFT);
    EXPECT_EQ(Sheet(), before) << "not built anew over the changes";
    EXPECT_TRUE(Sheet()->IsModified());
    // The logoff at the end asks about them: they go.
    services.messages.Answer(IDNO);
}

TES_DB_TEST_SUITE(SheetLanguageTest);
