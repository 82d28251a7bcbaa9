// The editors of the gift campaigns and articles on every backend: the table lock for the
// dialog's lifetime, the dates and amounts as typed and as stored, duplicates, blank names,
// the 50 rows, and a deletion that asks first and takes the row's gifts along.

#include "DlgAktionen.h"
#include "DlgGeschenkartikel.h"
#include "templates/GeschenkTemplates.h"

#include "DateTimeEditCtrl.h"
#include "DialogScript.h"
#include "EditorsFixture.h"

#include <QDate>
#include <functional>
#include <optional>

namespace GT = GeschenkTemplates;

namespace {

// The cast is unchecked, so a step that calls this must run in one of the two gift editors. It
// gives the steps Keys(), ClickedRow() and OnClickList(), which CTesDialog& is not used for here.
CDlgGeschenkEditor& GiftEditor(CTesDialog& dialog) {
    return static_cast<CDlgGeschenkEditor&>(dialog);
}

// Builds a script step and does not touch a dialog itself. Id and date are captured by value,
// because the step runs later, when the caller's loop variables may have moved on; std::nullopt
// empties the field.
std::function<void(CTesDialog&)> SetGiftDate(int id, std::optional<QDate> date) {
    return [id, date](CTesDialog& d) { d.Item<CDateTimeEditCtrl>(id)->SetTime(date); };
}

} // namespace

// A test first fills the tables, then queues steps in a CDialogScript, and only Run opens the
// dialog and plays them. Checks inside a step see the open dialog and the lock it holds; checks
// after Run see what is left in the database. Steps capture locals by reference, so those must
// live until Run returns.
class GeschenkEditorsTest : public EditorsTest {
protected:
    // Login and logon have to be set before RunModal. The dialog is gone when this returns, so its
    // fields can be read only in a step, while the returned Run tells how the script ended.
    template <class Dialog> CDialogScript::Run Run(const CDialogScript& script) {
        Dialog dialog;
        dialog.m_pLogIn = &login;
        dialog.m_pIOLogIn = logon.get();
        return script.RunModal(dialog);
    }
    // The dates are the stored form yyyymmdd, empty for no date. The name goes into the statement
    // as it is and must not contain an apostrophe.
    void AddCampaign(int nr, const QString& name, const QString& von, const QString& bis) {
        Exec(QStringLiteral("insert into GVAKTION (AKTIONNR, BEZ, VON, BIS) values (%1, '%2', "
                            "'%3', '%4')")
                 .arg(QString::number(nr), name, von, bis));
    }
    // Netto and ust are whole hundredths: 1250 is shown as 12.50 in the list and 1600 as 16.00.
    void AddArticle(int nr, const QString& name, int netto, int ust, int bestand) {
        Exec(QStringLiteral("insert into GVARTIKEL (ARTNR, BEZ, NETTO, UST, BESTAND) values (%1, "
                            "'%2', %3, %4, %5)")
                 .arg(QString::number(nr), name, QString::number(netto), QString::number(ust),
                      QString::number(bestand)));
    }
    // Only the two foreign numbers matter to the tests, and they come in the order article,
    // campaign: AddGift(1, 1, 2) hangs gift 1 on article 1 and campaign 2.
    void AddGift(int nr, int artNr, int aktionNr) {
        Exec(QStringLiteral("insert into GVTESARTIKEL (NR, ARTNR, AKTIONNR, MENGE, STESNR, ETESNR, "
                            "DATUM) values (%1, %2, %3, 1, 0, 1, '20261224')")
                 .arg(QString::number(nr), QString::number(artNr), QString::number(aktionNr)));
    }
    // Joins both stored dates to VON-BIS, so that one comparison covers them. Trimming makes a
    // blank-filled column read like an empty one, and a campaign with neither date gives "-".
    QString Campaign(const QString& name) {
        return Value(QStringLiteral("select VON from GVAKTION where BEZ = '%1'").arg(name))
                   .trimmed() +
               "-" +
               Value(QStringLiteral("select BIS from GVAKTION where BEZ = '%1'").arg(name))
                   .trimmed();
    }
    // Reads the three columns one by one and joins them, e.g. "1250/1900/0" for 12.50 net, 19.00
    // tax and no stock.
    QString Article(const QString& name) {
        QStringList values;
        for (const char* column : {"NETTO", "UST", "BESTAND"})
            values << Value(QStringLiteral("select %1 from GVARTIKEL where BEZ = '%2'")
                                .arg(QLatin1String(column), name));
        return values.join('/');
    }
    int Count(const char* sql) { return Value(QLatin1String(sql)).toInt(); }
};

TEST_P(GeschenkEditorsTest, CampaignsStoreTheirDatesAsTyped) {
    AddCampaign(1, "Ostern", "", "");
    // Campaign 2 is the one deleted below. Gift 1 belongs to it and has to go, gift 2 belongs to
    // campaign 1 and has to stay.
    AddCampaign(2, "Weihnachten", "20261201", "20261224");
    AddGift(1, 1, 2);
    AddGift(2, 1, 1);
    const QDate mar1(2026, 3, 1), mar15(2026, 3, 15), none(9999, 12, 31);
    // An end before its beginning is raised to the beginning, so 15.03. to 01.03. is stored as
    // 15.03. twice. A missing end takes the beginning as well.
    const struct {
        const char* name;
        std::optional<QDate> von, bis;
        const char* stored; // VON-BIS
    } cases[] = {
        {"Ohne Datum", std::nullopt, std::nullopt, "-"},
        {"Als kein Datum", none, none, "-"}, // 31.12.9999 is no date
        {"Verkehrt", mar15, mar1, "20260315-20260315"},
        {"Nur Beginn", mar1, std::nullopt, "20260301-20260301"},
        {"Richtig", mar1, mar15, "20260301-20260315"},
    };
    // Nothing runs while the script is being put together; all steps up to Run play in the order
    // they are added here.
    CDialogScript script;
    script.Do([&](CTesDialog& d) {
        EXPECT_EQ(LockHolder("AKTIONEN"), Me());
        EXPECT_EQ(Column(d, GT::IDC_LISTE, 0), (QStringList{"Ostern", "Weihnachten"}));
        // The list leaves a missing date empty, whereas the date field further down shows
        // 31.12.9999 for it.
        EXPECT_EQ(Column(d, GT::IDC_LISTE, 1), (QStringList{"", "01.12.2026"}));
        EXPECT_EQ(Column(d, GT::IDC_LISTE, 2), (QStringList{"", "24.12.2026"}));
        // Without a name and without a clicked row none of the three buttons has anything to work
        // on.
        for (int id : {GT::IDC_NEU, GT::IDC_AENDERN, GT::IDC_LOESCHEN})
            EXPECT_FALSE(d.IsDlgItemEnabled(id)) << id;
    });
    // Each round sets the name and both dates, also the empty ones, so no date of the round before
    // can slip into the next campaign.
    for (const auto& c : cases)
        script.SetText(GT::IDC_NAME, QString::fromUtf8(c.name))
            .Do(SetGiftDate(GT::IDC_VON, c.von))
            .Do(SetGiftDate(GT::IDC_BIS, c.bis))
            .Press(GT::IDC_NEU);
    // Another case of a name selects its row; blanks enable "Neu", which then adds nothing.
    script.SetText(GT::IDC_NAME, "OSTERN").Press(GT::IDC_NEU).Do([&](CTesDialog& d) {
        // Two campaigns from the start and five from the cases make 7; an eighth row would mean
        // that "OSTERN" was taken as a new name.
        EXPECT_EQ(Column(d, GT::IDC_LISTE, 0).size(), 7);
        // Keys() runs parallel to the list rows, so the index of the selected row gives its
        // AKTIONNR, here 1 for "Ostern". The search from -1 begins at the first row.
        EXPECT_EQ(GiftEditor(d).Keys().at(d.Item<CTesListCtrl>(GT::IDC_LISTE)->GetNextSelected(-1)),
                  1u);
        // A row selected because of its name does not count as clicked.
        EXPECT_EQ(GiftEditor(d).ClickedRow(), -1);
    });
    script.SetText(GT::IDC_NAME, "   ").Do([](CTesDialog& d) {
        EXPECT_TRUE(d.IsDlgItemEnabled(GT::IDC_NEU));
    });
    script.Press(GT::IDC_NEU).Do([&](CTesDialog&) {
        // Counted in a step right behind the button, so a row added for the blank name would show
        // here and not be mixed up with later changes.
        EXPECT_EQ(Count("select count(*) from GVAKTION"), 7);
    });
    // A campaign without dates shows 31.12.9999 and keeps no date through "Ändern".
    script.Do([&](CTesDialog& d) {
        // The row is looked up by its text, which keeps the step independent of where the list
        // sorts the new campaigns.
        GiftEditor(d).OnClickList(RowShowing(d, GT::IDC_LISTE, 0, "Ohne Datum"));
        EXPECT_EQ(d.GetDlgItemText(GT::IDC_NAME), "Ohne Datum");
        EXPECT_EQ(d.Item<CDateTimeEditCtrl>(GT::IDC_VON)->text(), "31.12.9999");
        EXPECT_EQ(d.Item<CDateTimeEditCtrl>(GT::IDC_BIS)->text(), "31.12.9999");
    });
    // "Ändern" writes the fields back to the clicked row. The 31.12.9999 on display must be turned
    // into an empty date again, which the loop after Run checks under the new name.
    script.SetText(GT::IDC_NAME, "Ohne Datum neu").Press(GT::IDC_AENDERN);
    // An emptied name changes nothing.
    script.Do([&](CTesDialog& d) {
        // A real row has to be clicked first, otherwise the emptied name would have no campaign it
        // could damage.
        GiftEditor(d).OnClickList(RowShowing(d, GT::IDC_LISTE, 0, "Weihnachten"));
    });
    script.SetText(GT::IDC_NAME, "").Press(GT::IDC_AENDERN).Do([&](CTesDialog&) {
        EXPECT_EQ(Count("select count(*) from GVAKTION where BEZ = 'Weihnachten'"), 1);
    });
    // A click beside the rows disables "Ändern"; "Löschen" deletes the row clicked before,
    // asking first, and its gifts go with it.
    script.Do([](CTesDialog& d) { GiftEditor(d).OnClickList(-1); }).Do([](CTesDialog& d) {
        // The two buttons differ here: after the click beside the rows "Ändern" is off, while
        // "Löschen" still knows the earlier row.
        EXPECT_FALSE(d.IsDlgItemEnabled(GT::IDC_AENDERN));
        EXPECT_TRUE(d.IsDlgItemEnabled(GT::IDC_LOESCHEN));
    });
    // The answers are queued before the dialog runs and used up in this order: No for the first
    // "Löschen", Yes for the second. The other way round the campaign would already be missing at
    // the count of 7.
    services.messages.Answer(IDNO);
    services.messages.Answer(IDYES);
    script.Press(GT::IDC_LOESCHEN).Do([&](CTesDialog&) {
        EXPECT_EQ(Count("select count(*) from GVAKTION"), 7) << "No keeps it";
    });
    // The row is clicked anew, so that the second question is about the same campaign as the
    // first.
    script.Do([&](CTesDialog& d) {
        GiftEditor(d).OnClickList(RowShowing(d, GT::IDC_LISTE, 0, "Weihnachten"));
    });
    // IDCANCEL has to be the last step, since leftOpen would otherwise be set after the run.
    script.Press(GT::IDC_LOESCHEN).Press(IDCANCEL);
    // Here the whole script plays, with the answers queued above.
    const CDialogScript::Run run = Run<CDlgAktionen>(script);
    EXPECT_FALSE(run.leftOpen);
    EXPECT_TRUE(run.problems.isEmpty()) << run.problems.join('|').toStdString();

    // "Ohne Datum" was renamed, its dates untouched.
    for (const auto& c : cases) {
        // The first case is found under the name "Ohne Datum neu" and must still give "-"; the
        // others keep their names.
        const QString name = QString::fromUtf8(c.name);
        EXPECT_EQ(Campaign(name == "Ohne Datum" ? name + " neu" : name), c.stored) << c.name;
    }
    EXPECT_EQ(Count("select count(*) from GVAKTION where BEZ = 'Weihnachten'"), 0);
    EXPECT_EQ(Count("select count(*) from GVTESARTIKEL where AKTIONNR = 2"), 0);
    // Of the two gifts the one of campaign 1 is left, so the deletion went by campaign and did not
    // clear the table.
    EXPECT_EQ(Count("select count(*) from GVTESARTIKEL"), 1);
    // The same question twice, once for No and once for Yes, and nothing else: the duplicate, the
    // blank name and the emptied name are passed over without a message.
    EXPECT_EQ(Shown(), QStringList(2, Msg(260) + Msg(78)));
    EXPECT_EQ(LockHolder("AKTIONEN"), QString()) << "released at the end";
}

TEST_P(GeschenkEditorsTest, ArticlesStoreTheirAmountsAsTypedAndKeepTheirStock) {
    // The stock of 40 is there to be noticed: it must survive a change of "Honig" and must not
    // turn up in a new article.
    AddArticle(1, "Honig", 1250, 1600, 40);
    AddArticle(2, "Wein", 899, 1900, 12);
    AddGift(1, 1, 1);
    AddGift(2, 2, 1);
    // The underscores are the places of the input mask not yet filled. "012,5_" counts as 12,50
    // and gives 1250, "07,__" gives 700. Digits are not moved to the right: "1__,__" is 1,00 and
    // so 100, not 100,00. A mask left empty is 0.
    const struct {
        const char* name;
        const char* netto;
        const char* ust;
        const char* stored; // NETTO/UST/BESTAND
    } cases[] = {
        {"Voll", "012,50", "19,00", "1250/1900/0"},
        {"Halb getippt", "012,5_", "07,__", "1250/700/0"},
        {"Erste Stelle", "1__,__", "__,__", "100/0/0"},
        {"Leer", "___,__", "__,__", "0/0/0"},
    };
    CDialogScript script;
    script.Do([&](CTesDialog& d) {
        EXPECT_EQ(LockHolder("ARTIKEL"), Me());
        EXPECT_EQ(Column(d, GT::IDC_LISTE, 0), (QStringList{"Honig", "Wein"}));
        // The list writes amounts with a point and without leading zeros, the masked fields with a
        // comma and filled up: 12.50 here, 012,50 there.
        EXPECT_EQ(Column(d, GT::IDC_LISTE, 1), (QStringList{"12.50", "8.99"}));
        EXPECT_EQ(Column(d, GT::IDC_LISTE, 2), (QStringList{"16.00", "19.00"}));
        EXPECT_EQ(d.GetDlgItemText(GT::IDC_NETTO), "___,__");
        EXPECT_EQ(d.GetDlgItemText(GT::IDC_UST), "__,__");
    });
    // The stock read last is not a new article's.
    script.Do([](CTesDialog& d) { GiftEditor(d).OnClickList(0); });
    // "Honig" is still the clicked row when the first article is entered. If its stock were
    // carried over, the stored values would end in /40 and not in /0.
    for (const auto& c : cases)
        script.SetText(GT::IDC_NAME, QString::fromUtf8(c.name))
            .SetText(GT::IDC_NETTO, QString::fromUtf8(c.netto))
            .SetText(GT::IDC_UST, QString::fromUtf8(c.ust))
            .Press(GT::IDC_NEU);
    // Differs from "Honig" only in case and is therefore no new article; the count in the next
    // step stays at 2 + 4 = 6.
    script.SetText(GT::IDC_NAME, "hONIG").Press(GT::IDC_NEU);
    script.Do([&](CTesDialog& d) {
        EXPECT_EQ(Count("select count(*) from GVARTIKEL"), 6);
        // The click has to replace what the last case left in the fields by the stored amounts,
        // 1250 as 012,50 and 1600 as 16,00.
        GiftEditor(d).OnClickList(RowShowing(d, GT::IDC_LISTE, 0, "Honig"));
        EXPECT_EQ(d.GetDlgItemText(GT::IDC_NETTO), "012,50");
        EXPECT_EQ(d.GetDlgItemText(GT::IDC_UST), "16,00");
    });
    // Only the net amount is typed. The tax rate goes back as the click loaded it, and the stock,
    // for which nothing is typed, has to stay: 1400/1600/40.
    script.SetText(GT::IDC_NETTO, "014,00").Press(GT::IDC_AENDERN);
    script.Do(
        [&](CTesDialog& d) { GiftEditor(d).OnClickList(RowShowing(d, GT::IDC_LISTE, 0, "Wein")); });
    // One Yes for the one deletion in this script.
    services.messages.Answer(IDYES);
    script.Press(GT::IDC_LOESCHEN).Press(IDCANCEL);
    const CDialogScript::Run run = Run<CDlgGeschenkartikel>(script);
    EXPECT_FALSE(run.leftOpen);
    EXPECT_TRUE(run.problems.isEmpty()) << run.problems.join('|').toStdString();

    for (const auto& c : cases)
        EXPECT_EQ(Article(QString::fromUtf8(c.name)), c.stored) << c.name;
    EXPECT_EQ(Article("Honig"), "1400/1600/40");
    EXPECT_EQ(Count("select count(*) from GVARTIKEL where BEZ = 'Wein'"), 0);
    EXPECT_EQ(Count("select count(*) from GVTESARTIKEL where ARTNR = 2"), 0);
    // Gift 1 belongs to article 1 and stays, although both gifts name the same campaign.
    EXPECT_EQ(Count("select count(*) from GVTESARTIKEL"), 1);
    EXPECT_EQ(Shown(), QStringList{Msg(262) + Msg(78)});
    EXPECT_EQ(LockHolder("ARTIKEL"), QString());
}

TEST_P(GeschenkEditorsTest, FiftyRowsRefuseTheNextAndAHeldLockClosesTheEditor) {
    // Both tables are filled to the limit at once. The numbers are padded to two digits, "Aktion
    // 01" to "Aktion 50", so that no name is doubled.
    for (int nr = 1; nr <= 50; ++nr) {
        AddCampaign(nr, QStringLiteral("Aktion %1").arg(nr, 2, 10, QChar('0')), "", "");
        AddArticle(nr, QStringLiteral("Artikel %1").arg(nr, 2, 10, QChar('0')), 100, 700, 0);
    }
    // Plays the same script in either editor. The dialog type is a template argument of Run, so
    // the caller passes it wrapped in a lambda.
    const auto full = [&](const char* table, const auto& run) {
        SCOPED_TRACE(table);
        // A fresh message box drops the answers and messages of the round before, so that Shown()
        // holds this round's refusal alone.
        services.messages = TestMessageBox();
        services.messages.Answer(IDOK);
        CDialogScript script;
        // A full list does not disable "Neu"; the button follows the name, and the refusal comes
        // only when it is pressed.
        script.Do([](CTesDialog& d) { EXPECT_FALSE(d.IsDlgItemEnabled(GT::IDC_NEU)); })
            .SetText(GT::IDC_NAME, "Noch eins")
            .Do([](CTesDialog& d) { EXPECT_TRUE(d.IsDlgItemEnabled(GT::IDC_NEU)); })
            .Press(GT::IDC_NEU)
            .Do([](CTesDialog& d) { EXPECT_EQ(GiftEditor(d).Keys().size(), 50); })
            .Press(IDCANCEL);
        run(script);
        EXPECT_EQ(Shown(), QStringList{CTextTable::Format(Msg(334), {"50"})});
    };
    full("AKTIONEN", [&](const CDialogScript& s) { Run<CDlgAktionen>(s); });
    full("ARTIKEL", [&](const CDialogScript& s) { Run<CDlgGeschenkartikel>(s); });

    // Another administrator, logged on, holds the lock: the editor does not open.
    Exec("update ADMINUSER set AKTIVIN = 'V_________' where USERNR = 2");
    const QString other = Value("select VOLLERNAME from ADMINUSER where USERNR = 2").trimmed();
    for (const char* table : {"AKTIONEN", "ARTIKEL"}) {
        SCOPED_TRACE(table);
        SetLockHolder(QLatin1String(table), other);
        services.messages = TestMessageBox();
        services.messages.Answer(IDOK);
        // The step would set the flag if the dialog came up. No closing step is needed, since the
        // script is not meant to start.
        bool opened = false;
        const CDialogScript script = CDialogScript().Do([&](CTesDialog&) { opened = true; });
        // The table is known only at run time, the dialog type at compile time, hence the branch.
        if (QLatin1String(table) == QLatin1String("AKTIONEN"))
            Run<CDlgAktionen>(script);
        else
            Run<CDlgGeschenkartikel>(script);
        EXPECT_FALSE(opened);
        EXPECT_EQ(Shown(),
                  QStringList{CTextTable::Format(Msg(336), {other, "01.02.2026 10:00:00"})});
        // An editor that never got the lock must not release it on its way out; the other holder
        // stays entered.
        EXPECT_EQ(LockHolder(QLatin1String(table)), other);
    }
}

TEST_P(GeschenkEditorsTest, TextsInBothLanguages) {
    // Each text is the window title, the four buttons and the three column headings, joined with
    // '|' in the order captions reads them.
    const struct {
        int language;
        const char* aktionen;
        const char* artikel;
    } cases[] = {
        {1, "Aktionen|Neue Aktion|Ändern|Löschen|Abbrechen|Aktionsbezeichnung|von Datum|bis Datum",
         "Artikel|Neuer Artikel|Ändern|Löschen|Abbrechen|Artikelbezeichnung|Netto-Wert|USt-Satz"},
        {2, "Campaigns|Add|Modify|Delete|Cancel|Campaign name|from date|to date",
         "Articles|Add|Modify|Delete|Cancel|Article name|Net amount|VAT rate"},
    };
    const auto captions = [](CTesDialog& d) {
        QString all = TextsOf(d, {GT::IDC_NEU, GT::IDC_AENDERN, GT::IDC_LOESCHEN, IDCANCEL});
        const auto* list = d.Item<CTesListCtrl>(GT::IDC_LISTE);
        for (int column = 0; column < 3; ++column)
            all += '|' + list->headerItem()->text(column);
        // The '&' before a shortcut letter is taken out, so the expected texts can be written
        // plainly.
        return all.remove('&');
    };
    for (const auto& c : cases) {
        // The language is set twice, at the login and in the text table, before a dialog is made.
        login.SetSprache(c.language);
        texts.SetLanguage(c.language);
        QString aktionen, artikel;
        // F1 is pressed while the dialog is open, and the help topic is checked after the run, for
        // the language of this round.
        Run<CDlgAktionen>(CDialogScript()
                              .Do([&](CTesDialog& d) { aktionen = captions(d); })
                              .Key(0, Qt::Key_F1)
                              .Press(IDCANCEL));
        ExpectHelpTopic(c.language, "/pdgv.htm");
        Run<CDlgGeschenkartikel>(
            CDialogScript().Do([&](CTesDialog& d) { artikel = captions(d); }).Press(IDCANCEL));
        EXPECT_EQ(aktionen, Str(c.aktionen));
        EXPECT_EQ(artikel, Str(c.artikel));
        // The text table goes back to German, also after the English round.
        texts.SetLanguage(1);
    }
}

// TEST_P bodies run only when their suite is instantiated, and the name here has to be that of the
// fixture class.
TES_DB_TEST_SUITE(GeschenkEditorsTest);
