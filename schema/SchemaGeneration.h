#pragma once
// The generations of the schema: the current one, which every new stock gets, and the one
// before it, which the user-management program still upgrades at logon (communication columns
// of 50 characters, stamps written "dd.mm.yyyy hh:mm:ss", none of the newer output formats).

enum class SchemaGeneration { Current, Previous };

// The VERSION of ADMININFO that a stock of the previous generation carries.
inline constexpr int kPreviousSchemaVersion = 2008300;
// The width of KOMM1 to KOMM25 in the previous generation.
inline constexpr int kPreviousKommWidth = 50;
