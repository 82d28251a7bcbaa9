#pragma once
// File names as the callers store them: relative names are read against a folder, and a name
// with "\" separators (kept from Windows installations) is read with "/" when it does not
// exist as it stands.

#include <QString>

class OdtPath {
public:
    // The absolute path of an existing file (or, with folder, of an existing folder); empty when
    // neither reading leads to one.
    static QString Existing(const QString& stored, const QString& base, bool folder = false);
    // The absolute path of a file to write, whose folder exists; empty when none does.
    static QString Writable(const QString& stored, const QString& base);
};
