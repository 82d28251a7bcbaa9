#pragma once
// Date field of the pages and dialogs: an edit that can also hold no date at all (an empty
// text), takes the date typed freely, steps the day, month or year under the caret with Up and
// Down, and drops down a month calendar from its button or with F4. Its text is the date as
// shown, "" when there is none.
//
// The date picture and its separator are shared by every date field of the program: both are
// read from the locale whenever a field is built, and SetFormat replaces the picture for all.

#include "DateTimePopup.h"

#include <QColor>
#include <QDate>
#include <QFont>
#include <QPointer>
#include <QWidget>

#include <array>
#include <optional>

class CDataExchange;
class CDateTimeButton;
class CDateTimeEdit;
class CDateTimeMonthCal;
struct ControlTemplate;

class CDateTimeEditCtrl : public QWidget {
    Q_OBJECT
public:
    // What GetTime found.
    enum { GDT_ERROR = -1, GDT_VALID = 0, GDT_NONE = 1 };
    // Which limits GetRange found.
    enum { GDTR_MIN = 1, GDTR_MAX = 2 };
    // The calendar's colours.
    enum {
        MCSC_BACKGROUND = 0,
        MCSC_TEXT = 1,
        MCSC_TITLEBK = 2,
        MCSC_TITLETEXT = 3,
        MCSC_MONTHBK = 4,
        MCSC_TRAILINGTEXT = 5,
    };

    // rightAlign puts the calendar's right edge at the field's right edge.
    explicit CDateTimeEditCtrl(QWidget* parent = nullptr, bool rightAlign = false);
    ~CDateTimeEditCtrl() override;
    // A field for a dialog template's control: Ctl::Right aligns the calendar to the right,
    // Ctl::ReadOnly makes the text read-only.
    static CDateTimeEditCtrl* FromTemplate(const ControlTemplate& control, QWidget* parent);

    // No date: the text becomes "" (true). A valid date (years 1 to 9999) is written in the
    // display format (true); an invalid one leaves the text as it is (false).
    bool SetTime(const std::optional<QDate>& date);
    bool SetTime() { return SetTime(std::nullopt); }
    // GDT_NONE for an empty text, GDT_VALID with the date the text shows, GDT_ERROR (and a null
    // date) for a text that shows no date.
    int GetTime(QDate* date) const;

    // Replaces both limits; nullopt removes one. An open calendar gets the new range.
    void SetRange(const std::optional<QDate>& min, const std::optional<QDate>& max);
    // GDTR_MIN and GDTR_MAX for the limits that are set; either pointer may be null.
    int GetRange(QDate* min, QDate* max) const;

    // Replaces the date picture of every date field ("dd.MM.yyyy"); texts already shown stay.
    static void SetFormat(const QString& picture);
    static QString DateFormat();
    static QString DateSeparator();
    // The %-format that the fields write and read dates in.
    static QString DisplayFormat();
    static QString ConvertPicture(const QString& picture);
    // Reads the picture and the separator (at most three characters) from the locale.
    static void ReadLocale();
    static void ReadLocaleSeparator();

    // One of the calendar's six colours (MCSC_...); an invalid colour keeps the calendar's own.
    // Returns the colour before, or an invalid one for an unknown index. An open calendar is
    // changed or asked directly.
    QColor SetMonthCalColor(int index, const QColor& color);
    QColor GetMonthCalColor(int index) const;
    // The calendar's font; nullopt leaves it the calendar's default.
    void SetMonthCalFont(const std::optional<QFont>& font);
    std::optional<QFont> GetMonthCalFont() const;
    // The open calendar; null while the popup is closed.
    CDateTimeMonthCal* GetMonthCal() const;

    // True when the text (the field's own when it is empty) shows a date.
    virtual bool IsDateValid(const QString& text = QString()) const;

    QString text() const;
    void setText(const QString& text);
    CDateTimeEdit* Edit() const { return m_edit; }
    CDateTimeButton* Button() const { return m_button; }

    void SetReadOnly(bool readOnly);
    bool IsReadOnly() const;
    bool IsRightAlign() const { return m_rightAlign; }
    void SetRightAlign(bool rightAlign) { m_rightAlign = rightAlign; }
    // A picture for the drop button instead of the arrow; an empty path brings the arrow back.
    // False (and the button as it was) when the picture cannot be loaded.
    bool SetButtonBitmap(const QString& path);

    // Opens the calendar below (or above) the field; false when it cannot open.
    bool OpenPopup();
    // Closes the calendar; restore puts back the text it found. False when none was open.
    bool ClosePopup(bool restore);
    // The button and F4: opens a closed calendar, closes an open one keeping the text.
    void TogglePopup();
    bool IsPopupOpen() const { return m_popup != nullptr; }

    // Where a popup of the given size goes: below the control (global coordinates), its left
    // edge at editLeft or its right edge at the control's right edge, above the control when
    // it would reach below the screen's available area, and moved into that area sideways.
    static QPoint PopupPosition(const QRect& control, int editLeft, const QSize& popup,
                                const QRect& available, bool rightAlign);

    // Tells the owner that the date may have changed (after typing, steps, choices, restores).
    void NotifyChange();

signals:
    // The date the text now shows; a null date when it shows none.
    void DateTimeChange(QDate date);
    void DropDown();
    void CloseUp();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;
    QSize sizeHint() const override;

private:
    void OnCalendarSelection(const QDate& date, bool close);
    void ApplyToCalendar();
    void Layout();

    CDateTimeEdit* m_edit = nullptr;
    CDateTimeButton* m_button = nullptr;
    bool m_rightAlign = false;
    QPointer<CDateTimePopup> m_popup;
    QString m_strSaved; // the text when the calendar opened
    std::optional<QDate> m_min;
    std::optional<QDate> m_max;
    std::optional<QFont> m_calFont;
    std::array<QColor, 6> m_calColors;
};

// The date field's text to and from a member, as DDX_Text does for an edit.
void DDX_DateTimeText(CDataExchange* pDX, int id, QString& value);
