#pragma once
// One contact as vCard 4.0 text: the properties a business card of the address stock fills.
// Empty values are left out; text values are escaped and long lines folded as vCard requires.

#include <QDate>
#include <QString>

struct CVCard {
    QString uid;
    // A company's own card (KIND:org): named by its FN, the company, and without N, so that a
    // contacts program files it under the company and not as a person without a name.
    bool organisationCard = false;
    QString fullName; // FN
    QString familyName;
    QString givenName;
    QString honorificPrefix; // the title before the name
    QString organisation;
    QString department; // the organisational unit after the organisation in ORG
    QString jobTitle;   // TITLE
    QString customerId; // the address's own number, as an extension property
    // The postal address: a private person's home, else the business address.
    bool home = false;
    QString poBox;
    QString street;
    QString city;
    QString region;
    QString postalCode;
    QString country;
    QString workPhone;
    QString workFax;
    QString cellPhone;
    QString email;
    QString url;
    // The private communication entries.
    QString homePhone;
    QString homeFax;
    QString homeCell;
    QString homeEmail;
    QString homeUrl;
    QDate birthday;
    QDate anniversary;

    // BEGIN:VCARD to END:VCARD, lines ended by CRLF.
    QString ToText() const;
};

namespace VCardText {

// A text value with backslash, comma, semicolon and line breaks escaped.
QString Escape(const QString& value);
// The line cut into pieces of at most 75 octets, never inside a UTF-8 sequence, each
// continuation beginning with a blank; lines ended by CRLF.
QString Fold(const QString& line);

} // namespace VCardText
