#include "ScopedTestServices.h"

#include "Printers.h"
#include "Services.h"

#include <gtest/gtest.h>

ScopedTestServices::ScopedTestServices()
    : m_messages(CServices::SetMessages(&messages)),
      m_clipboard(CServices::SetClipboard(&clipboard)), m_shell(CServices::SetShell(&shell)),
      m_help(CServices::SetHelp(&help)), m_progress(CServices::SetProgress(&progress)),
      m_locale(CServices::SetLocale(&locale)), m_desktop(CServices::SetDesktop(&desktop)),
      m_logonPrompt(CServices::SetLogonPrompt(&logonPrompt)),
      m_printers(CServices::SetPrinters(&printers)), m_profile(CServices::SetProfile(&profile)) {}

ScopedTestServices::~ScopedTestServices() {
    EXPECT_EQ(messages.Pending(), 0) << "scripted message box answers were not used";
    CServices::SetMessages(m_messages);
    CServices::SetClipboard(m_clipboard);
    CServices::SetShell(m_shell);
    CServices::SetHelp(m_help);
    CServices::SetProgress(m_progress);
    CServices::SetLocale(m_locale);
    CServices::SetDesktop(m_desktop);
    CServices::SetLogonPrompt(m_logonPrompt);
    CServices::SetPrinters(m_printers);
    CServices::SetProfile(m_profile);
}
