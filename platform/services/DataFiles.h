#pragma once
// Where the system's shared files are (the empty database, daten.txt, the example letters,
// email.txt, help): beside the program in a build folder, where they are built; otherwise in
// the folder "tes" of the XDG data directories ($XDG_DATA_HOME, then $XDG_DATA_DIRS, usually
// /usr/share/tes once installed). The user's own stock lives elsewhere ($XDG_DATA_HOME/tes),
// and is never looked for here.

#include <QString>

namespace DataFiles {

// The folder of the shared files: the program's own when the empty database is beside it,
// else the first data directory that holds it, else the program's folder. The program folder
// empty: the running program's.
QString Folder(const QString& programFolder = QString());
// A shared file or folder: beside the program when it is there, else the first one found in
// the data directories, else the path beside the program (where it is missing).
QString Locate(const QString& relative, const QString& programFolder = QString());
} // namespace DataFiles
