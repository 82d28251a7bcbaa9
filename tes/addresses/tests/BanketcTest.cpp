// The bank page: amounts in hundredths shown and read back exactly, the four dates with their
// privacy, the bank name found by its code, everything stored through the page's save button,
// and the rights that leave the page or single fields read-only.

#include "SheetTestSupport.h"

#include "Amount.h"
#include "Banketc.h"
#include "DateTimeEditCtrl.h"
#include "DlgAdresse.h"
#include "MaskEdit.h"
#include "TextTrim.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

namespace BanketcTestLocal {

// One row of the parse table. An empty optional means the text has to be refused, which is not the
// same as a blank field, whose amount is 0.
struct ParseCase {
    const char* text;
    // The type sets the upper limit: 2147483647 hundredths are 21474836,47, so the row with
    // 21474836,48 is one step too far and must give nothing.
    std::optional<int32_t> hundredths;
};

// What a user may leave in an amount field, and what is stored.
const ParseCase kParseCases[] = {
    {"12,5", 1250},
    {"", 0},
    {"          ", 0},
    {"      3,50", 350},
    {"0000000,00", 0},
    {" 999999,99", 99999999},
    {"9999999,99", 999999999},
    {"-000003,50", -350},
    {"+12,00", 1200},
    {"3.5", 350},
    {"3,505", 351},
    {"   5  3,50", 500350}, // typed over a shown blank: the blanks are places
    {"12", 1200},
    {",5", 50},
    {"abc", std::nullopt},
    {"1,2,3", std::nullopt},
    {"12,5x", std::nullopt},
    {",", std::nullopt},
    {"-", std::nullopt},
    {"99999999999,00", std::nullopt},
    {"21474836,48", std::nullopt},
};

} // namespace BanketcTestLocal

// A plain TEST outside the fixture: amounts need no database, so this runs once and not once per
// parameter like the TEST_P cases.
TEST(BanketcAmountTest, AmountsAreShownWithTwoDecimalsWithoutLosingTheLastOne) {
    // Without a width the text is padded to eight places and a longer amount runs over: 350 gives
    // four blanks and 3,50, while 99999999 takes nine places. That value also has more digits than
    // a single-precision float keeps, so a detour through one would show in the last place.
    const std::pair<int64_t, const char*> cases[] = {
        {0, "    0,00"},         {350, "    3,50"},       {5, "    0,05"},
        {99999999, "999999,99"}, {12345678, "123456,78"}, {-350, "   -3,50"},
    };
    for (auto [value, shown] : cases)
        EXPECT_EQ(CAmount::Format(value), QString::fromLatin1(shown)) << value;
    // The page's field is ten places wide: its comma is the mask's comma.
    EXPECT_EQ(CAmount::Format(350, 10), QStringLiteral("      3,50"));
}

TEST(BanketcAmountTest, TypedAmountsBecomeHundredthsAndMalformedOnesNothing) {
    // The comparison is with an optional, so a refused text cannot pass as 0. The row 3,505 fixes
    // the rounding: a third decimal of five goes up, to 351.
    for (const auto& c : BanketcTestLocal::kParseCases)
        EXPECT_EQ(CAmount::Parse(QString::fromLatin1(c.text)), c.hundredths) << c.text;
    // Every shown value reads back as itself.
    for (int32_t value : {0, 1, 99, 350, -350, 99999999, 999999999})
        EXPECT_EQ(CAmount::Parse(CAmount::Format(value, 10)), value) << value;
}

// The fixture drives the controls of the page and then reads the columns with its own queries, so
// a test compares what reached the database and not what the page still holds.
class BanketcTest : public SheetTest {
protected:
    // A test may end with unsaved input, and a changed sheet asks before it closes, so the flag is
    // cleared before the base class cleans up. The document is tested first because there is none
    // until a user has logged on.
    void TearDown() override {
        if (doc && Doc().AddressSheet())
            Doc().AddressSheet()->SetModifiedFlag(false);
        SheetTest::TearDown();
    }
    CDlgAdresse* Sheet() { return Doc().AddressSheet(); }
    // Needs an open sheet, as the pointer is not checked. It is fetched anew on each call because
    // a test may close the sheet and open another.
    CBanketc* Page() { return Sheet()->Banketc(); }
    // The address must be current before the sheet is opened on it, and the posted events run
    // before the sheet is looked up. The returned page belongs to this sheet only: after closing
    // it, call this again. The checks are EXPECT because a fatal assertion cannot stand in a
    // function that returns a value.
    CBanketc* OpenOn(long tesNr) {
        EXPECT_TRUE(Doc().MoveToAddress(tesNr, 0));
        Doc().OnAnschrift();
        RunPostedEvents();
        EXPECT_NE(Sheet(), nullptr);
        Sheet()->SetActivePage(CDlgAdresse::PageBanketc);
        RunPostedEvents();
        return Page();
    }
    // Types into an edit, or into the edit of a date field, key by key.
    void Type(int id, const QString& text) {
        QWidget* w = Page()->GetDlgItem(id);
        QLineEdit* edit = qobject_cast<QLineEdit*>(w);
        // A date field is not a line edit itself but holds one as a child, so the cast gives null
        // and the child is searched for.
        if (!edit)
            edit = w->findChild<QLineEdit*>();
        ASSERT_NE(edit, nullptr) << id;
        edit->setFocus();
        // With everything selected, one Backspace empties the field. An empty text therefore just
        // clears it, which is how a test takes a date away.
        edit->selectAll();
        QKeyEvent erase(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
        QApplication::sendEvent(edit, &erase);
        for (const QChar c : text) {
            // The key code is 0 because the line edit inserts the text of the event. Unlike
            // setText, which emits no textEdited, this takes the path of real typing.
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(edit, &press);
        }
    }
    // An amount as the masked field holds it after typing.
    void SetAmount(int id, const QString& text) { Page()->AmountEdit(id)->setText(text); }
    void Save() { Page()->SendNotify(CBanketc::IDC_SPEICHERN, Notify::Clicked); }
    QString Bank(const char* column, long tesNr) {
        return StripBlanked(Value(QStringLiteral("select %1 from TESBANK where TESNR = %2")
                                      .arg(QLatin1String(column), QString::number(tesNr))));
    }
    // Here n counts from 1 like the columns, while DatePicker counts from 0: DATUM2 is shown by
    // DatePicker(1).
    QString Date(int n, long tesNr) {
        return Value(QStringLiteral("select DATUM%1 from ADRESSEN where TESNR = %2")
                         .arg(QString::number(n), QString::number(tesNr)));
    }
    // Function n stands at index n of the string, unlike the field rights, where field n stands at
    // n - 1. Each call starts from the fixture's full string, so a function taken away by an
    // earlier call is back. Log on again afterwards, as the tests do, to work with the new rights.
    void SetFunctions(int group, std::initializer_list<int> without) {
        QString rights = FixtureBuilder::GroupFunctions(group);
        for (int n : without)
            rights[n] = QLatin1Char('0');
        Exec(QStringLiteral("update ADMINGRUPPE set FUNKTIONEN = '%1' where GRUPPENR = %2")
                 .arg(rights, QString::number(group)));
    }
    void AddCaption(int field, const QString& text) {
        // The caption is written for both languages, so it is found whichever one is active. The
        // third argument fills all four name columns.
        for (int language : {1, 2})
            Exec(QStringLiteral("insert into FELDNAMEN (FELDNR, LANGUAGE, FELDBEZ, FELDKURZ, "
                                "ORIGINALFELDBEZ, ORIGINALFELDKURZ, CREATEUSER, CREATEDATE, "
                                "MODIFYUSER, MODIFYDATE) values (%1, %2, '%3', '%3', '%3', '%3', "
                                "'x', '01.12.2026 00:00:00', 'x', '01.12.2026 00:00:00')")
                     .arg(QString::number(field), QString::number(language), text));
    }
};

TEST_P(BanketcTest, StoredDataIsShownAndWhatIsTypedIsSavedByThePagesButton) {
    Exec("update TESBANK set SKONTOF = 350, ZIELF = 99999999, RABATTV = 0, BANK1 = 'Kreisbank', "
         "KONTO1 = '4711', FILIALEVON = 'Werk Nord', SONSTIGES = 'frei' where TESNR = 5");
    // 99991231 is how an empty date is stored: the second field must show nothing, and clearing
    // the first must write this value.
    Exec("update ADRESSEN set DATUM1 = '20200229', DATUM2 = '99991231' where TESNR = 5");
    LogOnUser(1);
    CBanketc* page = OpenOn(5);
    ASSERT_TRUE(page->IsBuilt());
    EXPECT_EQ(Sheet()->windowTitle(), Msg(208) + Sheet()->m_strMark);
    EXPECT_EQ(page->AmountEdit(CBanketc::IDC_SKONTOF)->text(), QStringLiteral("      3,50"));
    EXPECT_EQ(page->AmountEdit(CBanketc::IDC_ZIELF)->text(), QStringLiteral(" 999999,99"));
    EXPECT_EQ(page->GetDlgItemText(CBanketc::IDC_BANK1), QStringLiteral("Kreisbank"));
    EXPECT_EQ(page->GetDlgItemText(CBanketc::IDC_FILIALEVON), QStringLiteral("Werk Nord"));
    EXPECT_EQ(page->GetDlgItemText(CBanketc::IDC_SONSTIGES), QStringLiteral("frei"));
    EXPECT_EQ(page->DatePicker(0)->text(), QStringLiteral("29.02.2020"));
    EXPECT_EQ(page->DatePicker(1)->text(), QString());
    // Filling the controls must not count as a change, or the same flag checked after the typing
    // would prove nothing.
    EXPECT_FALSE(Sheet()->IsModified());

    Type(CBanketc::IDC_KONTO2, QStringLiteral("0815"));
    Type(CBanketc::IDC_IDNUMMERV, QStringLiteral("DE123456789"));
    Type(CBanketc::IDC_DATUM2, QStringLiteral("24.12.1999"));
    Type(CBanketc::IDC_DATUM1, QString()); // the birthday taken away
    // The blanks around the number and the single decimal are deliberate: 12,5 is stored as 1250
    // and comes back as 12,50. The emptied amount below is stored as 0.
    SetAmount(CBanketc::IDC_SKONTOV, QStringLiteral("     12,5 "));
    SetAmount(CBanketc::IDC_RABATTF, QString());
    EXPECT_TRUE(Sheet()->IsModified());
    EXPECT_TRUE(page->IsDlgItemEnabled(CBanketc::IDC_SPEICHERN));
    Save();
    EXPECT_FALSE(Sheet()->IsModified());

    EXPECT_EQ(Bank("KONTO2", 5), QStringLiteral("0815"));
    EXPECT_EQ(Bank("IDNUMMERV", 5), QStringLiteral("DE123456789"));
    EXPECT_EQ(Bank("SKONTOV", 5), QStringLiteral("1250"));
    EXPECT_EQ(Bank("RABATTF", 5), QStringLiteral("0"));
    // Untouched amounts come back as they were, to the last hundredth.
    EXPECT_EQ(Bank("SKONTOF", 5), QStringLiteral("350"));
    EXPECT_EQ(Bank("ZIELF", 5), QStringLiteral("99999999"));
    EXPECT_EQ(Bank("FILIALEVON", 5), QStringLiteral("Werk Nord"));
    EXPECT_EQ(Bank("SONSTIGES", 5), QStringLiteral("frei"));
    EXPECT_EQ(Date(1, 5), QStringLiteral("99991231"));
    EXPECT_EQ(Date(2, 5), QStringLiteral("19991224"));
    // The page shows what was stored.
    EXPECT_EQ(page->AmountEdit(CBanketc::IDC_SKONTOV)->text(), QStringLiteral("     12,50"));
    EXPECT_EQ(page->DatePicker(1)->text(), QStringLiteral("24.12.1999"));
}

TEST_P(BanketcTest, TheBankCodeFindsTheBankNameWhichIsStoredCutToItsColumn) {
    // The page shows all 41 characters, but the column takes 30, so the stored name ends in
    // "Oberes Nor".
    const QString longName = QStringLiteral("Genossenschaftsbank Oberes Nordmaintal eG"); // 41
    Exec(QStringLiteral("insert into BLZ (BLZ, BANK) values ('37040044', '%1')").arg(longName));
    LogOnUser(1);
    CBanketc* page = OpenOn(6);
    Type(CBanketc::IDC_BANK2, QStringLiteral("Meine Bank"));
    Sheet()->SetModifiedFlag(false);

    // An unknown code leaves the name as typed and the sheet as it was.
    Type(CBanketc::IDC_BLZ2, QStringLiteral("99999999"));
    // Typing the code has itself marked the sheet as changed. Clearing the flag here leaves the
    // check below to judge the lookup alone, which runs when the field loses the focus.
    Sheet()->SetModifiedFlag(false);
    page->SendNotify(CBanketc::IDC_BLZ2, Notify::KillFocus);
    EXPECT_EQ(page->GetDlgItemText(CBanketc::IDC_BANK2), QStringLiteral("Meine Bank"));
    EXPECT_FALSE(Sheet()->IsModified());

    Type(CBanketc::IDC_BLZ1, QStringLiteral("37040044"));
    Sheet()->SetModifiedFlag(false);
    page->SendNotify(CBanketc::IDC_BLZ1, Notify::KillFocus);
    EXPECT_EQ(page->GetDlgItemText(CBanketc::IDC_BANK1), longName);
    EXPECT_TRUE(Sheet()->IsModified());
    Save();
    EXPECT_EQ(Bank("BANK1", 6), longName.left(30));
    EXPECT_EQ(Bank("BLZ1", 6), QStringLiteral("37040044"));
    // The flag was cleared after this name was typed, yet the save that the other bank brought
    // about stores it as well.
    EXPECT_EQ(Bank("BANK2", 6), QStringLiteral("Meine Bank"));
}

TEST_P(BanketcTest, AProtectedDateStaysHiddenAndAProtectedEmptyOneCanBeEntered) {
    Exec("update ADRESSEN set LOKAL = 0, DATUM1 = '19700101', DATUM2 = '99991231' where TESNR = 5");
    // Clerk 3 holds no release for the dates of address 5.
    LogOnUser(3);
    CBanketc* page = OpenOn(5);
    ASSERT_FALSE(Sheet()->m_bReadOnly);
    EXPECT_EQ(page->DatePicker(0)->text(), QStringLiteral("** DATENSCHUTZ **"));
    EXPECT_FALSE(page->DatePicker(0)->isEnabled());
    EXPECT_EQ(page->DatePicker(1)->text(), QString());
    EXPECT_TRUE(page->DatePicker(1)->isEnabled());
    // One entry per date, of which the first two are compared: 0 for the hidden DATUM1, 1 for
    // DATUM2, which may be entered.
    EXPECT_EQ(Sheet()->m_changes.privacyDates.mid(0, 2), (QList<int>{0, 1}));

    Type(CBanketc::IDC_DATUM2, QStringLiteral("01.05.2001"));
    Save();
    // The field held the placeholder during the save, and neither that text nor an empty date may
    // replace the stored birthday.
    EXPECT_EQ(Date(1, 5), QStringLiteral("19700101"));
    EXPECT_EQ(Date(2, 5), QStringLiteral("20010501"));
    // Whoever entered the date may see it from now on.
    EXPECT_EQ(Value("select count(*) from DATENSCHUTZ where NR = 3 and TESNR = 5 and FELDNR = 46"),
              QStringLiteral("1"));
    EXPECT_EQ(page->DatePicker(1)->text(), QStringLiteral("01.05.2001"));
    EXPECT_EQ(page->DatePicker(0)->text(), QStringLiteral("** DATENSCHUTZ **"));
}

// Three stages, each with its own log-on: one locked field, then a local address without function
// 95, then no function 94.
TEST_P(BanketcTest, RightsLeaveThePageOrSingleFieldsReadOnly) {
    AddCaption(37, QStringLiteral("Filiale von"));
    AddCaption(38, QStringLiteral("Sonstiges"));
    QString fields = FixtureBuilder::GroupFields(1);
    fields[37 - 1] = QLatin1Char('3');
    Exec(QStringLiteral("update ADMINGRUPPE set FELDER = '%1' where GRUPPENR = 1").arg(fields));
    Exec("update TESBANK set SKONTOF = 100 where TESNR = 7");
    LogOnUser(1);
    CBanketc* page = OpenOn(7);
    // The field next to FILIALEVON is named and locked by field 37, SONSTIGES by field 38.
    EXPECT_EQ(page->GetDlgItemText(CBanketc::IDC_LABEL_FILIALEVON), QStringLiteral("Filiale von:"));
    EXPECT_EQ(page->GetDlgItemText(CBanketc::IDC_LABEL_SONSTIGES), QStringLiteral("Sonstiges:"));
    EXPECT_FALSE(page->IsDlgItemEnabled(CBanketc::IDC_FILIALEVON));
    EXPECT_TRUE(page->IsDlgItemEnabled(CBanketc::IDC_SONSTIGES));

    // A local address of another user takes nothing from this page without function 95.
    Doc().CloseAddressSheet();
    SetFunctions(1, {95});
    LogOff();
    LogOnUser(1);
    page = OpenOn(7);
    // Set by hand once the sheet is open. The amount is then put in directly, so the refusal has
    // to show in the database: 100 stays and 999 is not written.
    Sheet()->m_bLocal = true;
    SetAmount(CBanketc::IDC_SKONTOF, QStringLiteral("      9,99"));
    Save();
    EXPECT_EQ(Bank("SKONTOF", 7), QStringLiteral("100"));

    // Without function 94 nothing on the page can be changed.
    Doc().CloseAddressSheet();
    // Function 95 is granted again here, so the locked controls follow from the missing 94 alone.
    SetFunctions(1, {94});
    LogOff();
    LogOnUser(1);
    page = OpenOn(7);
    for (int id :
         {CBanketc::IDC_BANK1, CBanketc::IDC_BLZ1, CBanketc::IDC_DATUM1, CBanketc::IDC_SKONTOF,
          CBanketc::IDC_ZIELV, CBanketc::IDC_SONSTIGES, CBanketc::IDC_SPEICHERN})
        EXPECT_FALSE(page->IsDlgItemEnabled(id)) << id;
    // Moving on to the next address stays possible, since only changes are barred.
    EXPECT_TRUE(page->IsDlgItemEnabled(CBanketc::IDC_NAECHSTE));
}

TES_DB_TEST_SUITE(BanketcTest);
