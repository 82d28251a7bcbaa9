// The report view: the report of an address, the reports of the marked addresses and the
// attribute list printed to PDF and read back, the report-print event of a real print, the
// report shown again afterwards, the section buttons, the column widths and the copy.

#include "TesBerichtView.h"
#include "ReportFixture.h"
#include "history/IOInfoData.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>

namespace {

class ReportViewTest : public ReportTest {
protected:
    void SetUp() override {
        ReportTest::SetUp();
        if (HasFatalFailure())
            return;
        history =
            std::make_unique<CInfoData>(&login, db.get(), CTesCommonObj::NoRowLocks, 40000000);
        doc.history = history.get();
        // Both addresses are red in the list.
        formatterDoc.selection = {7, 8};
        formatterDoc.selectedRows = {1, 2};
        view = std::make_unique<CTesBerichtView>(&doc);
        view->OnInitialUpdate();
        view->ShowReport(7);
        ASSERT_TRUE(folder.isValid());
    }
    void TearDown() override {
        view.reset();
        history.reset();
        ReportTest::TearDown();
    }

    QString File(const char* name) const { return folder.filePath(QLatin1String(name)); }
    static std::unique_ptr<QPdfWriter> Writer(const QString& file) {
        auto writer = std::make_unique<QPdfWriter>(file);
        writer->setPageSize(QPageSize(QPageSize::A4));
        writer->setResolution(300);
        return writer;
    }
    // pdftotext spaces the glyphs of a line as it sees fit: texts are compared without blanks.
    static QString Unspaced(QString text) {
        return text.remove(QRegularExpression(QStringLiteral("\\s")));
    }
    // The texts of the grid that the PDF lacks.
    static QStringList MissingCells(const CBerichtGrid& grid, const QString& pdf) {
        const QString found = Unspaced(pdf);
        QStringList missing;
        for (int r = 1; r <= grid.RowCount(); ++r)
            for (int c = 1; c <= CBerichtGrid::Columns; ++c) {
                const QString cell = Unspaced(grid.Cell(r, c));
                if (!cell.isEmpty() && !found.contains(cell))
                    missing << cell;
            }
        return missing;
    }
    QString ReportEvents() { return Value("SELECT COUNT(*) FROM INFODATA WHERE TYPE = 14"); }
    CBerichtGrid ReportOf(long tesNr) {
        CBerichtGrid grid;
        CBerichtInhalt(&doc).BuildReport(tesNr, grid);
        return grid;
    }
    static QStringList Cells(const CBerichtGrid& grid) {
        QStringList cells;
        for (int r = 1; r <= grid.RowCount(); ++r)
            for (int c = 1; c <= CBerichtGrid::Columns; ++c)
                cells << grid.Cell(r, c);
        return cells;
    }

    std::unique_ptr<CInfoData> history;
    std::unique_ptr<CTesBerichtView> view;
    QTemporaryDir folder;
};

TEST_P(ReportViewTest, ReportOfTheAddressIsPrintedWithEverySectionAndValue) {
    const CBerichtGrid shown = view->Grid();
    ASSERT_GT(shown.RowCount(), 40);
    const QString file = File("report.pdf");
    {
        auto writer = Writer(file);
        ASSERT_TRUE(view->PrintCurrentReport(*writer));
    }
    const QString text = PdfText(file);
    EXPECT_EQ(MissingCells(shown, text), QStringList());
    for (const char* value :
         {"DIN 5008:", "ANSCHRIFT:", "KOMMUNIKATIONSMEDIEN:", "ATTRIBUTE:", "NOTIZEN:", "BANK ETC:",
          "DOKUMENTE:", "Muster GmbH", "Hauptstraße 1 / 80331 / München", "Weihnachtskarte",
          "Muster zugesandt", "/home/anna/Briefe/angebot.odt", "-0,05"})
        EXPECT_TRUE(Unspaced(text).contains(Unspaced(QString::fromUtf8(value)))) << value;
    EXPECT_EQ(PdfPages(file), view->Renderer().PageCount(shown, *Writer(File("x.pdf"))));
    // Nothing runs out of its half or off the page: a text too long for its cell is printed
    // smaller, not cut.
    const QRectF area = Writer(File("x.pdf"))->pageLayout().paintRect(QPageLayout::Point);
    const double middle = area.left() + area.width() / 2;
    const QList<PdfWord> words = PdfWords(file, 1);
    ASSERT_GT(words.size(), 100);
    // The page number stands in the middle of the last line.
    double footer = 0;
    for (const PdfWord& w : words)
        footer = qMax(footer, w.yMin);
    for (const PdfWord& w : words) {
        if (w.yMin >= footer)
            continue;
        EXPECT_FALSE(w.xMin < middle - 0.5 && w.xMax > middle + 0.5) << w.text.toStdString();
        EXPECT_LE(w.xMax, area.right() + 0.5) << w.text.toStdString();
    }
    // "Hauptstraße 1 / 80331 / München" is too long for its half in this font.
    EXPECT_TRUE(std::any_of(words.begin(), words.end(),
                            [](const PdfWord& w) { return w.text == "München"; }));
    // A real print of the report as shown records the event for the red addresses.
    EXPECT_EQ(ReportEvents(), "2");
    EXPECT_EQ(doc.refreshes, 1);
}

TEST_P(ReportViewTest, AFontInScreenPixelsKeepsItsSizeOnAFineDevice) {
    // The stored fonts of the layouts are sized in pixels, 96 to the inch: 16 are 12 points,
    // whatever the resolution of the paper.
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(16);
    view->SetReportFont(font);
    auto coarse = Writer(File("coarse.pdf"));
    auto fine = Writer(File("fine.pdf"));
    fine->setResolution(1200);
    const int rows = view->GetPrintRowsPerPage(*coarse);
    EXPECT_EQ(view->GetPrintRowsPerPage(*fine), rows);
    // An A4 page of 12-point rows holds some forty.
    EXPECT_GT(rows, 30);
    EXPECT_LT(rows, 50);
}

TEST_P(ReportViewTest, MarkedReportsStartOnPagesOfTheirOwnAndTheCurrentReportReturns) {
    const QString file = File("marked.pdf");
    auto writer = Writer(file);
    const int perPage = view->GetPrintRowsPerPage(*writer);
    // Long enough for a second page of the first address.
    doc.right = "3456766";
    view->ShowReport(7);
    const CBerichtGrid current = view->Grid();
    CBerichtGrid first, both;
    CBerichtInhalt(&doc).BuildMultiReport({7}, perPage, first);
    CBerichtInhalt(&doc).BuildMultiReport({7, 8}, perPage, both);
    ASSERT_GT(first.RowCount(), perPage);
    ASSERT_TRUE(view->PrintReports(*writer));
    writer.reset();

    const int firstPages = first.RowCount() / perPage;
    EXPECT_EQ(PdfPages(file), both.RowCount() / perPage);
    EXPECT_EQ(MissingCells(both, PdfText(file)), QStringList());
    EXPECT_TRUE(PdfText(file, 1).contains("MUSTER / Firma"));
    EXPECT_FALSE(PdfText(file, firstPages).contains("ZWEITE"));
    EXPECT_TRUE(PdfText(file, firstPages + 1).contains("ZWEITE / Firma"));
    EXPECT_TRUE(Unspaced(PdfText(file, 1)).endsWith("1/" + QString::number(PdfPages(file))));

    EXPECT_EQ(Cells(view->Grid()), Cells(current));
    EXPECT_EQ(view->ReportTesNr(), 7);
    // The progress text goes when the reports are built.
    EXPECT_EQ(doc.statusMessages, (QList<int>{229, 0}));
    EXPECT_EQ(ReportEvents(), "2");
}

TEST_P(ReportViewTest, AttributeListIsPrintedWithEveryAttribute) {
    const QString file = File("attributes.pdf");
    {
        auto writer = Writer(file);
        ASSERT_TRUE(view->PrintAttributeList(*writer));
    }
    const QStringList lines = PdfText(file).split('\n', Qt::SkipEmptyParts);
    QStringList names;
    for (const QString& line : lines)
        if (!line.trimmed().isEmpty())
            names << line.trimmed();
    // The names one a line, then the page number.
    EXPECT_EQ(names, (QStringList{"ATTRIBUTSLISTE", "Interessent", "Kunde", "Lieferant", "Presse",
                                  "Weihnachtskarte", "1/1"}));
    EXPECT_EQ(ReportEvents(), "2");
    EXPECT_EQ(Cells(view->Grid()), Cells(ReportOf(7)));
}

TEST_P(ReportViewTest, OnlyARealPrintWithHistoryAndInfoWindowRecordsTheEvent) {
    const struct {
        bool preview;
        bool infoFrame;
        bool history;
        const char* events;
    } cases[] = {
        {true, true, true, "0"},
        {false, false, true, "0"},
        {false, true, false, "0"},
        {false, true, true, "2"},
    };
    int round = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(round);
        Exec("DELETE FROM INFODATA");
        doc.infoFrame = c.infoFrame;
        doc.history = c.history ? history.get() : nullptr;
        auto writer = Writer(File("round.pdf"));
        ASSERT_TRUE(view->PrintReports(*writer, c.preview));
        EXPECT_EQ(ReportEvents(), c.events);
        if (c.events == std::string("2")) {
            EXPECT_EQ(Value("SELECT COUNT(*) FROM INFODATA WHERE TYPE = 14 AND TESNR IN (7, 8)"),
                      "2");
        }
        ++round;
    }
    // No red address: an empty page, and the event of none is nothing.
    formatterDoc.selectedRows.clear();
    Exec("DELETE FROM INFODATA");
    const QString file = File("none.pdf");
    {
        auto writer = Writer(file);
        ASSERT_TRUE(view->PrintReports(*writer));
    }
    EXPECT_EQ(PdfPages(file), 1);
    EXPECT_EQ(ReportEvents(), "0");
}

TEST_P(ReportViewTest, SectionButtonsFollowTheLayoutStrings) {
    const struct {
        const char* left;
        const char* right;
        const char* pressed; // digits 1 to 7
    } cases[] = {
        {"12000000", "34567000", "1111111"},
        {"20000000", "00000000", "0100000"},
        {"00000007", "9", "0000001"}, // a digit after '0' still counts
    };
    for (const auto& c : cases) {
        doc.left = c.left;
        doc.right = c.right;
        view->ShowReport(7);
        QString pressed;
        for (int d = 1; d <= 7; ++d)
            pressed += doc.pressedSections.value(d) ? '1' : '0';
        EXPECT_EQ(pressed, c.pressed) << c.left << " | " << c.right;
    }
}

TEST_P(ReportViewTest, ColumnTwoSetsTheWidthOfAllFourColumns) {
    EXPECT_EQ(view->columnWidth(3), 120);
    view->setColumnWidth(1, 200);
    for (int c = 0; c < 4; ++c)
        EXPECT_EQ(view->columnWidth(c), 160) << c;
    EXPECT_EQ(doc.width, 160);
    view->setColumnWidth(0, 60);
    EXPECT_EQ(view->columnWidth(1), 160);
    EXPECT_EQ(doc.width, 160);
    // The next report takes the width of the layout that asks for it.
    doc.width = 140;
    view->ShowReport(7);
    EXPECT_EQ(view->columnWidth(0), 140);
}

TEST_P(ReportViewTest, AWidePaneIsSharedByTheFourColumnsANarrowOneScrolls) {
    const auto widths = [this] {
        QList<int> w;
        for (int c = 0; c < 4; ++c)
            w << view->columnWidth(c);
        return w;
    };
    view->resize(900, 400);
    view->show();
    QApplication::processEvents();
    const int share = view->viewport()->width() / 4;
    ASSERT_GT(share, 120);
    EXPECT_EQ(widths(), QList<int>(4, share));
    EXPECT_EQ(doc.width, 120);
    view->resize(300, 400);
    QApplication::processEvents();
    EXPECT_EQ(widths(), QList<int>(4, 120));
}

TEST_P(ReportViewTest, CopyPutsTheLastSelectedRangeOnTheClipboard) {
    const CBerichtGrid& grid = view->Grid();
    ASSERT_EQ(grid.Cell(5, 3), "Unbekannt <Komm3>");
    auto* model = view->model();
    view->selectionModel()->select(QItemSelection(model->index(0, 0), model->index(1, 1)),
                                   QItemSelectionModel::Select);
    view->selectionModel()->select(QItemSelection(model->index(3, 2), model->index(4, 3)),
                                   QItemSelectionModel::Select);
    services.clipboard.SetText("before");
    doc.loggedOn = false;
    view->OnEditCopy();
    EXPECT_EQ(services.clipboard.Text(), "before");
    doc.loggedOn = true;
    view->OnEditCopy();
    EXPECT_EQ(services.clipboard.Text(),
              "F201\t" + grid.Cell(4, 4) + "\nUnbekannt <Komm3>\t0171 555\n");
    // After the logoff the report is empty.
    doc.loggedOn = false;
    view->ShowReport(7);
    EXPECT_EQ(view->Grid().RowCount(), 0);
    EXPECT_EQ(view->model()->rowCount(), 0);
}

TEST_P(ReportViewTest, ClicksSelectOnlyWhileAUserIsLoggedOn) {
    view->resize(600, 400);
    const QPoint point = view->visualRect(view->model()->index(3, 2)).center();
    const auto click = [&] {
        QMouseEvent press(QEvent::MouseButtonPress, point, view->viewport()->mapToGlobal(point),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &press);
        QMouseEvent release(QEvent::MouseButtonRelease, point, view->viewport()->mapToGlobal(point),
                            Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &release);
    };
    doc.loggedOn = false;
    click();
    EXPECT_FALSE(view->selectionModel()->hasSelection());
    doc.loggedOn = true;
    click();
    EXPECT_TRUE(view->selectionModel()->isSelected(view->model()->index(3, 2)));
}

TEST_P(ReportViewTest, AViewWithoutItsDocumentSaysSoAndStaysEmpty) {
    services.messages.Answer(IDOK);
    CTesBerichtView orphan(nullptr);
    EXPECT_EQ(Shown(), QStringList{"Interner Fehler! TesBerichtView: m_pBFrame == NULL"});
    orphan.OnInitialUpdate();
    orphan.ShowReport(7);
    EXPECT_EQ(orphan.Grid().RowCount(), 0);
    EXPECT_EQ(orphan.ReportTesNr(), 7);
}

TES_DB_TEST_SUITE(ReportViewTest);

} // namespace
