#pragma once
// The application of the user-management program: text table, splash, menu look, the one
// document with its frame and view, and the window placement kept in the profile.

#include "program/ProgramApp.h"

#include <QPixmap>
#include <QString>

#include <memory>

class CMainFrame;
class CUserdeskDoc;

class CUserdeskApp : public CProgramApp {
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

    // "firma.bmp" of the programs' data folder where there is one, else the shipped picture.
    static QPixmap CompanyPicture();

    CUserdeskDoc* Doc() const { return m_doc.get(); }
    CMainFrame* Frame() const { return m_frame.get(); }

protected:
    QWidget* MainWindow() const override;

private:
    std::unique_ptr<CUserdeskDoc> m_doc;
    std::unique_ptr<CMainFrame> m_frame;
};
