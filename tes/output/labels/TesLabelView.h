#pragma once
// The label preview: the first sheet at real size on a simulated sheet of paper with rulers,
// the printer's unprintable edges in red, skipped labels in grey. A double click on a label
// skips it or takes it back; a click into the top or left ruler band moves the address text
// inside every label. Printing prints every sheet on the label's printer and records one
// contact-history event for the printed addresses.

#include "LabelLayout.h"
#include "output/LogFont.h"

#include <QAbstractScrollArea>
#include <QColor>
#include <QFont>
#include <QList>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <cstdint>

class CExDatabase;
class CLabelRenderer;
class CLabelTexts;
class CLogIn;
class QPrinter;

class CTesLabelView : public QAbstractScrollArea {
public:
    enum { EventLabelsPrinted = 12 };
    // The ruler band left of and above the paper, in page units.
    static constexpr int Band = 50;

    explicit CTesLabelView(QWidget* parent = nullptr);

    // The format's texts and label definition (loaded by the caller, who keeps them) and the
    // marked addresses, in list order.
    void SetTexts(CLabelTexts* pTexts) { m_pTexts = pTexts; }
    void SetMarked(const QList<uint32_t>& marked) { m_marked = marked; }
    // Where the print's contact-history event goes; the process is the info window's.
    void SetHistory(CLogIn* pLogIn, CExDatabase* pDB, int process) {
        m_pLogIn = pLogIn;
        m_pDB = pDB;
        m_process = process;
    }

    // Lays out the label definition on the printer's paper afresh: offsets and skip flags as
    // the definition gives them, the label texts of the first sheet read and rendered.
    // Copies keep their count.
    void CalcLabelLayout(const CLabelPaper& paper);
    // The same on the label's printer (the one chosen for the view, else the definition's,
    // else the default printer), which the printer is set to when it prints natively. pDB is
    // the connection for printer lookups.
    void CalcLabelLayout(QPrinter* pPrinter, CExDatabase* pDB);
    // The printer chosen for this view; empty: the definition's.
    const QString& PrinterName() const { return m_printerName; }
    void SetPrinterName(const QString& name) { m_printerName = name; }

    // Prints every sheet on the printer (set up by the caller, on the paper the layout was
    // made for) and records the event. Answers the sheets printed.
    int PrintLabels(QPrinter* pPrinter);

    // The font and colour (0x00BBGGRR) of the label texts, as the font chooser gives them,
    // until the next layout takes the definition's again.
    void SetLabelFont(const LogFont& font, int32_t colorRef);
    const QFont& LabelFont() const { return m_font; }
    const QColor& LabelColor() const { return m_color; }

    int Copies() const { return m_copies; }
    void SetCopies(int copies) { m_copies = std::clamp(copies, 1, int(CLabelLayout::MaxCopies)); }
    const CLabelLayout& Layout() const { return m_layout; }
    const QList<uint32_t>& SkipFlags() const { return m_skip; }
    const QStringList& LabelTexts() const { return m_texts; }
    // The preview's pixel of a point in page units (paper corner at (Band, Band)).
    QPoint ToPixels(const QPoint& pageUnits) const;
    QPoint ToPageUnits(const QPoint& pixels) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void UpdateScrollBars();
    CLabelRenderer Renderer() const;
    void DrawRulers(QPainter& painter) const;

    CLabelTexts* m_pTexts = nullptr;
    CLogIn* m_pLogIn = nullptr;
    CExDatabase* m_pDB = nullptr;
    int m_process = -1;
    QList<uint32_t> m_marked;
    CLabelLayout m_layout;
    QStringList m_texts;
    QList<uint32_t> m_skip;
    int m_copies = 1;
    QFont m_font;
    QColor m_color;
    QString m_printerName;
};
