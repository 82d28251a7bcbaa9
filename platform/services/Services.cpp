#include "Services.h"

#include "Clipboard.h"
#include "Desktop.h"
#include "LogonPrompt.h"
#include "MemoryClipboard.h"
#include "MessageBox.h"
#include "Printers.h"
#include "Profile.h"
#include "ProgressFactory.h"
#include "Shell.h"
#include "ShellHelp.h"
#include "SystemLocale.h"

#include <utility>

namespace {

class HeadlessMessageBox : public IMessageBox {
public:
    using IMessageBox::Show;
    int Show(const MessageRequest& request) override { return request.DefaultAnswer(); }
};

class HeadlessShell : public IShell {
protected:
    bool Launch(const QUrl&) override { return false; }
};

class HeadlessProgressWindow : public CProgressWindow {
public:
    using CProgressWindow::CProgressWindow;

protected:
    void OnShow(bool) override {}
    void OnStateChanged() override {}
    void OnPump(bool) override {}
};

class HeadlessProgress : public IProgressFactory {
public:
    std::unique_ptr<CProgressWindow> Create(const QString& title, bool modal) override {
        return std::make_unique<HeadlessProgressWindow>(title, modal);
    }
};

class HeadlessDesktop : public IDesktop {
public:
    void BeginWaitCursor() override {}
    void EndWaitCursor() override {}
    bool CreateShortcut(const ShortcutSpec&) override { return false; }
    bool RemoveShortcut(const QString&) override { return true; }
    FontFacts DefaultFont() const override { return {QStringLiteral("Sans Serif"), 9}; }
};

class HeadlessLogonPrompt : public ILogonPrompt {
public:
    bool Ask(int, QString&, QString&, QString&) override { return false; }
};

// Without a desktop there is no print dialog to name a PDF file either.
class HeadlessPrinters : public IPrinters {
public:
    std::optional<PrinterDevice> Find(const QString&) const override { return std::nullopt; }
    std::optional<PrinterDevice> DefaultPrinter() const override { return std::nullopt; }
    QList<PrinterDevice> Installed() const override { return {}; }
    bool OffersPdfFile() const override { return false; }
};

// The defaults live as long as the program; what is installed is looked up first.
template <typename Service, typename Default> struct Slot {
    Service* installed = nullptr;
    Service& Get() {
        if (installed)
            return *installed;
        static Default fallback;
        return fallback;
    }
};

Slot<IMessageBox, HeadlessMessageBox> g_messages;
Slot<IClipboard, MemoryClipboard> g_clipboard;
Slot<IShell, HeadlessShell> g_shell;
Slot<IHelp, ShellHelp> g_help;
Slot<IProgressFactory, HeadlessProgress> g_progress;
Slot<ILocale, SystemLocale> g_locale;
Slot<IDesktop, HeadlessDesktop> g_desktop;
Slot<ILogonPrompt, HeadlessLogonPrompt> g_logonPrompt;
Slot<IPrinters, HeadlessPrinters> g_printers;
Slot<CProfile, CProfile> g_profile;

} // namespace

IMessageBox& CServices::Messages() {
    return g_messages.Get();
}
IClipboard& CServices::Clipboard() {
    return g_clipboard.Get();
}
IShell& CServices::Shell() {
    return g_shell.Get();
}
IHelp& CServices::Help() {
    return g_help.Get();
}
IProgressFactory& CServices::Progress() {
    return g_progress.Get();
}
ILocale& CServices::Locale() {
    return g_locale.Get();
}
IDesktop& CServices::Desktop() {
    return g_desktop.Get();
}
ILogonPrompt& CServices::LogonPrompt() {
    return g_logonPrompt.Get();
}
IPrinters& CServices::Printers() {
    return g_printers.Get();
}
CProfile& CServices::Profile() {
    return g_profile.Get();
}

IMessageBox* CServices::SetMessages(IMessageBox* service) {
    return std::exchange(g_messages.installed, service);
}
IClipboard* CServices::SetClipboard(IClipboard* service) {
    return std::exchange(g_clipboard.installed, service);
}
IShell* CServices::SetShell(IShell* service) {
    return std::exchange(g_shell.installed, service);
}
IHelp* CServices::SetHelp(IHelp* service) {
    return std::exchange(g_help.installed, service);
}
IProgressFactory* CServices::SetProgress(IProgressFactory* service) {
    return std::exchange(g_progress.installed, service);
}
ILocale* CServices::SetLocale(ILocale* service) {
    return std::exchange(g_locale.installed, service);
}
IDesktop* CServices::SetDesktop(IDesktop* service) {
    return std::exchange(g_desktop.installed, service);
}
ILogonPrompt* CServices::SetLogonPrompt(ILogonPrompt* service) {
    return std::exchange(g_logonPrompt.installed, service);
}
IPrinters* CServices::SetPrinters(IPrinters* service) {
    return std::exchange(g_printers.installed, service);
}
CProfile* CServices::SetProfile(CProfile* profile) {
    return std::exchange(g_profile.installed, profile);
}

namespace {

int g_language = 1;

} // namespace

int CServices::Language() {
    return g_language;
}

void CServices::SetLanguage(int language) {
    g_language = language == 2 ? 2 : 1;
}
