/*
 * Classifies a rendered format text and turns stored field values into something that can be
 * opened. Parse settles the kind first, so a web text is never split into fields; WebAddressOf and
 * TemplatePath then work on single values and need no result of Parse.
 */
#include "LinkFormats.h"

#include "DataFiles.h"

#include <QDir>
#include <QRegularExpression>
#include <QStringList>

namespace LinkFormats {

bool BeginsWithWebScheme(const QString& text) {
    for (const char* scheme : {"http://", "https://", "ftp://"})
        if (text.startsWith(QLatin1String(scheme), Qt::CaseInsensitive))
            return true;
    return false;
}

Parsed Parse(const QString& rendered) {
    Parsed parsed;
    if (BeginsWithWebScheme(rendered.trimmed())) {
        parsed.kind = Parsed::Web;
        return parsed;
    }
    const QStringList fields = rendered.split(QLatin1Char('\t'));
    // A text without tabs still yields one field, so first() is valid even for an empty text,
    // which stays NoWorkbook.
    if (!fields.first().contains(QLatin1String("EXCEL:"), Qt::CaseInsensitive))
        return parsed;
    // Exactly two tabs are needed, but empty fields count: "Excel:", tab, tab is a Workbook with
    // both names empty.
    if (fields.size() != 3) {
        parsed.kind = Parsed::WrongFieldCount;
        return parsed;
    }
    parsed.kind = Parsed::Workbook;
    parsed.templateField = fields.at(1).trimmed();
    parsed.dataFormat = fields.at(2).trimmed();
    return parsed;
}

QString WebAddressOf(const QString& stored) {
    const QString text = stored.trimmed();
    for (const char* scheme : {"http:", "https:", "ftp:"}) {
        const QString prefix = QLatin1String(scheme);
        if (!text.startsWith(prefix, Qt::CaseInsensitive))
            continue;
        QString rest = text.mid(prefix.size());
        // An address typed with the other slashes.
        if (rest.startsWith(QLatin1String("\\\\")))
            rest.replace(0, 2, QStringLiteral("//"));
        if (rest.startsWith(QLatin1String("//")))
            return text.left(prefix.size()) + rest;
    }
    // Another scheme ("javascript:", "file:") stays as it is, and the shell refuses it; a host
    // with its port ("localhost:8080") is no scheme.
    static const QRegularExpression otherScheme(
        QStringLiteral("^[A-Za-z][A-Za-z0-9+-]*:(?![0-9])"));
    if (otherScheme.match(text).hasMatch())
        return text;
    return QStringLiteral("http://") + text;
}

QString TemplatePath(const QString& field, const QString& dataFolder) {
    QString path = field.trimmed();
    // Tested before the replacement, since afterwards "\a.xlt" would look like the absolute path
    // "/a.xlt". With the folder "/opt/tes" it becomes "/opt/tes/a.xlt".
    const bool inDataFolder = path.startsWith(QLatin1Char('\\'));
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (inDataFolder)
        path = QDir::cleanPath(dataFolder + path);
    return path;
}

QString DataFolder() {
    return DataFiles::Folder();
}

} // namespace LinkFormats
