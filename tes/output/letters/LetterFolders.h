#pragma once
// Where letter templates lie and how names made from address data become file names.

#include <QString>
#include <QStringList>

namespace LetterFolders {

// The template folder of a sender's stored column (single or serial documents). A stored path
// may come from an older installation with "\" separators; it is read with "/" and always ends
// with "/". A column that is empty or names no folder gives the shipped examples.
QString TemplateFolder(const QString& stored, bool serial);
// The shipped example templates: "beispiele_word2000/qfed/" (single) or ".../qfsd/" (serial)
// in the program's data folder, the first of the XDG data folders' "tes/..." that exists, else
// beside the program.
QString ExamplesFolder(bool serial);
// The files of the folder by name, without folders and hidden files (an open document's lock
// file among them).
QStringList TemplateFiles(const QString& folder);

// Where a save dialog for a proposed file name opens: the folder of a full path, else the
// user's documents folder (made when it is missing), else the home folder.
QString SaveFolder(const QString& proposed);

// A text of address data as part of a file name: letters, digits, "_" and "-" only, so that
// the name stays one name inside the folder it is saved to.
QString SafeFileBase(const QString& text);
// The folder of a full path, up to and including its last "/", and its file name.
QString FolderOf(const QString& path);
QString FileNameOf(const QString& path);

} // namespace LetterFolders
