#include "PrintLayout.h"

#include "Profile.h"

#include <QPageSize>
#include <QStringList>

namespace {

const QString kPrintSection = QStringLiteral("Druckeinstellungen");

QPageSize PageSizeOf(const QString& text) {
    for (int id = 0; id <= QPageSize::LastPageSize; ++id) {
        const auto sizeId = QPageSize::PageSizeId(id);
        if (sizeId != QPageSize::Custom && QPageSize::key(sizeId) == text)
            return QPageSize(sizeId);
    }
    const QStringList sides = text.split(u'x');
    bool wOk = false, hOk = false;
    const double width = sides.value(0).toDouble(&wOk);
    const double height = sides.size() == 2 ? sides[1].toDouble(&hOk) : 0;
    if (!wOk || !hOk || width <= 0 || height <= 0)
        return QPageSize();
    return QPageSize(QSizeF(width, height), QPageSize::Millimeter, QString(),
                     QPageSize::ExactMatch);
}

} // namespace

namespace StoredPrintLayout {

QString ToText(const QPageLayout& layout) {
    if (!layout.isValid())
        return QString();
    const QPageSize size = layout.pageSize();
    QString paper = size.key();
    if (size.id() == QPageSize::Custom) {
        const QSizeF mm = size.size(QPageSize::Millimeter);
        paper = QString::number(mm.width()) + u'x' + QString::number(mm.height());
    }
    const QMarginsF m = layout.margins(QPageLayout::Millimeter);
    return QStringList{paper,
                       layout.orientation() == QPageLayout::Landscape ? QStringLiteral("L")
                                                                      : QStringLiteral("P"),
                       QStringList{QString::number(m.left()), QString::number(m.top()),
                                   QString::number(m.right()), QString::number(m.bottom())}
                           .join(u',')}
        .join(u';');
}

QPageLayout FromText(const QString& text) {
    const QStringList parts = text.split(u';');
    if (parts.size() != 3 || (parts[1] != u"P" && parts[1] != u"L"))
        return QPageLayout();
    const QPageSize size = PageSizeOf(parts[0]);
    const QStringList margins = parts[2].split(u',');
    if (!size.isValid() || margins.size() != 4)
        return QPageLayout();
    double values[4];
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        values[i] = margins[i].toDouble(&ok);
        if (!ok || values[i] < 0)
            return QPageLayout();
    }
    const auto orientation = parts[1] == u"L" ? QPageLayout::Landscape : QPageLayout::Portrait;
    QPageLayout layout(size, orientation, QMarginsF(values[0], values[1], values[2], values[3]),
                       QPageLayout::Millimeter);
    // Margins that leave no room on the paper are not a layout to print with.
    if (layout.paintRect(QPageLayout::Millimeter).isEmpty() ||
        layout.margins(QPageLayout::Millimeter) !=
            QMarginsF(values[0], values[1], values[2], values[3]))
        return QPageLayout();
    return layout;
}

QPageLayout Load(const CProfile& profile, const QString& grid) {
    return FromText(profile.GetProfileString(kPrintSection, grid));
}

bool Save(CProfile& profile, const QString& grid, const QPageLayout& layout) {
    return layout.isValid() && profile.WriteProfileString(kPrintSection, grid, ToText(layout));
}

} // namespace StoredPrintLayout
