#pragma once
// The size of every table object's statement buffer, in characters: 100000 in the main program,
// 15000 in the two administration programs. A build sets it with -DTABLE_SQL_SIZE=n.
// A statement that would not fit is refused with a report; it is never cut.

#ifndef TABLE_SQL_SIZE
#define TABLE_SQL_SIZE 100000
#endif
