#pragma once
// The page layout a grid prints with (paper, orientation, margins in millimetres) as the
// profile keeps it: section "Druckeinstellungen", one entry a grid, one text
// "<paper>;<P|L>;<left>,<top>,<right>,<bottom>" where the paper is a standard size's key
// ("A4") or "<width>x<height>" in millimetres.

#include <QPageLayout>
#include <QString>

class CProfile;

namespace StoredPrintLayout {

// The entries of the address list and of the report beside it.
inline const QString kListGrid = QStringLiteral("Liste");
inline const QString kReportGrid = QStringLiteral("Bericht");

QString ToText(const QPageLayout& layout);
// An invalid layout for a text that is not one (the printer's own layout then stays).
QPageLayout FromText(const QString& text);

// The stored layout of the grid; invalid when none is stored or it cannot be read.
QPageLayout Load(const CProfile& profile, const QString& grid);
bool Save(CProfile& profile, const QString& grid, const QPageLayout& layout);

} // namespace StoredPrintLayout
