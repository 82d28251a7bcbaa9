#pragma once
// The word processor on OpenDocument files processed in the program: documents come from
// templates or start empty, are held in memory and are shown through the shell service as
// files.

#include "WordProcessor.h"

#include <memory>

struct COdtSession;

class COdtApplication : public IWordApplication {
public:
    // The connection, or null when it cannot be made (the caller shows its message). Documents
    // shown before they are saved are written to unsavedFolder, by default a private folder
    // in the user's cache.
    static std::unique_ptr<IWordApplication> Create(const QString& unsavedFolder = QString());

    std::shared_ptr<IWordDocuments> Documents() override;
    std::shared_ptr<IWordDocument> ActiveDocument() override;
    std::shared_ptr<IWordSelection> Selection() override;
    bool Visible(bool visible) override;
    bool ScreenUpdating(bool on) override;
    bool ChangeFileOpenDirectory(const QString& folder) override;

private:
    explicit COdtApplication(std::shared_ptr<COdtSession> session)
        : m_session(std::move(session)) {}

    std::shared_ptr<COdtSession> m_session;
};
