#pragma once
// The fields a filter dialog offers and how a value of each is entered. The list comes from
// the field names in the user's language: a field is offered when it has a caption and its
// usage is "1" or "k" (the communication fields, named after their communication kind). The
// range and search filter dialogs treat a field by its class; percentages, dates and whole
// numbers are stored in the fixed text forms the stored filters hold.

#include <QList>
#include <QString>
#include <QStringList>

class CExDatabase;
class CTextTable;

class CFilterFields {
public:
    enum { MaxField = 750 };

    // How a bound or criterion of a field is entered.
    enum class Class {
        Text,
        Kind,        // ART: one of the kind names
        Level,       // STUFE: "1" to "6"
        Date,        // read as a date, stored as "%d.%m.%Y"
        DatePattern, // search filter: "DD.MM.YYYY" with 00 and 0000 for any value
        Percentage,  // "DD,DD"
        WholeNumber, // "%d"
    };

    // Captions and usage codes by field number (751 entries) of the language, read through the
    // field-name table on `db`; the communication kinds on `kommDb` (db when null).
    void Load(CExDatabase* db, CExDatabase* kommDb, int language);
    // For tests and callers that have the lists already.
    void Set(const QStringList& captions, const QStringList& usages);

    // The offered fields in ascending field number.
    const QList<int>& Offered() const { return m_offered; }
    // The caption of a field; empty for a number outside 0 to 750 or without caption.
    QString Caption(int field) const;
    const QStringList& Captions() const { return m_captions; }
    const QStringList& Usages() const { return m_usages; }

    static Class RangeClass(int field);
    static Class SearchClass(int field);
    // Fields whose criterion can be sought in all fields of their group (code "A").
    static bool HasGroupSearch(int field);
    // The text of a field's group search: 151 companies, 213 first names, 212 surnames,
    // 154 postcodes, 153 towns, 152 every other field (the communication entries).
    static int GroupTextNumber(int field);

    // A comma becomes a point, the number read from it (none reads as 0) is written with two
    // decimals and a comma: below 100 in the two-digit form of the stored columns ("03,50"),
    // anything else in full ("150,00"), so that no value is changed into another.
    static QString NormalisePercentage(const QString& text);
    // "%d" of the text's whole-number value; "0" for a text that is no number.
    static QString NormaliseWholeNumber(const QString& text);
    // The text read as a date in the order of the user's date picture (day first when the
    // picture says nothing else), with ".", "/" or "-" between the parts and a year of two or
    // four digits, or as "yyyy-mm-dd"; "%d.%m.%Y" with two-digit day and month, or empty.
    static QString NormaliseDate(const QString& text, const QString& datePicture);
    // Dates of the stored form in order; an empty text is the earliest.
    static bool DateAfter(const QString& lower, const QString& upper);

    // The seven kinds of the kind lists: the document's six kind names and message 592.
    static QStringList KindList(const QStringList& kindNames, const CTextTable* texts);

private:
    QStringList m_captions;
    QStringList m_usages;
    QList<int> m_offered;
};
