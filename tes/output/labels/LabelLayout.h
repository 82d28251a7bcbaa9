#pragma once
// Where the labels of a label definition stand on the printer's paper: the sheet's columns and
// rows, each label's rectangle, the address text's place inside it, and which address goes to
// which position of which sheet. Everything is in page units of 0.1 mm from the paper's top
// left corner; the definition's hundredths are divided by 10 and truncated. No painting here:
// CLabelRenderer draws what this computes, on screen, printer and PDF alike.

#include "output/Etikett.h"

#include <QList>
#include <QRect>
#include <cstdint>

// The printer's paper in page units: its size and the unprintable margins at its four edges.
struct CLabelPaper {
    int width = 0;
    int height = 0;
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

class CLabelLayout {
public:
    enum { ContinuousRows = 5, MaxCopies = 100, MaxPreviewPositions = 500 };

    // The sheet used when a definition has no columns or rows (or none was found), written
    // into the caller's copy only: 3 x 4 labels of 70.00 x 67.70 mm.
    static void ApplyDefaultSheet(CEtikett* pLabel);

    // Lays out the definition on the paper. The definition is taken as a copy: the built-in
    // sheet never reaches the caller's record.
    void Calc(const CEtikett& label, const CLabelPaper& paper);

    int Columns() const { return m_columns; }
    int Rows() const { return m_rows; }
    int PositionsPerSheet() const { return m_columns * m_rows; }
    const CLabelPaper& Paper() const { return m_paper; }
    // The definition as laid out, with the built-in sheet where it stood in.
    const CEtikett& Label() const { return m_label; }

    // Page units: label size, gaps, the first label's offset and the address offset.
    int W = 0, H = 0, GX = 0, GY = 0, X0 = 0, Y0 = 0, XA = 0, YA = 0;

    // Position k of a sheet (row-major, from 0).
    QRect LabelRect(int k) const;
    // Where the address text of position k goes: the label moved by the address offset, cut
    // to the label so that a text never runs into its neighbour.
    QRect TextRect(int k) const;
    // The position whose label holds the point, -1 for none; the first in position order.
    int PositionAt(const QPoint& point) const;

    // The addresses in print order: each marked address `copies` times in a row (1 to 100),
    // then a 0 at every skipped position of the first sheet, so that the addresses move on to
    // the next free label. skip[k] != 0 skips position k.
    static QList<uint32_t> PrintList(const QList<uint32_t>& marked, int copies,
                                     const QList<uint32_t>& skip);
    // Sheets needed for a print list; one sheet even for an empty list.
    int Sheets(int listSize) const;
    // The print list index of row r, column c on sheet `sheet` (from 0).
    int Index(int sheet, int r, int c) const { return (sheet * m_rows + r) * m_columns + c; }

private:
    CEtikett m_label;
    CLabelPaper m_paper;
    int m_columns = 0;
    int m_rows = 0;
};
