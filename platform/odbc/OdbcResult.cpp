/*
 * Thin wrappers that compare plain int codes with the constants and macro of sql.h.
 */
#include "OdbcResult.h"

#include <sql.h>

namespace OdbcResult {

bool Succeeded(int code) {
    return SQL_SUCCEEDED(code);
}

bool Success(int code) {
    return code == SQL_SUCCESS;
}

bool NoData(int code) {
    return code == SQL_NO_DATA;
}

int Error() {
    return SQL_ERROR;
}

} // namespace OdbcResult
