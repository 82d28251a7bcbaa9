// Loadable SQLite extension, named in the data source with LoadExt=: replaces UPPER and LOWER
// (which SQLite applies to ASCII letters only) with the simple Unicode case mapping, and adds
// SOUNDEX and the collation GERMAN (German dictionary order, GermanOrder.h). SQLite finds the entry
// point from the file name: tessqlite.so -> sqlite3_tessqlite_init.

#include "CaseMap.h"
#include "GermanOrder.h"
#include "Soundex.h"

#include <sqlite3ext.h>
#include <string>

SQLITE_EXTENSION_INIT1

namespace {

using Transform = std::string (*)(std::string_view);

template <Transform F> void TextFunction(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    if (text == nullptr) {
        sqlite3_result_error_nomem(ctx);
        return;
    }
    const std::string result = F(std::string_view(text, sqlite3_value_bytes(argv[0])));
    sqlite3_result_text64(ctx, result.data(), result.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

int CompareGerman(void*, int lengthA, const void* a, int lengthB, const void* b) {
    return casemap::CompareGerman(std::string_view(static_cast<const char*>(a), lengthA),
                                  std::string_view(static_cast<const char*>(b), lengthB));
}

} // namespace

extern "C" __attribute__((visibility("default"))) int
sqlite3_tessqlite_init(sqlite3* db, char** /*errorMessage*/, const sqlite3_api_routines* api) {
    SQLITE_EXTENSION_INIT2(api);
    constexpr int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
    struct {
        const char* name;
        void (*function)(sqlite3_context*, int, sqlite3_value**);
    } const functions[] = {
        {"upper", TextFunction<casemap::UpperUtf8>},
        {"lower", TextFunction<casemap::LowerUtf8>},
        {"soundex", TextFunction<casemap::Soundex>},
    };
    for (const auto& f : functions) {
        const int rc = sqlite3_create_function_v2(db, f.name, 1, flags, nullptr, f.function,
                                                  nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK)
            return rc;
    }
    return sqlite3_create_collation_v2(db, "GERMAN", SQLITE_UTF8, nullptr, CompareGerman, nullptr);
}
