// The font-and-colour dialog on stored fonts: what it starts from, what it hands back, and
// that only a confirmed choice replaces the caller's font.

#include "FontColorDialog.h"

#include "DialogScript.h"
#include "ScopedTestServices.h"
#include "TextTable.h"
#include "testing/TestFonts.h"

#include <QApplication>
#include <QColorDialog>
#include <QFontDialog>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Looks up the font chooser embedded in the dialog under IDC_FONT, so that script steps, which
// receive only the CTesDialog base, can read the font it shows.
QFontDialog* FontsOf(CTesDialog& d) {
    return d.Item<QFontDialog>(CFontColorDialog::IDC_FONT);
}

// Answers the colour dialog that the colour button opens, once it is up.
void PickColorWhenAsked(const QColor& color) {
    // Call this before the click that opens the colour dialog: the click does not return while
    // that modal dialog is up, and the zero timer fires inside its event loop. The colour is
    // captured by value because the lambda runs after this function has returned. A failing ASSERT
    // leaves only the lambda, not the calling test.
    QTimer::singleShot(0, [color] {
        auto* colors = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(colors, nullptr);
        colors->setCurrentColor(color);
        colors->accept();
    });
}

} // namespace

TEST(FontColorDialogTest, StartsFromTheStoredFontAndHandsBackItsStoredForm) {
    ScopedTestServices services;
    LogFont stored = TestFont("DejaVu Serif", -16, LogFont::FwBold, true);
    stored.lfUnderline = 1;
    CFontColorDialog dialog(nullptr);
    // A fixed resolution makes the point size independent of the screen the test runs on.
    dialog.SetDpi(96);
    // The stored colour is 0x00BBGGRR, so 0x0000FF is pure red and must appear as QColor(255, 0,
    // 0).
    dialog.SetLogFont(stored, 0x0000FF);

    CDialogScript script;
    // The step is set up here but does its checks while RunModal has the dialog open. The downcast
    // below holds because the dialog passed to RunModal is a CFontColorDialog.
    script.Do([](CTesDialog& d) {
        const QFont shown = FontsOf(d)->currentFont();
        EXPECT_EQ(shown.family(), "DejaVu Serif");
        EXPECT_EQ(shown.pointSize(), 12); // 16 pixels at 96 per inch
        EXPECT_TRUE(shown.bold() && shown.italic() && shown.underline());
        EXPECT_EQ(static_cast<CFontColorDialog&>(d).CurrentColor(), QColor(255, 0, 0));
    });
    script.Press(IDOK);
    EXPECT_EQ(script.RunModal(dialog).result, IDOK);

    const LogFont back = dialog.GetLogFont();
    EXPECT_EQ(back.lfFaceName, stored.lfFaceName);
    // The way back reverses the conversion: 12 points * 96 / 72 = 16 pixels, negative again as in
    // the stored form.
    EXPECT_EQ(back.lfHeight, -16);
    EXPECT_EQ(back.lfWeight, LogFont::FwBold);
    EXPECT_EQ(back.lfItalic, 1);
    EXPECT_EQ(back.lfUnderline, 1);
    EXPECT_EQ(back.lfStrikeOut, 0);
    EXPECT_EQ(dialog.GetColor(), 0x0000FF);
    EXPECT_EQ(dialog.PointSize(), 12);
}

// Each case makes the same changes in the dialog and differs only in how it is closed, so the
// closing alone decides whether the caller's variables are written.
TEST(FontColorDialogTest, OnlyAConfirmedChoiceReplacesFontAndColour) {
    ScopedTestServices services;
    const LogFont before = TestFont("DejaVu Sans", -13, LogFont::FwNormal, false);
    const int32_t beforeColor = 0x00FF00;
    struct Case {
        const char* name;
        int end; // IDOK, IDCANCEL or the Escape key (0)
        bool replaced;
    } const cases[] = {{"OK", IDOK, true}, {"Abbrechen", IDCANCEL, false}, {"Escape", 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh copies for each case, since the OK case overwrites them and the later ones must
        // start from the old values.
        LogFont font = before;
        int32_t color = beforeColor;
        CDialogScript script;
        script.Do([](CTesDialog& d) {
            QFont other(QStringLiteral("DejaVu Sans Mono"));
            other.setPointSize(20);
            other.setStrikeOut(true);
            static_cast<CFontColorDialog&>(d).SetCurrentFont(other);
            // Armed before the click, which blocks until the colour dialog has been answered.
            PickColorWhenAsked(QColor(0x12, 0x34, 0x56));
            d.Item<QPushButton>(CFontColorDialog::IDC_COLOR)->click();
            EXPECT_EQ(static_cast<CFontColorDialog&>(d).CurrentColor(), QColor(0x12, 0x34, 0x56));
        });
        // An end of 0 stands for no button: Escape is then sent to the embedded font chooser, so
        // the key has to close the whole dialog from there.
        if (c.end)
            script.Press(c.end);
        else
            script.Key(CFontColorDialog::IDC_FONT, Qt::Key_Escape);
        bool chosen = false;
        // Choose creates and runs its own dialog, so the test has no object to hand to RunModal
        // and lets the script work on whatever opens during the call.
        const auto run = script.RunWhile(
            [&] { chosen = CFontColorDialog::Choose(nullptr, nullptr, &font, &color); });
        EXPECT_FALSE(run.leftOpen);
        EXPECT_EQ(chosen, c.replaced);
        if (c.replaced) {
            EXPECT_EQ(font.lfFaceName, "DejaVu Sans Mono");
            // Choose is given no resolution here, so the expected height uses the screen's: at 96
            // dpi, 20 points are 26.67 pixels, rounded and stored as -27.
            EXPECT_EQ(font.lfHeight, -qRound(20 * CFontColorDialog::ScreenDpi() / 72.0));
            EXPECT_EQ(font.lfStrikeOut, 1);
            // Red 0x12 lands in the lowest byte and blue 0x56 in the highest of the three.
            EXPECT_EQ(color, 0x563412);
        } else {
            EXPECT_EQ(font, before);
            EXPECT_EQ(color, beforeColor);
        }
    }
}

TEST(FontColorDialogTest, AStoredFontWithoutAFaceStartsFromTheDesktopsFontInBlack) {
    ScopedTestServices services;
    CFontColorDialog dialog(nullptr);
    // The red passed along with the empty font must be dropped too: without a face name, the
    // stored colour does not count either.
    dialog.SetLogFont(LogFont(), 0x0000FF);
    EXPECT_FALSE(dialog.CurrentFont().family().isEmpty());
    EXPECT_EQ(dialog.CurrentColor(), QColor(Qt::black));
}

TEST(FontColorDialogTest, TextsFollowTheLanguage) {
    ScopedTestServices services;
    CTextTable texts;
    texts.Fill();
    const struct {
        int language;
        const char *caption, *color, *cancel;
    } cases[] = {{1, "Schriftart", "Farbe wählen...", "Abbrechen"},
                 {2, "Font", "Choose colour...", "Cancel"}};
    // A new dialog is built after each language switch. The expected texts go through fromUtf8
    // because the German button text has an umlaut.
    for (const auto& c : cases) {
        texts.SetLanguage(c.language);
        CFontColorDialog dialog(&texts);
        CDialogScript script;
        script.Do([&](CTesDialog& d) {
            EXPECT_EQ(d.GetWindowText(), QString::fromUtf8(c.caption));
            EXPECT_EQ(d.GetDlgItemText(CFontColorDialog::IDC_COLOR), QString::fromUtf8(c.color));
            EXPECT_EQ(d.GetDlgItemText(IDCANCEL), QString::fromUtf8(c.cancel));
        });
        script.Press(IDCANCEL);
        script.RunModal(dialog);
    }
}
