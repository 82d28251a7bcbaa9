#include "DialogUnits.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QStringList>

namespace {
// Rounded a * b / c, as the platform's MulDiv.
int MulDiv(int a, int b, int c) {
    const long long p = static_cast<long long>(a) * b;
    return static_cast<int>(p >= 0 ? (p + c / 2) / c : (p - c / 2) / c);
}
} // namespace

CDialogUnits::CDialogUnits(const QFont& font) {
    const QFontMetrics fm(font);
    // The classic average: the width of both alphabets over 52, rounded.
    const int width = fm.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    m_baseX = (width / 26 + 1) / 2;
    m_baseY = fm.height();
    if (m_baseX < 1)
        m_baseX = 1;
    if (m_baseY < 1)
        m_baseY = 1;
}

QFont CDialogUnits::TemplateFont(const char* face, int pointSize) {
    const QString family = QString::fromUtf8(face ? face : "");
    QFont font;
    if (!family.isEmpty() && QFontDatabase::families().contains(family, Qt::CaseInsensitive))
        font = QFont(family);
    else
        font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPointSize(pointSize > 0 ? pointSize : 8);
    return font;
}

int CDialogUnits::MapX(int dluX) const {
    return MulDiv(dluX, m_baseX, 4);
}

int CDialogUnits::MapY(int dluY) const {
    return MulDiv(dluY, m_baseY, 8);
}

QRect CDialogUnits::MapRect(int x, int y, int cx, int cy) const {
    const int left = MapX(x);
    const int top = MapY(y);
    return QRect(left, top, MapX(x + cx) - left, MapY(y + cy) - top);
}
