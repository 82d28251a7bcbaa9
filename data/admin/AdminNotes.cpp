#include "admin/AdminNotes.h"

#include "IODBInfo.h"

namespace AdminNotes {

QString CreatedText(CExDatabase* pDB, const QString& createUser, const QString& createDate,
                    const QString& modifyUser, const QString& modifyDate) {
    return CIODBInfo::MessageText(
        pDB, 358, {createUser, createDate, QStringLiteral("\n"), modifyUser, modifyDate});
}

QString CutName(CExDatabase* pDB, QString* name, int width) {
    if (name->size() <= width)
        return QString();
    const QString note =
        CIODBInfo::MessageText(pDB, 812, {*name, QString::number(name->size() - width)}) +
        QLatin1Char('\n');
    *name = name->left(width - 1) + QLatin1Char('*');
    return note;
}

} // namespace AdminNotes
