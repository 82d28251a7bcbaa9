#pragma once
// The one font dialog of the programs: Qt's font choice (face, style, size, underline and
// strike-out) with a text colour beside it, since Qt's own dialog keeps no colour. It works on
// the stored form of a font (LogFont and a 0x00BBGGRR colour) and converts through CLogFontQt,
// so every caller stores what the others read.
//
// Stored heights are pixels of the screen; the dialog shows points, converted with the screen's
// pixels per inch (Dpi), and converts back when the choice is taken.

#include "TesDialog.h"
#include "output/LogFont.h"

#include <QColor>
#include <QFont>
#include <cstdint>

class CTextTable;
class QFontDialog;

class CFontColorDialog : public CTesDialog {
    Q_OBJECT
public:
    enum Control { IDC_FONT = 1001, IDC_COLOR_LABEL = 1002, IDC_COLOR = 1003 };

    // Without a text table the dialog shows its template's German texts.
    explicit CFontColorDialog(CTextTable* texts, QWidget* parent = nullptr);
    ~CFontColorDialog() override;

    // The starting choice; a font without a face name starts from the desktop's font.
    void SetLogFont(const LogFont& font, int32_t color);
    // The choice in its stored form.
    LogFont GetLogFont() const;
    int32_t GetColor() const;

    QFont CurrentFont() const;
    void SetCurrentFont(const QFont& font);
    QColor CurrentColor() const { return m_color; }
    void SetCurrentColor(const QColor& color);
    // The chosen size in whole points.
    int PointSize() const;

    double Dpi() const { return m_dpi; }
    void SetDpi(double dpi) { m_dpi = dpi; }
    // The screen's logical pixels per inch (96 without a screen).
    static double ScreenDpi();

    // A point size of a stored height at `dpi`, rounded to whole points.
    static int PointSizeOf(const LogFont& font, double dpi);

    // A modal run on `font` and `color`; true when the user confirmed a choice with a face
    // name, which then replaces both. Anything else leaves them as they were.
    static bool Choose(QWidget* parent, CTextTable* texts, LogFont* font, int32_t* color);

protected:
    bool OnInitDialog() override;
    QWidget* CreateControl(const ControlTemplate& control) override;

private:
    void OnColor();
    void ShowColor();

    CTextTable* m_texts;
    QFontDialog* m_fonts = nullptr;
    QFont m_font;
    QColor m_color = Qt::black;
    double m_dpi;
};
