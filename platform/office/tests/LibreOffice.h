#pragma once
// Reads documents back with the office suite in headless mode, under a profile of its own in
// a temporary folder, so that the user's settings stay untouched.

#include <QString>
#include <QStringList>

namespace LibreOffice {

// The program, empty when it is not installed.
QString Program();
// Converts all files in one run ("txt", "pdf", or a filter with options such as
// "csv:Text - txt - csv (StarCalc):9,34,76") into the folder; the outputs keep the base names.
// False with the program's output in *log when the run or an output failed.
bool Convert(const QStringList& files, const QString& format, const QString& folder, QString* log);
// A file's text as read (UTF-8, without byte-order mark, line ends "\n").
QString ReadText(const QString& path);

} // namespace LibreOffice
