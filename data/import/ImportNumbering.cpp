#include "import/ImportNumbering.h"

#include "TextTrim.h"
#include "address/IOAdressen.h"
#include "import/ImportSettings.h"

namespace ImportNumberingLocal {

enum CodeInUse { MakeVariant = 0, Skip = 1, SearchNew = 2, Prefix = 3 };

} // namespace ImportNumberingLocal

QString CImportNumbering::NormalizeNumber(const QString& code) {
    const QString text = WithoutLeadingBlanks(code);
    bool number = false;
    const long long value = text.toLongLong(&number);
    if (number && QString::number(value) == text)
        return text.rightJustified(18, QLatin1Char(' '));
    return text;
}

QString CImportNumbering::NewImportNumber(CAdresse* record, const QString& code, long position,
                                          bool* skip) {
    using namespace ImportNumberingLocal;
    *skip = false;
    const QString t = WithoutLeadingBlanks(code);
    const QString start = m_settings.m_strStartwert;
    QString result;
    if (!start.isEmpty())
        result = m_settings.m_strPraefix + QString::number(start.toLongLong() + position - 1);
    else if (t.isEmpty())
        result = m_table->FindNewAdresse(m_strLetzteNr, true);
    else
        result = code;
    result = NormalizeNumber(result);
    if (m_table->FindOrgTesNr(result) > 0) {
        const unsigned option = m_settings.m_arrOptionen.value(0);
        if (!start.isEmpty() || option == MakeVariant) {
            record->VARIANTE = 1;
        } else if (option == Skip) {
            *skip = true;
        } else if (option == SearchNew) {
            result = m_table->FindNewAdresse(m_strLetzteNr, true);
        } else if (option == Prefix) {
            result = NormalizeNumber(QStringLiteral("IMP-") + t);
            if (m_table->FindOrgTesNr(result) > 0)
                record->VARIANTE = 1;
        }
    }
    m_strLetzteNr = result;
    return result;
}
