#pragma once
// The limits of every control of a dialog that takes typed text (edits and editable combo
// boxes of its template that are not read-only), by identifier: 0 for one without a limit. A
// test compares them whole with the widths of the columns they write.

#include <QMap>

class CTesDialog;

QMap<int, int> EditLimits(const CTesDialog& dialog);
