#pragma once
// The country a text of another program names ("USA", "France", "Schweiz", "DE", "AUT"): a
// country of the stock found by its name, its key, its two-letter code or its former key, or
// through the English name or the ISO 3166 code of the country. What names no country of the
// stock resolves to nothing: an address must never take the user's own country for it.

#include <QList>
#include <QString>

class CExDatabase;
class CLogIn;

class CCountryResolver {
public:
    struct Country {
        QString id;   // the stock's key (LKZL.ID)
        QString iso2; // KENNZ
        QString name; // LAND
        QString oldId;
    };

    // Every country of the stock, in key order; false when the table could not be read.
    bool Load(CExDatabase* db, CLogIn* login);
    void Add(const Country& country);

    // The key of the country the text names; empty for an empty text or one that names no
    // country of the stock.
    QString Resolve(const QString& text) const;
    // The stock's name of the country of that key; empty for an unknown key.
    QString NameOf(const QString& id) const;

    const QList<Country>& Countries() const { return m_countries; }

private:
    QList<Country> m_countries;
};
