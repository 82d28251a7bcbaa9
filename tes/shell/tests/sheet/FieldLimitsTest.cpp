// Where typing stops at a field's width the field says why, in the user's language: the bank
// page's account number and bank name as the user types them.

#include "TesTestSupport.h"

#include "Banketc.h"
#include "CommandMenus.h"
#include "DlgAdresse.h"
#include "TesCommands.h"
#include "TesView.h"
#include "TextLimit.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

class FieldLimitsTest : public TesProgramTest {
protected:
    // The note the field shows after the user typed the text into it key by key.
    QString NoteAfterTyping(CBanketc& page, int id, const QString& text) {
        auto* edit = page.Item<QLineEdit>(id);
        EXPECT_NE(edit, nullptr) << id;
        if (!edit)
            return QString();
        QTest::mouseClick(edit, Qt::LeftButton);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
        return CTextLimit::ShownNote();
    }
    // The note as the user reads it.
    static QString Note(int width, int language) {
        return (language == 1 ? QStringLiteral("Dieses Feld nimmt höchstens %1 Zeichen auf.")
                              : QStringLiteral("This field takes at most %1 characters."))
            .arg(width);
    }
};

TEST_P(FieldLimitsTest, TheBankPageSaysWhereAnAccountNumberAndABankNameStop) {
    LogOnUser();
    const QString iban = QStringLiteral("DE89370400440532013000");
    const QString bank = QStringLiteral("Genossenschaftsbank Oberes Nordmaintal eG");
    for (int language : {1, 2}) {
        SCOPED_TRACE(language);
        if (language == 2) {
            ASSERT_TRUE(Frame().Menus()->Trigger(TesCommands::ID_ENGLISCH));
        }
        const long tesNr = long(Doc().List().AddressSelection().at(1));
        ASSERT_TRUE(Doc().List().MoveToAddress(tesNr, 0));
        Frame().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Frame()));
        Frame().View()->setFocus();
        QTest::keyClick(Frame().View(), Qt::Key_B, Qt::AltModifier);
        RunPostedEvents();
        CDlgAdresse* sheet = Doc().SheetHost().AddressSheet();
        ASSERT_NE(sheet, nullptr);
        sheet->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(sheet));
        CBanketc& page = *sheet->Banketc();

        // The account takes the stock's 15 characters and no IBAN, and says so.
        EXPECT_EQ(NoteAfterTyping(page, CBanketc::IDC_KONTO1, iban), Note(15, language));
        EXPECT_EQ(page.GetDlgItemText(CBanketc::IDC_KONTO1), iban.left(15));
        // A bank name is kept whole and stored cut to 30: past 30 the field says so.
        EXPECT_EQ(NoteAfterTyping(page, CBanketc::IDC_BANK1, bank.left(30)), QString());
        EXPECT_EQ(NoteAfterTyping(page, CBanketc::IDC_BANK1, bank), Note(30, language));

        sheet->SetModifiedFlag(false);
        sheet->close();
        RunPostedEvents();
        ASSERT_EQ(Doc().SheetHost().AddressSheet(), nullptr);
    }
}

TES_DB_TEST_SUITE(FieldLimitsTest);
