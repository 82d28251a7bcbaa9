// The date field: pictures to display formats, typed texts and their normal form, stepping a
// field with the arrow keys, no date, the shared picture, the drop-down calendar and the
// field's place in a dialog.

#include "DateTimeEditCtrl.h"
#include "DateTimeButton.h"
#include "DateTimeEdit.h"
#include "DateTimeFormat.h"
#include "DateTimeMonthCal.h"
#include "DialogTemplate.h"
#include "ScopedTestServices.h"
#include "TesDialog.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

// A window with a plain edit to take the focus away, and the date field; the locale is German
// unless a test sets English.
class DateTimeEditCtrlTest : public ::testing::Test {
protected:
    // Runs before any field exists, because a field takes its picture from the locale when it is
    // built.
    void SetUp() override { services.locale.Set("dd.MM.yyyy", ".", "DEU"); }

    // Call it before Show(): a field that is already standing does not follow the locale by
    // itself.
    void UseEnglish() { services.locale.Set("dd/MM/yyyy", "/", "GBR"); }

    // Builds a new field on each call, owned by the window through the layout. Focus needs an
    // active window, hence the wait, and the pending events are handled so that the field has its
    // focus before the test types. After a test deletes the field, ctrl is stale until the next
    // Show().
    CDateTimeEditCtrl* Show() {
        ctrl = new CDateTimeEditCtrl;
        layout->addWidget(ctrl);
        window.resize(240, 90);
        window.show();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        ctrl->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        return ctrl;
    }
    // Moving the focus to the plain edit is what makes the date field bring its text into normal
    // form or clear it.
    void Leave() {
        other->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
    }
    // Keys for the open calendar go to it, as the popup holds the keyboard.
    static void KeyToPopup(Qt::Key key) {
        QWidget* popup = QApplication::activePopupWidget();
        // A failed assertion returns from this helper only; the calling test runs on and fails at
        // its own checks.
        ASSERT_NE(popup, nullptr);
        QTest::keyClick(popup->focusWidget() ? popup->focusWidget() : popup, key);
    }

    // Declared first, so the services are there before the window and its fields and are torn down
    // after them.
    ScopedTestServices services;
    QWidget window;
    QLineEdit* other = new QLineEdit;
    // The initialiser uses window and other, so both have to stay declared above it. Adding the
    // edit to the layout hands it to the window, which deletes it.
    QVBoxLayout* layout = [this] {
        auto* l = new QVBoxLayout(&window);
        l->addWidget(other);
        return l;
    }();
    CDateTimeEditCtrl* ctrl = nullptr;
};

// The length of a run picks the placeholder: d gives %#d, without a leading zero, dd gives %d, ddd
// the short day name and dddd the long one. Three or four y give the same %Y.
TEST(DateTimeFormatTest, ConvertsPicturesIntoDisplayFormats) {
    const struct {
        const char* picture;
        const char* format;
    } cases[] = {
        {"dd.MM.yyyy", "%d.%m.%Y"},
        {"dd.MM.yyy", "%d.%m.%Y"},
        {"H:mm", "%#H:%M"},
        {"d/M/yy", "%#d/%#m/%y"},
        {"dddd, d. MMMM yyyy", "%A, %#d. %B %Y"},
        {"ddd MMM", "%a %b"},
        {"hh:mm tt", "%I:%M %p"},
        {"HH h t", "%H %#I %#p"},
        {"y.ddddd.MMMMM", ".."},      // runs without a placeholder give nothing
        {"yyyy'-'MM", "%Y-%m"},       // quoted text is literal
        {"dd 'de' MMMM", "%d de %B"}, // letters in quotes stay letters
        {"'Tag' d", "Tag %#d"},       //
        {"'it''s' d", "it's %#d"},    // two quotes give one
        {"ddMM", "%d%m"},             // runs meeting without a separator
        {"d 'x'yy", "%#d x%y"},       // the text before a quote is converted too
        {"dd% MM", "%d%% %m"},        // a percent sign stays one
        {"gg ss", "gg ss"},           // letters without a placeholder are copied
    };
    for (const auto& c : cases)
        EXPECT_EQ(CDateTimeEditCtrl::ConvertPicture(QString::fromUtf8(c.picture)),
                  QString::fromUtf8(c.format))
            << c.picture;
}

TEST(DateTimeFormatTest, WritesAndReadsThroughTheDisplayFormat) {
    const QDate date(2004, 3, 7);
    EXPECT_EQ(CDateTimeFormat::Format(date, "%d.%m.%Y"), "07.03.2004");
    EXPECT_EQ(CDateTimeFormat::Format(date, "%#d.%#m.%y"), "7.3.04");
    EXPECT_EQ(CDateTimeFormat::Format(QDate(42, 1, 2), "%Y-%m-%d"), "0042-01-02");
    // A date carries no time of day, so the hour and minute placeholders write midnight.
    EXPECT_EQ(CDateTimeFormat::Format(date, "%d.%m.%Y %#H:%M"), "07.03.2004 0:00");
    // An invalid date gives an empty text, not a row of zeros.
    EXPECT_EQ(CDateTimeFormat::Format(QDate(), "%d.%m.%Y"), "");
    // Month names through the locale both ways.
    const QString named = CDateTimeFormat::Format(date, "%#d. %B %Y");
    // The month name depends on the locale, so the text is not spelled out here; reading it back
    // must give the same date.
    EXPECT_EQ(CDateTimeFormat::Parse(named, "%#d. %B %Y"), date) << named.toStdString();
    // Reading is more lenient than writing: single digits pass for %d and %m, and the two-digit
    // year 04 passes for %Y and becomes 2004.
    EXPECT_EQ(CDateTimeFormat::Parse("7.3.04 0:00", "%d.%m.%Y %#H:%M"), date);
}

// Typed texts: what the field shows after leaving it, and what GetTime finds in that.
TEST_F(DateTimeEditCtrlTest, TypedTextsAreNormalisedWhenLeavingTheField) {
    // "15.06." leaves out the year, and the field fills in the current one, so the expected values
    // are computed from today.
    const int thisYear = QDate::currentDate().year();
    const struct {
        bool english;
        const char* typed;
        QString shown; // after leaving the field
        int result;    // GetTime before leaving
        QDate date;
    } cases[] = {
        {false, "1.2.2004", "01.02.2004", CDateTimeEditCtrl::GDT_VALID, QDate(2004, 2, 1)},
        {false, " 15.6.05 ", "15.06.2005", CDateTimeEditCtrl::GDT_VALID, QDate(2005, 6, 15)},
        {false, "3.4.87", "03.04.1987", CDateTimeEditCtrl::GDT_VALID, QDate(1987, 4, 3)},
        {false, "15.06.", "15.06." + QString::number(thisYear), CDateTimeEditCtrl::GDT_VALID,
         QDate(thisYear, 6, 15)},
        {false, "31.02.2004", "", CDateTimeEditCtrl::GDT_ERROR, QDate()},
        {false, "01.01.0000", "", CDateTimeEditCtrl::GDT_ERROR, QDate()},
        {false, "15062004", "", CDateTimeEditCtrl::GDT_ERROR, QDate()},
        {false, "** DATENSCHUTZ **", "", CDateTimeEditCtrl::GDT_ERROR, QDate()},
        {false, "   ", "", CDateTimeEditCtrl::GDT_ERROR, QDate()},
        {true, "5/6/2004", "05/06/2004", CDateTimeEditCtrl::GDT_VALID, QDate(2004, 6, 5)},
        {true, "29/02/2000", "29/02/2000", CDateTimeEditCtrl::GDT_VALID, QDate(2000, 2, 29)},
        {true, "13/13/2004", "", CDateTimeEditCtrl::GDT_ERROR, QDate()},
    };
    // Each pass builds a field, types the text key by key, asks for the date while the raw text
    // still stands, and then leaves the field to see the normal form. Two-digit years fall into
    // two centuries: 05 becomes 2005 and 87 becomes 1987. A text that gives no date is cleared on
    // leaving.
    for (const auto& c : cases) {
        if (c.english)
            UseEnglish();
        else
            services.locale.Set("dd.MM.yyyy", ".", "DEU");
        CDateTimeEditCtrl* field = Show();
        QSignalSpy changes(field, &CDateTimeEditCtrl::DateTimeChange);
        QTest::keyClicks(field->Edit(), QString::fromUtf8(c.typed));
        const QString typed = QString::fromUtf8(c.typed);
        EXPECT_EQ(field->text(), typed);
        // Every key sends one change, so "1.2.2004" sends eight. Only the last one belongs to the
        // complete text, and its date is compared below.
        ASSERT_EQ(changes.size(), typed.size()) << c.typed;
        EXPECT_EQ(changes.last().at(0).toDate(), c.date) << c.typed;
        // Starts with a valid date that no case expects, so a failed GetTime is seen to overwrite
        // it with an invalid one instead of leaving it alone.
        QDate date(1999, 9, 9);
        EXPECT_EQ(field->GetTime(&date), c.result) << c.typed;
        EXPECT_EQ(date, c.date) << c.typed;
        EXPECT_EQ(field->IsDateValid(), c.date.isValid()) << c.typed;
        Leave();
        EXPECT_EQ(field->text(), c.shown) << c.typed;
        // Takes the field out of the layout again, so that the next pass has a single date field
        // built under its own locale.
        delete field;
    }
}

TEST_F(DateTimeEditCtrlTest, NoDateAndTextsSetByTheOwner) {
    Show();
    EXPECT_TRUE(ctrl->SetTime(QDate(2004, 2, 29)));
    EXPECT_EQ(ctrl->text(), "29.02.2004");
    // An invalid date is refused and so is a year of five digits; the text stays as it was. To
    // empty the field, SetTime is called without a date.
    EXPECT_FALSE(ctrl->SetTime(QDate()));
    EXPECT_FALSE(ctrl->SetTime(QDate(10000, 1, 1)));
    EXPECT_EQ(ctrl->text(), "29.02.2004");

    EXPECT_TRUE(ctrl->SetTime());
    EXPECT_EQ(ctrl->text(), "");
    QDate date(2000, 1, 1);
    // An empty field reports GDT_NONE, while one holding only blanks reports GDT_ERROR, as the
    // typed texts above show. Both hand out an invalid date.
    EXPECT_EQ(ctrl->GetTime(&date), CDateTimeEditCtrl::GDT_NONE);
    EXPECT_FALSE(date.isValid());

    // An owner's text stands as it is until the user leaves the field.
    ctrl->setText("** DATENSCHUTZ **");
    EXPECT_EQ(ctrl->text(), "** DATENSCHUTZ **");
    // With an argument the given text is judged and the field's own text plays no part; without
    // one the field's own text is.
    EXPECT_TRUE(ctrl->IsDateValid("1.1.2001"));
    EXPECT_FALSE(ctrl->IsDateValid());
    Leave();
    EXPECT_EQ(ctrl->text(), "");
}

// Up and Down on the field under the caret, with the range 1.1.2000 to 31.12.2005 where given.
TEST_F(DateTimeEditCtrlTest, ArrowKeysStepTheFieldUnderTheCaret) {
    // A step wraps within its own field and carries nothing over: 31.01. goes up to 01.01.,
    // December to January of the same year, and year 9999 to 0000. Only the stepped field is
    // rewritten, so 5.6.2004 becomes 06.6.2004. A caret at the very end, position 10, still counts
    // for the year. With a range the whole date is held at the limit: 15.06.2005 with the year
    // raised would be 2006 and ends at 31.12.2005.
    const struct {
        bool english;
        bool ranged;
        const char* text;
        int caret;
        Qt::Key key;
        const char* result;
        const char* selected;
    } cases[] = {
        {false, false, "31.01.2004", 1, Qt::Key_Up, "01.01.2004", "01"},
        {false, false, "01.01.2004", 0, Qt::Key_Down, "31.01.2004", "31"},
        {false, false, "15.12.2004", 4, Qt::Key_Up, "15.01.2004", "01"},
        {false, false, "15.06.2004", 3, Qt::Key_Down, "15.05.2004", "05"},
        {false, false, "01.01.0000", 8, Qt::Key_Down, "01.01.9999", "9999"},
        {false, false, "01.01.9999", 10, Qt::Key_Up, "01.01.0000", "0000"},
        {false, false, "5.6.2004", 0, Qt::Key_Up, "06.6.2004", "06"},
        {false, false, "", 0, Qt::Key_Up, "01", "01"},
        {false, true, "15.06.2005", 8, Qt::Key_Up, "31.12.2005", "2005"},
        {false, true, "15.06.2000", 8, Qt::Key_Down, "01.01.2000", "2000"},
        {false, true, "15.06.2003", 8, Qt::Key_Up, "15.06.2004", "2004"},
        {true, false, "31/01/2004", 0, Qt::Key_Up, "01/01/2004", "01"},
        {true, false, "05/06/2004", 4, Qt::Key_Down, "05/05/2004", "05"},
        {true, true, "15/06/2005", 7, Qt::Key_Up, "31/12/2005", "2005"},
    };
    for (const auto& c : cases) {
        if (c.english)
            UseEnglish();
        else
            services.locale.Set("dd.MM.yyyy", ".", "DEU");
        CDateTimeEditCtrl* field = Show();
        if (c.ranged)
            field->SetRange(QDate(2000, 1, 1), QDate(2005, 12, 31));
        field->setText(QString::fromUtf8(c.text));
        // Comes after setText, since setting a text moves the caret, and the caret decides which
        // field is stepped.
        field->Edit()->setCursorPosition(c.caret);
        // Created after the text is set, so that only the key's own change is counted.
        QSignalSpy changes(field, &CDateTimeEditCtrl::DateTimeChange);
        QTest::keyClick(field->Edit(), c.key);
        EXPECT_EQ(field->text(), QString::fromUtf8(c.result)) << c.text << " " << c.caret;
        EXPECT_EQ(field->Edit()->selectedText(), QString::fromUtf8(c.selected)) << c.text;
        ASSERT_EQ(changes.size(), 1) << c.text;
        // The expected date is read from the text now shown, so the check also covers texts that
        // are no full date, such as "01" in a field that was empty.
        EXPECT_EQ(changes.at(0).at(0).toDate(),
                  CDateTimeFormat::Parse(field->text(), CDateTimeEditCtrl::DisplayFormat()));
        delete field;
    }
}

TEST_F(DateTimeEditCtrlTest, RepeatedStepsKeepToTheSelectedField) {
    Show();
    ctrl->setText("30.12.2004");
    ctrl->Edit()->setCursorPosition(4);
    // December goes through 01 and 02 to 03. Passing February must not shorten the day 30, and the
    // month has to stay selected after each step for the next key to hit it again.
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(ctrl->Edit(), Qt::Key_Up);
    EXPECT_EQ(ctrl->text(), "30.03.2004");
    EXPECT_EQ(ctrl->Edit()->selectedText(), "03");
}

TEST_F(DateTimeEditCtrlTest, ThePictureIsSharedByEveryField) {
    CDateTimeEditCtrl first;
    CDateTimeEditCtrl second;
    first.SetFormat("dd.MM.yyy");
    EXPECT_EQ(CDateTimeEditCtrl::DisplayFormat(), "%d.%m.%Y");
    // Set through one field, the picture governs the other as well: second writes 7.3.04 and reads
    // its two-digit year back as 2004.
    first.SetFormat("d.M.yy");
    ASSERT_TRUE(second.SetTime(QDate(2004, 3, 7)));
    EXPECT_EQ(second.text(), "7.3.04");
    QDate date;
    EXPECT_EQ(second.GetTime(&date), CDateTimeEditCtrl::GDT_VALID);
    EXPECT_EQ(date, QDate(2004, 3, 7));

    // A field built later reads the locale's picture again.
    UseEnglish();
    // Not used any further: building it is enough to replace the shared picture, which second then
    // writes with.
    CDateTimeEditCtrl third;
    ASSERT_TRUE(second.SetTime(QDate(2004, 3, 7)));
    EXPECT_EQ(second.text(), "07/03/2004");
    EXPECT_EQ(CDateTimeEditCtrl::DateSeparator(), "/");
}

TEST_F(DateTimeEditCtrlTest, RangeLimitsAndCalendarLooks) {
    Show();
    QDate min, max;
    EXPECT_EQ(ctrl->GetRange(&min, &max), 0);
    ctrl->SetRange(QDate(2000, 1, 1), std::nullopt);
    // The result tells which limits are set, and a limit that is missing is handed out as an
    // invalid date. Either pointer may be null when only the other limit is wanted, as the call
    // with nullptr below shows.
    EXPECT_EQ(ctrl->GetRange(&min, &max), CDateTimeEditCtrl::GDTR_MIN);
    EXPECT_EQ(min, QDate(2000, 1, 1));
    EXPECT_FALSE(max.isValid());
    ctrl->SetRange(QDate(2000, 1, 1), QDate(2005, 12, 31));
    EXPECT_EQ(ctrl->GetRange(nullptr, &max),
              CDateTimeEditCtrl::GDTR_MIN | CDateTimeEditCtrl::GDTR_MAX);
    EXPECT_EQ(max, QDate(2005, 12, 31));

    EXPECT_FALSE(ctrl->GetMonthCalColor(CDateTimeEditCtrl::MCSC_BACKGROUND).isValid());
    EXPECT_FALSE(ctrl->SetMonthCalColor(6, Qt::red).isValid());
    ctrl->SetMonthCalColor(CDateTimeEditCtrl::MCSC_MONTHBK, QColor(255, 255, 200));
    // Setting a colour returns the one it replaces, here the value of the line before.
    EXPECT_EQ(ctrl->SetMonthCalColor(CDateTimeEditCtrl::MCSC_MONTHBK, QColor(200, 255, 255)),
              QColor(255, 255, 200));
    QFont big = ctrl->font();
    big.setPointSize(big.pointSize() + 6);
    ctrl->SetMonthCalFont(big);

    // No date, and today lies outside the range: the calendar opens at the nearer limit with
    // the range, colours and font of the field.
    ASSERT_TRUE(ctrl->OpenPopup());
    CDateTimeMonthCal* cal = ctrl->GetMonthCal();
    ASSERT_NE(cal, nullptr);
    EXPECT_EQ(cal->minimumDate(), QDate(2000, 1, 1));
    EXPECT_EQ(cal->maximumDate(), QDate(2005, 12, 31));
    EXPECT_EQ(cal->selectedDate(), QDate(2005, 12, 31));
    EXPECT_EQ(cal->palette().color(QPalette::Base), QColor(200, 255, 255));
    EXPECT_EQ(cal->font().pointSize(), big.pointSize());
    EXPECT_EQ(ctrl->text(), ""); // opening writes nothing

    // The open calendar is changed and asked directly.
    ctrl->SetRange(std::nullopt, QDate(2010, 6, 30));
    // The new range replaces the old one as a whole: without a lower limit the calendar goes back
    // before 2000 again, rather than keeping the earlier minimum.
    EXPECT_EQ(cal->maximumDate(), QDate(2010, 6, 30));
    EXPECT_LT(cal->minimumDate(), QDate(2000, 1, 1));
    ctrl->SetMonthCalColor(CDateTimeEditCtrl::MCSC_TEXT, QColor(0, 0, 128));
    EXPECT_EQ(cal->palette().color(QPalette::Text), QColor(0, 0, 128));
    EXPECT_EQ(ctrl->GetMonthCalColor(CDateTimeEditCtrl::MCSC_TEXT), QColor(0, 0, 128));
    // True only if a calendar was open, hence false on the second call. After closing, GetMonthCal
    // gives null and cal must not be used any more.
    EXPECT_TRUE(ctrl->ClosePopup(false));
    EXPECT_EQ(ctrl->GetMonthCal(), nullptr);
    EXPECT_FALSE(ctrl->ClosePopup(false));
}

TEST_F(DateTimeEditCtrlTest, CalendarWritesItsDateAndEscapeRestoresTheText) {
    Show();
    ctrl->setText("15.06.2005");
    QSignalSpy dropped(ctrl, &CDateTimeEditCtrl::DropDown);
    QSignalSpy closed(ctrl, &CDateTimeEditCtrl::CloseUp);
    // The spies start after the text is set, so the counts below cover the calendar alone.
    QSignalSpy changes(ctrl, &CDateTimeEditCtrl::DateTimeChange);

    QTest::keyClick(ctrl->Edit(), Qt::Key_F4);
    ASSERT_EQ(dropped.size(), 1);
    ASSERT_NE(ctrl->GetMonthCal(), nullptr);
    EXPECT_EQ(ctrl->GetMonthCal()->selectedDate(), QDate(2005, 6, 15));
    EXPECT_TRUE(changes.isEmpty());

    // Moving in the calendar writes to the field at once, without waiting for a choice, and sends
    // a change while the calendar stays open.
    KeyToPopup(Qt::Key_Right);
    EXPECT_EQ(ctrl->text(), "16.06.2005");
    ASSERT_EQ(changes.size(), 1);
    EXPECT_EQ(changes.last().at(0).toDate(), QDate(2005, 6, 16));
    EXPECT_TRUE(ctrl->IsPopupOpen());

    // Escape puts back the text from before the opening. That is a change of its own, so the count
    // goes from one to two.
    KeyToPopup(Qt::Key_Escape);
    EXPECT_FALSE(ctrl->IsPopupOpen());
    EXPECT_EQ(ctrl->text(), "15.06.2005");
    ASSERT_EQ(changes.size(), 2);
    EXPECT_EQ(changes.last().at(0).toDate(), QDate(2005, 6, 15));
    EXPECT_EQ(closed.size(), 1);
    QApplication::processEvents();
    EXPECT_EQ(window.focusWidget(), ctrl->Edit());
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

TEST_F(DateTimeEditCtrlTest, ChoosingADayClosesAndKeepsTheText) {
    Show();
    QSignalSpy closed(ctrl, &CDateTimeEditCtrl::CloseUp);
    ctrl->setText("15.06.2005");
    QTest::mouseClick(ctrl->Button(), Qt::LeftButton);
    ASSERT_TRUE(ctrl->IsPopupOpen());
    KeyToPopup(Qt::Key_Down); // a week on
    KeyToPopup(Qt::Key_Return);
    EXPECT_FALSE(ctrl->IsPopupOpen());
    EXPECT_EQ(ctrl->text(), "22.06.2005");
    EXPECT_EQ(closed.size(), 1);

    // A day chosen with the mouse; F4 again closes an open calendar keeping the text.
    ASSERT_TRUE(ctrl->OpenPopup());
    // Sends the calendar's own signal in place of a mouse click, which spares the test from
    // finding the day's cell on the screen.
    emit ctrl->GetMonthCal()->clicked(QDate(2005, 7, 1));
    EXPECT_FALSE(ctrl->IsPopupOpen());
    EXPECT_EQ(ctrl->text(), "01.07.2005");
    ASSERT_TRUE(ctrl->OpenPopup());
    KeyToPopup(Qt::Key_Left);
    KeyToPopup(Qt::Key_F4);
    EXPECT_FALSE(ctrl->IsPopupOpen());
    EXPECT_EQ(ctrl->text(), "30.06.2005");

    // A click elsewhere closes it too, keeping the text.
    ASSERT_TRUE(ctrl->OpenPopup());
    QWidget* popup = QApplication::activePopupWidget();
    ASSERT_NE(popup, nullptr);
    // Stands for the click elsewhere: the popup is closed from outside, without ClosePopup, and
    // the field must still notice and report it.
    popup->close();
    EXPECT_FALSE(ctrl->IsPopupOpen());
    EXPECT_EQ(ctrl->text(), "30.06.2005");
    // One for each way of closing: Return, the chosen day, F4 and the popup closed from outside.
    EXPECT_EQ(closed.size(), 4);
}

TEST_F(DateTimeEditCtrlTest, ReadOnlyFieldNeitherStepsNorDropsDown) {
    Show();
    ctrl->setText("15.06.2005");
    ctrl->SetReadOnly(true);
    EXPECT_FALSE(ctrl->Button()->isEnabled());
    // In an editable field Up at this place would give 16.06.2005 and F4 would open the calendar;
    // here both keys must do nothing.
    ctrl->Edit()->setCursorPosition(0);
    QTest::keyClick(ctrl->Edit(), Qt::Key_Up);
    QTest::keyClick(ctrl->Edit(), Qt::Key_F4);
    EXPECT_EQ(ctrl->text(), "15.06.2005");
    EXPECT_FALSE(ctrl->IsPopupOpen());
    ctrl->SetReadOnly(false);
    EXPECT_TRUE(ctrl->Button()->isEnabled());
}

// The position is computed from rectangles alone, so no window is needed. Right aligned, 100 + 120
// - 200 gives x = 20. At y = 500 the popup would end at 670, below the 600 of the screen, and goes
// above to 500 - 150 = 350; at y = 430 it ends exactly at 600 and stays below.
TEST(DateTimeEditCtrlPlacementTest, PopupGoesBelowOrAboveWithinTheScreen) {
    const QRect screen(0, 0, 800, 600);
    const QSize popup(200, 150);
    const struct {
        QRect control;
        bool rightAlign;
        QPoint at;
    } cases[] = {
        {QRect(100, 100, 120, 20), false, QPoint(100, 120)},
        {QRect(100, 100, 120, 20), true, QPoint(20, 120)},   // right edges meet
        {QRect(100, 500, 120, 20), false, QPoint(100, 350)}, // no room below
        {QRect(100, 430, 120, 20), false, QPoint(100, 450)}, // just fits below
        {QRect(10, 100, 120, 20), true, QPoint(0, 120)},     // kept off the left edge
        {QRect(700, 100, 90, 20), false, QPoint(600, 120)},  // and off the right edge
    };
    for (const auto& c : cases)
        EXPECT_EQ(CDateTimeEditCtrl::PopupPosition(c.control, c.control.left(), popup, screen,
                                                   c.rightAlign),
                  c.at)
            << c.control.y() << " " << c.rightAlign;
}

namespace DateTimeEditCtrlTestLocal {

constexpr int kDateId = 1001;
constexpr int kOtherId = 1002;

// The order matters: the test expects Tab to lead from the date field to the plain edit.
const ControlTemplate kDateDlgControls[] = {
    {kDateId, ControlKind::Custom, "", 10, 10, 80, 12, Ctl::TabStop},
    {kOtherId, ControlKind::Edit, "", 10, 30, 80, 12, Ctl::TabStop},
    {IDOK, ControlKind::PushButton, "OK", 10, 50, 50, 14, Ctl::Default | Ctl::TabStop},
};

const DialogTemplate kDateDlg = {
    4711, "Datum", "Tahoma", 8, 120, 70, Dlg::Popup | Dlg::Caption, kDateDlgControls};

class DateDialog : public CTesDialog {
public:
    DateDialog() : CTesDialog(kDateDlg) {
        // The handlers record each notification in the order it arrives. code is captured by
        // value, as the loop variable is gone by the time a handler runs.
        for (Notify code : {Notify::Changed, Notify::SetFocus, Notify::KillFocus})
            MapNotify(kDateId, code, [this, code] { notified.push_back(code); });
    }
    QString m_date = QStringLiteral("01.02.2003");
    std::vector<Notify> notified;

protected:
    // Only the date's entry is replaced by a date field; the other controls are left to the base
    // class.
    QWidget* CreateControl(const ControlTemplate& control) override {
        if (control.id == kDateId)
            return CDateTimeEditCtrl::FromTemplate(control, this);
        return CTesDialog::CreateControl(control);
    }
    // Serves both directions: it fills the field from m_date when the dialog is created and stores
    // the field's text on UpdateData(true).
    void DoDataExchange(CDataExchange* pDX) override { DDX_DateTimeText(pDX, kDateId, m_date); }
};

} // namespace DateTimeEditCtrlTestLocal

using namespace DateTimeEditCtrlTestLocal;

TEST(DateTimeEditCtrlDialogTest, ReportsFocusAndChangesToItsDialog) {
    ScopedTestServices services;
    DateDialog dlg;
    ASSERT_TRUE(dlg.Create());
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
    auto* date = dlg.Item<CDateTimeEditCtrl>(kDateId);
    ASSERT_NE(date, nullptr);
    EXPECT_EQ(date->text(), "01.02.2003");

    dlg.GotoDlgCtrl(kDateId);
    QApplication::processEvents();
    EXPECT_EQ(dlg.FocusedId(), kDateId);
    // With the caret in the day, Up turns 01 into 02 and sends the one change that is expected.
    date->Edit()->setCursorPosition(0);
    QTest::keyClick(date->Edit(), Qt::Key_Up);
    QTest::keyClick(date->Edit(), Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(dlg.FocusedId(), kOtherId);
    // The whole sequence is compared, so filling the field on creation must not report a change,
    // nor may leaving it with a text already in normal form.
    EXPECT_EQ(dlg.notified,
              (std::vector<Notify>{Notify::SetFocus, Notify::Changed, Notify::KillFocus}));

    // m_date follows the field only on this call, not on each change.
    ASSERT_TRUE(dlg.UpdateData(true));
    EXPECT_EQ(dlg.m_date, "02.02.2003");
    dlg.EndDialog(IDCANCEL);
}
