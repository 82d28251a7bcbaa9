#pragma once
// The programs' own icon theme as the build puts it beside them (icons/tes): the names of a
// list that lack a picture in one of its sizes. Every icon a program shows must be there, or a
// desktop without an icon theme shows a substitute.

#include "CommandMenus.h"
#include "DataFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStringList>

#include <span>

inline QStringList UnshippedIcons(const QStringList& names) {
    const QDir theme(DataFiles::Locate(QStringLiteral("icons/tes")));
    const QStringList sizes = QSettings(theme.filePath(QStringLiteral("index.theme")),
                                        QSettings::IniFormat)
                                  .value(QStringLiteral("Icon Theme/Directories"))
                                  .toStringList();
    if (sizes.isEmpty())
        return {QStringLiteral("(no theme in %1)").arg(theme.path())};
    QStringList missing;
    for (const QString& name : names) {
        for (const QString& size : sizes) {
            if (!QFileInfo::exists(theme.filePath(size + '/' + name + QStringLiteral(".png")))) {
                missing << size + '/' + name;
                break;
            }
        }
    }
    return missing;
}

inline QStringList UnshippedIcons(std::span<const CommandItem> table) {
    QStringList names;
    for (const CommandItem& item : table) {
        if (item.kind == CommandItem::Command && item.icon)
            names << QString::fromLatin1(item.icon);
    }
    return UnshippedIcons(names);
}
