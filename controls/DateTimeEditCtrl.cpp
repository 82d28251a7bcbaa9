/*
 * Keeps the date purely as the text of an edit: no member holds it, so GetTime, NotifyChange and
 * ApplyToCalendar parse the text anew through the program-wide display format. The popup exists
 * just between OpenPopup and ClosePopup, so limits, font and colours live in members and are
 * copied into each new calendar. A choice in the calendar comes back through OnCalendarSelection,
 * which writes the text first and then emits DateTimeChange, so that listeners parse the new text.
 * ClosePopup is the common way out for choices, cancelling, hiding, disabling and read-only.
 */
#include "DateTimeEditCtrl.h"

#include "DateTimeButton.h"
#include "DateTimeEdit.h"
#include "DateTimeFormat.h"
#include "DateTimeMonthCal.h"
#include "DateTimePopup.h"

#include "DataExchange.h"
#include "DialogTemplate.h"
#include "Locale.h"
#include "Services.h"

#include <QApplication>
#include <QResizeEvent>
#include <QScreen>

namespace DateTimeEditCtrlLocal {
// One picture and one separator for the whole program.
QString g_separator = QStringLiteral("/");
// The picture as it was given. SetFormat writes it together with g_displayFormat, which is derived
// from it, so the two must not be set separately.
QString g_picture;
QString g_displayFormat;
} // namespace DateTimeEditCtrlLocal

using namespace DateTimeEditCtrlLocal;

CDateTimeEditCtrl::CDateTimeEditCtrl(QWidget* parent, bool rightAlign)
    : QWidget(parent), m_rightAlign(rightAlign) {
    const QPalette system = QApplication::palette();
    // In the order of the MCSC_ indexes. An invalid QColor (0, 3 and 4 here) leaves that part in
    // the calendar's own colour.
    m_calColors = {
        QColor(), system.color(QPalette::ButtonText), system.color(QPalette::Highlight), QColor(),
        QColor(), system.color(QPalette::Dark)};
    m_edit = new CDateTimeEdit(this);
    m_button = new CDateTimeButton(this);
    connect(m_button, &QAbstractButton::clicked, this, &CDateTimeEditCtrl::TogglePopup);
    // Focus given to the control lands in the edit, so callers can treat the field as one widget.
    setFocusProxy(m_edit);
    setFocusPolicy(Qt::StrongFocus);
    // The dialog layer reports this signal as the control's change.
    setProperty("tesChangedSignal", QByteArray("DateTimeChange(QDate)"));
    Layout();
}

CDateTimeEditCtrl::~CDateTimeEditCtrl() = default;

CDateTimeEditCtrl* CDateTimeEditCtrl::FromTemplate(const ControlTemplate& control,
                                                   QWidget* parent) {
    auto* ctrl = new CDateTimeEditCtrl(parent, (control.style & Ctl::Right) != 0);
    ctrl->SetReadOnly((control.style & Ctl::ReadOnly) != 0);
    return ctrl;
}

// --- Dates -----------------------------------------------------------------------------------

bool CDateTimeEditCtrl::SetTime(const std::optional<QDate>& date) {
    // Neither branch calls NotifyChange, and the limits from SetRange are not consulted here.
    if (!date) {
        m_edit->setText(QString());
        return true;
    }
    if (!date->isValid() || date->year() < 1 || date->year() > 9999)
        return false;
    m_edit->setText(CDateTimeFormat::Format(*date, DisplayFormat()));
    return true;
}

// Emptiness is tested before parsing, because Parse returns the same invalid date for an empty
// text as for an unreadable one. The date is written through the pointer in all three cases, and
// is null unless the result is GDT_VALID.
int CDateTimeEditCtrl::GetTime(QDate* date) const {
    const QString current = text();
    QDate parsed;
    int result = GDT_NONE;
    if (!current.isEmpty()) {
        parsed = CDateTimeFormat::Parse(current, DisplayFormat());
        // A text that shows no date is no date to store.
        result = parsed.isValid() ? GDT_VALID : GDT_ERROR;
    }
    if (date)
        *date = parsed;
    return result;
}

bool CDateTimeEditCtrl::IsDateValid(const QString& text) const {
    return CDateTimeFormat::Parse(text.isEmpty() ? this->text() : text, DisplayFormat()).isValid();
}

void CDateTimeEditCtrl::SetRange(const std::optional<QDate>& min, const std::optional<QDate>& max) {
    // An invalid date counts as no limit, so a stored limit can be compared without another check.
    // The order of min and max is not checked.
    m_min = min && min->isValid() ? min : std::nullopt;
    m_max = max && max->isValid() ? max : std::nullopt;
    if (CDateTimeMonthCal* cal = GetMonthCal())
        cal->SetLimits(m_min.value_or(QDate()), m_max.value_or(QDate()));
}

int CDateTimeEditCtrl::GetRange(QDate* min, QDate* max) const {
    if (min)
        *min = m_min.value_or(QDate());
    if (max)
        *max = m_max.value_or(QDate());
    // The results combine as bits: only a lower limit gives 1, only an upper one 2, both give 3.
    return (m_min ? GDTR_MIN : 0) | (m_max ? GDTR_MAX : 0);
}

QString CDateTimeEditCtrl::text() const {
    return m_edit->text();
}

void CDateTimeEditCtrl::setText(const QString& text) {
    m_edit->setText(text);
}

void CDateTimeEditCtrl::NotifyChange() {
    // The signal carries a freshly parsed date, so the text has to be written before this is
    // called.
    emit DateTimeChange(CDateTimeFormat::Parse(text(), DisplayFormat()));
}

// --- The program's picture -------------------------------------------------------------------

void CDateTimeEditCtrl::SetFormat(const QString& picture) {
    g_picture = picture;
    g_displayFormat = CDateTimeFormat::ConvertPicture(picture);
}

QString CDateTimeEditCtrl::DateFormat() {
    return g_picture;
}

QString CDateTimeEditCtrl::DateSeparator() {
    return g_separator;
}

QString CDateTimeEditCtrl::DisplayFormat() {
    return g_displayFormat;
}

QString CDateTimeEditCtrl::ConvertPicture(const QString& picture) {
    return CDateTimeFormat::ConvertPicture(picture);
}

void CDateTimeEditCtrl::ReadLocale() {
    ReadLocaleSeparator();
    SetFormat(CServices::Locale().DateFormat());
}

void CDateTimeEditCtrl::ReadLocaleSeparator() {
    const QString separator = CServices::Locale().DateSeparator().left(3);
    // An empty separator from the locale falls back to a slash, so g_separator is never empty.
    g_separator = separator.isEmpty() ? QStringLiteral("/") : separator;
}

// --- Calendar looks --------------------------------------------------------------------------

QColor CDateTimeEditCtrl::SetMonthCalColor(int index, const QColor& color) {
    if (index < 0 || index >= static_cast<int>(m_calColors.size()))
        return QColor();
    // Read before the store below, since with a closed popup the getter answers from the same
    // array.
    const QColor before = GetMonthCalColor(index);
    // Stored even while a calendar is open, because that calendar is discarded on closing and the
    // next one is filled from this array.
    m_calColors[index] = color;
    if (CDateTimeMonthCal* cal = GetMonthCal())
        cal->SetColor(index, color);
    return before;
}

QColor CDateTimeEditCtrl::GetMonthCalColor(int index) const {
    if (index < 0 || index >= static_cast<int>(m_calColors.size()))
        return QColor();
    if (CDateTimeMonthCal* cal = GetMonthCal())
        return cal->Color(index);
    return m_calColors[index];
}

void CDateTimeEditCtrl::SetMonthCalFont(const std::optional<QFont>& font) {
    m_calFont = font;
    if (CDateTimeMonthCal* cal = GetMonthCal()) {
        // An open calendar cannot just skip a missing font as ApplyToCalendar does: it may still
        // carry the earlier one, so a default QFont replaces it. The popup is then resized to suit
        // the new font.
        cal->setFont(font.value_or(QFont()));
        m_popup->adjustSize();
    }
}

std::optional<QFont> CDateTimeEditCtrl::GetMonthCalFont() const {
    if (CDateTimeMonthCal* cal = GetMonthCal())
        return cal->font();
    return m_calFont;
}

CDateTimeMonthCal* CDateTimeEditCtrl::GetMonthCal() const {
    return m_popup ? m_popup->Calendar() : nullptr;
}

// --- Popup -----------------------------------------------------------------------------------

QPoint CDateTimeEditCtrl::PopupPosition(const QRect& control, int editLeft, const QSize& popup,
                                        const QRect& available, bool rightAlign) {
    // QRect::right() and bottom() are the last pixel inside, hence the + 1 throughout. A control
    // at x 100 with width 120 has right() 219, so a right-aligned popup 200 wide starts at 220 -
    // 200 = 20.
    int x = rightAlign ? control.right() + 1 - popup.width() : editLeft;
    int y = control.bottom() + 1;
    // With a control from y 700 to 723 and a screen area ending at 799, a popup 180 high would
    // reach 724 + 180 = 904, past 800, so it moves up to 700 - 180 = 520. The room above is not
    // tested.
    if (y + popup.height() > available.bottom() + 1)
        y = control.top() - popup.height();
    if (x + popup.width() > available.right() + 1)
        x = available.right() + 1 - popup.width();
    // Tested after the right edge, so a popup wider than the available area keeps its left edge
    // visible.
    if (x < available.left())
        x = available.left();
    return {x, y};
}

// Needs an existing popup, as the calendar pointer is used unchecked. OpenPopup calls this before
// connecting the calendar's signals; otherwise selecting the start date could write today's date
// into an empty field.
void CDateTimeEditCtrl::ApplyToCalendar() {
    CDateTimeMonthCal* cal = GetMonthCal();
    cal->SetLimits(m_min.value_or(QDate()), m_max.value_or(QDate()));
    QDate current = CDateTimeFormat::Parse(text(), DisplayFormat());
    if (!current.isValid())
        current = QDate::currentDate();
    // The start date, either the one shown or today, is brought into the limits. Only the
    // calendar's selection is adjusted; the text stays as it is.
    if (m_min && current < *m_min)
        current = *m_min;
    if (m_max && current > *m_max)
        current = *m_max;
    cal->setSelectedDate(current);
    if (m_calFont)
        cal->setFont(*m_calFont);
    for (int i = 0; i < static_cast<int>(m_calColors.size()); ++i)
        cal->SetColor(i, m_calColors[i]);
}

bool CDateTimeEditCtrl::OpenPopup() {
    if (m_popup)
        return true;
    if (!isEnabled() || !isVisible() || IsReadOnly())
        return false;
    m_popup = new CDateTimePopup(this);
    ApplyToCalendar();
    m_popup->adjustSize();

    const QRect global(mapToGlobal(QPoint(0, 0)), size());
    QScreen* screen = this->screen();
    // Without a screen the control's own rectangle serves as the available area.
    const QRect available = screen ? screen->availableGeometry() : global;
    m_popup->move(PopupPosition(global, m_edit->mapToGlobal(QPoint(0, 0)).x(), m_popup->size(),
                                available, m_rightAlign));

    CDateTimeMonthCal* cal = m_popup->Calendar();
    // A changed selection updates the text but leaves the calendar open; clicked and activated
    // below also close it.
    connect(cal, &QCalendarWidget::selectionChanged, this,
            [this, cal] { OnCalendarSelection(cal->selectedDate(), false); });
    connect(cal, &QCalendarWidget::clicked, this,
            [this](QDate date) { OnCalendarSelection(date, true); });
    connect(cal, &QCalendarWidget::activated, this,
            [this](QDate date) { OnCalendarSelection(date, true); });
    connect(m_popup, &CDateTimePopup::Cancelled, this, [this] { ClosePopup(true); });
    connect(m_popup, &CDateTimePopup::Finished, this, [this] { ClosePopup(false); });
    // The popup is the context object, so this connection ends when the popup is destroyed.
    // Leaving the application counts as cancelling and restores the text.
    connect(qApp, &QGuiApplication::applicationStateChanged, m_popup,
            [this](Qt::ApplicationState state) {
                if (state != Qt::ApplicationActive)
                    ClosePopup(true);
            });

    // Taken before the popup is shown, so that no choice has touched the text ClosePopup(true)
    // puts back.
    m_strSaved = text();
    m_popup->show();
    emit DropDown();
    return true;
}

bool CDateTimeEditCtrl::ClosePopup(bool restore) {
    if (!m_popup)
        return false;
    CDateTimePopup* popup = m_popup;
    m_popup = nullptr; // closing reports back here; the popup is gone by then
    // Disconnected before hiding, so that signals sent by the popup or its calendar on the way out
    // cannot start another close or change the text.
    popup->disconnect(this);
    popup->Calendar()->disconnect(this);
    popup->hide();
    // Deleted later rather than at once, because this often runs inside a signal of the popup or
    // its calendar, which must outlive the call.
    popup->deleteLater();
    if (restore) {
        m_edit->setText(m_strSaved);
        // Choices made while the calendar was open were already reported, so the owner has to hear
        // of the return to the old date too.
        NotifyChange();
    }
    if (isVisible())
        m_edit->setFocus(Qt::PopupFocusReason);
    emit CloseUp();
    return true;
}

void CDateTimeEditCtrl::TogglePopup() {
    if (m_popup)
        ClosePopup(false);
    else
        OpenPopup();
}

void CDateTimeEditCtrl::OnCalendarSelection(const QDate& date, bool close) {
    if (!date.isValid())
        return;
    m_edit->setText(CDateTimeFormat::Format(date, DisplayFormat()));
    NotifyChange();
    if (close)
        ClosePopup(false);
}

// --- Parts -----------------------------------------------------------------------------------

void CDateTimeEditCtrl::SetReadOnly(bool readOnly) {
    m_edit->setReadOnly(readOnly);
    m_button->setEnabled(!readOnly);
    // The text keeps the last choice. OpenPopup refuses to open for as long as the edit is
    // read-only.
    if (readOnly)
        ClosePopup(false);
}

bool CDateTimeEditCtrl::IsReadOnly() const {
    return m_edit->isReadOnly();
}

bool CDateTimeEditCtrl::SetButtonBitmap(const QString& path) {
    return m_button->SetBitmap(path);
}

void CDateTimeEditCtrl::Layout() {
    // The button is a square of the control's height at the right.
    const int side = qMin(height(), width());
    m_edit->setGeometry(0, 0, width() - side, height());
    m_button->setGeometry(width() - side, 0, side, height());
}

void CDateTimeEditCtrl::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Layout();
}

void CDateTimeEditCtrl::hideEvent(QHideEvent* event) {
    ClosePopup(false);
    QWidget::hideEvent(event);
}

void CDateTimeEditCtrl::changeEvent(QEvent* event) {
    if (event->type() == QEvent::EnabledChange && !isEnabled())
        ClosePopup(false);
    QWidget::changeEvent(event);
}

QSize CDateTimeEditCtrl::sizeHint() const {
    const QSize edit = m_edit->sizeHint();
    // The additional edit height is the width of the square button that Layout places.
    return {edit.width() + edit.height(), edit.height()};
}

// --- Data exchange ---------------------------------------------------------------------------

void DDX_DateTimeText(CDataExchange* pDX, int id, QString& value) {
    // Once an earlier exchange has failed, neither the member nor the field is touched. The text
    // passes as it stands in both directions, without being checked for a date.
    if (pDX->Failed())
        return;
    auto* ctrl = qobject_cast<CDateTimeEditCtrl*>(pDX->PrepareCtrl(id));
    if (!ctrl)
        return;
    if (pDX->m_bSaveAndValidate)
        value = ctrl->text();
    else
        ctrl->setText(value);
}
