#pragma once
// The document of the user-management program and the owner of its logon: it logs the
// administrator on with program letter "B", offers the schema upgrade the logon finds due,
// checks before every dialog that the user was not logged off meanwhile, enables each command
// by the user's function rights, opens the dialogs, starts the other two programs and gives
// the status bar its texts. All tables are read and written by the dialogs.

#include "CommandMenus.h"
#include "Launcher.h"

#include <QObject>
#include <QString>

#include <memory>

class CIODatenschutz;
class CIOLogIn;
class CLogIn;
class CMainFrame;
class CTextTable;
class CUserdeskApp;

class CUserdeskDoc : public QObject {
    Q_OBJECT
public:
    CUserdeskDoc(CUserdeskApp* app, CTextTable* texts, const QString& startString);
    ~CUserdeskDoc() override;

    void SetFrame(CMainFrame* frame) { m_pFrame = frame; }
    // Where the other programs are started from; empty: beside this program.
    void SetProgramFolder(const QString& folder) { m_programFolder = folder; }

    void OnAnmelden();
    // Ends the logon: privacy object, login procedure (which logs the user off) and login
    // record, in this order.
    void ClearSession();
    // True when an administrator has logged the user off meanwhile; the user has then been
    // told and the logon is cleared.
    bool CheckSession();
    bool HasFunction(int n) const;
    bool IsAllowed(int n) const { return HasFunction(n); }

    void RelabelMenus(int language);
    void OnDeutsch() { SetLanguage(1); }
    void OnEnglisch() { SetLanguage(2); }
    void SetAmbiente(int look, int id);

    // Every menu command comes here.
    void OnCommand(int id);
    // A command whose right is missing, called while it stays callable.
    void OnRefused(int id);
    CCommandMenus::State CommandState(const CommandItem& item) const;
    // The texts of the data source, user id and user name panes (1 to 3).
    QString PaneText(int pane) const;

    // Starts the main program ("tes") or the defaults program ("Presetdesk"), or brings it
    // forward; the password goes to its standard input.
    CLauncher::Result StartProgram(const QString& program);

    bool IsLoggedOn() const { return m_bLoggedOn; }
    CLogIn* LogIn() const { return m_pLogIn.get(); }
    CIOLogIn* IOLogIn() const { return m_pIOLogIn.get(); }
    int Language() const { return m_nLanguage; }
    // The checked language item (0: none) and look item (0: none).
    int CheckedLanguage() const { return m_checkedLanguage; }
    int CheckedLook() const { return m_checkedLook; }

private:
    void LoggedOn();
    void LogonFailed(int error);
    void CloseProgram();
    void SetLanguage(int language);
    void ShowHelp(const QString& topic, const QString& anchor = QString());
    void OpenDialog(int id);
    void UpdateFrame();
    QString Msg(int number) const;

    CUserdeskApp* m_pApp;
    CTextTable* m_pTexts;
    std::unique_ptr<CLogIn> m_pLogIn;
    std::unique_ptr<CIOLogIn> m_pIOLogIn;
    CMainFrame* m_pFrame = nullptr;
    std::unique_ptr<CIODatenschutz> m_pDatenschutz;
    QString m_startString;
    bool m_bLoggedOn = false;
    int m_nLanguage = 1;
    int m_checkedLanguage = 0;
    int m_checkedLook = 0;
    QString m_programFolder;
};
