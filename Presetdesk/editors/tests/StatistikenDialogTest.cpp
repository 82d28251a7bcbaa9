// The gift statistics dialog on every backend: the campaigns by name, the three evaluations of
// the chosen one compared whole on the clipboard, a campaign without gifts, and message 305
// only when the text is there in full.

#include "DlgStatistiken.h"
#include "templates/GeschenkTemplates.h"

#include "DialogScript.h"
#include "EditorsFixture.h"
#include "TesComboBox.h"

#include <QDate>

namespace GT = GeschenkTemplates;

// Three gifts in one campaign and none in the other, small enough to compare each evaluation as a
// whole text. The helpers build the expected text from the same messages the dialog uses, so only
// figures and names are written out in the tests.
class StatistikenDialogTest : public EditorsTest {
protected:
    void SetUp() override {
        EditorsTest::SetUp();
        if (HasFatalFailure())
            return;
        // Three senders with sender records, two recipients; the campaigns by name Ostern
        // (no gifts), Weihnachten.
        for (const char* row :
             {"1, 'Pell', '', 'PELL'", "2, 'Sender', 'Sam', 'SAM'", "3, 'Other', 'Otto', 'OTTO'",
              "10, 'Albers', 'Anton', '  ALBERS'", "11, 'Böhm', 'Berta', 'BOEHM'"})
            Exec(QStringLiteral("insert into ADRESSEN (TESNR, NAME, VORNAME, ADRESSE) values (%1)")
                     .arg(QString::fromUtf8(row)));
        // The names here, not those in ADRESSEN, head the blocks by sender: address 3 is "Other"
        // there but "Otto" in the evaluation.
        Exec("insert into PELLFORM (TESNR, NAME, USERNR) values (1, 'Pell', 1), (2, 'Sam', 2), "
             "(3, 'Otto', 3)");
        // The numbers run against the names, so a list sorted by number instead of by name would
        // be noticed.
        Exec("insert into GVAKTION (AKTIONNR, BEZ, VON, BIS) values (1, 'Weihnachten', '', ''), "
             "(2, 'Ostern', '', '')");
        // NETTO and UST are both in hundredths: 1250 is 12,50 and 1900 is 19 %, so the VAT on
        // Honig is 12,50 * 0,19 = 2,375.
        Exec("insert into GVARTIKEL (ARTNR, BEZ, NETTO, UST, BESTAND) values (1, 'Honig', 1250, "
             "1900, 0), (2, 'Wein', 1000, 1900, 0), (3, 'Kerze', 500, 1900, 0)");
        // NR, ARTNR, AKTIONNR, MENGE, STESNR, ETESNR, DATUM
        Exec("insert into GVTESARTIKEL (NR, ARTNR, AKTIONNR, MENGE, STESNR, ETESNR, DATUM) values "
             "(1, 1, 1, 1, 3, 10, '20261224'), (2, 2, 1, 1, 1, 10, '20261223'), "
             "(3, 3, 1, 1, 2, 11, '2026122')");
    }
    CDialogScript::Run Run(const CDialogScript& script) {
        CDlgStatistiken dialog;
        dialog.m_pLogIn = &login;
        dialog.m_pIOLogIn = logon.get();
        return script.RunModal(dialog);
    }
    QString Header(const char* campaign) {
        return CTextTable::Format(
            Msg(203), {QDate::currentDate().toString("dd.MM.yyyy"), QLatin1String(campaign)});
    }
    // The message must hold two "%f". The first is replaced by the net sum, so the second search
    // finds the place of the VAT; the order of the two lines matters.
    QString Totals(int number, const QString& net, const QString& vat) {
        QString text = Msg(number);
        text.replace(text.indexOf("%f"), 2, net);
        text.replace(text.indexOf("%f"), 2, vat);
        return text;
    }
    static QString Line(const QStringList& fields) { return fields.join('\t') + "\n"; }
    // A gift line: the other end's name, first name and short key, then day to sender text.
    static QString Gift(const QString& name, const QString& vorname, const QString& adresse,
                        const QStringList& rest) {
        // Twelve fields, most of them empty here, come before the six of rest. A shifted or
        // missing column therefore breaks the comparison even where no text is visible.
        return Line(QStringList{"", name, vorname, "", "", "", "", "", "", "", "", adresse} + rest);
    }
    QString Clipboard() const { return services.clipboard.Text(); }
};

TEST_P(StatistikenDialogTest, TheEvaluationsOfTheChosenCampaignGoToTheClipboardWhole) {
    // How a recipient appears as a block heading and as the last field of a gift line. The key is
    // stored as "  ALBERS" with leading blanks, which must be gone in the evaluation.
    const QString albers = Str("Albers\tAnton\t\t\t\t\tALBERS");
    const QString boehm = Str("Böhm\tBerta\t\t\t\t\tBOEHM");
    QStringList clipboard;
    // One answer for each of the six evaluations, three per campaign.
    services.messages.Answer({IDOK, IDOK, IDOK, IDOK, IDOK, IDOK});
    CDialogScript script;
    script.Do([&](CTesDialog& d) {
        const auto* combo = d.Item<CTesComboBox>(GT::IDC_AKTION);
        EXPECT_EQ(combo->GetCount(), 2);
        EXPECT_EQ(combo->GetLBText(0), "Ostern");
        // The first campaign by name is chosen on opening, and Aktion() already follows it: Ostern
        // has number 2.
        EXPECT_EQ(combo->GetCurSel(), 0);
        EXPECT_EQ(static_cast<CDlgStatistiken&>(d).Aktion().AktionNr, 2);
    });
    // The campaign without gifts first: zero totals, and only the headers.
    for (int id : {GT::IDC_ARTIKEL_KOSTEN, GT::IDC_WER_AN_WEN, GT::IDC_WER_VON_WEM})
        script.Press(id).Do([&](CTesDialog&) { clipboard << Clipboard(); });
    // Index 1 is Weihnachten. Each evaluation replaces the clipboard, so the steps collect its
    // text after every press.
    script.Select(GT::IDC_AKTION, 1);
    for (int id : {GT::IDC_ARTIKEL_KOSTEN, GT::IDC_WER_AN_WEN, GT::IDC_WER_VON_WEM})
        script.Press(id).Do([&](CTesDialog&) { clipboard << Clipboard(); });
    script.Press(IDOK);
    const CDialogScript::Run run = Run(script);
    EXPECT_FALSE(run.leftOpen);
    EXPECT_TRUE(run.problems.isEmpty()) << run.problems.join('|').toStdString();

    // Stops here if a step was missed, since the indexes below run up to 5.
    ASSERT_EQ(clipboard.size(), 6);
    // The article costs print their column heading and totals even without gifts; the two
    // evaluations by person print nothing after the header, as they have no block to total.
    EXPECT_EQ(clipboard.at(0), Header("Ostern") + Msg(177) + Totals(82, "0,000000", "0,000000"));
    EXPECT_EQ(clipboard.at(1), Header("Ostern"));
    EXPECT_EQ(clipboard.at(2), Header("Ostern"));
    // 1250 at 19 % is 2,375000 of VAT in every evaluation.
    EXPECT_EQ(clipboard.at(3), Header("Weihnachten") + Msg(177) +
                                   Line({"Honig", "1", "12,500000", "2,375000"}) +
                                   Line({"Kerze", "1", "5,000000", "0,950000"}) +
                                   Line({"Wein", "1", "10,000000", "1,900000"}) +
                                   Totals(82, "27,500000", "5,225000"));
    // Senders by name, each block with its own totals; a day not 8 long shows question marks.
    EXPECT_EQ(clipboard.at(4),
              Header("Weihnachten") + Msg(107) + "Otto\n" + Msg(159) +
                  Gift("Albers", "Anton", "ALBERS",
                       {"24.12.2026", "Honig", "1", "12,500000", "2,375000", "Otto"}) +
                  Totals(83, "12,500000", "2,375000") + Msg(107) + "Pell\n" + Msg(159) +
                  Gift("Albers", "Anton", "ALBERS",
                       {"23.12.2026", "Wein", "1", "10,000000", "1,900000", "Pell"}) +
                  Totals(83, "10,000000", "1,900000") + Msg(107) + "Sam\n" + Msg(159) +
                  Gift(Str("Böhm"), "Berta", "BOEHM",
                       {"??.??.????", "Kerze", "1", "5,000000", "0,950000", "Sam"}) +
                  Totals(83, "5,000000", "0,950000"));
    // The same gifts seen from the recipient: the line now starts with the sender's address and
    // ends with the recipient. Albers got two gifts, so the block adds up to 12,5 + 10 = 22,5 net
    // and 2,375 + 1,9 = 4,275 VAT.
    EXPECT_EQ(
        clipboard.at(5),
        Header("Weihnachten") + Msg(353) + albers + "\n" + Msg(674) +
            Gift("Other", "Otto", "OTTO",
                 {"24.12.2026", "Honig", "1", "12,500000", "2,375000", albers}) +
            Gift("Pell", "", "PELL", {"23.12.2026", "Wein", "1", "10,000000", "1,900000", albers}) +
            Totals(83, "22,500000", "4,275000") + Msg(353) + boehm + "\n" + Msg(674) +
            Gift("Sender", "Sam", "SAM",
                 {"??.??.????", "Kerze", "1", "5,000000", "0,950000", boehm}) +
            Totals(83, "5,000000", "0,950000"));
    EXPECT_EQ(Shown(), QStringList(6, Msg(305)));
}

TEST_P(StatistikenDialogTest, AFailedEvaluationIsReportedWithoutTheClipboardMessage) {
    // Without the gift table the evaluations cannot read anything, while the campaigns still load
    // and the buttons stay usable.
    Exec("drop table GVTESARTIKEL");
    services.messages.Answer({IDNO, IDNO});
    Run(CDialogScript().Press(GT::IDC_ARTIKEL_KOSTEN).Press(GT::IDC_WER_VON_WEM).Press(IDOK));
    // Exactly two messages, one error per press, leaves no room for message 305. It must also hold
    // before the texts are read by index.
    ASSERT_EQ(Shown().size(), 2);
    EXPECT_TRUE(Shown().at(0).contains("CIOGVTesArtikel::StatArtCost"))
        << Shown().at(0).toStdString();
    EXPECT_TRUE(Shown().at(1).contains("CIOGVTesArtikel::List3")) << Shown().at(1).toStdString();
}

TEST_P(StatistikenDialogTest, WithoutCampaignsNothingCanBeEvaluated) {
    // Only the campaigns go; the gifts stay in their table, so it is the empty list that locks the
    // three buttons.
    Exec("delete from GVAKTION");
    Run(CDialogScript()
            .Do([](CTesDialog& d) {
                EXPECT_EQ(d.Item<CTesComboBox>(GT::IDC_AKTION)->GetCurSel(), -1);
                for (int id : {GT::IDC_ARTIKEL_KOSTEN, GT::IDC_WER_AN_WEN, GT::IDC_WER_VON_WEM})
                    EXPECT_FALSE(d.IsDlgItemEnabled(id)) << id;
            })
            .Press(IDOK));
    // Opening and closing without a campaign is no error and raises no message.
    EXPECT_TRUE(Shown().isEmpty());
}

TES_DB_TEST_SUITE(StatistikenDialogTest);
