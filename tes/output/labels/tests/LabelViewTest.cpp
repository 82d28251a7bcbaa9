// The label preview: the built-in sheet for a format whose label is missing, skipping labels by
// double clicks, moving the address by a click into the ruler, printing through the printer
// with copies, and the one contact-history event of a print.

#include "LabelFixture.h"
#include "TesLabelView.h"

#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPrinter>

namespace {

using namespace labels_test;

class LabelViewTest : public LabelFixture {
protected:
    void SetUp() override {
        LabelFixture::SetUp();
        if (HasFatalFailure())
            return;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath("view.pdf"));
        printer.setPageSize(QPageSize(QPageSize::A4));
    }

    static void Send(CTesLabelView& view, QEvent::Type type, const QPoint& at) {
        QMouseEvent event(type, QPointF(at), view.viewport()->mapToGlobal(QPointF(at)),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view.viewport(), &event);
    }
    // A double click in the middle of label k of the preview.
    static void DoubleClick(CTesLabelView& view, int k) {
        Send(view, QEvent::MouseButtonDblClick,
             view.ToPixels(view.Layout().LabelRect(k).center() +
                           QPoint(CTesLabelView::Band, CTesLabelView::Band)));
    }

    QPrinter printer{QPrinter::HighResolution};
};

TEST_P(LabelViewTest, SkippedLabelsCopiesAndTheEventOfAPrint) {
    // The format names a label number that has no definition: the built-in 3 x 4 sheet.
    Store(3, LabelSheet(3, 8, 7000, 3600), QStringLiteral("Etikett 3x8"));
    ASSERT_TRUE(StoreFormat(db.get(), &login, QStringLiteral("Ohne Etikett"), 99));

    CLabelTexts texts(formatter.get(), db.get(), &login);
    texts.Load(QStringLiteral("Ohne Etikett"), login.UserNr);
    CTesLabelView view;
    view.resize(900, 1200);
    view.SetTexts(&texts);
    view.SetMarked(Numbers(1, 11));
    view.SetHistory(&login, db.get(), 4);
    view.CalcLabelLayout(&printer, db.get());
    view.show();
    ASSERT_EQ(view.Layout().Columns(), 3);
    ASSERT_EQ(view.Layout().Rows(), 4);
    EXPECT_EQ(view.Layout().LabelRect(0), QRect(0, 130, 700, 677));
    // The preview reads only the first sheet.
    ASSERT_EQ(view.LabelTexts().size(), 12);
    EXPECT_EQ(view.LabelTexts()[10], texts.Text(11));
    EXPECT_TRUE(view.LabelTexts()[11].isEmpty());

    // A label clicked twice is back; labels 1 and 2 stay skipped.
    DoubleClick(view, 4);
    EXPECT_EQ(view.SkipFlags()[4], 1u);
    DoubleClick(view, 4);
    DoubleClick(view, 0);
    DoubleClick(view, 1);
    EXPECT_EQ(view.SkipFlags().mid(0, 5), (QList<uint32_t>{1, 1, 0, 0, 0}));
    const QImage shown = view.viewport()->grab().toImage();
    EXPECT_EQ(shown.pixelColor(view.ToPixels(view.Layout().LabelRect(1).center() +
                                             QPoint(CTesLabelView::Band, CTesLabelView::Band))),
              QColor(150, 150, 150));

    // A click into the top ruler 20 mm from the paper's edge moves every address there.
    Send(view, QEvent::MouseButtonPress, view.ToPixels(QPoint(CTesLabelView::Band + 200, 20)));
    EXPECT_NEAR(view.Layout().XA, 200, 3);

    // Two copies each: 22 labels behind the two skipped ones, two sheets.
    view.SetCopies(2);
    ASSERT_EQ(view.PrintLabels(&printer), 2);
    CheckPages(printer.outputFileName(), view.Layout(),
               CLabelLayout::PrintList(Numbers(1, 11), 2, {1, 1}), texts, 2);

    // One event, one row per address, with the process and both names.
    EXPECT_EQ(Value("SELECT COUNT(*) FROM INFODATA").toInt(), 11);
    EXPECT_EQ(Value("SELECT COUNT(DISTINCT TESNR) FROM INFODATA").toInt(), 11);
    EXPECT_EQ(Value("SELECT COUNT(DISTINCT NR) FROM INFODATA").toInt(), 1);
    EXPECT_EQ(Value("SELECT MIN(TYPE) FROM INFODATA"), "12");
    EXPECT_EQ(Value("SELECT MAX(VORGANG) FROM INFODATA"), "4");
    EXPECT_EQ(Value("SELECT MIN(DETAILS) FROM INFODATA"), "Ohne Etikett/");
    EXPECT_EQ(Value("SELECT MIN(TESNR) FROM INFODATA").toInt(), 1);
}

TEST_P(LabelViewTest, TheChosenFontLastsUntilTheNextLayout) {
    CEtikett label = LabelSheet(3, 8, 7000, 3600);
    label.LFCOLOR = 0x00FF0000;
    Store(3, label, QStringLiteral("Etikett 3x8"));
    CLabelTexts texts(formatter.get(), db.get(), &login);
    texts.Load(QStringLiteral("Etikett 3x8"), login.UserNr);
    CTesLabelView view;
    view.SetTexts(&texts);
    view.CalcLabelLayout(&printer, db.get());
    // 11 pixels of a 96 dpi screen are 2.9 mm; the colour's bytes are blue, green, red.
    EXPECT_EQ(view.LabelFont().pixelSize(), 29);
    EXPECT_EQ(view.LabelFont().family(), "DejaVu Sans");
    EXPECT_EQ(view.LabelColor(), QColor(0, 0, 255));

    LogFont chosen;
    chosen.lfHeight = -26;
    chosen.lfWeight = LogFont::FwBold;
    chosen.lfItalic = 1;
    chosen.lfFaceName = QStringLiteral("DejaVu Serif");
    view.SetLabelFont(chosen, 0x000000FF);
    EXPECT_EQ(view.LabelFont().pixelSize(), 69);
    EXPECT_TRUE(view.LabelFont().bold() && view.LabelFont().italic());
    EXPECT_EQ(view.LabelColor(), QColor(255, 0, 0));
    // A blank face name takes the application's font in black.
    chosen.lfFaceName = QStringLiteral("  ");
    view.SetLabelFont(chosen, 0x000000FF);
    EXPECT_EQ(view.LabelFont().family(), QGuiApplication::font().family());
    EXPECT_EQ(view.LabelColor(), QColor(Qt::black));

    view.CalcLabelLayout(&printer, db.get());
    EXPECT_EQ(view.LabelFont().pixelSize(), 29);
    EXPECT_EQ(view.LabelColor(), QColor(0, 0, 255));
}

TES_DB_TEST_SUITE(LabelViewTest);

} // namespace

namespace {

TEST(LabelPrinterTest, TheLabelsPrinterOrTheDefaultPrinter) {
    ScopedTestServices services;
    services.printers.Add({"Etiketten-01", "ZPL", "usb1", {}});
    services.printers.Add({"Büro", "PostScript", "", {}}, true);
    const struct {
        const char* what;
        const char* chosen;
        const char* definition;
        const char* expected;
    } cases[] = {
        {"the definition's printer", "", "Etiketten-01  ", "Etiketten-01"},
        {"the one chosen for the view", "Büro", "Etiketten-01", "Büro"},
        {"an unknown printer", "", "Keller", "Büro"},
        {"no printer named", "", "", "Büro"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CEtikett label;
        label.PRINTER = QString::fromUtf8(c.definition);
        EXPECT_EQ(CLabelPrint::LabelPrinterName(QString::fromUtf8(c.chosen), label, nullptr),
                  QString::fromUtf8(c.expected));
    }
    ScopedTestServices none;
    EXPECT_EQ(CLabelPrint::LabelPrinterName("Keller", CEtikett(), nullptr), QString());
}

} // namespace
