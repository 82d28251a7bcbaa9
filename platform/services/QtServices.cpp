#include "QtServices.h"

#include "Profile.h"
#include "QtClipboard.h"
#include "QtDesktop.h"
#include "QtMessageBox.h"
#include "QtPrinterService.h"
#include "QtProgressFactory.h"
#include "QtShell.h"
#include "Services.h"
#include "ShellHelp.h"
#include "SystemLocale.h"

void InstallQtServices(const QString& profileName) {
    // Kept for the program's lifetime.
    static QtMessageBox messages;
    static QtClipboard clipboard;
    static QtShell shell;
    static ShellHelp help;
    static QtProgressFactory progress;
    static SystemLocale locale;
    static QtDesktop desktop;
    static QtPrinterService printers;
    CServices::SetMessages(&messages);
    CServices::SetClipboard(&clipboard);
    CServices::SetShell(&shell);
    CServices::SetHelp(&help);
    CServices::SetProgress(&progress);
    CServices::SetLocale(&locale);
    CServices::SetDesktop(&desktop);
    CServices::SetPrinters(&printers);
    if (!profileName.isEmpty()) {
        static CProfile profile(profileName);
        CServices::SetProfile(&profile);
    }
}
