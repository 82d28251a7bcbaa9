#pragma once
// The address code of an imported address: the numbering start value and the running number,
// a free code for one without, and the import option for a code in use (a variant, skip, a new
// code, or the prefix "IMP-").
//
// The stock's codes are read once by Load(); the caller adds each code it writes (or queues for
// a later batch) by Taken(), so that codes not yet committed count as carried. During an import
// nobody else is logged on.

#include <QSet>
#include <QString>
#include <QStringView>

class CAdresse;
class CExDatabase;
class CImportSettings;

class CImportNumbering {
public:
    CImportNumbering(CExDatabase* db, const CImportSettings& settings)
        : m_db(db), m_settings(settings) {}

    // The stock's codes and its newest address's code.
    void Load();
    // The code for an address whose source code is `code`, `position` its place in the run (1
    // for the first); sets the record's VARIANTE. *skip becomes true when the option says to
    // skip an address whose code is in use.
    QString NewImportNumber(CAdresse* record, const QString& code, long position, bool* skip);
    // A code written or queued by the caller.
    void Taken(const QString& code);
    // Without leading blanks; a plain decimal number right-aligned in 18 characters.
    static QString NormalizeNumber(const QString& code);

    // The last code handed out, tried first for the next free one.
    QString m_strLetzteNr = QStringLiteral("1");

private:
    bool Carried(QStringView code) const;
    void Insert(QStringView code);
    // The last code handed out when free, else the first free number upward from the newest.
    QString FreeCode() const;

    CExDatabase* m_db;
    const CImportSettings& m_settings;
    // The codes without their surrounding blanks: a plain decimal number (as QString::number
    // writes it) by its value, any other code by its text. The set of an import holds the whole
    // stock, and every record looks its code up and adds it: numbers hash and compare without a
    // text made for them.
    QSet<qint64> m_numbers;
    QSet<QString> m_codes;
    QString m_newest;
};
