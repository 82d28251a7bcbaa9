// Writes PNG screenshots of the evaluation dialog in German and English into the folder given
// as the only argument: logged on as the first administrator to a small SQLite database of the
// fixture, with stored range, attribute and sort filters and layouts, an evaluation of two
// filters (one negated), two attribute filters, a sort filter and a layout.

#include "DialogScript.h"
#include "DlgAuswertung.h"
#include "FilterDialogTest.h"
#include "Screenshot.h"
#include "TestBackends.h"
#include "filters/Darstellung.h"
#include "filters/IOAttrFilter.h"
#include "filters/IOBerFilter.h"
#include "filters/IODarstellungen.h"
#include "filters/IOSortFilter.h"

#include <QApplication>
#include <QTemporaryDir>

#include <cstdio>

namespace EvaluationScreenshotsLocal {

// The stored settings the dialog offers; false when one could not be written.
bool StoreSettings(CExDatabase* db) {
    bool ok = true;
    const auto range = [&](int32_t owner, const char* name, int field, const char* from,
                           const char* to) {
        CBerFilter filter;
        filter.USERNR = owner;
        filter.NAME = QString::fromUtf8(name);
        filter.FELDNR1 = field;
        filter.VON1 = QString::fromUtf8(from);
        filter.BIS1 = QString::fromUtf8(to);
        ok = CIOBerFilter(db).Add(filter) == 0 && ok;
    };
    range(1, "Kunden München", 29, "München", "München");
    range(1, "Postleitzahlen 8", 27, "80000", "89999");
    range(-1, "Stufe 1 bis 2", 4, "1", "2");
    range(2, "Messebesucher 2026", 1, "1", "500");

    const auto attr = [&](int32_t owner, const char* name, int attribute) {
        CAttrFilter filter;
        filter.USERNR = owner;
        filter.NAME = QString::fromUtf8(name);
        filter.ATTRNR1 = QString(250, QLatin1Char('0'));
        filter.ATTRNR1[attribute - 1] = QLatin1Char('1');
        filter.ATTRNR2 = QString(250, QLatin1Char('0'));
        ok = CIOAttrFilter(db).Add(filter) == 0 && ok;
    };
    attr(1, "Newsletter", 2);
    attr(-1, "Presse", 3);
    attr(-1, "Weihnachtskarte", 4);

    const auto sort = [&](int32_t owner, const char* name, int field) {
        CSortFilter filter;
        filter.USERNR = owner;
        filter.NAME = QString::fromUtf8(name);
        filter.FELDNR1 = field;
        ok = CIOSortFilter(db).Add(filter) == 0 && ok;
    };
    sort(1, "Nach Name", 20);
    sort(-1, "Nach Postleitzahl", 27);

    for (const char* name : {"Kurzliste", "Telefonliste"}) {
        CDarstellung layout;
        layout.USERNR = name[0] == 'K' ? 1 : -1;
        layout.BEZ = QString::fromUtf8(name);
        ok = CIODarstellungen(db).Add(layout) == 0 && ok;
    }
    return ok;
}

void SetEvaluation(CAuswertung* e) {
    e->FILTERART = 1;
    e->USERNR1 = 1;
    e->NAME1 = QStringLiteral("Kunden München");
    e->USERNR2 = -1;
    e->NAME2 = QStringLiteral("Stufe 1 bis 2");
    e->NEG2 = 1;
    e->ATTRUSERNR1 = 1;
    e->ATTRNAME1 = QStringLiteral("Newsletter");
    e->ATTRUSERNR2 = -1;
    e->ATTRNAME2 = QStringLiteral("Presse");
    e->ATTRNEG2 = 1;
    e->SORTUSERNR = -1;
    e->SORTNAME = QStringLiteral("Nach Postleitzahl");
    e->OUTART = 1;
    e->OUTUSERNR = -1;
    e->OUTNAME = QStringLiteral("Telefonliste");
}

} // namespace EvaluationScreenshotsLocal

using namespace EvaluationScreenshotsLocal;

int main(int argc, char** argv) {
    QTemporaryDir config;
    CScreenshot::UseDesktopScreen(config);
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: filters_evaluation_screenshots <folder>\n");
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
    if (!builder.Build({.addresses = 20, .seed = 7, .attributes = 12, .fieldNames = true})) {
        std::fprintf(stderr, "%s\n", qPrintable(builder.LastError()));
        return 1;
    }

    ScopedTestServices services;
    CTextTable texts;
    texts.Fill();
    CLogIn login;
    CIOLogIn logon(QStringLiteral("A"), &login, &texts);
    if (logon.DBOpen(database.ConnectString()) != 0) {
        std::fprintf(stderr, "no connection\n");
        return 1;
    }
    logon.ReadDBMS(logon.GetDB1());
    const FixtureUser& user = FixtureBuilder::Users().first();
    login.SetUserNr(user.userNr);
    login.SetGruppeNr(user.groupNr);
    login.SetVollerName(user.fullName);
    login.SetStufe(user.stufe);
    login.SetAdmin(1);
    if (!StoreSettings(logon.GetDB1())) {
        std::fprintf(stderr, "settings not stored\n");
        return 1;
    }

    QStringList problems;
    for (int language : {1, 2}) {
        texts.SetLanguage(language);
        login.SetSprache(language);
        FakeFilterDocument doc;
        doc.texts = &texts;
        CAuswertung evaluation;
        SetEvaluation(&evaluation);
        doc.evaluation = &evaluation;

        CDlgAuswertung dialog;
        dialog.m_pDoc = &doc;
        dialog.m_pLogIn = &login;
        dialog.m_pIOLogIn = &logon;
        dialog.m_pAuswertung = &evaluation;
        CDialogScript script;
        script.Screenshot(folder, QStringLiteral("auswertung-%1").arg(language == 1 ? "de" : "en"))
            .Press(IDOK);
        problems << script.RunModal(dialog).problems;
    }

    for (const QString& p : problems)
        std::fprintf(stderr, "%s\n", qPrintable(p));
    if (problems.isEmpty())
        std::printf("screenshots in %s\n", qPrintable(folder));
    return problems.isEmpty() ? 0 : 1;
}
