// Writes PNG screenshots of the attribute filter dialog, with attributes among "Mit" and
// "Ohne" and the groups open, of the column settings with the right-clicked column's field
// chosen, of search and replace with three rules and of the attribute distribution with an
// attribute chosen, in German and English, into the folder given as the only argument. The
// dialogs read a small SQLite database of the fixture.

#include "DialogScript.h"
#include "DlgAttrFilter.h"
#include "DlgAttrVerteilung.h"
#include "DlgErsetzen.h"
#include "DlgSpalten.h"
#include "FilterScreenshotSession.h"
#include "FocusComboBox.h"
#include "PoolDialogTest.h"
#include "TesTreeCtrl.h"
#include "address/Adresse.h"
#include "admin/IOFeldnamen.h"
#include "filters/AttrFilter.h"

// Each language pass runs four dialogs one after another, each driven by its own script that sets
// it up, takes the picture and closes it. The attribute filter and the column settings share one
// filter document, search and replace and the distribution share one pool document, and all of
// them use the session's logon and text table. The attributes are renamed once before the loop,
// since both passes read the same database. Problems from all the scripts gather in one list,
// which decides the exit code at the end.
int main(int argc, char** argv) {
    CFilterScreenshotSession session(
        argc, argv, "filters_attributes_screenshots",
        {.addresses = 10, .seed = 7, .attributes = 12, .fieldNames = true});
    // The session has already printed the reason: 2 stands for a wrong argument count, 1 for a
    // failed setup. Nothing may use session.Db() before this check, because the logon it goes
    // through does not exist after an early failure.
    if (session.ExitCode() != 0)
        return session.ExitCode();
    // Replaces the level the session took from the fixture's user. The dialogs get this logon by
    // pointer, so the change holds for all of them in both languages.
    session.login.SetStufe(4);
    const char* renamed[][2] = {{"2", "Kunde-Gold"},
                                {"3", "Kunde-Silber"},
                                {"5", "Messe.Köln 2026"},
                                {"7", "Messe.Hannover"},
                                {"9", "Presse-Tageszeitung"}};
    for (const auto& r : renamed) {
        // Both values go into one call of arg, so a percent sign in a name would not be taken for
        // a placeholder. Exec has printed the driver's message when it fails.
        if (!session.Exec(QStringLiteral("update ATTRIBUTE set ATTRBEZ = '%1' where ATTRNR = %2")
                              .arg(QString::fromUtf8(r[1]), QString::fromLatin1(r[0]))))
            return 1;
    }

    QStringList problems;
    for (const int language : {1, 2}) {
        // Has to come before anything that reads a text, because GetMsgText below copies names in
        // the language set at that moment.
        session.SetLanguage(language);
        const QString suffix = session.Suffix(language);
        CAuswertung evaluation;
        FakeFilterDocument doc;
        doc.texts = &session.texts;
        doc.evaluation = &evaluation;

        // Gold and Köln required, the daily press excluded, the groups open.
        CAttrFilter filter;
        // One character for each attribute, at its number minus one: flags[1] is attribute 2,
        // Kunde-Gold, and flags[8] is attribute 9, the daily press. '1' requires an attribute, '2'
        // excludes it.
        QString flags(500, QLatin1Char('0'));
        flags[1] = flags[4] = QLatin1Char('1');
        flags[8] = flags[3] = QLatin1Char('2');
        // The record holds the flags in two halves of 250 characters. The attributes marked here
        // all lie in the first, so the second is zeros throughout.
        filter.ATTRNR1 = flags.left(250);
        filter.ATTRNR2 = flags.mid(250);
        filter.ANDMIT = 1;
        CDlgAttrFilter dialog;
        session.Attach(dialog, &doc);
        // The dialog keeps pointers to these locals, so they must live until RunModal returns.
        // They are made anew for each language, so nothing that OK writes into them reaches the
        // next pass.
        dialog.m_pAttrFilter = &filter;
        dialog.m_pAuswertung = &evaluation;
        CDialogScript script;
        script.Press(CDlgAttrFilter::IDC_BAEUME_OFFEN)
            .Screenshot(session.folder, QStringLiteral("attributsfilter-%1").arg(suffix))
            .Press(IDOK);
        problems << script.RunModal(dialog).problems;

        // The list's columns: company, name, the first communication field; the name clicked.
        int mail = 0, web = 0, phone = 0, fax = 0, sms = 0, wap = 0, mobile = 0;
        // Captions depend on the language and are therefore read in each pass. The seven numbers
        // are only there to receive the call's other results.
        CIOFeldnamen(session.Db())
            .ListFields(session.Db(), language, doc.fieldCaptions, doc.fieldUsages, &mail, &web,
                        &phone, &fax, &sms, &wap, &mobile);
        // Gives the slots behind the first three a definite value, whatever the double starts
        // with.
        for (size_t i = 0; i < doc.columnSlots.size(); ++i)
            doc.columnSlots[i] = QStringLiteral("000000");
        doc.columnSlots[0] = QStringLiteral("005000");
        doc.columnSlots[1] = QStringLiteral("020000");
        doc.columnSlots[2] = QStringLiteral("201000");
        // The slots count from 0, yet clicked column 2 is the name, which is in columnSlots[1].
        doc.clickedColumn = 2;
        CDlgSpalten columns;
        session.Attach(columns, &doc);
        CDialogScript columnScript;
        columnScript.Screenshot(session.folder, QStringLiteral("spalten-%1").arg(suffix))
            .Press(IDCANCEL);
        problems << columnScript.RunModal(columns).problems;

        FakePoolDocument pool;
        pool.texts = &session.texts;
        pool.kindNames = {session.texts.GetMsgText(391), session.texts.GetMsgText(579),
                          session.texts.GetMsgText(342), session.texts.GetMsgText(376),
                          session.texts.GetMsgText(714), session.texts.GetMsgText(375)};

        // Street, level and kind rules; the street's rule shown in the boxes.
        CDlgErsetzen replace;
        // The same three pointers that Attach sets, but with the pool double as the document.
        replace.m_pDoc = &pool;
        replace.m_pLogIn = &session.login;
        replace.m_pIOLogIn = session.logon.get();
        CDialogScript replaceScript;
        replaceScript
            .Do([](CTesDialog& d) {
                // The cast holds because this script runs on a CDlgErsetzen only.
                auto& dialog = static_cast<CDlgErsetzen&>(d);
                const struct {
                    int field;
                    const char* search;
                    const char* replacement;
                    bool inside;
                } rules[] = {{AdressFieldCode::Stufe, "2", "3", false},
                             {AdressFieldCode::Art, nullptr, nullptr, false},
                             {AdressFieldCode::Strasse, "str.", "straße", true}};
                for (const auto& rule : rules) {
                    // The row is looked up in the dialog's own field map, so the rules do not
                    // depend on the order of the list.
                    d.Item<CTesListBox>(CDlgErsetzen::IDC_FELDER)
                        ->SetCurSel(int(dialog.FieldMap().indexOf(rule.field)));
                    d.SendNotify(CDlgErsetzen::IDC_FELDER, Notify::SelChange);
                    d.SendNotify(CDlgErsetzen::IDC_HINZU, Notify::Clicked);
                    // The kind rule has no texts; its boxes stay as the dialog filled them when
                    // the rule was added.
                    if (rule.search) {
                        d.Item<CFocusComboBox>(CDlgErsetzen::IDC_SUCHEN)
                            ->SetWindowText(QString::fromUtf8(rule.search));
                        d.Item<CFocusComboBox>(CDlgErsetzen::IDC_ERSETZEN)
                            ->SetWindowText(QString::fromUtf8(rule.replacement));
                        d.Item<CFocusComboBox>(CDlgErsetzen::IDC_WIE)
                            ->SetCurSel(rule.inside ? 1 : 0);
                    }
                    // Comes after the boxes are filled, since this click is what hands their
                    // contents to the rule just added.
                    d.SendNotify(CDlgErsetzen::IDC_AENDERN, Notify::Clicked);
                }
                // Row 2 is the third rule added, the street's. The selection comes first so that
                // the click that follows finds it.
                d.Item<CTesListCtrl>(CDlgErsetzen::IDC_REGELN)->SetSelected(2, true);
                d.SendNotify(CDlgErsetzen::IDC_REGELN, Notify::Clicked);
            })
            .Screenshot(session.folder, QStringLiteral("ersetzen-%1").arg(suffix))
            .Press(IDCANCEL);
        problems << replaceScript.RunModal(replace).problems;

        // Gold of the customers chosen, with its tip.
        CDlgAttrVerteilung distribution;
        distribution.m_pDoc = &pool;
        distribution.m_pLogIn = &session.login;
        distribution.m_pIOLogIn = session.logon.get();
        CDialogScript distributionScript;
        distributionScript
            .Do([](CTesDialog& d) {
                CTesTreeCtrl* tree = static_cast<CDlgAttrVerteilung&>(d).Tree();
                // The search is recursive because the item sits below a group and not at the top
                // level. If nothing matches, the tree stays as it is and the picture is taken all
                // the same.
                const QList<QTreeWidgetItem*> gold =
                    tree->findItems(QStringLiteral("Gold"), Qt::MatchExactly | Qt::MatchRecursive);
                if (!gold.isEmpty()) {
                    tree->expandAll();
                    tree->setCurrentItem(gold.first());
                }
            })
            .Screenshot(session.folder, QStringLiteral("attributsverteilung-%1").arg(suffix))
            .Press(IDOK);
        problems << distributionScript.RunModal(distribution).problems;
    }

    // Prints the problems and returns 1 if there are any, else names the folder and returns 0.
    return session.Finish(problems);
}
