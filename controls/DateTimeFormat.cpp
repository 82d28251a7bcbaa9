/*
 * Turns date pictures into %-formats and moves dates to and from text through them. ConvertPicture
 * runs once per picture; Format and Parse then both split its result with Tokens and walk the same
 * list from left to right, so a change to one placeholder usually concerns both. Names of days and
 * months come from the default QLocale. Nothing is kept between calls, and failure is reported as
 * an empty text or an invalid date.
 */
#include "DateTimeFormat.h"

#include <QLocale>

#include <vector>

namespace DateTimeFormatLocal {

// One placeholder of a %-format ('d', 'm', 'Y', ...), or a literal character (kind 0).
struct Token {
    // For 0 the literal member holds the character; otherwise literal is unused.
    char kind = 0;
    bool noPad = false; // "%#d"
    QChar literal;
};

// Splits "%#d.%m" into an unpadded d, a literal dot and a padded m. "%%" becomes a literal percent
// sign, and so does a single "%" at the very end, which has no letter to take.
std::vector<Token> Tokens(const QString& format) {
    std::vector<Token> tokens;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format[i];
        if (c != QLatin1Char('%') || i + 1 >= format.size()) {
            tokens.push_back({0, false, c});
            continue;
        }
        Token t;
        if (format[i + 1] == QLatin1Char('#') && i + 2 < format.size()) {
            t.noPad = true;
            ++i;
        }
        const QChar k = format[++i];
        if (k == QLatin1Char('%'))
            t.literal = k;
        else
            t.kind = k.toLatin1();
        tokens.push_back(t);
    }
    return tokens;
}

// The placeholder of a run of one picture letter; empty when the run has none.
QString Placeholder(QChar letter, qsizetype run) {
    struct Entry {
        char letter;
        int run;
        const char* output;
    };
    // Case matters and swaps sides: M is the month in a picture but the minute in a %-format, and
    // m the reverse. The run must match exactly, so five y find no entry and yield nothing.
    static const Entry table[] = {
        {'d', 1, "%#d"}, {'d', 2, "%d"},  {'d', 3, "%a"},  {'d', 4, "%A"},  {'M', 1, "%#m"},
        {'M', 2, "%m"},  {'M', 3, "%b"},  {'M', 4, "%B"},  {'y', 2, "%y"},  {'y', 3, "%Y"},
        {'y', 4, "%Y"},  {'h', 1, "%#I"}, {'h', 2, "%I"},  {'H', 1, "%#H"}, {'H', 2, "%H"},
        {'m', 1, "%#M"}, {'m', 2, "%M"},  {'t', 1, "%#p"}, {'t', 2, "%p"},
    };
    for (const Entry& e : table)
        if (letter == QLatin1Char(e.letter) && run == e.run)
            return QString::fromLatin1(e.output);
    return QString();
}

bool IsRunLetter(QChar c) {
    return QStringLiteral("dMyhHmt").contains(c);
}

QString Number(int value, int width) {
    // Pads but never cuts: 5 with width 2 gives "05", while 2024 with width 2 would stay "2024".
    return QString::number(value).rightJustified(width, QLatin1Char('0'));
}

int TwoDigitYear(int yy) {
    // 29 gives 2029 and 30 gives 1930.
    return yy < 30 ? 2000 + yy : 1900 + yy;
}

} // namespace DateTimeFormatLocal

using namespace DateTimeFormatLocal;

// Converts "d'. 'MMMM" to "%#d. %B": the single d becomes "%#d", the quoted dot and blank are
// copied, and the four M become "%B".
QString CDateTimeFormat::ConvertPicture(const QString& picture) {
    QString out;
    const qsizetype n = picture.size();
    for (qsizetype i = 0; i < n;) {
        const QChar c = picture[i];
        if (c == QLatin1Char('\'')) {
            for (++i; i < n; ++i) {
                if (picture[i] != QLatin1Char('\'')) {
                    out += picture[i] == QLatin1Char('%') ? QStringLiteral("%%") : picture[i];
                } else if (i + 1 < n && picture[i + 1] == QLatin1Char('\'')) {
                    out += QLatin1Char('\'');
                    ++i;
                } else {
                    break;
                }
            }
            // If the closing quote is absent, i already equals n here; stepping past it still ends
            // the outer loop.
            ++i; // the closing quote
            continue;
        }
        if (IsRunLetter(c)) {
            qsizetype run = 1;
            while (i + run < n && picture[i + run] == c)
                ++run;
            out += Placeholder(c, run);
            i += run;
            continue;
        }
        // A percent sign is doubled so that Tokens reads it back as a literal and not as the start
        // of a placeholder.
        out += c == QLatin1Char('%') ? QStringLiteral("%%") : QString(c);
        ++i;
    }
    return out;
}

QString CDateTimeFormat::Format(const QDate& date, const QString& format) {
    if (!date.isValid())
        return QString();
    const QLocale locale;
    QString out;
    for (const Token& t : Tokens(format)) {
        // Applies to day, month, hour and minute. Years have fixed widths, so the year 5 is
        // written "0005" by Y and "05" by y.
        const int pad = t.noPad ? 1 : 2;
        switch (t.kind) {
        case 0:
            out += t.literal;
            break;
        case 'd':
            out += Number(date.day(), pad);
            break;
        case 'm':
            out += Number(date.month(), pad);
            break;
        case 'Y':
            out += Number(date.year(), 4);
            break;
        case 'y':
            out += Number(date.year() % 100, 2);
            break;
        case 'a':
        case 'A':
            out += locale.dayName(date.dayOfWeek(),
                                  t.kind == 'a' ? QLocale::ShortFormat : QLocale::LongFormat);
            break;
        case 'b':
        case 'B':
            out += locale.monthName(date.month(),
                                    t.kind == 'b' ? QLocale::ShortFormat : QLocale::LongFormat);
            break;
        case 'H':
        case 'M':
            out += Number(0, pad);
            break;
        // Midnight on the twelve-hour clock is 12, with or without padding.
        case 'I':
            out += QStringLiteral("12");
            break;
        case 'p':
            out += locale.amText();
            break;
        default:
            break;
        }
    }
    return out;
}

// Reads "5/3/24" with "%d.%m.%Y" as 5 March 2024: the slashes pass for the dots, and 24 becomes
// 2024. The helpers below all advance the same pos, and -1 marks a field not read yet.
QDate CDateTimeFormat::Parse(const QString& text, const QString& format) {
    const std::vector<Token> tokens = Tokens(format);
    const qsizetype n = text.size();
    qsizetype pos = 0;
    int day = -1, month = -1, year = -1;
    bool hasDay = false, hasMonth = false;
    bool ended = false; // the text stopped before the format did
    auto skipBlanks = [&] {
        while (pos < n && text[pos].isSpace())
            ++pos;
    };
    // Stops after max digits, so fields without a separator can be told apart and the value cannot
    // overflow. The count lets the caller distinguish a typed 0 from no digits at all.
    auto digits = [&](int max, int* count) {
        skipBlanks();
        int value = 0;
        *count = 0;
        while (pos < n && *count < max && text[pos].isDigit()) {
            value = value * 10 + text[pos].digitValue();
            ++pos;
            ++*count;
        }
        return value;
    };
    auto letters = [&] {
        skipBlanks();
        const qsizetype start = pos;
        while (pos < n && text[pos].isLetter())
            ++pos;
        return text.mid(start, pos - start);
    };

    // Collected beforehand because the main loop may stop early; the checks at the end must tell a
    // field the text left out from one the format never had.
    for (const Token& t : tokens) {
        if (t.kind == 'd')
            hasDay = true;
        else if (t.kind == 'm' || t.kind == 'b' || t.kind == 'B')
            hasMonth = true;
    }
    const QLocale locale;
    for (const Token& t : tokens) {
        if (ended)
            break;
        skipBlanks();
        // Running out of text is not an error yet. "5.3" stops before the year and is accepted,
        // while "5" fails below for lack of a month.
        if (pos >= n) {
            ended = true;
            break;
        }
        int count = 0;
        switch (t.kind) {
        case 0:
            // The blanks were skipped above, so a blank in the format matches any number of them,
            // including none.
            if (t.literal.isSpace())
                break;
            if (text[pos] == t.literal || (!text[pos].isLetterOrNumber() && !t.literal.isLetter()))
                ++pos;
            else
                return QDate();
            break;
        case 'd':
            day = digits(2, &count);
            break;
        case 'm':
            month = digits(2, &count);
            break;
        case 'Y':
            year = digits(4, &count);
            // Decided by the digits typed, not by the value: "24" means 2024, but "0024" stays the
            // year 24.
            if (count && count <= 2)
                year = TwoDigitYear(year);
            break;
        case 'y':
            year = digits(2, &count);
            if (count)
                year = TwoDigitYear(year);
            break;
        // Times are read past and dropped, without a check of their range.
        case 'H':
        case 'I':
        case 'M':
            digits(2, &count);
            break;
        case 'b':
        case 'B': {
            const QString name = letters();
            // Long and short names are both accepted for either placeholder, regardless of case.
            for (int m = 1; m <= 12 && month < 0; ++m)
                if (!name.isEmpty() && (name.compare(locale.monthName(m, QLocale::LongFormat),
                                                     Qt::CaseInsensitive) == 0 ||
                                        name.compare(locale.monthName(m, QLocale::ShortFormat),
                                                     Qt::CaseInsensitive) == 0))
                    month = m;
            count = month > 0 ? 1 : 0;
            break;
        }
        default: // names of days and the day half carry nothing the date needs
            count = letters().isEmpty() ? 0 : 1;
            break;
        }
        // A placeholder that consumed nothing makes the text invalid. Literals leave count at 0
        // and are exempt by their kind.
        if (t.kind && !count)
            return QDate();
    }
    skipBlanks();
    // Text left over after the format means no date, as in "5.3.2024x".
    if (pos < n)
        return QDate();
    if ((hasDay && day < 0) || (hasMonth && month < 0))
        return QDate();
    // A format of month and year alone stands for the first of the month, so "03.2024" with
    // "%m.%Y" gives 1 March 2024. A format without a month never gives a date.
    if (!hasDay)
        day = 1;
    if (!hasMonth)
        return QDate();
    if (year < 0)
        year = QDate::currentDate().year();
    if (year < 1 || year > 9999)
        return QDate();
    // QDate itself rejects impossible days, so 31 February comes back invalid, as does 29 February
    // when the year filled in above is not a leap year.
    return QDate(year, month, day);
}
