#pragma once
// The registry of the platform services. The system's code asks it for the current
// implementation of each service; programs install the Qt implementations at start, tests
// install their doubles. Until something is installed every accessor gives a headless
// default that shows nothing and answers as the default button would.

class IMessageBox;
class IClipboard;
class IShell;
class IHelp;
class IProgressFactory;
class ILocale;
class IDesktop;
class ILogonPrompt;
class IPrinters;
class CProfile;

class CServices {
public:
    static IMessageBox& Messages();
    static IClipboard& Clipboard();
    static IShell& Shell();
    static IHelp& Help();
    static IProgressFactory& Progress();
    static ILocale& Locale();
    static IDesktop& Desktop();
    static ILogonPrompt& LogonPrompt();
    static IPrinters& Printers();
    // The program's profile; a profile in memory until the program sets its own.
    static CProfile& Profile();

    // The registry does not own what is installed; null restores the headless default.
    // Each setter returns what was installed before (null for the default).
    static IMessageBox* SetMessages(IMessageBox* service);
    static IClipboard* SetClipboard(IClipboard* service);
    static IShell* SetShell(IShell* service);
    static IHelp* SetHelp(IHelp* service);
    static IProgressFactory* SetProgress(IProgressFactory* service);
    static ILocale* SetLocale(ILocale* service);
    static IDesktop* SetDesktop(IDesktop* service);
    static ILogonPrompt* SetLogonPrompt(ILogonPrompt* service);
    static IPrinters* SetPrinters(IPrinters* service);
    static CProfile* SetProfile(CProfile* profile);

    // The language (1 German, 2 English) of the words the services write themselves, such as
    // the buttons of a message box; it follows the text table's language.
    static int Language();
    static void SetLanguage(int language);
};
