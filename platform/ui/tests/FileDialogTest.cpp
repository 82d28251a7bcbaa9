// The programs' file dialog judges files by their names alone: showing a folder opens none of
// its files (inotify reports every open of a file in the watched folder), a database file
// among them too, while the types still come from the names.

#include "FileDialog.h"

#include "FileTypesShown.h"
#include "Profile.h"
#include "Services.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileSystemModel>
#include <QMimeDatabase>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <sys/inotify.h>
#include <unistd.h>

namespace FileDialogTestLocal {

// The names of the folder's files that were opened since the watch began.
class OpenWatch {
public:
    explicit OpenWatch(const QString& folder) {
        m_fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (m_fd >= 0)
            m_watch = inotify_add_watch(m_fd, QFile::encodeName(folder).constData(), IN_OPEN);
    }
    ~OpenWatch() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    bool IsValid() const { return m_fd >= 0 && m_watch >= 0; }
    QStringList Opened() const {
        QStringList names;
        alignas(inotify_event) char buffer[4096];
        ssize_t length;
        while ((length = ::read(m_fd, buffer, sizeof buffer)) > 0) {
            for (char* at = buffer; at < buffer + length;) {
                const auto* event = reinterpret_cast<const inotify_event*>(at);
                // The folder's own opens (its listing) carry no name.
                if (event->len > 0 && !names.contains(QFile::decodeName(event->name)))
                    names << QFile::decodeName(event->name);
                at += sizeof(inotify_event) + event->len;
            }
        }
        return names;
    }

private:
    int m_fd = -1;
    int m_watch = -1;
};

void Write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
}

} // namespace FileDialogTestLocal

TEST(FileDialogTest, ShowingAFolderOpensNoneOfItsFiles) {
    using namespace FileDialogTestLocal;
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // Names that say nothing of the content, which a content check would read.
    const QStringList names{QStringLiteral("Adressen.db"), QStringLiteral("Adressen.db-wal"),
                            QStringLiteral("Notizen"), QStringLiteral("Brief.odt")};
    Write(folder.filePath(names[0]), QByteArray("SQLite format 3\0", 16) + QByteArray(4080, 0));
    Write(folder.filePath(names[1]), QByteArray(32, '\x37'));
    Write(folder.filePath(names[2]), "Anruf bei Frau Weber\n");
    Write(folder.filePath(names[3]), "PK\x03\x04mimetypeapplication/vnd.oasis.opendocument.text");
    OpenWatch watch(folder.path());
    ASSERT_TRUE(watch.IsValid());

    CFileDialog dialog(nullptr, QString(), folder.path());
    dialog.setViewMode(QFileDialog::Detail);
    dialog.show();
    auto* model = dialog.findChild<QFileSystemModel*>();
    ASSERT_TRUE(model);
    // Waits until the list shows every file with its type, as the user sees it.
    ASSERT_TRUE(FileTypesShown(*model, [&] {
        QModelIndexList indexes;
        for (const QString& name : names)
            indexes << model->index(folder.filePath(name));
        return indexes;
    }));
    // Icons are asked for while the view paints.
    for (int i = 0; i < 10; ++i)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    dialog.reject();

    EXPECT_EQ(model->type(model->index(folder.filePath(QStringLiteral("Brief.odt")))),
              QMimeDatabase()
                  .mimeTypeForName(QStringLiteral("application/vnd.oasis.opendocument.text"))
                  .comment());
    // The document lists of the address sheet ask the same provider.
    for (const QString& name : names) {
        const QFileInfo info(folder.filePath(name));
        EXPECT_FALSE(CNameIconProvider::Shared()->icon(info).isNull()) << name.toStdString();
        EXPECT_FALSE(CNameIconProvider::Shared()->type(info).isEmpty()) << name.toStdString();
    }
    EXPECT_EQ(watch.Opened().join(", ").toStdString(), "");
}

// A fresh home without a documents folder: a dialog of a kind starts in the documents folder,
// made for it, and next time where the last file of that kind was chosen; a remembered folder
// that is gone counts as none. Never in the program's working folder.
TEST(FileDialogTest, ADialogStartsWhereItsKindWasLastUsedElseInTheDocuments) {
    QTemporaryDir home, other;
    ASSERT_TRUE(home.isValid() && other.isValid());
    const QByteArray oldHome = qgetenv("HOME"), oldConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(".config")));
    CProfile profile;
    CProfile* const previous = CServices::SetProfile(&profile);
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    ASSERT_TRUE(documents.startsWith(home.path())) << documents.toStdString();
    const QString chosen = other.filePath(QStringLiteral("liste.csv"));
    FileDialogTestLocal::Write(chosen, "a;b\n");

    // Each dialog: where it opened; then the file is chosen as a person does it.
    QStringList openedIn;
    const auto choose = [&] {
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_TRUE(dialog);
            openedIn << dialog->directory().absolutePath();
            dialog->selectFile(chosen);
            QMetaObject::invokeMethod(dialog, "accept");
        });
        return CFileDialog::OpenFileName(nullptr, QString(), QString(), {},
                                         QStringLiteral("Liste"));
    };
    EXPECT_EQ(choose(), chosen);
    EXPECT_EQ(choose(), chosen);
    QDir(other.path()).removeRecursively();
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_TRUE(dialog);
        openedIn << dialog->directory().absolutePath();
        dialog->reject();
    });
    EXPECT_EQ(CFileDialog::OpenFileName(nullptr, QString(), QString(), {}, QStringLiteral("Liste")),
              QString());
    EXPECT_EQ(openedIn, (QStringList{documents, other.path(), documents}));
    // A kind of its own starts in the documents folder.
    EXPECT_EQ(CFileDialog::StartFolder(QStringLiteral("Andere")), documents);

    CServices::SetProfile(previous);
    qputenv("HOME", oldHome);
    qputenv("XDG_CONFIG_HOME", oldConfig);
}
