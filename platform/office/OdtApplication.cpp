#include "OdtApplication.h"
#include "OdtDocument.h"
#include "OdtEmpty.h"
#include "OdtPath.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

// What the application and the objects it hands out share; it lives as long as any of them.
struct COdtSession {
    // Only the active document is held here: the interface reaches no other, and a program
    // that runs all day would otherwise keep every letter of the day in memory.
    std::shared_ptr<COdtDocument> active;
    QString openFolder;
    QString unsavedFolder;
};

namespace {

class COdtDocuments : public IWordDocuments {
public:
    explicit COdtDocuments(std::shared_ptr<COdtSession> session) : m_session(std::move(session)) {}

    std::shared_ptr<IWordDocument> Add(const QString& templatePath, bool newTemplate) override {
        COdtPackage package;
        QString name;
        QString error;
        if (templatePath.isEmpty()) {
            package = OdtEmpty::Package();
        } else {
            const QString path = OdtPath::Existing(templatePath, m_session->openFolder);
            if (path.isEmpty() || !package.Load(path, &error))
                return nullptr;
            name = QFileInfo(path).completeBaseName();
        }
        std::shared_ptr<COdtDocument> document =
            COdtDocument::Open(package, newTemplate, name, m_session->unsavedFolder, &error);
        if (!document)
            return nullptr;
        document->SetBaseFolder(m_session->openFolder);
        m_session->active = document;
        return document;
    }

private:
    std::shared_ptr<COdtSession> m_session;
};

class COdtSelection : public IWordSelection {
public:
    explicit COdtSelection(std::shared_ptr<COdtSession> session) : m_session(std::move(session)) {}

    bool TypeText(const QString& text) override {
        const std::shared_ptr<COdtDocument> document = m_session->active;
        return document && document->TypeText(text);
    }
    bool TypeParagraph() override {
        const std::shared_ptr<COdtDocument> document = m_session->active;
        return document && document->TypeParagraph();
    }

private:
    std::shared_ptr<COdtSession> m_session;
};

} // namespace

std::unique_ptr<IWordApplication> COdtApplication::Create(const QString& unsavedFolder) {
    QString folder = unsavedFolder;
    if (folder.isEmpty()) {
        const QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
        if (cache.isEmpty())
            return nullptr;
        folder = QDir(cache).filePath(QStringLiteral("Dokumente"));
    }
    // Letters hold addresses: a folder made here is the user's alone.
    if (!QFileInfo(folder).isDir() &&
        (!QDir().mkpath(folder) ||
         !QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner)))
        return nullptr;
    auto session = std::make_shared<COdtSession>();
    session->unsavedFolder = QFileInfo(folder).absoluteFilePath();
    return std::unique_ptr<IWordApplication>(new COdtApplication(std::move(session)));
}

std::shared_ptr<IWordDocuments> COdtApplication::Documents() {
    return std::make_shared<COdtDocuments>(m_session);
}

std::shared_ptr<IWordDocument> COdtApplication::ActiveDocument() {
    return m_session->active;
}

std::shared_ptr<IWordSelection> COdtApplication::Selection() {
    return std::make_shared<COdtSelection>(m_session);
}

bool COdtApplication::Visible(bool) {
    return true;
}

bool COdtApplication::ScreenUpdating(bool) {
    return true;
}

bool COdtApplication::ChangeFileOpenDirectory(const QString& folder) {
    const QString path = OdtPath::Existing(folder, QString(), true);
    if (path.isEmpty())
        return false;
    m_session->openFolder = path;
    return true;
}
