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
    // Without a directory they start in the folder last used for `kind` (StartFolder), and a
    // choice is remembered for it.
    static QString OpenFileName(QWidget* parent, const QString& caption, const QString& directory,
                                const QStringList& filters, const QString& kind = QString());
    static QStringList OpenFileNames(QWidget* parent, const QString& caption,
                                     const QString& directory, const QStringList& filters,
                                     const QString& kind = QString());
    static QString ExistingDirectory(QWidget* parent, const QString& caption,
                                     const QString& directory);

    // Where a dialog for a kind of file starts: the folder last used for that kind, else the
    // user's documents folder (made when it is missing), else the home folder; never the
    // folder the program was started in.
    static QString StartFolder(const QString& kind);
    // Remembers the folder of a chosen file (or a chosen folder) for the next dialog of the
    // kind.
    static void RememberFolder(const QString& kind, const QString& chosen);
    // The user's documents folder, made when it is missing; the home folder when it cannot be.
    static QString DocumentsFolder();

private:
    static QStringList ChooseFiles(QWidget* parent, const QString& caption,
                                   const QString& directory, const QStringList& filters,
                                   const QString& kind, bool several);
};
