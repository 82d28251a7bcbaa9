#pragma once
// The addresses the report tests and screenshots show: the communication kinds and five
// attributes of the test stock, address 7 with every kind of field filled, two notes and a
// document, and a plain address 8. The login record becomes an administrator's (user 1).

#include "SqlDialect.h"

#include <QString>

class CExDatabase;
class CFormatterDocument;
class CLogIn;

bool AddReportStock(const QString& connectString, SqlDialect dialect, CExDatabase* db,
                    CLogIn* login, QString* error);
// Field names "F<code>" (communication kind 3 has none), the first two kind names.
void FillReportFieldNames(CFormatterDocument& doc);
