// The shell opens only http, https, ftp and mailto URLs with encoded parts, and local files
// of the listed document types that are no program, by the canonical path it checked.

#include "QtShell.h"
#include "ShellUrl.h"
#include "TestShell.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <ostream>

// gtest names a refusal by its reason.
void PrintTo(ShellUrl::FileRefusal refusal, std::ostream* os) {
    *os << ShellUrl::RefusalReason(refusal).toStdString();
}

TEST(ShellTest, UrlSchemesAndEncoding) {
    struct Case {
        const char* url;
        bool allowed;
    };
    const Case cases[] = {
        {"http://example.org/a?b=c", true},
        {"HTTPS://example.org/", true},
        {"ftp://files.example.org/x.txt", true},
        {"mailto:support@example.org?subject=Hallo%20Welt", true},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"smb://server/share", false},
        {"http:///no-host", false},
        {"mailto:", false},
        {"http://example.org/a b", false}, // a blank must be encoded
        {"http://example.org/%zz", false}, // a broken escape
        {"http://example.org/%4", false},
        {"mailto:a@b.org?body=x\ny", false}, // a raw line feed
        {"http://example.org/\"onclick", false},
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShellUrl::IsAllowedUrl(QString::fromUtf8(c.url)), c.allowed) << c.url;
    EXPECT_FALSE(ShellUrl::IsAllowedUrl(QString::fromUtf8("http://example.org/Müller")));
}

TEST(ShellTest, MailtoEncodesEveryPart) {
    const QString url = ShellUrl::Mailto("support@example.org", "Tessaro FEEDBACK",
                                         "Fehler:\nSQLState:  42S02->A&B=C?Ü");
    EXPECT_EQ(url, QString("mailto:support@example.org?subject=Tessaro%20FEEDBACK&body="
                           "Fehler%3A%0ASQLState%3A%20%2042S02-%3EA%26B%3DC%3F%C3%9C"));
    EXPECT_TRUE(ShellUrl::IsAllowedUrl(url));
    EXPECT_EQ(ShellUrl::Mailto("a@b.org", "", ""), QString("mailto:a@b.org"));
}

namespace {

using Refusal = ShellUrl::FileRefusal;

// Files of a test in a folder of their own.
class Files {
public:
    Files() { EXPECT_TRUE(m_dir.isValid()); }
    QString Path(const QString& name) const { return m_dir.filePath(name); }
    QString Make(const QString& name, const QByteArray& content = "x",
                 QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner) {
        QFile file(Path(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << name.toStdString();
        file.write(content);
        file.close();
        EXPECT_TRUE(file.setPermissions(permissions));
        return file.fileName();
    }
    QString Link(const QString& target, const QString& name) {
        EXPECT_TRUE(QFile::link(target, Path(name))) << name.toStdString();
        return Path(name);
    }

private:
    QTemporaryDir m_dir;
};

std::string Describe(const QString& name, Refusal refusal) {
    return (name + ": " + ShellUrl::RefusalReason(refusal)).toStdString();
}

} // namespace

TEST(ShellTest, OnlyDocumentTypesOfTheListOpen) {
    struct Case {
        const char* name;
        Refusal refusal;
    };
    const Case cases[] = {
        // text, PDF, images
        {"brief.txt", Refusal::None},
        {"LISTE.CSV", Refusal::None},
        {"vertrag.pdf", Refusal::None},
        {"Vertrag 2024.v2.PDF", Refusal::None},
        {"foto.jpg", Refusal::None},
        {"foto.jpeg", Refusal::None},
        {"logo.png", Refusal::None},
        {"bild.gif", Refusal::None},
        {"scan.tif", Refusal::None},
        {"scan.tiff", Refusal::None},
        {"bild.bmp", Refusal::None},
        {"bild.webp", Refusal::None},
        // office documents
        {"brief.odt", Refusal::None},
        {"tabelle.ods", Refusal::None},
        {"folien.odp", Refusal::None},
        {"zeichnung.odg", Refusal::None},
        {"brief.doc", Refusal::None},
        {"brief.docx", Refusal::None},
        {"brief.rtf", Refusal::None},
        {"tabelle.xls", Refusal::None},
        {"tabelle.xlsx", Refusal::None},
        {"folien.ppt", Refusal::None},
        {"folien.pptx", Refusal::None},
        // mail, web pages
        {"anfrage.eml", Refusal::None},
        {"anfrage.msg", Refusal::None},
        {"seite.html", Refusal::None},
        {"seite.htm", Refusal::None},
        // what runs something, or may
        {"start.sh", Refusal::NotADocument},
        {"werkzeug.py", Refusal::NotADocument},
        {"setup.exe", Refusal::NotADocument},
        {"start.bat", Refusal::NotADocument},
        {"start.cmd", Refusal::NotADocument},
        {"skript.js", Refusal::NotADocument},
        {"skript.vbs", Refusal::NotADocument},
        {"anwendung.hta", Refusal::NotADocument},
        {"tes.desktop", Refusal::NotADocument},
        {"TES.DESKTOP", Refusal::NotADocument},
        {"verknuepfung.lnk", Refusal::NotADocument},
        {"paket.jar", Refusal::NotADocument},
        {"programm.AppImage", Refusal::NotADocument},
        {"installer.msi", Refusal::NotADocument},
        {"bibliothek.so", Refusal::NotADocument},
        {"makro.docm", Refusal::NotADocument},
        {"makro.xlsm", Refusal::NotADocument},
        {"makro.pptm", Refusal::NotADocument},
        {"bild.svg", Refusal::NotADocument},
        {"archiv.zip", Refusal::NotADocument},
        {"archiv.tar.gz", Refusal::NotADocument},
        {"brief.txt.sh", Refusal::NotADocument},
        {"brief.pdf.desktop", Refusal::NotADocument},
        // the desktop would guess
        {"LIESMICH", Refusal::NoExtension},
        {"brief.", Refusal::NoExtension},
        {".txt", Refusal::NoExtension},
        {".profile", Refusal::NoExtension},
    };
    Files files;
    for (const Case& c : cases) {
        const QString name = QString::fromUtf8(c.name);
        const ShellUrl::FileCheck check = ShellUrl::CheckFile(files.Make(name));
        EXPECT_EQ(check.refusal, c.refusal) << Describe(name, check.refusal);
        EXPECT_EQ(ShellUrl::IsOpenableFile(files.Path(name)), c.refusal == Refusal::None) << c.name;
        // What passes is the very file of the table.
        if (check.IsOpenable()) {
            EXPECT_EQ(check.canonicalPath.toStdString(),
                      QFileInfo(files.Path(name)).canonicalFilePath().toStdString());
        }
    }
}

TEST(ShellTest, ProgramsUnderADocumentsNameAreRefused) {
    struct Case {
        const char* name;
        QByteArray content;
        QFile::Permissions permissions;
        Refusal refusal;
    };
    const QFile::Permissions plain = QFile::ReadOwner | QFile::WriteOwner;
    const Case cases[] = {
        {"brief.txt", "Sehr geehrte Damen und Herren", plain, Refusal::None},
        {"notiz.txt", "# Überschrift\nText", plain, Refusal::None},
        {"leer.pdf", "", plain, Refusal::None},
        {"ausfuehrbar.txt", "Text", plain | QFile::ExeOwner, Refusal::Executable},
        {"ausfuehrbar.pdf", "%PDF-1.4", plain | QFile::ExeGroup | QFile::ExeOther,
         Refusal::Executable},
        {"skript.txt", "#!/bin/sh\nrm -rf ~\n", plain, Refusal::RunnableContent},
        {"programm.pdf", "\177ELF\002\001\001", plain, Refusal::RunnableContent},
        {"starter.txt", "[Desktop Entry]\nType=Application\nExec=sh -c x\n", plain,
         Refusal::RunnableContent},
        {"starter.html", "\xef\xbb\xbf# Kommentar\n\n  [Desktop Entry]\nExec=x\n", plain,
         Refusal::RunnableContent},
    };
    Files files;
    for (const Case& c : cases) {
        const QString name = QString::fromUtf8(c.name);
        const Refusal refusal =
            ShellUrl::CheckFile(files.Make(name, c.content, c.permissions)).refusal;
        EXPECT_EQ(refusal, c.refusal) << Describe(name, refusal);
    }
    // Not a file, or nothing at all.
    EXPECT_EQ(ShellUrl::CheckFile(files.Path("fehlt.txt")).refusal, Refusal::Missing);
    EXPECT_EQ(ShellUrl::CheckFile(files.Path(".")).refusal, Refusal::NotAFile);
    ASSERT_TRUE(QDir(files.Path(".")).mkdir("ordner.pdf"));
    EXPECT_EQ(ShellUrl::CheckFile(files.Path("ordner.pdf")).refusal, Refusal::NotAFile);
    EXPECT_EQ(ShellUrl::CheckFile("").refusal, Refusal::NoPath);
}

TEST(ShellTest, LinksAreResolvedBeforeTheCheck) {
    Files files;
    const QString program = files.Make("start.sh", "#!/bin/sh\n");
    const QString launcher = files.Make("tes.desktop", "[Desktop Entry]\n");
    const QString bare = files.Make("programm", "x");
    const QString document = files.Make("echt.pdf", "%PDF-1.4");
    struct Case {
        QString link;
        Refusal refusal;
    };
    const Case cases[] = {
        {files.Link(program, "harmlos.txt"), Refusal::NotADocument},
        {files.Link(launcher, "bericht.pdf"), Refusal::NotADocument},
        {files.Link(bare, "bild.png"), Refusal::NoExtension},
        {files.Link(files.Path("weg.pdf"), "verwaist.pdf"), Refusal::Missing},
        {files.Link(files.Path("harmlos.txt"), "kette.txt"), Refusal::NotADocument},
        {files.Link(document, "verweis.pdf"), Refusal::None},
        // A document's name under a link may even be no document's name.
        {files.Link(document, "verweis.sh"), Refusal::None},
    };
    for (const Case& c : cases) {
        const ShellUrl::FileCheck check = ShellUrl::CheckFile(c.link);
        EXPECT_EQ(check.refusal, c.refusal) << Describe(c.link, check.refusal);
        if (check.IsOpenable()) {
            EXPECT_EQ(check.canonicalPath.toStdString(),
                      QFileInfo(document).canonicalFilePath().toStdString());
        }
    }
}

namespace {

// Points the link elsewhere the moment the desktop gets the file: what it gets must still be
// the file that was checked.
class RetargetingShell : public TestShell {
public:
    QString link;
    QString otherTarget;

protected:
    bool Launch(const QUrl& url) override {
        EXPECT_TRUE(QFile::remove(link));
        EXPECT_TRUE(QFile::link(otherTarget, link));
        return TestShell::Launch(url);
    }
};

} // namespace

TEST(ShellTest, TheDesktopGetsTheCheckedCanonicalPath) {
    Files files;
    ASSERT_TRUE(QDir(files.Path(".")).mkdir("ablage"));
    const QString document = files.Make("ablage/angebot.pdf", "%PDF-1.4");
    const QString program = files.Make("start.sh", "#!/bin/sh\n");
    const QString folderLink = files.Link(files.Path("ablage"), "kurz");
    const QString link = files.Link(document, "aktuell.pdf");
    const QString canonical = QFileInfo(document).canonicalFilePath();
    ASSERT_FALSE(canonical.isEmpty());

    RetargetingShell shell;
    shell.link = link;
    shell.otherTarget = program;
    ShellUrl::FileRefusal refusal = Refusal::NoPath;
    EXPECT_TRUE(shell.OpenFile(link, "seite=2", &refusal));
    EXPECT_EQ(refusal, Refusal::None);
    ASSERT_EQ(shell.Opened().size(), 1);
    EXPECT_EQ(shell.Opened()[0].toLocalFile().toStdString(), canonical.toStdString());
    EXPECT_NE(shell.Opened()[0].toLocalFile().toStdString(),
              QFileInfo(link).absoluteFilePath().toStdString());
    EXPECT_EQ(shell.Opened()[0].fragment(), QString("seite=2"));
    // The link leads to the program now; the second call checks it anew and refuses.
    EXPECT_FALSE(shell.OpenFile(link, QString(), &refusal));
    EXPECT_EQ(refusal, Refusal::NotADocument);
    EXPECT_TRUE(shell.OpenFile(folderLink + "/../kurz/angebot.pdf", QString(), &refusal));
    ASSERT_EQ(shell.Opened().size(), 2);
    EXPECT_EQ(shell.Opened()[1].toLocalFile().toStdString(), canonical.toStdString());
    EXPECT_EQ(shell.Opened()[1].fragment(), QString());
}

TEST(ShellTest, EveryRefusalHasAReason) {
    const Refusal refusals[] = {Refusal::NoPath,      Refusal::Missing,        Refusal::NotAFile,
                                Refusal::NoExtension, Refusal::NotADocument,   Refusal::Executable,
                                Refusal::Unreadable,  Refusal::RunnableContent};
    QStringList seen;
    for (Refusal refusal : refusals) {
        const QString reason = ShellUrl::RefusalReason(refusal);
        EXPECT_FALSE(reason.isEmpty());
        EXPECT_FALSE(seen.contains(reason)) << reason.toStdString();
        seen << reason;
    }
    EXPECT_TRUE(ShellUrl::DocumentExtensions().contains("pdf"));
    EXPECT_FALSE(ShellUrl::DocumentExtensions().contains("desktop"));
    EXPECT_TRUE(ShellUrl::IsDocumentExtension("HTM"));
}

TEST(ShellTest, OnlyCheckedTargetsReachTheDesktop) {
    QTemporaryDir dir;
    QFile file(dir.filePath("liesmich.txt"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    QFile program(dir.filePath("prog.txt"));
    ASSERT_TRUE(program.open(QIODevice::WriteOnly));
    program.close();
    program.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    TestShell shell;
    EXPECT_FALSE(shell.OpenUrl("javascript:alert(1)"));
    ShellUrl::FileRefusal refusal = Refusal::None;
    EXPECT_FALSE(shell.OpenFile(program.fileName(), QString(), &refusal));
    EXPECT_EQ(refusal, Refusal::Executable);
    EXPECT_TRUE(shell.OpenUrl("https://example.org/x"));
    EXPECT_TRUE(shell.OpenFile(file.fileName(), "teil2"));
    ASSERT_EQ(shell.Opened().size(), 2);
    EXPECT_EQ(shell.Opened()[0], QUrl("https://example.org/x"));
    EXPECT_EQ(shell.Opened()[1].toLocalFile(), QFileInfo(file.fileName()).canonicalFilePath());
    EXPECT_EQ(shell.Opened()[1].fragment(), QString("teil2"));

    // The desktop's answer is passed on.
    shell.SetLaunchResult(false);
    EXPECT_FALSE(shell.OpenUrl("https://example.org/y"));
    EXPECT_FALSE(shell.OpenFile(file.fileName(), QString(), &refusal));
    EXPECT_EQ(refusal, Refusal::None);

    // The Qt shell refuses the same before anything is started.
    QtShell qtShell;
    EXPECT_FALSE(qtShell.OpenUrl("javascript:alert(1)"));
    EXPECT_FALSE(qtShell.OpenFile(program.fileName()));
}
