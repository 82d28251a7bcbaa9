#pragma once
// The application of the main program: the text table every text comes from, the splash, the
// menu look, the one document with its frame and list view, and the window placement kept in
// the profile. No database work happens here: the list view's first update logs on.

#include "program/ProgramApp.h"

#include <QString>

#include <memory>

class CAutomationServer;
class CMainFrame;
class CTesDoc;

class CTesApp : public CProgramApp {
    Q_OBJECT
public:
    static QString ProfileName() { return QStringLiteral("tes"); }

    // The start string is the program's command line: data source, profile, user.
    explicit CTesApp(const QString& startString);
    ~CTesApp() override;

    // Text table, splash (empty start string only), look, frame and view; the view's first
    // update logs on. An automation client's start (/Automation, /Embedding) makes only the
    // document and offers it on the session bus. False when the program must end: the frame
    // could not be made, or the document of an automation start cannot be offered.
    bool InitInstance();
    // The start string holds /Automation or /Embedding (also with "-", in any case).
    static bool IsAutomationStart(const QString& startString);
    // Writes the window placement and lets the text table go.
    int ExitInstance();

    CTesDoc* Doc() const { return m_doc.get(); }
    CMainFrame* Frame() const { return m_frame.get(); }
    // The document on the session bus; null when it is not offered there.
    CAutomationServer* Automation() const { return m_automation.get(); }

protected:
    QWidget* MainWindow() const override;

private:
    std::unique_ptr<CTesDoc> m_doc;
    std::unique_ptr<CMainFrame> m_frame;
    std::unique_ptr<CAutomationServer> m_automation;
};
