#pragma once
// Label definitions and output formats in a database, for the label tests, the benchmark and
// the screenshot tool.

#include "output/IOAFormate.h"
#include "output/IOEtiketten.h"

#include <QString>

class CExDatabase;
class CLogIn;

// Number, names, and postcode with town, one line each.
inline const QString kLabelDefinition = QStringLiteral(
    "t\t0\tNr. \t1\t2\tx\tf\t995\tx\t1\t20\tx\tt\t0\t \t1\t21\tx\tf\t995\tx\t1\t29\tx\tt\t0\t "
    "\t1\t30\tx\t");

// A sheet of labels in a common typeface.
inline CEtikett LabelSheet(int columns, int rows, int width, int height) {
    CEtikett label;
    label.ANZSPALTEN = columns;
    label.ZEILENPROSEITE = rows;
    label.XBREITE = width;
    label.YBREITE = height;
    label.LFFACENAME = QStringLiteral("DejaVu Sans");
    label.LFHEIGHT = -11;
    label.LFWEIGHT = 400;
    return label;
}

// The definition as one of all users under its number; false when it was not written.
inline bool StoreLabel(CExDatabase* pDB, CLogIn* pLogIn, int labelNr, const CEtikett& label) {
    CIOEtiketten labels(pDB);
    CEtikett made;
    labels.MakeNew(&made, QStringLiteral("Etikett %1").arg(labelNr), pLogIn);
    CEtikett row = label;
    row.BEZ = made.BEZ;
    row.CREATEUSER = made.CREATEUSER;
    row.CREATEDATE = made.CREATEDATE;
    row.MODIFYUSER = made.MODIFYUSER;
    row.MODIFYDATE = made.MODIFYDATE;
    row.LABELNR = labelNr;
    row.USERNR = -1;
    return labels.Add(&row, false) == labelNr;
}

// An output format of the definition that names label `labelNr`; false when not written.
inline bool StoreFormat(CExDatabase* pDB, CLogIn* pLogIn, const QString& name, int labelNr,
                        const QString& definition = kLabelDefinition) {
    CIOAFormate formats(pDB, pLogIn);
    CAFormat format;
    if (!formats.MakeNew(&format, name, pLogIn).isEmpty())
        return false;
    format.SetLeerFelder(QStringLiteral("j"));
    format.SetLeerZeilen(QStringLiteral("n"));
    format.SetPLZPriority(QStringLiteral("SPG"));
    format.SetFormatLSpezifisch(QStringLiteral("n"));
    format.SetFormatLabelNr(labelNr);
    format.SetDefinition(definition);
    return formats.Add(&format, false) == CIOAFormate::Written;
}
