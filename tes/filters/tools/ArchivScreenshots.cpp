// Writes PNG screenshots of the settings archive of sort filters, logged on to a small SQLite
// database of the fixture as an administrator, in German and English: the list with private,
// global, proposed and other users' entries and the caller's entry selected, and an entry that
// another user holds selected. The folder is the only argument.

#include "DialogScript.h"
#include "DlgArchiv.h"
#include "FilterScreenshotSession.h"
#include "filters/IOSortFilter.h"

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
    CFilterScreenshotSession session(
        argc, argv, "filters_archiv_screenshots",
        {.addresses = 5, .seed = 7, .attributes = 4, .fieldNames = true});
    if (session.ExitCode() != 0)
        return session.ExitCode();

    CIOSortFilter io(session.Db());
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
    for (int language : {1, 2}) {
        session.SetLanguage(language);
        FakeFilterDocument doc;
        doc.texts = &session.texts;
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
            session.Attach(dialog, &doc);
            dialog.m_pRecord = &record;
            dialog.m_pIO = &io;
            CDialogScript script;
            script
                .Screenshot(session.folder,
                            QLatin1String(shot.name) + '-' + session.Suffix(language))
                .Key(0, Qt::Key_Escape);
            problems << script.RunModal(dialog).problems;
        }
    }

    return session.Finish(problems);
}
