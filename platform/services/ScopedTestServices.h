#pragma once
// Installs a test double of every service for the lifetime of the object and restores what
// was installed before. A test declares one and scripts its members:
//     ScopedTestServices services;
//     services.messages.Answer(IDYES);

#include "MemoryClipboard.h"
#include "Profile.h"
#include "TestDesktop.h"
#include "TestHelp.h"
#include "TestLocale.h"
#include "TestLogonPrompt.h"
#include "TestMessageBox.h"
#include "TestPrinterService.h"
#include "TestProgressFactory.h"
#include "TestShell.h"

class IMessageBox;
class IClipboard;
class IShell;
class IHelp;
class IProgressFactory;
class ILocale;
class IDesktop;
class ILogonPrompt;
class IPrinters;

class ScopedTestServices {
public:
    ScopedTestServices();
    // Fails the running test when scripted message box answers were left unused.
    ~ScopedTestServices();
    ScopedTestServices(const ScopedTestServices&) = delete;
    ScopedTestServices& operator=(const ScopedTestServices&) = delete;

    TestMessageBox messages;
    MemoryClipboard clipboard;
    TestShell shell;
    TestHelp help;
    TestProgressFactory progress;
    TestLocale locale;
    TestDesktop desktop;
    TestLogonPrompt logonPrompt;
    TestPrinterService printers; // no queue until one is added; the PDF file target
    CProfile profile;            // in memory

private:
    IMessageBox* m_messages;
    IClipboard* m_clipboard;
    IShell* m_shell;
    IHelp* m_help;
    IProgressFactory* m_progress;
    ILocale* m_locale;
    IDesktop* m_desktop;
    ILogonPrompt* m_logonPrompt;
    IPrinters* m_printers;
    CProfile* m_profile;
};
