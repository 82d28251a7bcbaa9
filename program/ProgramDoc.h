#pragma once
// What the document of every program of the system does alike: the logon cycle under the
// program's letter (a logon in force is confirmed before another, the start string serves the
// first logon only, a failed one offers help), the check before a command that the user was not
// logged off meanwhile and still has his connection, the function rights and the look of the
// commands without them, the state and dispatch of every command by the program's command
// table, the handlers of the commands every program's table holds (logon, exit, toolbar and
// status bar, help, about, the maker's web page and mail, the two languages and the looks), the
// language switch, the start of the other programs and the texts of the session's status panes.
// Each program adds its own document and the rows of its own commands.

#include "program/CommandRules.h"

#include "CommandMenus.h"
#include "Launcher.h"

#include <QObject>
#include <QString>

#include <memory>

class CIOLogIn;
class CLogIn;
class CProgramApp;
class CProgramFrame;
class CTextTable;

class CProgramDoc : public QObject {
    Q_OBJECT
public:
    // The status panes that name the session.
    enum class SessionPane { DataSource, UserId, UserName };

    // The program's letter is the one its logon records ("A": the main program); the help
    // topic is the one its help command opens.
    CProgramDoc(CProgramApp* app, CTextTable* texts, const QString& startString,
                const QString& programLetter, const char* helpTopic);
    ~CProgramDoc() override;

    // "Anmelden": the first logon at the first update of the view, later from the menu.
    virtual void OnAnmelden() = 0;
    // Ends the logon; may be called when there is none.
    virtual void EndSession() = 0;
    // True when the user was logged off meanwhile (he has been told and the logon is ended),
    // or while he is asked whether to reconnect a lost connection (no command runs then).
    bool CheckSession();
    // Character n of the logged-on user's function string is '1'.
    bool HasFunction(int n) const;
    // The state of a command of the program's table right now: enabled in its row's modes,
    // allowed by its right, with what its row adds.
    virtual CCommandMenus::State CommandState(const CommandItem& item) const;
    // Every command of the menus and toolbars comes here once its state allows it: its row's
    // handler runs.
    virtual void OnCommand(int id);
    // A command whose right is missing, called while it stays callable.
    void OnRefused(int id);
    // The look of the commands whose right is missing, from the group's menu display mode
    // (before a logon: greyed).
    CCommandMenus::LockedLook LockedLook() const;
    // The texts of the status panes by the program's pane numbers.
    virtual QString PaneText(int pane) const = 0;
    // Starts another program of the system with the logon's start string and the password on
    // its standard input, or brings it forward.
    CLauncher::Result LaunchProgram(const QString& program);

    bool IsLoggedOn() const { return m_bLoggedOn; }
    CLogIn* LogIn() const { return m_pLogIn.get(); }
    CIOLogIn* IOLogIn() const { return m_pIOLogIn.get(); }
    int Language() const { return m_nLanguage; }
    // The start string still waiting for the first logon.
    const QString& StartString() const { return m_startString; }
    // The checked language item (0: none) and look item (0: none).
    int CheckedLanguage() const { return m_checkedLanguage; }
    int CheckedLook() const { return m_checkedLook; }
    bool ToolBarShown() const;
    bool StatusBarShown() const;

    // Every menu text again in the language; the login record takes it too.
    virtual void RelabelMenus(int language);
    void OnDeutsch() { SetLanguage(1); }
    void OnEnglisch() { SetLanguage(2); }
    // The look, kept in the profile; the id is the look command's.
    void SetAmbiente(int look, int id);
    // The look value of a look command of the program's table; -1 for any other command.
    int LookOf(int id) const;
    // The other commands every program has.
    void OnAppExit();
    void OnViewToolBar();
    void OnViewStatusBar();
    void OnHelpTopics();
    void OnAppAbout();
    void OnWebPage();
    void OnMailToMaker();

protected:
    virtual CProgramFrame* ProgramFrame() const = 0;
    // The program's command table.
    virtual std::span<const CommandRow> CommandRows() const = 0;
    // The display modes in which the command is enabled: its row's, or the default by its
    // right.
    virtual unsigned CommandModes(const CommandItem& item) const;
    // Logged off, or the usual view while someone is logged on.
    virtual CommandRules::Mode DisplayMode() const;
    // After a language switch, a new look and a logon that ended: menus and panes show what is
    // in force.
    virtual void RefreshFrame() = 0;
    // The session check found the connections opened again: the program retakes what it held.
    virtual void OnReconnected() {}

    // The steps of a logon. Before it: a logon in force is kept unless the user confirms a new
    // one (false: he keeps it); the window placement is kept and applied again.
    bool ConfirmNewLogon();
    // The logon chain under the program's letter; its error code. A connection found lost later
    // is checked once the event loop is back.
    int OpenLogon();
    // What the logon prompt offers where the start string names no data source: the one of the
    // logon before in this run, else of the program's last logon here, else the default stock.
    QString ProposedDataSource() const;
    // The logon succeeded: the program speaks the user's language; its data source is kept
    // for the next start.
    void TakeLogonLanguage();
    // The logon failed: the user learns why and may open the help; the logon ends. A data
    // source that could not be registered ends the program (the logon has told him).
    void LogonFailed(int error);
    // The steps after the confirmation for a program with nothing to do between them: the
    // logon in force ends and a new one opens; true when the user is logged on in his language,
    // false when the logon failed (and the user was told).
    bool ReplaceLogon();
    // The logon's objects go; the logon procedure's destruction logs the user off.
    void ResetLogon();
    // The locales of the system, each as language and territory in one number, into the login
    // record (the country codes editor offers them).
    void RecordSystemLocales();
    void CloseProgram();

    // The state of a command enabled in these display modes, with what its row adds.
    CCommandMenus::State StateInModes(const CommandItem& item, unsigned modes) const;
    // Runs the handler of the id's row; false when the table has none.
    bool RunCommandRow(int id);
    void SetLanguage(int language);
    QString SessionPaneText(SessionPane pane) const;
    void ShowHelp(const QString& topic, const QString& anchor = QString());
    QString Msg(int number) const;

    CProgramApp* m_pProgramApp;
    CTextTable* m_pTexts;
    QString m_startString;
    // The data source and user of the last logon that succeeded: the next prompt offers them.
    QString m_lastDataSource;
    QString m_lastUser;
    bool m_bLoggedOn = false;
    int m_nLanguage = 1;
    std::unique_ptr<CLogIn> m_pLogIn;
    std::unique_ptr<CIOLogIn> m_pIOLogIn;
    int m_checkedLanguage = 0;
    int m_checkedLook = 0;

private:
    QString m_programLetter;
    const char* m_helpTopic;
};
