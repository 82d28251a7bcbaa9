#pragma once
// The limits of every control of a dialog that takes typed text (edits and editable combo
// boxes of its template that are not read-only), by identifier: 0 for one without a limit. A
// test compares them whole with the widths of the columns they write.

#include <QMap>
#include <QStringList>

class CTesDialog;

QMap<int, int> EditLimits(const CTesDialog& dialog);

// The same, read from the dialog while it runs modally and then cancelled; what went wrong on
// the way lands in problems.
QMap<int, int> EditLimitsShown(CTesDialog& dialog, QStringList* problems);
