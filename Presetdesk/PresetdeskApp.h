#pragma once
// The application of the defaults program: text table, splash, menu look, the one document
// with its frame and view, and the window placement kept in the profile.

#include "program/CommandApp.h"

#include <QPixmap>
#include <QString>

class CMainFrame;
class CPresetdeskDoc;

class CPresetdeskApp : public TCommandApp<CPresetdeskApp, CPresetdeskDoc, CMainFrame> {
    Q_OBJECT
public:
    static QString ProfileName() { return QStringLiteral("Presetdesk"); }

    // The start string is the program's command line: data source, profile, user.
    explicit CPresetdeskApp(const QString& startString);
    ~CPresetdeskApp() override;

    // "firma.bmp" of the program's data folder where there is one, else the shipped picture.
    static QPixmap CompanyPicture();

protected:
    QPixmap Picture() const override { return CompanyPicture(); }
};
