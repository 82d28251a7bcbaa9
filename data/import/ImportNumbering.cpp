#include "import/ImportNumbering.h"

#include "ExDatabase.h"
#include "TextTrim.h"
#include "address/IOAdressen.h"
#include "import/ImportSettings.h"

#include <QStringList>

namespace {

enum CodeInUse { MakeVariant = 0, Skip = 1, SearchNew = 2, Prefix = 3 };

qlonglong LeadingNumber(const QString& code) {
    const QString t = code.trimmed();
    qsizetype end = 0;
    while (end < t.size() && t.at(end).isDigit())
        ++end;
    return t.left(end).toLongLong();
}

} // namespace

void CImportNumbering::Load() {
    m_codes.clear();
    QStringList codes;
    CIOAdressen(m_db).ListAdressen(&codes, true);
    for (const QString& code : codes)
        m_codes.insert(code.trimmed());
    m_newest.clear();
    m_db->SQL_FetchString(QStringLiteral("select ADRESSE from ADRESSEN order by TESNR DESC"),
                          &m_newest);
}

void CImportNumbering::Taken(const QString& code) {
    m_codes.insert(code.trimmed());
    m_newest = code;
}

bool CImportNumbering::Carried(const QString& code) const {
    return m_codes.contains(code.trimmed());
}

QString CImportNumbering::FreeCode() const {
    const QString proposal = m_strLetzteNr.trimmed();
    if (!proposal.isEmpty() && !Carried(proposal))
        return proposal;
    qlonglong n = qMax(LeadingNumber(m_newest), 1LL);
    while (Carried(QString::number(n)))
        ++n;
    return QString::number(n);
}

QString CImportNumbering::NormalizeNumber(const QString& code) {
    const QString text = WithoutLeadingBlanks(code);
    bool number = false;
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
    if (!start.isEmpty())
        result = m_settings.m_strPraefix + QString::number(start.toLongLong() + position - 1);
    else if (t.isEmpty())
        result = FreeCode();
    else
        result = code;
    result = NormalizeNumber(result);
    if (Carried(result)) {
        const unsigned option = m_settings.m_arrOptionen.value(0);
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
    m_strLetzteNr = result;
    return result;
}
