#pragma once
// The files that the open SQLite connections of this process hold.

#include <QString>

namespace HeldDatabaseFiles {

// Whether the file is the database file of an open SQLite connection of this process, or its
// write-ahead log or shared-memory index. Such a file is read only through the connection:
// closing any other descriptor of it drops every POSIX lock that the driver holds on it in this
// process, and another program's closing connection would then delete the log under this one.
bool Contains(const QString& path);

} // namespace HeldDatabaseFiles
