/*
 * Decides which fields a filter dialog offers and turns typed values into the fixed text forms
 * that are stored. Load fetches captions and usage codes and passes them to Set, which derives the
 * offered list from them; the rest of the class is static and keeps no state. RangeClass and
 * SearchClass tell how a field's value is entered, and the Normalise functions produce the
 * matching text. They do not report errors: an unreadable number becomes zero and an unreadable
 * date an empty text.
 */
#include "FilterFields.h"

#include "TextTable.h"
#include "admin/IOFeldnamen.h"

#include <QDate>
#include <QRegularExpression>

#include <cstdlib>

// Without a database both lists stay empty, so Set leaves no field on offer.
void CFilterFields::Load(CExDatabase* db, CExDatabase* kommDb, int language) {
    QStringList captions;
    QStringList usages;
    if (db) {
        CIOFeldnamen table(db);
        // ListFields also reports the numbers of the communication kinds; they are not needed here
        // and are dropped.
        int email = 0, internet = 0, telephone = 0, fax = 0, sms = 0, wap = 0, mobile = 0;
        table.ListFields(kommDb ? kommDb : db, language, captions, usages, &email, &internet,
                         &telephone, &fax, &sms, &wap, &mobile);
    }
    Set(captions, usages);
}

// The captions must be assigned before the loop, because Caption reads them. A usage list shorter
// than the captions gives an empty usage, and such fields are not offered.
void CFilterFields::Set(const QStringList& captions, const QStringList& usages) {
    m_captions = captions;
    m_usages = usages;
    m_offered.clear();
    for (int field = 0; field <= MaxField && field < m_captions.size(); ++field) {
        const QString usage = m_usages.value(field);
        if (!Caption(field).isEmpty() &&
            (usage == QLatin1String("1") || usage == QLatin1String("k")))
            m_offered << field;
    }
}

QString CFilterFields::Caption(int field) const {
    if (field < 0 || field > MaxField)
        return {};
    const QString caption = m_captions.value(field);
    // A caption of one blank counts as none, which also keeps the field out of the offered list.
    return caption == QLatin1String(" ") ? QString() : caption;
}

CFilterFields::Class CFilterFields::RangeClass(int field) {
    if (field == 3)
        return Class::Kind;
    if (field == 4)
        return Class::Level;
    // The second bank's name, account and bank code (42 to 44) are texts: read as dates, an
    // account number typed as a bound would turn into an empty text.
    if (field >= 45 && field <= 48)
        return Class::Date;
    if (field >= 49 && field <= 52)
        return Class::Percentage;
    if (field == 54 || field == 55)
        return Class::WholeNumber;
    return Class::Text;
}

// Differs from RangeClass only for 45 to 48: a criterion may leave parts of the date open, while a
// bound has to be a full date.
CFilterFields::Class CFilterFields::SearchClass(int field) {
    if (field == 3)
        return Class::Kind;
    if (field == 4)
        return Class::Level;
    if (field >= 45 && field <= 48)
        return Class::DatePattern;
    if (field >= 49 && field <= 52)
        return Class::Percentage;
    if (field == 54 || field == 55)
        return Class::WholeNumber;
    return Class::Text;
}

bool CFilterFields::HasGroupSearch(int field) {
    return field == 5 || field == 19 || field == 20 || field == 27 || field == 29 ||
           (field >= 201 && field <= 225);
}

// The default also answers for fields without a group search, so ask HasGroupSearch first.
int CFilterFields::GroupTextNumber(int field) {
    switch (field) {
    case 5:
        return 151;
    case 19:
        return 213;
    case 20:
        return 212;
    case 27:
        return 154;
    case 29:
        return 153;
    default:
        return 152;
    }
}

QString CFilterFields::NormalisePercentage(const QString& text) {
    QString number = text.trimmed();
    number.replace(QLatin1Char(','), QLatin1Char('.'));
    // As atof reads it: the longest leading number, nothing read is 0.
    static const QRegularExpression leading(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)"));
    // "12abc" reads as 12 and "abc" as 0.
    const QRegularExpressionMatch match = leading.match(number);
    const double value = match.hasMatch() ? match.captured(0).toDouble() : 0.0;
    QString formatted;
    // Adding 100 and cutting the first digit gives the leading zero: 3.5 becomes "103.50", then
    // "03.50" and finally "03,50". The limit is 99.995 because a value that rounds up to 100 would
    // lose its leading 1 and come out as "00,00".
    if (value >= 0.0 && value < 99.995)
        // The stored columns hold two digits before the comma.
        formatted = QString::number(value + 100.0, 'f', 2).mid(1);
    else
        formatted = QString::number(value, 'f', 2);
    formatted.replace(QLatin1Char('.'), QLatin1Char(','));
    return formatted;
}

QString CFilterFields::NormaliseWholeNumber(const QString& text) {
    // atoi: leading blanks, a sign and the digits that follow; anything else reads as 0.
    const QByteArray latin = text.toLatin1();
    // " 7" and "007" both give "7", and "12abc" gives "12".
    return QString::number(std::atoi(latin.constData()));
}

QString CFilterFields::NormaliseDate(const QString& text, const QString& datePicture) {
    const QString trimmed = text.trimmed();
    static const QRegularExpression iso(QStringLiteral("^(\\d{4})-(\\d{1,2})-(\\d{1,2})$"));
    static const QRegularExpression parts(
        QStringLiteral("^(\\d{1,4})[./-](\\d{1,2})[./-](\\d{1,4})$"));
    int day = 0, month = 0, year = 0;
    // Year-first input with a four-digit year and hyphens is recognised whatever the picture says.
    if (const auto m = iso.match(trimmed); m.hasMatch()) {
        year = m.captured(1).toInt();
        month = m.captured(2).toInt();
        day = m.captured(3).toInt();
    } else if (const auto m = parts.match(trimmed); m.hasMatch()) {
        // The order of day, month and year as the picture has it.
        const qsizetype d = datePicture.indexOf(QLatin1Char('d'));
        const qsizetype mo = datePicture.indexOf(QLatin1Char('M'));
        const qsizetype y = datePicture.indexOf(QLatin1Char('y'));
        // With "MM/dd/yyyy" the input "03/04/2024" is the 4th of March; with "dd.MM.yyyy", or a
        // picture without these letters, it is the 3rd of April.
        const bool monthFirst = mo >= 0 && d >= 0 && mo < d && (y < 0 || y > mo);
        const bool yearFirst = y >= 0 && (d < 0 || y < d) && (mo < 0 || y < mo);
        const QString a = m.captured(1), b = m.captured(2), c = m.captured(3);
        QString yearText;
        if (yearFirst) {
            yearText = a;
            month = b.toInt();
            day = c.toInt();
        } else if (monthFirst) {
            month = a.toInt();
            day = b.toInt();
            yearText = c;
        } else {
            day = a.toInt();
            month = b.toInt();
            yearText = c;
        }
        // Three-digit years are ambiguous, and a first part of more than two digits can only be a
        // year, so both are refused unless the order allows them.
        if (yearText.size() == 3 || (!yearFirst && a.size() > 2))
            return {};
        year = yearText.toInt();
        if (yearText.size() <= 2) {
            // Two digits: the century that puts the year at most 20 years ahead of today.
            const int now = QDate::currentDate().year();
            // In 2030, "50" gives 2050 and stays, while "51" gives 2051, which is past the limit,
            // and becomes 1951.
            year += (now / 100) * 100;
            if (year > now + 20)
                year -= 100;
        }
    } else {
        return {};
    }
    // Catches what the patterns let through, such as 31.02. or month 13.
    const QDate date(year, month, day);
    if (!date.isValid())
        return {};
    return date.toString(QStringLiteral("dd.MM.yyyy"));
}

// Compares year, month and day as one text, since the stored form would sort by day: "31.01.2024"
// becomes "20240131" and comes before "20240201". An unreadable date counts as empty, so a valid
// lower date is after an empty upper one.
bool CFilterFields::DateAfter(const QString& lower, const QString& upper) {
    const auto key = [](const QString& text) -> QString {
        const QDate date = QDate::fromString(text, QStringLiteral("dd.MM.yyyy"));
        return date.isValid() ? date.toString(QStringLiteral("yyyyMMdd")) : QString();
    };
    return key(lower) > key(upper);
}

QStringList CFilterFields::KindList(const QStringList& kindNames, const CTextTable* texts) {
    QStringList kinds;
    // Missing names become empty texts, so the message always stays the seventh item.
    for (int i = 0; i < 6; ++i)
        kinds << kindNames.value(i);
    kinds << (texts ? const_cast<CTextTable*>(texts)->GetMsgText(592) : QString());
    return kinds;
}
