// Writes PNG screenshots of the evaluation dialog in German and English into the folder given
// as the only argument: logged on as the first administrator to a small SQLite database of the
// fixture, with stored range, attribute and sort filters and layouts, an evaluation of two
// filters (one negated), two attribute filters, a sort filter and a layout.

#include "DialogScript.h"
#include "DlgAuswertung.h"
#include "FilterScreenshotSession.h"
#include "filters/Darstellung.h"
#include "filters/IOAttrFilter.h"
#include "filters/IOBerFilter.h"
#include "filters/IODarstellungen.h"
#include "filters/IOSortFilter.h"

namespace EvaluationScreenshotsLocal {

// The stored settings the dialog offers; false when one could not be written.
bool StoreSettings(CExDatabase* db) {
    // The lambdas below share this flag by reference. Each calls Add before it looks at the flag,
    // so after a failure the remaining records are still written, and a later success cannot turn
    // the result back to true.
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
    // The first argument is the owner: 1 is the user logged on, -1 makes an entry global, and 2 is
    // another user.
    range(1, "Kunden München", 29, "München", "München");
    range(1, "Postleitzahlen 8", 27, "80000", "89999");
    range(-1, "Stufe 1 bis 2", 4, "1", "2");
    range(2, "Messebesucher 2026", 1, "1", "500");

    const auto attr = [&](int32_t owner, const char* name, int attribute) {
        CAttrFilter filter;
        filter.USERNR = owner;
        filter.NAME = QString::fromUtf8(name);
        // Both halves need their full 250 characters before one is set. The index is the
        // attribute's number minus one, so Newsletter with attribute 2 sets the second character;
        // numbers from 1 to 250 fit here.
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
        // Kurzliste belongs to user 1, Telefonliste is global.
        layout.USERNR = name[0] == 'K' ? 1 : -1;
        layout.BEZ = QString::fromUtf8(name);
        ok = CIODarstellungen(db).Add(layout) == 0 && ok;
    }
    return ok;
}

// Refers to the stored settings by owner and name together, so each pair here must match one
// written by StoreSettings: the global Telefonliste is found under -1, not under 1. Whoever
// changes a name or an owner there has to change it here too. NEG2 and ATTRNEG2 negate the second
// filter and the second attribute filter.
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

// Stores the settings once, then shows the same evaluation in each language. The names of the
// settings are data and stay German in the English picture.
int main(int argc, char** argv) {
    CFilterScreenshotSession session(
        argc, argv, "filters_evaluation_screenshots",
        {.addresses = 20, .seed = 7, .attributes = 12, .fieldNames = true});
    if (session.ExitCode() != 0)
        return session.ExitCode();
    // Has to follow the check of the exit code, because Db() goes through the logon that a failed
    // setup leaves empty.
    if (!StoreSettings(session.Db())) {
        std::fprintf(stderr, "settings not stored\n");
        return 1;
    }

    QStringList problems;
    for (int language : {1, 2}) {
        session.SetLanguage(language);
        FakeFilterDocument doc;
        doc.texts = &session.texts;
        // Made and filled anew in each pass: the script closes the dialog with OK, and whatever
        // that writes into the evaluation must not show in the next picture.
        CAuswertung evaluation;
        SetEvaluation(&evaluation);
        doc.evaluation = &evaluation;

        CDlgAuswertung dialog;
        session.Attach(dialog, &doc);
        // Dialog and document point to the same evaluation, so both see the same state while the
        // dialog runs.
        dialog.m_pAuswertung = &evaluation;
        CDialogScript script;
        script.Screenshot(session.folder, "auswertung-" + session.Suffix(language)).Press(IDOK);
        problems << script.RunModal(dialog).problems;
    }

    return session.Finish(problems);
}
