#pragma once
// A clipboard format as the defaults program's editor stores it, for the output tests: no file,
// no label sheet, empty fields and empty lines left out.

#include "output/AFormat.h"
#include "output/IOAFormate.h"

inline CAFormat ClipboardFormat(CIOAFormate& io, CLogIn* login, const QString& name,
                                const QString& definition) {
    CAFormat format;
    io.MakeNew(&format, name, login);
    format.FORMATNR = 1;
    format.SetFormatClipboard(QStringLiteral("j"));
    format.SetFormatDatei(QStringLiteral("n"));
    format.SetFormatLabelNr(-1);
    format.SetLeerFelder(QStringLiteral("n"));
    format.SetLeerZeilen(QStringLiteral("n"));
    format.SetPLZPriority(QStringLiteral("GPS"));
    format.SetFormatLSpezifisch(QStringLiteral("n"));
    format.SetDefinition(definition);
    return format;
}
