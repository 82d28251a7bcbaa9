// Labels of stored addresses printed to PDF and read back with pdftotext: for a sheet of 3 x 8,
// a sheet with margins, gaps and offsets and a single label on a small page, every address's
// words lie inside its label, skipped labels stay empty, copies follow one another and each
// sheet is one page.

#include "GoldenFile.h"
#include "LabelFixture.h"

namespace {

using namespace labels_test;

class LabelPdfTest : public LabelFixture {};

TEST_P(LabelPdfTest, AnA4SheetOfThreeByEightWithSkippedLabels) {
    // 70 x 36 mm, centred on the paper's width, the first row 4.5 mm down.
    CEtikett label = LabelSheet(3, 8, 7000, 3600);
    label.ZENTRIERT = 0;
    label.YSTARTOFFS = 450;
    label.XTES = 500;
    label.YTES = 300;
    Store(3, label, QStringLiteral("Etikett 3x8"));
    // 30 addresses and two skipped labels need a second sheet.
    PrintAndCheck(QStringLiteral("Etikett 3x8"), QPageSize(QPageSize::A4), Numbers(1, kAddresses),
                  1, {1, 0, 0, 0, 1}, 2);
}

TEST_P(LabelPdfTest, ASheetWithMarginsGapsOffsetsAndCopies) {
    CEtikett label = LabelSheet(2, 5, 8000, 5000);
    label.ZENTRIERT = 1;
    label.XSTARTOFFS = 1500;
    label.YSTARTOFFS = 2000;
    label.XABSTAND = 500;
    label.YABSTAND = 300;
    label.XTES = 800;
    label.YTES = 550;
    label.LFFACENAME = QStringLiteral("DejaVu Serif");
    label.LFHEIGHT = -15;
    label.LFWEIGHT = 700;
    label.LFITALIC = 1;
    label.LFCOLOR = 0x00203080;
    Store(7, label, QStringLiteral("Etikett Rand"));
    // Four addresses three times each: twelve labels on two sheets of ten.
    PrintAndCheck(QStringLiteral("Etikett Rand"), QPageSize(QPageSize::A4), {4, 9, 2, 17}, 3, {},
                  2);
}

TEST_P(LabelPdfTest, ASingleLabelPrinterPrintsOneLabelPerPage) {
    CEtikett label = LabelSheet(1, 1, 8900, 3600);
    label.ZENTRIERT = 0;
    label.XTES = 300;
    label.YTES = 200;
    Store(12, label, QStringLiteral("Etikettendrucker"));
    const QPageSize roll(QSizeF(89, 36), QPageSize::Millimeter, QStringLiteral("89 x 36 mm"));
    PrintAndCheck(QStringLiteral("Etikettendrucker"), roll, {5, 6, 7}, 2, {}, 6);
}

// The texts of one sheet's labels, in their order on the sheet, against the expected file; then
// the sheet printed and read back, label by label, as above.
TEST_P(LabelPdfTest, TheLabelTextOfASheetIsTheExpectedFileAndIsWhatThePdfHolds) {
    CEtikett label = LabelSheet(3, 8, 7000, 3600);
    Store(3, label, QStringLiteral("Etikett 3x8"));
    const QList<uint32_t> marked = Numbers(1, 20);
    const QList<uint32_t> skip = {0, 1, 0};
    CLabelTexts texts(formatter.get(), db.get(), &login);
    texts.Load(QStringLiteral("Etikett 3x8"), login.UserNr);
    const QList<uint32_t> list = CLabelLayout::PrintList(marked, 1, skip);
    QString sheet;
    for (int k = 0; k < 3 * 8; ++k) {
        const uint32_t nr = k < list.size() ? list[k] : 0;
        sheet += QStringLiteral("-- %1/%2\n").arg(k / 3 + 1).arg(k % 3 + 1);
        if (nr != 0)
            sheet += texts.Text(nr) + QLatin1Char('\n');
    }
    GoldenFile::ExpectSame(sheet.toUtf8(), QStringLiteral("etiketten-3x8.txt"));
    PrintAndCheck(QStringLiteral("Etikett 3x8"), QPageSize(QPageSize::A4), marked, 1, skip, 1);
}

TES_DB_TEST_SUITE(LabelPdfTest);

} // namespace
