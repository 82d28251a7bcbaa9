/*
 * Builds the creation note and the cut-name note from numbered message texts, with name lengths
 * counted in code points.
 */
#include "admin/AdminNotes.h"

#include "IODBInfo.h"
#include "TextWidth.h"

namespace AdminNotes {

QString CreatedText(CExDatabase* pDB, const QString& createUser, const QString& createDate,
                    const QString& modifyUser, const QString& modifyDate) {
    return CIODBInfo::MessageText(
        pDB, 358, {createUser, createDate, QStringLiteral("\n"), modifyUser, modifyDate});
}

QString CutName(CExDatabase* pDB, QString* name, int width) {
    const qsizetype length = CodePointCount(*name);
    if (length <= width)
        return QString();
    // Built before the cut, so the message carries the whole name: 43 characters at width 40
    // report 3 and leave 39 plus "*".
    const QString note =
        CIODBInfo::MessageText(pDB, 812, {*name, QString::number(length - width)}) +
        QLatin1Char('\n');
    *name = LeftCodePoints(*name, width - 1) + QLatin1Char('*');
    return note;
}

} // namespace AdminNotes
