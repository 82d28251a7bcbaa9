#pragma once
// The address list's columns as the layout's slots give them: each column's field code and
// sub-number, column 1 first, and the column that the user last clicked with the right button
// (for sorting, removing and the column dialog).

#include <QList>
#include <QString>

#include <span>

class CListColumns {
public:
    // The slots up to the first empty one ("000000"): the first three characters of a slot are
    // the field code, the next three its sub-number.
    void Read(std::span<const QString> slotTexts);

    const QList<int>& Codes() const { return m_codes; }
    int Count() const { return int(m_codes.size()); }
    int Clicked() const { return m_nClicked; }
    void SetClicked(int column) { m_nClicked = column; }

private:
    QList<int> m_codes;
    QList<int> m_subNumbers;
    int m_nClicked = 0;
};
