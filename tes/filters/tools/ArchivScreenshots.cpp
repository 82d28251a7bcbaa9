// Writes PNG screenshots of the settings archive of sort filters, logged on to a small SQLite
// database of the fixture as an administrator, in German and English: the list with private,
// global, proposed and other users' entries and the caller's entry selected, and an entry that
// another user holds selected. The folder is the only argument.

#include "DialogScript.h"
#include "DlgArchiv.h"
#include "FilterDialogTest.h"
#include "filters/IOSortFilter.h"

#include <QApplication>

#include <cstdio>

namespace ArchivScreenshotsLocal {

bool Store(CIOSortFilter& io, int32_t owner, const QString& name, int makeGlobal,
           const QString& holder) {
    CSortFilter f;
    f.USERNR = owner;
    f.NAME = name;
    f.MAKEGLOBAL = makeGlobal;
    f.FELDNR1 = 20;
    f.CREATEUSER = f.MODIFYUSER = FixtureBuilder::Users().first().fullName;
    f.CREATEDATE = QStringLiteral("02.03.2026 10:15:00");
    f.MODIFYDATE = QStringLiteral("14.04.2026 16:40:12");
    f.SEMAPHORE = holder;
    f.INUSE = holder.isEmpty() ? QString() : QStringLiteral("03.04.2026 09:15:00");
    return io.Add(f) == 0;
}

} // namespace ArchivScreenshotsLocal

using namespace ArchivScreenshotsLocal;

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: filters_archiv_screenshots <folder>\n");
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
    if (!builder.Build({.addresses = 5, .seed = 7, .attributes = 4, .fieldNames = true})) {
        std::fprintf(stderr, "%s\n", qPrintable(builder.LastError()));
        return 1;
    }
    ScopedTestServices services;
    CTextTable texts;
    texts.Fill();
    CLogIn login;
    CIOLogIn logon(QStringLiteral("A"), &login, &texts);
    if (logon.DBOpen(database.ConnectString()) != 0) {
        std::fprintf(stderr, "no logon\n");
        return 1;
    }
    logon.ReadDBMS(logon.GetDB1());
    const FixtureUser& user = FixtureBuilder::Users().first();
    login.SetUserNr(user.userNr);
    login.SetGruppeNr(user.groupNr);
    login.SetVollerName(user.fullName);
    login.SetAdmin(1);

    CIOSortFilter io(logon.GetDB1());
    const QString other = FixtureBuilder::Users().at(1).fullName;
    const bool stored = Store(io, 1, QStringLiteral("Kunden Nord"), 0, QString()) &&
                        Store(io, 1, QStringLiteral("Messe 2026"), 0, other) &&
                        Store(io, 1, QStringLiteral("O'Brien Postleitzahlen"), 0, QString()) &&
                        Store(io, -1, QStringLiteral("Alle Straßen"), 0, QString()) &&
                        Store(io, -1, QStringLiteral("Firmen nach Ort"), 0, QString()) &&
                        Store(io, 3, QStringLiteral("Vorschlag Süd"), 1, QString()) &&
                        Store(io, 4, QStringLiteral("Ayşes Liste"), 0, QString());
    if (!stored) {
        std::fprintf(stderr, "cannot store the sort filters\n");
        return 1;
    }

    QStringList problems;
    const struct {
        int language;
        const char* name;
    } languages[] = {{1, "de"}, {2, "en"}};
    for (const auto& l : languages) {
        texts.SetLanguage(l.language);
        login.SetSprache(l.language);
        FakeFilterDocument doc;
        doc.texts = &texts;
        CAuswertung evaluation;
        doc.evaluation = &evaluation;
        const struct {
            const char* name;
            const char* current; // the caller's entry
        } shots[] = {{"archiv", "Kunden Nord"}, {"archiv-gesperrt", "Messe 2026"}};
        for (const auto& shot : shots) {
            CSortFilter record;
            record.USERNR = 1;
            record.NAME = QString::fromUtf8(shot.current);
            CDlgArchivSortFilter dialog;
            dialog.m_pDoc = &doc;
            dialog.m_pLogIn = &login;
            dialog.m_pIOLogIn = &logon;
            dialog.m_pRecord = &record;
            dialog.m_pIO = &io;
            CDialogScript script;
            script
                .Screenshot(folder, QStringLiteral("%1-%2").arg(QLatin1String(shot.name),
                                                                QLatin1String(l.name)))
                .Key(0, Qt::Key_Escape);
            problems << script.RunModal(dialog).problems;
        }
    }

    for (const QString& p : problems)
        std::fprintf(stderr, "%s\n", qPrintable(p));
    if (problems.isEmpty())
        std::printf("screenshots in %s\n", qPrintable(folder));
    return problems.isEmpty() ? 0 : 1;
}
