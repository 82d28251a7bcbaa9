#pragma once
// The desktop of a user's session: files open through the shell service, handed to xdg-open,
// programs start through the launcher. Both take an argument vector; no shell runs.

#include "SetupInstaller.h"
#include "Shell.h"

// The shell service over xdg-open, for a process without a window of its own.
class XdgOpenShell : public IShell {
protected:
    bool Launch(const QUrl& url) override;
};

// The application object's property that holds a file OpenFile could not show: the desktop
// has no program for it (no xdg-open, or none for the file's type). The process that runs the
// actions then says where the file lies.
inline constexpr char kUnshownFileProperty[] = "tesUnshownFile";

class CSystemDesktop : public ISetupDesktop {
public:
    void OpenFile(const QString& path) override;
    void StartProgram(const QString& path, const QStringList& arguments) override;

private:
    XdgOpenShell m_shell;
};
