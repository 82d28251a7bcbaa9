/*
 * Lets the user pick a font and a colour in one dialog and converts both between LogFont values
 * and Qt types. Choose drives the whole course: it fills the dialog, runs it, and reads the result
 * back on OK. The font lives in m_font until the embedded font dialog exists; from then on that
 * dialog holds the current choice. The colour lives in m_color and is shown as a swatch on its
 * button. One resolution, taken at construction, serves the size conversions in both directions.
 */
#include "FontColorDialog.h"

#include "LogFontQt.h"
#include "TextTable.h"

#include <QColorDialog>
#include <QFontDatabase>
#include <QFontDialog>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>

#include <cmath>

namespace FontColorDialogLocal {

constexpr int kMsgCaption = 591;
constexpr int kMsgColorLabel = 1270;
constexpr int kMsgColorButton = 1271;
constexpr int kMsgOk = 1272;
constexpr int kMsgCancel = 1173;

// clang-format off
const ControlTemplate kControls[] = {
    {CFontColorDialog::IDC_FONT, ControlKind::Custom, "", 7, 7, 300, 200, Ctl::TabStop},
    {CFontColorDialog::IDC_COLOR_LABEL, ControlKind::Static, "Farbe:", 7, 214, 40, 8, 0},
    {CFontColorDialog::IDC_COLOR, ControlKind::PushButton, "Farbe wählen...", 50, 211, 90, 14,
     Ctl::TabStop},
    {IDOK, ControlKind::PushButton, "OK", 201, 211, 50, 14, Ctl::Default | Ctl::TabStop},
    {IDCANCEL, ControlKind::PushButton, "Abbrechen", 257, 211, 50, 14, Ctl::TabStop},
};
// clang-format on

const DialogTemplate kTemplate = {0,
                                  "Schriftart",
                                  "MS Sans Serif",
                                  8,
                                  314,
                                  232,
                                  Dlg::Popup | Dlg::Caption | Dlg::SysMenu | Dlg::ModalFrame,
                                  kControls};

// Qt's font dialog as a part of this one: it has no buttons of its own, and Enter and Escape
// belong to the dialog around it (a dialog inside a dialog would hide itself on Escape).
class EmbeddedFontDialog : public QFontDialog {
public:
    explicit EmbeddedFontDialog(QWidget* parent) : QFontDialog(parent) {
        // A QFontDialog is a window by default; this flag makes it an ordinary child that sits
        // inside the outer dialog.
        setWindowFlags(Qt::Widget);
        setOptions(QFontDialog::NoButtons | QFontDialog::DontUseNativeDialog);
        setSizeGripEnabled(false);
    }

protected:
    void keyPressEvent(QKeyEvent* event) override {
        switch (event->key()) {
        case Qt::Key_Escape:
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // An ignored key event travels on to the parent widget, which is how the outer dialog
            // gets to see it.
            event->ignore();
            return;
        default:
            QFontDialog::keyPressEvent(event);
        }
    }
    // Accepting or rejecting a QDialog ends here and would hide it; left empty, the font part
    // stays visible.
    void done(int) override {}
};

} // namespace FontColorDialogLocal

CFontColorDialog::CFontColorDialog(CTextTable* texts, QWidget* parent)
    : CTesDialog(FontColorDialogLocal::kTemplate, parent), m_texts(texts), m_dpi(ScreenDpi()) {
    // Gives CurrentFont a usable answer even before a font is set or the font control is created.
    m_font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    MapNotify(IDC_COLOR, Notify::Clicked, &CFontColorDialog::OnColor);
}

CFontColorDialog::~CFontColorDialog() = default;

double CFontColorDialog::ScreenDpi() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    // The fallback also keeps the resolution above zero, since the size conversions divide by it.
    return screen && screen->logicalDotsPerInchY() > 0 ? screen->logicalDotsPerInchY() : 96.0;
}

int CFontColorDialog::PointSizeOf(const LogFont& font, double dpi) {
    // The sign of lfHeight is dropped, so -13 and 13 both count as 13 pixels: 13 * 72 / 96 = 9.75,
    // rounded to 10 points at 96 dpi.
    return int(std::lround(std::abs(font.lfHeight) * 72.0 / dpi));
}

QWidget* CFontColorDialog::CreateControl(const ControlTemplate& control) {
    if (control.id != IDC_FONT)
        return CTesDialog::CreateControl(control);
    m_fonts = new FontColorDialogLocal::EmbeddedFontDialog(this);
    // Hands over a font that was set before the control existed.
    m_fonts->setCurrentFont(m_font);
    return m_fonts;
}

bool CFontColorDialog::OnInitDialog() {
    using namespace FontColorDialogLocal;
    // Without a text table the captions of the template remain.
    if (m_texts) {
        SetWindowText(m_texts->GetMsgText(kMsgCaption));
        SetDlgItemText(IDC_COLOR_LABEL, m_texts->GetMsgText(kMsgColorLabel));
        SetDlgItemText(IDC_COLOR, m_texts->GetMsgText(kMsgColorButton));
        SetDlgItemText(IDOK, m_texts->GetMsgText(kMsgOk));
        SetDlgItemText(IDCANCEL, m_texts->GetMsgText(kMsgCancel));
    }
    if (m_fonts) {
        m_fonts->setCurrentFont(m_font);
        m_fonts->show();
    }
    // A colour set before the button existed could not be shown then, so the swatch is drawn now.
    ShowColor();
    return CTesDialog::OnInitDialog();
}

void CFontColorDialog::SetLogFont(const LogFont& font, int32_t color) {
    // An empty face name means no font was chosen yet: the system font and black are used, and the
    // colour passed in is disregarded. With a name, a nonzero height becomes at least 1 point, as
    // Qt rejects a size of 0, while height 0 keeps the size ToQFont gave.
    QFont qt = font.lfFaceName.isEmpty() ? QFontDatabase::systemFont(QFontDatabase::GeneralFont)
                                         : CLogFontQt::ToQFont(font);
    // Qt's font dialog lists sizes in points.
    if (!font.lfFaceName.isEmpty() && font.lfHeight != 0)
        qt.setPointSize(qMax(1, PointSizeOf(font, m_dpi)));
    SetCurrentFont(qt);
    SetCurrentColor(font.lfFaceName.isEmpty() ? QColor(Qt::black) : CLogFontQt::ToQColor(color));
}

LogFont CFontColorDialog::GetLogFont() const {
    return CLogFontQt::FromQFont(CurrentFont(), m_dpi);
}

int32_t CFontColorDialog::GetColor() const {
    return CLogFontQt::FromQColor(m_color);
}

QFont CFontColorDialog::CurrentFont() const {
    // m_font is not updated when the user picks another font, so the embedded dialog is asked
    // first.
    return m_fonts ? m_fonts->currentFont() : m_font;
}

void CFontColorDialog::SetCurrentFont(const QFont& font) {
    m_font = font;
    if (m_fonts)
        m_fonts->setCurrentFont(font);
}

void CFontColorDialog::SetCurrentColor(const QColor& color) {
    // Keeps m_color valid at all times after a call, with black in place of an invalid colour.
    m_color = color.isValid() ? color : QColor(Qt::black);
    ShowColor();
}

int CFontColorDialog::PointSize() const {
    const QFont font = CurrentFont();
    // Qt reports -1 points for a font sized in pixels; then the pixels are converted, for example
    // 16 at 96 dpi to 12 points.
    if (font.pointSizeF() > 0)
        return int(std::lround(font.pointSizeF()));
    return int(std::lround(font.pixelSize() * 72.0 / m_dpi));
}

void CFontColorDialog::ShowColor() {
    auto* button = Item<QPushButton>(IDC_COLOR);
    // SetCurrentColor may run before the controls exist; the colour is stored by then and nothing
    // more is needed.
    if (!button)
        return;
    QPixmap swatch(16, 16);
    swatch.fill(m_color);
    QPainter frame(&swatch);
    frame.setPen(palette().color(QPalette::WindowText));
    // A one-pixel pen draws the outline one pixel beyond the given width and height, so 15 covers
    // the full 16.
    frame.drawRect(0, 0, 15, 15);
    button->setIcon(QIcon(swatch));
}

void CFontColorDialog::OnColor() {
    QColorDialog colors(m_color, this);
    colors.setOption(QColorDialog::DontUseNativeDialog);
    // Cancelling the colour dialog leaves colour and swatch as they were.
    if (colors.exec() == QDialog::Accepted)
        SetCurrentColor(colors.currentColor());
}

// Both pointers are read as the starting values and written as the result, so neither may be null.
// They change together or not at all: Cancel or a blank face name returns false and leaves them
// untouched.
bool CFontColorDialog::Choose(QWidget* parent, CTextTable* texts, LogFont* font, int32_t* color) {
    CFontColorDialog dialog(texts, parent);
    dialog.SetLogFont(*font, *color);
    if (dialog.DoModal() != IDOK)
        return false;
    // Reading after DoModal works because the dialog object, and the font control with it, lives
    // until this function returns.
    const LogFont chosen = dialog.GetLogFont();
    if (chosen.lfFaceName.trimmed().isEmpty())
        return false;
    *font = chosen;
    *color = dialog.GetColor();
    return true;
}
