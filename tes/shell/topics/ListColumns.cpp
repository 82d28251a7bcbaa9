/*
 * Turns the layout's slot texts into two parallel lists, so that column n has its code and
 * sub-number at index n - 1.
 */
#include "ListColumns.h"

void CListColumns::Read(std::span<const QString> slotTexts) {
    m_codes.clear();
    m_subNumbers.clear();
    for (const QString& slot : slotTexts) {
        const QString text = slot.left(6);
        const int code = text.left(3).trimmed().toInt();
        const int subNumber = text.mid(3, 3).trimmed().toInt();
        if (code == 0 && subNumber == 0)
            break;
        m_codes << code;
        m_subNumbers << subNumber;
    }
}
