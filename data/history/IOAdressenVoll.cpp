#include "history/IOAdressenVoll.h"

#include "ExDatabase.h"

#include <algorithm>

namespace {

// The C library's white space, which the stored codes were trimmed of.
bool IsCSpace(QChar c) {
    return c == QLatin1Char(' ') || (c >= QLatin1Char('\t') && c <= QLatin1Char('\r'));
}

constexpr int kCodeWidth = 18;

} // namespace

CIOAdressenVoll::CIOAdressenVoll(CLogIn* pLogIn, CExDatabase* pDB, int lockMode, int numberLimit)
    : CTesCommonObj(QStringLiteral("ADRESSEN"), pLogIn, pDB, lockMode, numberLimit) {
#define TES_VOLL_BIND_INT(Field, Name) AddColumn(QStringLiteral(#Field), &Field);
#define TES_VOLL_BIND_TEXT(Field, Name, W) AddColumn(QStringLiteral(#Field), &Field, W);
#define TES_VOLL_NO_COLUMN(Field, Name, W)
    TES_ADRESSENVOLL_FIELDS(TES_VOLL_BIND_INT, TES_VOLL_BIND_TEXT, TES_VOLL_NO_COLUMN)
#undef TES_VOLL_BIND_INT
#undef TES_VOLL_BIND_TEXT
#undef TES_VOLL_NO_COLUMN
    m_columns.erase(std::remove_if(m_columns.begin(), m_columns.end(),
                                   [](const Column& c) { return c.name == QLatin1String("NR"); }));
    SetKeyColumn(QStringLiteral("TESNR"));
    BuildStatements();
    // TESNR is the one column the four tables share: named by its table, and the joins.
    m_strSelect.replace(QStringLiteral(" TESNR,"), QStringLiteral(" ADRESSEN.TESNR,"));
    m_strSelect.replace(QStringLiteral("FROM ADRESSEN"),
                        QStringLiteral("FROM ADRESSEN, TESKOMM, TESBANK, TESATTR"));
    m_strSelect.replace(QStringLiteral("WHERE TESNR = %ld"),
                        QStringLiteral("WHERE ADRESSEN.TESNR = %ld AND TESKOMM.TESNR = "
                                       "ADRESSEN.TESNR AND TESBANK.TESNR = ADRESSEN.TESNR AND "
                                       "TESATTR.TESNR = ADRESSEN.TESNR"));
}

const RecordFieldList<CIOAdressenVoll>& CIOAdressenVoll::Fields() {
    using Self = CIOAdressenVoll;
    static const RecordFieldList<CIOAdressenVoll> fields = [] {
        RecordFieldList<CIOAdressenVoll> list;
        TES_ADRESSENVOLL_FIELDS(TES_LIST_INT, TES_LIST_TEXT, TES_LIST_TEXT)
        return list;
    }();
    return fields;
}

CIOAdressenVoll& CIOAdressenVoll::operator=(const CIOAdressenVoll& other) {
    if (this == &other)
        return *this;
    for (const auto& number : Fields().numbers)
        this->*number.field = other.*number.field;
    for (const auto& text : Fields().texts)
        this->*text.field = other.*text.field;
    return *this;
}

QList<std::pair<QString, int>> CIOAdressenVoll::Columns() const {
    QList<std::pair<QString, int>> columns;
    for (const Column& column : m_columns)
        columns.append({column.name, column.width});
    return columns;
}

QString CIOAdressenVoll::Value(const QString& column) const {
    for (const auto& number : Fields().numbers)
        if (column == QLatin1String(number.name))
            return QString::number(this->*number.field);
    for (const auto& text : Fields().texts)
        if (column == QLatin1String(text.name))
            return FieldText(this->*text.field);
    return FieldText(column == QLatin1String("CREATEUSER")   ? CREATEUSER
                     : column == QLatin1String("CREATEDATE") ? CREATEDATE
                     : column == QLatin1String("MODIFYUSER") ? MODIFYUSER
                     : column == QLatin1String("MODIFYDATE") ? MODIFYDATE
                                                             : QString());
}

// KOMM1 to KOMM25 follow each other among the members.
QString CIOAdressenVoll::GetKomm(int n) const {
    if (n < 1 || n > KommCount)
        return QString();
    static const size_t first = [] {
        const auto& texts = Fields().texts;
        return size_t(std::find_if(texts.begin(), texts.end(),
                                   [](const auto& t) { return qstrcmp(t.name, "KOMM1") == 0; }) -
                      texts.begin());
    }();
    return FieldText(this->*Fields().texts[first + size_t(n - 1)].field);
}

bool CIOAdressenVoll::ResetStamm() {
    SetVariante(0);
    SetAdresse(QString());
    SetArt(0);
    SetStufe(5);
    // FIRMA through Reserve6, the members without a column included; the dates belong to the
    // commercial part.
    bool inside = false;
    for (const auto& text : Fields().texts) {
        const QLatin1String name(text.name);
        inside = inside || name == QLatin1String("FIRMA");
        if (inside && !name.startsWith(QLatin1String("DATUM")))
            (this->*text.field).clear();
        if (name == QLatin1String("Reserve6"))
            break;
    }
    SetSemaphore(QString());
    SetInUse(QString());
    SetAktUser(0);
    SetCreateUser(QString());
    SetModifyUser(QString());
    SetCreateDate(QString());
    SetModifyDate(QString());
    SetStatus(0);
    SetLokal(0);
    SetPrivat(0);
    SetExtLocks(QString());
    SetAPLZ(QString());
    SetAmt(0);
    return true;
}

bool CIOAdressenVoll::ResetAttribute() {
    SetAttrNr1(QString(AttributeFlags, QLatin1Char('0')));
    SetAttrNr2(QString(AttributeFlags, QLatin1Char('0')));
    return true;
}

bool CIOAdressenVoll::ResetKomm() {
    for (const auto& text : Fields().texts)
        if (QLatin1String(text.name).startsWith(QLatin1String("KOMM")))
            (this->*text.field).clear();
    return true;
}

bool CIOAdressenVoll::ResetZusatz() {
    for (QString* text : {&DATUM1, &DATUM2, &DATUM3, &DATUM4, &SONSTIGES, &FILIALEVON, &BANK1,
                          &KONTO1, &BLZ1, &BANK2, &KONTO2, &BLZ2, &IDNUMMERF, &IDNUMMERV})
        text->clear();
    for (int32_t* number : {&SKONTOF, &SKONTOV, &RABATTF, &RABATTV, &ZIELF, &ZIELV})
        *number = 0;
    return true;
}

int CIOAdressenVoll::FindByAdresse(const QString& code, QList<uint32_t>* tesNrs) {
    if (!m_pDB) {
        tesNrs->clear();
        return m_nRetCode = SQL_ERROR;
    }
    // The code is the user's: quoted as the server reads string literals. MariaDB compares
    // VARCHAR without trailing blanks, so there a code with trailing blanks finds the code
    // without them too; the number codes, the ones that are padded, are padded in front.
    return List1(tesNrs, QStringLiteral("ADRESSE = '%1'").arg(m_pDB->Quote(NormalizeAdresse(code))),
                 QStringLiteral("FIRMA, NAME"));
}

// A code that reads back as the same decimal number (no sign but '-', no leading zero, no
// trailing character) is stored right-aligned, as the number codes of new addresses are.
QString CIOAdressenVoll::NormalizeAdresse(const QString& code) {
    qsizetype start = 0;
    while (start < code.size() && IsCSpace(code.at(start)))
        ++start;
    const QString trimmed = code.mid(start);
    bool ok = false;
    const int number = trimmed.toInt(&ok);
    if (!ok || QString::number(number) != trimmed)
        return trimmed;
    return QString(std::max<qsizetype>(0, kCodeWidth - trimmed.size()), QLatin1Char(' ')) + trimmed;
}
