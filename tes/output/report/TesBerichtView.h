#pragma once
// The report of the current address beside the address list: four read-only columns filled
// with the sections the report layout asks for. The view also prints the report as shown, the
// reports of the red-marked addresses (each on pages of its own) and the list of all
// attributes, through the one renderer that draws its cells; afterwards it shows the report of
// its address again.

#include "BerichtGrid.h"
#include "BerichtInhalt.h"
#include "BerichtRenderer.h"

#include <QList>
#include <QPageLayout>
#include <QTableView>
#include <cstdint>
#include <functional>
#include <memory>

class CBerichtDocument;
class QPagedPaintDevice;
class QPrinter;

class CTesBerichtView : public QTableView {
    Q_OBJECT
public:
    // Contact-history kind of a report print.
    enum { ReportPrintEvent = 14 };

    // Without a document the view says so and stays empty.
    explicit CTesBerichtView(CBerichtDocument* pDoc, QWidget* parent = nullptr);
    ~CTesBerichtView() override;

    // Report address 0, no rows, four columns of the document's width, read-only.
    void OnInitialUpdate();
    // Rebuilds the report of the address (0 or less: empty) and sets the section buttons.
    void ShowReport(long tesNr);
    long ReportTesNr() const { return m_nTesNr; }
    const CBerichtGrid& Grid() const { return m_grid; }
    CBerichtInhalt& Content() { return m_content; }
    // The font the document sets from the user's settings; the prints use it as well.
    void SetReportFont(const QFont& font);
    const CBerichtRenderer& Renderer() const { return m_renderer; }

    // --- Printing -----------------------------------------------------------------------------
    // The rows of the grid that fit on one printed page of the device.
    int GetPrintRowsPerPage(QPagedPaintDevice& device) const;
    // Fills the grid with the reports of the addresses, each padded to whole pages of
    // rowsPerPage rows (the remembered address is not shown again here).
    void BuildMultiReport(const QList<uint32_t>& tesNrs, int rowsPerPage);
    // The reports of the marked addresses, the report as shown, the attribute list: printed
    // on the device, then the report of the remembered address again. A print that is no
    // preview records a report-print event for the marked addresses. False when the device
    // could not be painted on.
    bool PrintReports(QPagedPaintDevice& device, bool preview = false);
    bool PrintCurrentReport(QPagedPaintDevice& device, bool preview = false);
    bool PrintAttributeList(QPagedPaintDevice& device, bool preview = false);
    // The same through the print dialog or the print preview; a cancelled dialog prints
    // nothing.
    void PrintReports();
    void PrintPreviewReports();
    void PrintAttributeList();
    void OnFilePrint();
    void OnFilePrintPreview();
    // The contact-history event of a real print.
    void OnBeginPrinting(bool preview);
    // The page layout the report prints with; invalid for the printer's own. It starts as the
    // profile keeps it for the report.
    const QPageLayout& PrintLayout() const { return m_printLayout; }
    void SetPrintLayout(const QPageLayout& layout) { m_printLayout = layout; }
    bool WritePrintLayout() const;

    // "Bearbeiten > Kopieren": the last selected range as tab-separated lines.
    void OnEditCopy();
    // A changed width of column 2 alone gives all four columns the mean of columns 1 and 2.
    void OnColumnWidthChanged(int column, int oldWidth, int newWidth);
    // The four columns of the document's width, or wider to fill a wider pane.
    void ApplyColumnWidths();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    // The grid changed: the model, the spans of the halves and the section buttons follow.
    void GridChanged();
    bool IsLoggedOn() const;
    QList<uint32_t> MarkedNumbers() const;
    // Prints the grid as it stands and shows the remembered report again.
    bool PrintGrid(QPagedPaintDevice& device, bool preview);
    // The messages that name a print job and its PDF file: "Berichtsdruck", "Attributsliste".
    enum { ReportDocument = 991, AttributeListDocument = 724 };
    QString DocumentName(int message) const;
    // The print dialog (nothing when cancelled) or the preview, whose print button prints for
    // real.
    // The second argument tells a preview from a real print.
    void RunPrintDialog(const std::function<void(QPagedPaintDevice&, bool)>& print,
                        int document = ReportDocument);
    void RunPreview(const std::function<void(QPagedPaintDevice&, bool)>& print);

    CBerichtDocument* m_pDoc;
    QPageLayout m_printLayout;
    CBerichtInhalt m_content;
    CBerichtGrid m_grid;
    CBerichtRenderer m_renderer;
    class Model;
    std::unique_ptr<Model> m_pModel;
    long m_nTesNr = 0;
    bool m_bAdjustingWidths = false;
};
