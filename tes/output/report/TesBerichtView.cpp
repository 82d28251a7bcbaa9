/*
 * Shows a grid of report texts as a read-only table and prints it. Content builders fill m_grid,
 * then GridChanged passes the new rows on to the model, the cell spans and the document's section
 * buttons, so a change of the grid needs that call after it. The model and the cell delegate hold
 * references to this same grid and read it whenever the table paints. Printing borrows the grid
 * too: a print routine may fill it with other rows, PrintGrid sends them to the device, and
 * ShowReport then rebuilds the report of the address kept in m_nTesNr.
 */
#include "TesBerichtView.h"

#include "BerichtDocument.h"
#include "Clipboard.h"
#include "MessageBox.h"
#include "PrintDialog.h"
#include "PrintLayout.h"
#include "Services.h"
#include "TextTable.h"
#include "WaitCursor.h"
#include "format/AdressFormatierer.h"
#include "format/FormatterDocument.h"
#include "history/IOInfoData.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QMenu>
#include <QPaintEngine>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QStyledItemDelegate>

// The grid's texts for the table view.
class CTesBerichtView::Model : public QAbstractTableModel {
public:
    // Keeps a reference, not a copy, so the grid has to outlive the model; the view declares
    // m_grid before m_pModel for that.
    explicit Model(const CBerichtGrid& grid) : m_grid(grid) {}
    int rowCount(const QModelIndex& parent) const override {
        // A table has no child rows: below a valid parent the count is 0, as Qt expects of a flat
        // model.
        return parent.isValid() ? 0 : m_grid.RowCount();
    }
    int columnCount(const QModelIndex& parent) const override {
        return parent.isValid() ? 0 : CBerichtGrid::Columns;
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (role != Qt::DisplayRole)
            return QVariant();
        // Qt counts rows and columns from 0, the grid from 1: index (0, 0) reads Cell(1, 1).
        return m_grid.Cell(index.row() + 1, index.column() + 1);
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override {
        return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
    }
    // Called when the grid already holds its new rows. The pair makes the attached view drop what
    // it knew of the old ones, its selection included, and ask for the counts again.
    void Reset() {
        beginResetModel();
        endResetModel();
    }

private:
    const CBerichtGrid& m_grid;
};

namespace TesBerichtViewLocal {

// The width of the columns without a document.
constexpr int kStandardColumnWidth = 120;

// A preview paints into a recording; its print button paints for the printer.
bool IsPreviewDevice(QPrinter* printer) {
    // The preview dialog hands over a printer whose engine records a picture, while a real print
    // has another engine type. This is the one sign that tells the two apart, as both arrive
    // through the same signal.
    QPaintEngine* engine = printer ? printer->paintEngine() : nullptr;
    return engine && engine->type() == QPaintEngine::Picture;
}

// Draws a cell as the printed report does, on the view's selection background.
class CellDelegate : public QStyledItemDelegate {
public:
    CellDelegate(const CBerichtGrid& grid, QObject* parent)
        : QStyledItemDelegate(parent), m_grid(grid) {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        painter->save();
        const bool selected = option.state & QStyle::State_Selected;
        if (selected)
            painter->fillRect(option.rect, option.palette.highlight());
        painter->setPen(selected ? option.palette.highlightedText().color()
                                 : option.palette.text().color());
        painter->setFont(option.font);
        // The fit argument stays at its default of false, so a long text keeps its size here.
        CBerichtRenderer::PaintCellText(*painter, option.rect, index.data().toString());
        // A spanned cell covers the next column too: its border belongs at the far edge.
        const int column = index.column() + 1;
        const int row = index.row() + 1;
        // The row is checked against the grid before RowAt reads it. With the border at column 2,
        // a text in column 1 that spans gives lastColumn 2, so the border is drawn while column 1
        // is painted; column 2 is hidden under the span and would not paint it.
        const int lastColumn =
            row <= m_grid.RowCount() && CBerichtRenderer::Spans(m_grid.RowAt(row), column)
                ? column + 1
                : column;
        // A QRectF ends at x plus width, one pixel past the cell's last one; the right edge moves
        // in by 1 so that the line falls inside the cell.
        if (m_grid.BorderColumn() >= column && m_grid.BorderColumn() <= lastColumn)
            CBerichtRenderer::PaintBorder(*painter, QRectF(option.rect).adjusted(0, 0, -1, 0));
        painter->restore();
    }

private:
    const CBerichtGrid& m_grid;
};

} // namespace TesBerichtViewLocal

using namespace TesBerichtViewLocal;

// The renderer starts with the widget's own font until SetReportFont replaces it. The model can
// take m_grid in the initializer list because the grid is declared, and so constructed, before it.
CTesBerichtView::CTesBerichtView(CBerichtDocument* pDoc, QWidget* parent)
    : QTableView(parent), m_pDoc(pDoc), m_content(pDoc), m_renderer(font()),
      m_pModel(std::make_unique<Model>(m_grid)) {
    setModel(m_pModel.get());
    setItemDelegate(new CellDelegate(m_grid, this));
    // Tab goes on to the next pane of the window instead of from cell to cell, so that the
    // keyboard gets out of the report.
    setTabKeyNavigation(false);
    m_printLayout = StoredPrintLayout::Load(CServices::Profile(), StoredPrintLayout::kReportGrid);
    connect(horizontalHeader(), &QHeaderView::sectionResized, this,
            &CTesBerichtView::OnColumnWidthChanged);
    if (!m_pDoc)
        CServices::Messages().Show(
            QStringLiteral("Interner Fehler! TesBerichtView: m_pBFrame == NULL"));
}

CTesBerichtView::~CTesBerichtView() {
    // m_pModel is destroyed before the QTableView base, so the base lets go of the model first.
    setModel(nullptr);
}

void CTesBerichtView::OnInitialUpdate() {
    m_nTesNr = 0;
    m_grid.Clear();
    GridChanged();
    horizontalHeader()->hide();
    verticalHeader()->hide();
    setShowGrid(false);
    setWordWrap(false);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Screen rows take their height from the renderer, measured on the viewport, so that they
    // match the font the cells are drawn with.
    verticalHeader()->setDefaultSectionSize(int(m_renderer.RowHeight(viewport())));
    ApplyColumnWidths();
}

void CTesBerichtView::ApplyColumnWidths() {
    const int stored = m_pDoc ? m_pDoc->ReportColumnWidth() : kStandardColumnWidth;
    // A shown pane wider than the four columns is shared among them, so that no text is cut
    // short beside empty space; the stored width stays the layout's.
    const int share = isVisible() ? viewport()->width() / CBerichtGrid::Columns : 0;
    // With a stored width of 120, a viewport of 800 pixels gives a share of 200 and the columns
    // grow to 200; one of 400 gives 100, so they stay at 120 and the table scrolls.
    const int width = qMax(stored, share);
    // setColumnWidth emits sectionResized, which calls OnColumnWidthChanged. Without the flag the
    // widened columns would be taken for a width the user chose and stored in the document.
    m_bAdjustingWidths = true;
    for (int c = 0; c < CBerichtGrid::Columns; ++c)
        if (columnWidth(c) != width)
            setColumnWidth(c, width);
    m_bAdjustingWidths = false;
}

void CTesBerichtView::resizeEvent(QResizeEvent* event) {
    QTableView::resizeEvent(event);
    ApplyColumnWidths();
}

// The font goes to two places: the delegate draws with the widget's font, while the renderer needs
// it for row heights and prints.
void CTesBerichtView::SetReportFont(const QFont& font) {
    setFont(font);
    m_renderer.SetFont(font);
    verticalHeader()->setDefaultSectionSize(int(m_renderer.RowHeight(viewport())));
}

bool CTesBerichtView::IsLoggedOn() const {
    return m_pDoc && m_pDoc->IsReportLoggedOn();
}

void CTesBerichtView::ShowReport(long tesNr) {
    // Remembered even without a document or a logon, since PrintGrid comes back to this number
    // after a print.
    m_nTesNr = tesNr;
    if (!m_pDoc)
        return;
    // Nothing to read without a logon: the report stays empty.
    m_content.BuildReport(IsLoggedOn() ? tesNr : 0, m_grid);
    // The layout that asked for the report gives its column width.
    ApplyColumnWidths();
    GridChanged();
}

void CTesBerichtView::GridChanged() {
    // The model is reset first, so that the spans below are set on rows the table already knows.
    // The old spans belong to the previous texts and are all cleared.
    m_pModel->Reset();
    clearSpans();
    for (int r = 1; r <= m_grid.RowCount(); ++r) {
        // c takes the values 1 and 3, the first column of each half. A text in row 2, column 3
        // with column 4 empty becomes setSpan(1, 2, 1, 2): Qt's row 1 and column 2, one row high
        // and two columns wide.
        for (int c = 1; c < CBerichtGrid::Columns; c += 2) {
            if (CBerichtRenderer::Spans(m_grid.RowAt(r), c))
                setSpan(r - 1, c - 1, 1, 2);
        }
    }
    if (!m_pDoc)
        return;
    // The buttons follow the layout strings of the two halves, not the rows in the grid, so they
    // show the chosen sections even when the report is empty.
    const auto states = CBerichtInhalt::SectionStates(m_pDoc->ReportLeft(), m_pDoc->ReportRight());
    for (int d = 1; d <= CBerichtInhalt::Sections; ++d)
        m_pDoc->SetReportSectionPressed(d, states[d - 1]);
    viewport()->update();
}

void CTesBerichtView::OnColumnWidthChanged(int column, int, int newWidth) {
    // Index 1 is the second column. Changes of the others are ignored, as are those made by this
    // class itself, which would otherwise call this method again from the loop below.
    if (m_bAdjustingWidths || column != 1)
        return;
    // With column 1 at 120 and column 2 pulled to 160, all four become 140, and 140 is stored as
    // the document's width.
    const int width = (columnWidth(0) + newWidth) / 2;
    m_bAdjustingWidths = true;
    for (int c = 0; c < CBerichtGrid::Columns; ++c)
        setColumnWidth(c, width);
    m_bAdjustingWidths = false;
    if (m_pDoc)
        m_pDoc->SetReportColumnWidth(width);
}

// --- Printing ---------------------------------------------------------------------------------

int CTesBerichtView::GetPrintRowsPerPage(QPagedPaintDevice& device) const {
    return m_renderer.RowsPerPage(device);
}

void CTesBerichtView::BuildMultiReport(const QList<uint32_t>& tesNrs, int rowsPerPage) {
    if (m_pDoc)
        m_pDoc->SetReportStatusMessage(229);
    CWaitCursor wait;
    m_content.BuildMultiReport(tesNrs, rowsPerPage, m_grid);
    GridChanged();
    // The reports are built: no progress text stays behind.
    if (m_pDoc)
        m_pDoc->SetReportStatusMessage(0);
}

QList<uint32_t> CTesBerichtView::MarkedNumbers() const {
    QList<uint32_t> numbers;
    if (CAdressFormatierer* formatter = m_pDoc ? m_pDoc->ReportFormatter() : nullptr)
        formatter->GetMarkedAddressNumbers(numbers);
    return numbers;
}

// Needs the formatter, the contact history and the info frame together; if one is absent, no event
// is recorded and the print goes on.
void CTesBerichtView::OnBeginPrinting(bool preview) {
    if (preview || !m_pDoc)
        return;
    CAdressFormatierer* formatter = m_pDoc->ReportFormatter();
    CInfoData* history = m_pDoc->ReportContactHistory();
    if (!formatter || !history || !m_pDoc->HasReportInfoFrame())
        return;
    const QList<uint32_t> marked = MarkedNumbers();
    QList<int32_t> tesNrs;
    tesNrs.reserve(marked.size());
    for (uint32_t number : marked)
        tesNrs << int32_t(number);
    // The process is -1 when the formatter has no document to ask.
    const int process = formatter->m_pDoc ? formatter->m_pDoc->CurrentProcess() : -1;
    history->AddEvent(tesNrs, process, ReportPrintEvent, QString());
    m_pDoc->RefreshReportEvents();
}

// Expects the grid to hold the rows to print, with GridChanged already done. The result is kept in
// a variable because ShowReport overwrites the grid before the method returns.
bool CTesBerichtView::PrintGrid(QPagedPaintDevice& device, bool preview) {
    OnBeginPrinting(preview);
    const bool printed = m_renderer.Print(m_grid, device);
    ShowReport(m_nTesNr);
    return printed;
}

bool CTesBerichtView::PrintReports(QPagedPaintDevice& device, bool preview) {
    // The padding has to use the same device that is printed on, as Print breaks its pages by the
    // same row count. With 22 rows to a page, a report of 23 rows is padded to 44, and the next
    // address begins at row 45, the top of page 3.
    BuildMultiReport(MarkedNumbers(), GetPrintRowsPerPage(device));
    return PrintGrid(device, preview);
}

bool CTesBerichtView::PrintCurrentReport(QPagedPaintDevice& device, bool preview) {
    return PrintGrid(device, preview);
}

bool CTesBerichtView::PrintAttributeList(QPagedPaintDevice& device, bool preview) {
    // Replaces the shown report in the grid for the time of the print; PrintGrid brings it back.
    m_content.BuildAttributeList(m_grid);
    GridChanged();
    return PrintGrid(device, preview);
}

bool CTesBerichtView::WritePrintLayout() const {
    return StoredPrintLayout::Save(CServices::Profile(), StoredPrintLayout::kReportGrid,
                                   m_printLayout);
}

// Gives an empty name when there is no document or no text table.
QString CTesBerichtView::DocumentName(int message) const {
    CTextTable* texts = m_pDoc ? m_pDoc->ReportTexts() : nullptr;
    return texts ? texts->GetMsgText(message) : QString();
}

void CTesBerichtView::RunPrintDialog(const std::function<void(QPagedPaintDevice&, bool)>& print,
                                     int document) {
    QPrinter printer(QPrinter::HighResolution);
    if (m_printLayout.isValid())
        printer.setPageLayout(m_printLayout);
    if (PrintDialog::Run(printer, this, DocumentName(document)))
        print(printer, false);
}

void CTesBerichtView::RunPreview(const std::function<void(QPagedPaintDevice&, bool)>& print) {
    QPrinter printer(QPrinter::HighResolution);
    if (m_printLayout.isValid())
        printer.setPageLayout(m_printLayout);
    // The preview's print button asks for a file when there is no queue.
    PrintDialog::UsePdfFileWithoutQueue(printer, DocumentName(ReportDocument));
    QPrintPreviewDialog dialog(&printer, this);
    // The dialog emits this signal for the preview, again when the page setup changes, and for its
    // print button. The callback therefore builds, prints and restores the grid anew on every
    // call, with the row count of the device it gets. Capturing print by reference holds because
    // exec returns only after the dialog is closed.
    connect(&dialog, &QPrintPreviewDialog::paintRequested, this,
            [&print](QPrinter* device) { print(*device, IsPreviewDevice(device)); });
    dialog.exec();
}

void CTesBerichtView::PrintReports() {
    // The two arguments select the overload that prints on a device, not this method again.
    RunPrintDialog([this](QPagedPaintDevice& d, bool preview) { PrintReports(d, preview); });
}

void CTesBerichtView::PrintPreviewReports() {
    RunPreview([this](QPagedPaintDevice& d, bool preview) { PrintReports(d, preview); });
}

void CTesBerichtView::PrintAttributeList() {
    RunPrintDialog([this](QPagedPaintDevice& d, bool preview) { PrintAttributeList(d, preview); },
                   AttributeListDocument);
}

void CTesBerichtView::OnFilePrint() {
    RunPrintDialog([this](QPagedPaintDevice& d, bool preview) { PrintCurrentReport(d, preview); });
}

void CTesBerichtView::OnFilePrintPreview() {
    RunPreview([this](QPagedPaintDevice& d, bool preview) { PrintCurrentReport(d, preview); });
}

// --- Mouse and clipboard ----------------------------------------------------------------------

void CTesBerichtView::mousePressEvent(QMouseEvent* event) {
    // Without a logon the base class never sees the click, so the mouse selects nothing.
    if (!IsLoggedOn())
        return;
    QTableView::mousePressEvent(event);
}

// Left empty so that the base class does not react to a double click.
void CTesBerichtView::mouseDoubleClickEvent(QMouseEvent*) {}

void CTesBerichtView::contextMenuEvent(QContextMenuEvent* event) {
    if (!IsLoggedOn())
        return;
    const QModelIndex index = indexAt(event->pos());
    if (!index.isValid() || !selectionModel() || !selectionModel()->hasSelection()) {
        QTableView::contextMenuEvent(event);
        return;
    }
    // m_pDoc needs no check here, as IsLoggedOn is false without a document.
    CTextTable* texts = m_pDoc->ReportTexts();
    QMenu menu(this);
    QAction* copy = menu.addAction(texts ? CTextTable::ToWidgetCaption(texts->GetMenuText(15))
                                         : QStringLiteral("&Copy"));
    // exec gives a null pointer when the menu is dismissed, which never equals the copy action.
    if (menu.exec(event->globalPos()) == copy)
        OnEditCopy();
}

void CTesBerichtView::OnEditCopy() {
    if (!IsLoggedOn())
        return;
    const QItemSelection selection =
        selectionModel() ? selectionModel()->selection() : QItemSelection();
    QString text;
    if (!selection.isEmpty()) {
        // Selecting with Ctrl can leave several ranges; the last one is taken, so the copied text
        // stays a plain rectangle. Model rows 1 to 2 and columns 0 to 1 read the grid's cells (2,
        // 1) to (3, 2) and give two lines with one tab in each. The empty cell under a span is
        // copied too, which keeps the columns aligned.
        const QItemSelectionRange& range = selection.last();
        for (int r = range.top(); r <= range.bottom(); ++r) {
            QStringList cells;
            for (int c = range.left(); c <= range.right(); ++c)
                cells << m_grid.Cell(r + 1, c + 1);
            text += cells.join(QLatin1Char('\t')) + QLatin1Char('\n');
        }
    }
    CServices::Clipboard().SetText(text, true);
}
