/*
 * Keeps the codes in use in two sets, plain numbers by value and other codes by text, and picks
 * the code of an imported address against them. Load fills the sets and has to run before the
 * first NewImportNumber, or no code of the stock counts as in use. A wanted code is normalized,
 * looked up, and on a hit handled by the import option. NewImportNumber only remembers its result
 * as the next proposal; the code enters the sets when the caller reports it by Taken.
 */
#include "import/ImportNumbering.h"

#include "ExDatabase.h"
#include "TextTrim.h"
#include "address/IOAdressen.h"
#include "import/ImportSettings.h"

#include <QStringList>

namespace {

enum CodeInUse { MakeVariant = 0, Skip = 1, SearchNew = 2, Prefix = 3 };

// "120b" gives 120. "A7" gives 0, as an empty text converts to 0; FreeCode raises that to 1.
qlonglong LeadingNumber(const QString& code) {
    const QString t = code.trimmed();
    qsizetype end = 0;
    while (end < t.size() && t.at(end).isDigit())
        ++end;
    return t.left(end).toLongLong();
}

// The value of a code that QString::number writes for it, so that a number and its text map
// one to one ("007", "+7" and "-0" stay texts).
bool PlainNumber(QStringView code, qint64* value) {
    const bool negative = code.startsWith(QLatin1Char('-'));
    const QStringView digits = negative ? code.mid(1) : code;
    // 18 digits always fit; a longer code is kept by its text.
    if (digits.isEmpty() || digits.size() > 18 || (digits.size() > 1 && digits.at(0) == u'0') ||
        (negative && digits == u"0"))
        return false;
    qint64 n = 0;
    for (const QChar c : digits) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
        n = n * 10 + (c.unicode() - u'0');
    }
    *value = negative ? -n : n;
    return true;
}

} // namespace

void CImportNumbering::Load() {
    m_numbers.clear();
    m_codes.clear();
    QStringList codes;
    CIOAdressen(m_db).ListAdressen(&codes, true);
    m_numbers.reserve(codes.size());
    for (const QString& code : codes)
        Insert(code);
    m_newest.clear();
    m_db->SQL_FetchString(QStringLiteral("select ADRESSE from ADRESSEN order by TESNR DESC"),
                          &m_newest);
}

void CImportNumbering::Insert(QStringView code) {
    const QStringView t = code.trimmed();
    if (qint64 n = 0; PlainNumber(t, &n))
        m_numbers.insert(n);
    else
        m_codes.insert(t.toString());
}

void CImportNumbering::Taken(const QString& code) {
    Insert(code);
    m_newest = code;
}

// Trims as Insert does, so a code padded by NormalizeNumber finds the entry of the unpadded one.
bool CImportNumbering::Carried(QStringView code) const {
    const QStringView t = code.trimmed();
    if (qint64 n = 0; PlainNumber(t, &n))
        return m_numbers.contains(n);
    return m_codes.contains(t.toString());
}

QString CImportNumbering::FreeCode() const {
    const QString proposal = m_strLetzteNr.trimmed();
    if (!proposal.isEmpty() && !Carried(proposal))
        return proposal;
    // With newest code "120" and 121 also in use, the count passes both and returns "122". Nothing
    // is reserved: without Taken the next call can return the same code.
    qlonglong n = qMax(LeadingNumber(m_newest), 1LL);
    while (Carried(QString::number(n)))
        ++n;
    return QString::number(n);
}

QString CImportNumbering::NormalizeNumber(const QString& code) {
    const QString text = WithoutLeadingBlanks(code);
    if (qint64 value = 0; PlainNumber(text, &value))
        return text.rightJustified(CIOAdressen::CodeWidth, QLatin1Char(' '));
    bool number = false;
    // Writing the value back tells numbers from look-alikes: "007" reads as 7, which differs from
    // the text, so it stays unpadded.
    const long long value = text.toLongLong(&number);
    if (number && QString::number(value) == text)
        return text.rightJustified(CIOAdressen::CodeWidth, QLatin1Char(' '));
    return text;
}

QString CImportNumbering::NewImportNumber(CAdresse* record, const QString& code, long position,
                                          bool* skip) {
    *skip = false;
    const QString t = WithoutLeadingBlanks(code);
    const QString start = m_settings.m_strStartwert;
    QString result;
    // The source code is ignored here: start value 1000 and position 3 give 1002 behind the
    // prefix.
    if (!start.isEmpty())
        result = m_settings.m_strPraefix + QString::number(start.toLongLong() + position - 1);
    else if (t.isEmpty())
        result = FreeCode();
    else
        result = code;
    result = NormalizeNumber(result);
    if (Carried(result)) {
        const unsigned option = m_settings.m_arrOptionen.value(0);
        // A numbered run makes a variant whatever the option says, since its code is fixed by the
        // position.
        if (!start.isEmpty() || option == MakeVariant) {
            record->VARIANTE = 1;
        } else if (option == Skip) {
            *skip = true;
        } else if (option == SearchNew) {
            result = NormalizeNumber(FreeCode());
        } else if (option == Prefix) {
            result = NormalizeNumber(QStringLiteral("IMP-") + t);
            if (Carried(result))
                record->VARIANTE = 1;
        }
    }
    // Remembered even for a skipped address; FreeCode checks it again before proposing it.
    m_strLetzteNr = result;
    return result;
}
