#pragma once
// How a code that an operation of the database layer answers reads. The table classes hand the
// driver's return code on; their callers above that layer ask these instead of keeping an ODBC
// header of their own.

namespace OdbcResult {

// Success, also with a warning (a text cut to its column).
bool Succeeded(int code);
// Success without a warning.
bool Success(int code);
// No row, or no further row: the end of a complete list, a read that found nothing.
bool NoData(int code);
// The code of an operation that ran nothing (no connection, input refused before any SQL).
int Error();

} // namespace OdbcResult
