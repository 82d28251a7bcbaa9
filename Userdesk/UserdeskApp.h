#pragma once
// The application of the user-management program: text table, splash, menu look, the one
// document with its frame and view, and the window placement kept in the profile.

#include "WindowPlacement.h"

#include <QObject>
#include <QString>

#include <memory>

class CInstanceServer;
class CMainFrame;
class CTextTable;
class CUserdeskDoc;

class CUserdeskApp : public QObject {
    Q_OBJECT
public:
    static QString ProfileName() { return QStringLiteral("Userdesk"); }

    // The start string is the program's command line: data source, profile, user.
    explicit CUserdeskApp(const QString& startString);
    ~CUserdeskApp() override;

    // Text table, splash (empty start string only), look, frame and view; the view's first
    // update logs on. False when the frame could not be made.
    bool InitInstance();
    // Writes the window placement and lets the text table go.
    int ExitInstance();

    void LoadWindowPlacement();
    void SaveWindowPlacement();
    void SetWindowPlacementData(const WindowPlacement& placement);

    CTextTable* Texts() const { return m_texts.get(); }
    CUserdeskDoc* Doc() const { return m_doc.get(); }
    CMainFrame* Frame() const { return m_frame.get(); }
    // The other programs are started from this folder; empty: beside this program.
    void SetProgramFolder(const QString& folder) { m_programFolder = folder; }
    bool SplashShown() const { return m_splashShown; }

private:
    void ShowSplash();

    QString m_startString;
    QString m_programFolder;
    std::unique_ptr<CTextTable> m_texts;
    std::unique_ptr<CUserdeskDoc> m_doc;
    std::unique_ptr<CMainFrame> m_frame;
    std::unique_ptr<CInstanceServer> m_instance;
    WindowPlacement m_placement;
    bool m_havePlacement = false;
    bool m_splashShown = false;
};
