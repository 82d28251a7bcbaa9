// Writes PNG screenshots of the attribute filter dialog, with attributes among "Mit" and
// "Ohne" and the groups open, and of the column settings with the right-clicked column's field
// chosen, in German and English, into the folder given as the only argument. The dialogs read
// a small SQLite database of the fixture.

#include "FilterDialogTest.h"

#include "DialogScript.h"
#include "DlgAttrFilter.h"
#include "DlgSpalten.h"
#include "Screenshot.h"
#include "TestBackends.h"
#include "admin/IOFeldnamen.h"
#include "filters/AttrFilter.h"

#include <QApplication>
#include <QTemporaryDir>

#include <cstdio>

namespace AttributesScreenshotsLocal {

bool Exec(RawOdbc& raw, const QString& sql) {
    if (SQL_SUCCEEDED(raw.Exec(sql)))
        return true;
    std::fprintf(stderr, "%s\n", qPrintable(raw.LastError()));
    return false;
}

} // namespace AttributesScreenshotsLocal

using namespace AttributesScreenshotsLocal;

int main(int argc, char** argv) {
    QTemporaryDir config;
    CScreenshot::UseDesktopScreen(config);
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: filters_attributes_screenshots <folder>\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);

    FreshDatabase database{TestBackend{}};
    RawOdbc raw;
    if (!database.IsValid() || !raw.Connect(database.ConnectString())) {
        std::fprintf(stderr, "no database\n");
        return 1;
    }
    FixtureBuilder builder(raw, SqlDialect::SQLite);
    if (!builder.Build({.addresses = 10, .seed = 7, .attributes = 12, .fieldNames = true}))
        return 1;
    const char* renamed[][2] = {{"2", "Kunde-Gold"},
                                {"3", "Kunde-Silber"},
                                {"5", "Messe.Köln 2026"},
                                {"7", "Messe.Hannover"},
                                {"9", "Presse-Tageszeitung"}};
    for (const auto& r : renamed) {
        if (!Exec(raw, QStringLiteral("update ATTRIBUTE set ATTRBEZ = '%1' where ATTRNR = %2")
                           .arg(QString::fromUtf8(r[1]), QString::fromLatin1(r[0]))))
            return 1;
    }

    QStringList problems;
    for (const int language : {1, 2}) {
        const QString suffix = language == 1 ? QStringLiteral("de") : QStringLiteral("en");
        ScopedTestServices services;
        CTextTable texts;
        texts.Fill();
        texts.SetLanguage(language);
        CLogIn login;
        const FixtureUser& user = FixtureBuilder::Users().front();
        login.SetUserNr(user.userNr);
        login.SetStufe(4);
        login.SetVollerName(user.fullName);
        login.SetSprache(language);
        CIOLogIn logon(QStringLiteral("A"), &login, &texts);
        if (logon.DBOpen(database.ConnectString()) != 0) {
            std::fprintf(stderr, "no logon\n");
            return 1;
        }
        logon.ReadDBMS(logon.GetDB1());
        CAuswertung evaluation;
        FakeFilterDocument doc;
        doc.texts = &texts;
        doc.evaluation = &evaluation;

        // Gold and Köln required, the daily press excluded, the groups open.
        CAttrFilter filter;
        QString flags(500, QLatin1Char('0'));
        flags[1] = flags[4] = QLatin1Char('1');
        flags[8] = flags[3] = QLatin1Char('2');
        filter.ATTRNR1 = flags.left(250);
        filter.ATTRNR2 = flags.mid(250);
        filter.ANDMIT = 1;
        CDlgAttrFilter dialog;
        dialog.m_pDoc = &doc;
        dialog.m_pLogIn = &login;
        dialog.m_pIOLogIn = &logon;
        dialog.m_pAttrFilter = &filter;
        dialog.m_pAuswertung = &evaluation;
        CDialogScript script;
        script.Press(CDlgAttrFilter::IDC_BAEUME_OFFEN)
            .Screenshot(folder, QStringLiteral("attributsfilter-%1").arg(suffix))
            .Press(IDOK);
        problems << script.RunModal(dialog).problems;

        // The list's columns: company, name, the first communication field; the name clicked.
        int mail = 0, web = 0, phone = 0, fax = 0, sms = 0, wap = 0, mobile = 0;
        CIOFeldnamen(logon.GetDB1())
            .ListFields(logon.GetDB1(), language, doc.fieldCaptions, doc.fieldUsages, &mail, &web,
                        &phone, &fax, &sms, &wap, &mobile);
        for (size_t i = 0; i < doc.columnSlots.size(); ++i)
            doc.columnSlots[i] = QStringLiteral("000000");
        doc.columnSlots[0] = QStringLiteral("005000");
        doc.columnSlots[1] = QStringLiteral("020000");
        doc.columnSlots[2] = QStringLiteral("201000");
        doc.clickedColumn = 2;
        CDlgSpalten columns;
        columns.m_pDoc = &doc;
        columns.m_pLogIn = &login;
        columns.m_pIOLogIn = &logon;
        CDialogScript columnScript;
        columnScript.Screenshot(folder, QStringLiteral("spalten-%1").arg(suffix)).Press(IDCANCEL);
        problems << columnScript.RunModal(columns).problems;
    }

    for (const QString& p : problems)
        std::fprintf(stderr, "%s\n", qPrintable(p));
    if (problems.isEmpty())
        std::printf("screenshots in %s\n", qPrintable(folder));
    return problems.isEmpty() ? 0 : 1;
}