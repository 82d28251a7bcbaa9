/*
 * Turns a label definition and a paper size into rectangles in page units, and a list of addresses
 * into print positions. Calc has to run first: it fills the columns, rows and lengths from which
 * LabelRect works, and TextRect and PositionAt build on LabelRect. PrintList needs no layout,
 * while Sheets divides its length by the positions of the sheet laid out.
 */
#include "LabelLayout.h"

#include <algorithm>

void CLabelLayout::ApplyDefaultSheet(CEtikett* pLabel) {
    pLabel->ANZSPALTEN = 3;
    pLabel->ZEILENPROSEITE = 4;
    pLabel->XBREITE = 7000;
    pLabel->YBREITE = 6770;
    pLabel->XABSTAND = 0;
    pLabel->YABSTAND = 0;
    pLabel->XSTARTOFFS = 0;
    pLabel->YSTARTOFFS = 1304;
    pLabel->XTES = 652;
    pLabel->YTES = 0;
}

void CLabelLayout::Calc(const CEtikett& label, const CLabelPaper& paper) {
    m_label = label;
    m_paper = paper;
    // A negative count would give a sheet of no positions (and a division by zero when the
    // sheets are counted): it takes the built-in sheet like a 0.
    if (m_label.ANZSPALTEN <= 0 || m_label.ZEILENPROSEITE <= 0)
        ApplyDefaultSheet(&m_label);
    m_columns = m_label.ANZSPALTEN;
    // A continuous definition takes a fixed number of rows, whatever its own row count or the
    // built-in sheet says.
    m_rows = m_label.ENDLOS == -1 ? int(ContinuousRows) : int(m_label.ZEILENPROSEITE);

    W = m_label.XBREITE / 10;
    H = m_label.YBREITE / 10;
    GX = m_label.XABSTAND / 10;
    GY = m_label.YABSTAND / 10;
    X0 = m_label.XSTARTOFFS / 10;
    Y0 = m_label.YSTARTOFFS / 10;
    XA = m_label.XTES / 10;
    YA = m_label.YTES / 10;

    // Centred: the offset shifts the centred block by half its value.
    if (m_label.ZENTRIERT == 0)
        X0 = (paper.width - m_columns * (W + GX) + X0) / 2;
}

QRect CLabelLayout::LabelRect(int k) const {
    if (m_columns <= 0)
        return {};
    // With 3 columns, position 7 stands in row 2, column 1, both counted from 0.
    const int r = k / m_columns;
    const int c = k % m_columns;
    const int left = (W + GX) * c + X0;
    const int top = (H + GY) * r + Y0;
    return QRect(left, top, W, H);
}

QRect CLabelLayout::TextRect(int k) const {
    const QRect label = LabelRect(k);
    return label.translated(XA, YA).intersected(label);
}

int CLabelLayout::PositionAt(const QPoint& point) const {
    // The same limit as in the preview, so just positions drawn there can be hit.
    const int positions = std::min(PositionsPerSheet(), int(MaxPreviewPositions));
    for (int k = 0; k < positions; ++k)
        if (LabelRect(k).contains(point))
            return k;
    return -1;
}

QList<uint32_t> CLabelLayout::PrintList(const QList<uint32_t>& marked, int copies,
                                        const QList<uint32_t>& skip) {
    copies = std::clamp(copies, 1, int(MaxCopies));
    QList<uint32_t> list;
    list.reserve(marked.size() * copies + skip.size());
    for (uint32_t nr : marked)
        for (int i = 0; i < copies; ++i)
            list.append(nr);
    for (int k = 0; k < skip.size(); ++k) {
        if (skip[k] == 0)
            continue;
        // A skipped position behind the last address still counts as used.
        while (list.size() < k)
            list.append(0);
        // Going up in k keeps the zeros already inserted in place: addresses 7 and 8 with position
        // 1 skipped give 7, 0, 8.
        list.insert(k, 0);
    }
    return list;
}

int CLabelLayout::Sheets(int listSize) const {
    const int perSheet = PositionsPerSheet();
    if (perSheet <= 0 || listSize <= 0)
        return 1;
    // Rounds up: with 12 positions, 12 entries need one sheet and 13 need two.
    return (listSize - 1) / perSheet + 1;
}
