#include "EditLimits.h"

#include "DialogScript.h"
#include "TesDialog.h"

QMap<int, int> EditLimits(const CTesDialog& dialog) {
    QMap<int, int> limits;
    for (const ControlTemplate& c : dialog.Template().controls) {
        const bool typed =
            (c.kind == ControlKind::Edit && !(c.style & Ctl::ReadOnly)) ||
            (c.kind == ControlKind::ComboBox && (c.style & (Ctl::DropDown | Ctl::Simple)) &&
             !(c.style & Ctl::DropDownList));
        if (typed && dialog.GetDlgItem(c.id))
            limits.insert(c.id, dialog.TextLimit(c.id));
    }
    return limits;
}

QMap<int, int> EditLimitsShown(CTesDialog& dialog, QStringList* problems) {
    QMap<int, int> limits;
    CDialogScript script;
    script.Do([&](CTesDialog& d) {
        limits = EditLimits(d);
        d.EndDialog(IDCANCEL);
    });
    *problems = script.RunModal(dialog).problems;
    return limits;
}
