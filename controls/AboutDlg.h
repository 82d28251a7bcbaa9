#pragma once
// The about box the programs share (dialog 100): the company picture, the product's version
// line, the maker's notice and OK, with the caption "Über Tessaro" in the current language.
// The version line reads "Release QV" where the logged-on database keeps privacy releases.

#include "TesDialog.h"

#include <QPixmap>

class CLogIn;
class CTextTable;

class CAboutDlg : public CTesDialog {
    Q_OBJECT
public:
    static constexpr int IDD = 100;
    static constexpr int kPicture = 1000;
    static constexpr int kVersionLine = 1357;
    static constexpr int kNotice = 1358;

    // The login record of the current logon, or null when nobody is logged on.
    CAboutDlg(CTextTable* texts, const CLogIn* login, QWidget* parent = nullptr);
    ~CAboutDlg() override;

    QString VersionLine() const { return m_version; }
    // "firma.bmp" of the programs' data folder where there is one, else the shipped picture;
    // the splash shows it too. A program with a picture of its own names it.
    static QPixmap CompanyPicture(const QString& shipped = QStringLiteral(":/controls/firma.png"));
    // Where a deployment puts its "firma.bmp": "tes" in a data folder of the system or the
    // user, else beside the program. Never the working folder, which anybody who starts the
    // program may choose.
    static QString CompanyPictureFile();

protected:
    bool OnInitDialog() override;
    QWidget* CreateControl(const ControlTemplate& control) override;

private:
    QString m_version;
    QString m_notice;
};
