#pragma once
// The application of the user-management program: text table, splash, menu look, the one
// document with its frame and view, and the window placement kept in the profile.

#include "program/CommandApp.h"

#include <QPixmap>
#include <QString>

class CMainFrame;
class CUserdeskDoc;

class CUserdeskApp : public TCommandApp<CUserdeskApp, CUserdeskDoc, CMainFrame> {
    Q_OBJECT
public:
    static QString ProfileName() { return QStringLiteral("Userdesk"); }

    // The start string is the program's command line: data source, profile, user.
    explicit CUserdeskApp(const QString& startString);
    ~CUserdeskApp() override;

    // "firma.bmp" of the programs' data folder where there is one, else the shipped picture.
    static QPixmap CompanyPicture();

protected:
    QPixmap Picture() const override { return CompanyPicture(); }
};
