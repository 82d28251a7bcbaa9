#include "history/IOAdressenVoll.h"

#include <algorithm>

namespace {

struct FullColumn {
    const char* name;
    int width; // 0: 32-bit number
};

// ADRESSEN, TESKOMM, TESBANK and TESATTR without the key columns of the three joined tables.
QList<FullColumn> FullColumns() {
    QList<FullColumn> columns;
    for (const char* name :
         {"TESNR", "STUFE", "VARIANTE", "ART", "AKTUSER", "STATUS", "LOKAL", "PRIVAT", "AMT",
          "SKONTOF", "SKONTOV", "RABATTF", "RABATTV", "ZIELF", "ZIELV"})
        columns.append({name, 0});
    columns.append({"ADRESSE", 18});
    for (const char* name :
         {"FIRMA", "FIRMA2", "FIRMA3", "ABTEILUNG", "GEBAEUDE", "BANREDE", "ANREDE", "BERUF"})
        columns.append({name, 40});
    columns.append({"POSITION", 55});
    for (const char* name : {"TITEL", "TITEL2", "VORNAME", "NAME"})
        columns.append({name, 40});
    columns.append({"ZUSATZ", 55});
    columns.append({"LANDKENNUNG", 3});
    columns.append({"LAND", 40});
    columns.append({"STAAT", 40});
    columns.append({"STRASSE", 55});
    columns.append({"PLZ", 16});
    columns.append({"ORT", 40});
    columns.append({"STRZUSATZ", 60});
    columns.append({"POSTFACH", 16});
    columns.append({"PPLZ", 5});
    columns.append({"PFORT", 40});
    columns.append({"GPLZ", 5});
    columns.append({"GKORT", 40});
    for (const char* name : {"DATUM1", "DATUM2", "DATUM3", "DATUM4"})
        columns.append({name, 8});
    for (const char* name : {"BANREDE2", "ANREDE2", "BERUF2"})
        columns.append({name, 40});
    columns.append({"POSITION2", 55});
    for (const char* name : {"TITEL21", "TITEL22", "VORNAME2", "NAME2"})
        columns.append({name, 40});
    columns.append({"ZUSATZ2", 55});
    columns.append({"EXTLOCKS", 10});
    columns.append({"APLZ", 4});
    static const QList<QByteArray> komm = [] {
        QList<QByteArray> names;
        for (int k = 1; k <= 25; ++k)
            names << "KOMM" + QByteArray::number(k);
        return names;
    }();
    for (const QByteArray& name : komm)
        columns.append({name.constData(), 150});
    columns.append({"SONSTIGES", 18});
    columns.append({"FILIALEVON", 18});
    columns.append({"BANK1", 30});
    columns.append({"KONTO1", 15});
    columns.append({"BLZ1", 15});
    columns.append({"BANK2", 30});
    columns.append({"KONTO2", 15});
    columns.append({"BLZ2", 15});
    columns.append({"IDNUMMERF", 18});
    columns.append({"IDNUMMERV", 18});
    columns.append({"ATTRNR1", 250});
    columns.append({"ATTRNR2", 250});
    return columns;
}

} // namespace

CIOAdressenVoll::CIOAdressenVoll(CLogIn* pLogIn, CExDatabase* pDB, int lockMode, int numberLimit)
    : CTesCommonObj(QStringLiteral("ADRESSEN"), pLogIn, pDB, lockMode, numberLimit) {
    const QList<FullColumn> columns = FullColumns();
    // The maps are filled before any member is registered: their nodes keep their addresses.
    for (const FullColumn& column : columns) {
        if (column.width == 0)
            m_numbers.insert(QString::fromLatin1(column.name), 0);
        else
            m_texts.insert(QString::fromLatin1(column.name), QString());
    }
    for (const FullColumn& column : columns) {
        const QString name = QString::fromLatin1(column.name);
        if (column.width == 0)
            AddColumn(name, &m_numbers[name]);
        else
            AddColumn(name, &m_texts[name], column.width);
    }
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

QList<std::pair<QString, int>> CIOAdressenVoll::Columns() const {
    QList<std::pair<QString, int>> columns;
    for (const Column& column : m_columns)
        columns.append({column.name, column.width});
    return columns;
}

QString CIOAdressenVoll::Value(const QString& column) const {
    if (const auto number = m_numbers.constFind(column); number != m_numbers.cend())
        return QString::number(number.value());
    if (const auto text = m_texts.constFind(column); text != m_texts.cend())
        return FieldText(text.value());
    return FieldText(column == QLatin1String("CREATEUSER")   ? CREATEUSER
                     : column == QLatin1String("CREATEDATE") ? CREATEDATE
                     : column == QLatin1String("MODIFYUSER") ? MODIFYUSER
                     : column == QLatin1String("MODIFYDATE") ? MODIFYDATE
                                                             : QString());
}
