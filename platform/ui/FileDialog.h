#pragma once
// The file dialogs of the programs, all of them Qt's own dialog with an icon provider that
// judges a file by its name alone. Qt's default provider (and the desktop's dialog) reads the
// start of every file whose name says nothing, as an SQLite file's ".db" says nothing, and
// closes it again: closing any descriptor of a file drops every POSIX lock the process holds
// on it, so a dialog on the folder of an open stock would take the SQLite driver's locks away
// from under its connection.

#include <QAbstractFileIconProvider>
#include <QFileDialog>
#include <QString>
#include <QStringList>

class QWidget;

// Icons and type names from the file's name and kind (file, folder, link) only; the file
// itself is never opened.
class CNameIconProvider : public QAbstractFileIconProvider {
public:
    QIcon icon(IconType type) const override;
    QIcon icon(const QFileInfo& info) const override;
    QString type(const QFileInfo& info) const override;

    // The provider every file dialog uses.
    static CNameIconProvider* Shared();
};

class CFileDialog : public QFileDialog {
    Q_OBJECT
public:
    explicit CFileDialog(QWidget* parent = nullptr, const QString& caption = QString(),
                         const QString& directory = QString());

    // The stand-ins of QFileDialog's static functions: "" or an empty list when cancelled.
    static QString OpenFileName(QWidget* parent, const QString& caption, const QString& directory,
                                const QStringList& filters);
    static QStringList OpenFileNames(QWidget* parent, const QString& caption,
                                     const QString& directory, const QStringList& filters);
    static QString ExistingDirectory(QWidget* parent, const QString& caption,
                                     const QString& directory);
};
