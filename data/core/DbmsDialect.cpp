#include "core/DbmsDialect.h"

namespace {

using B = CDbmsDialect::Backslash;
using P = CDbmsDialect::Probe;

// In the order of matching: the whole-name entries must not be taken by a longer name.
const CDbmsDialect kDialects[] = {
    {"ACCESS", 0, "%", "ucase", "", "LTRIM", "", B::Never, P::Wildcard},
    {"SQLBASE", 0, "%", "@UPPER", "@LOWER", "@TRIM", "", B::Never, P::Umlaut},
    {"MICROSOFT SQL SERVER", 0, "%", "UPPER", "", "LTRIM", "SOUNDEX", B::Never, P::ServerUser},
    {"DB2", 3, "%", "UPPER", "", "LTRIM", "", B::Never, P::None},
    {"MYSQL", 5, "%", "UPPER", "", "LTRIM", "", B::AskSqlMode, P::None},
    {"MARIADB", 7, "%", "UPPER", "", "LTRIM", "", B::AskSqlMode, P::None},
    {"SQLITE", 6, "%", "UPPER", "", "LTRIM", "SOUNDEX", B::Never, P::None},
    {"ORACLE", 6, "%", "UPPER", "", "LTRIM", "SOUNDEX", B::Never, P::ServerUserCharset},
    {"SAP DB", 6, "%", "UCASE", "", "LTRIM", "", B::Never, P::None},
    {"MAX DB", 6, "%", "UCASE", "", "LTRIM", "", B::Never, P::None},
    {"INFORMIX", 8, "%", "UPPER", "", "TRIM", "", B::Never, P::None},
    {"FIREBIRD", 8, "%", "UPPER", "", "LTRIM", "", B::Always, P::None},
    {"POSTGRESQL", 10, "%", "UPPER", "LOWER", "LTRIM", "", B::AskStandardStrings, P::Umlaut},
};

} // namespace

const CDbmsDialect* CDbmsDialect::Find(const QString& dbmsName) {
    for (const CDbmsDialect& dialect : kDialects) {
        const QString name = QString::fromLatin1(dialect.name);
        const bool match = dialect.matchLength == 0 ? dbmsName == name
                                                    : dbmsName.left(dialect.matchLength) == name;
        if (match)
            return &dialect;
    }
    return nullptr;
}
