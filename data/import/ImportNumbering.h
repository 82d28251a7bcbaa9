#pragma once
// The address code of an imported address: the numbering start value and the running number,
// a free code for one without, and the import option for a code in use (a variant, skip, a new
// code, or the prefix "IMP-").

#include <QString>

class CAdresse;
class CIOAdressen;
class CImportSettings;

class CImportNumbering {
public:
    CImportNumbering(CIOAdressen* table, const CImportSettings& settings)
        : m_table(table), m_settings(settings) {}

    // The code for an address whose source code is `code`, `position` its place in the run (1
    // for the first); sets the record's VARIANTE. *skip becomes true when the option says to
    // skip an address whose code is in use.
    QString NewImportNumber(CAdresse* record, const QString& code, long position, bool* skip);
    // Without leading blanks; a plain decimal number right-aligned in 18 characters.
    static QString NormalizeNumber(const QString& code);

    // The last code handed out, the seed of the next free one.
    QString m_strLetzteNr = QStringLiteral("1");

private:
    CIOAdressen* m_table;
    const CImportSettings& m_settings;
};
