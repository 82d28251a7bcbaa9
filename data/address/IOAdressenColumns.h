#pragma once
// The columns of the four address tables and their fields in CAdresse, shared by the reads
// and writes of CIOAdressen.

#include "address/Adresse.h"

#include <QString>
#include <QStringList>

class CExDatabase;

namespace AdressenColumns {

struct Field {
    int32_t CAdresse::*number = nullptr;
    QString CAdresse::*text = nullptr;
    int width = 0;
};

// ADRESSEN in its physical order; TESKOMM, TESBANK and TESATTR without their TESNR.
const QStringList& Adressen();
const QStringList& Komm();
const QStringList& Bank();
const QStringList& Attr();
Field FieldOf(const QString& column);
// The column's value as it stands in SQL: a number, or a literal of the cleaned text
// (CleanText) through the connection.
QString Value(const CExDatabase& db, const CAdresse& adresse, const QString& column);
// Whether every text of the four rows fits its column, counted in characters as written. The
// first that does not is named in message 1085, and the write must not start: SQLite would
// keep the whole text, PostgreSQL and MariaDB refuse the statement. Without `report` the
// message is left to a later call.
bool FitsColumns(CExDatabase* pDB, const CAdresse& adresse, bool report = true);
QString Values(const CExDatabase& db, const CAdresse& adresse, const QStringList& columns);
QString Assignments(const CExDatabase& db, const CAdresse& adresse, const QStringList& columns);
// Only the named columns (of the read columns: those of the four rows but the companions'
// TESNR) of the address, into the reset record with its TESNR, on a statement the connection
// keeps prepared for the list. False when any of the four rows is missing or the read failed.
bool ReadNamed(CExDatabase* pDB, long tesNr, const QStringList& columns, CAdresse* pAdresse);
// A lock holder as compared: one blank read as empty, leading blanks removed.
QString HolderText(const QString& stored);

} // namespace AdressenColumns
