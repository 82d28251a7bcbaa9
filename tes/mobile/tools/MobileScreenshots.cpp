// Writes PNG screenshots of the defaults import dialog in German and English, as the user opens
// it and as the first administrator's logon runs it, of the salutation reference with an entry
// chosen and of the handbook it comes from, into the folder given as the only argument. No
// database is needed for these: the logon's connections stay closed. The two link dialogs show
// a small SQLite database of the fixture, and so do the gift assignment for three red addresses,
// the gift management dialog and the personal settings; the statistics show a logon's figures.
// The mobile copy's dialog shows both states of a user's copy.

#include "DialogScript.h"
#include "DlgAnredeTitel.h"
#include "DlgEigenschaften.h"
#include "DlgGeschenkAktion.h"
#include "DlgGeschenke.h"
#include "DlgLinkListe.h"
#include "DlgMobil.h"
#include "DlgPartnerInfo.h"
#include "DlgPersoenlich.h"
#include "DlgVerknuepfungen.h"
#include "ExDatabase.h"
#include "FixtureBuilder.h"
#include "LogIn.h"
#include "RawOdbc.h"
#include "Screenshot.h"
#include "TesListBox.h"
#include "TesListCtrl.h"
#include "TesTreeCtrl.h"
#include "TestBackends.h"
#include "TextTable.h"
#include "admin/IOUEinst.h"
#include "admin/UEinst.h"
#include "history/IOVerknuepfungen.h"
#include "logon/IOLogIn.h"
#include "program/DlgVorgabenImport.h"
#include "templates/MobilTemplate.h"
#include "testing/TestFonts.h"

#include <QApplication>
#include <QDate>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

namespace {

// Photographs the automatic run half-way through its country codes.
class PhotographedImport : public CDlgVorgabenImport {
public:
    QString folder;
    QString name;
    bool saved = false;

protected:
    void OnStep(CVorgabenImport::Section section, int position, int maximum) override {
        CDlgVorgabenImport::OnStep(section, position, maximum);
        if (!saved && section == CVorgabenImport::Laender && position == maximum / 2)
            saved = CScreenshot::Save(this, folder, name);
    }
};

QByteArray SampleFile() {
    QByteArray text;
    const char* sections[] = {"#int", "#av", "#eti", "#lid"};
    for (const char* name : sections) {
        text += QByteArray(name) + "\n";
        for (int i = 1; i <= 6; ++i)
            text += "insert into KOMMUNIKATION (NR) values (" + QByteArray::number(i) + ")\n";
        text += "#end\n";
    }
    return text;
}

} // namespace

namespace MobileScreenshotsStock {

// A small SQLite database of the fixture with the rows of `statements`, and one connection on
// it for its first user, as the logon opens it; or the logon's procedure on it.
struct SmallStock {
    FreshDatabase database{TestBackend{}};
    CLogIn login;
    CExDatabase db;
    std::unique_ptr<CIOLogIn> logon;

    // False, with the problem noted under `what`, when the database cannot be made.
    bool Build(const QStringList& statements, const QString& what, QStringList& problems) {
        RawOdbc raw;
        if (!database.IsValid() || !raw.Connect(database.ConnectString())) {
            problems << what + QStringLiteral(": no database");
            return false;
        }
        FixtureBuilder builder(raw, SqlDialect::SQLite);
        if (!builder.Build({.addresses = 12, .seed = 7, .attributes = 2})) {
            problems << builder.LastError();
            return false;
        }
        for (const QString& sql : statements) {
            if (!SQL_SUCCEEDED(raw.Exec(sql))) {
                problems << raw.LastError();
                return false;
            }
        }
        return true;
    }

    // False, with the problem noted under `what`, when the database cannot be made or opened.
    bool Open(CTextTable& texts, const QStringList& statements, const QString& what,
              QStringList& problems) {
        if (!Build(statements, what, problems))
            return false;
        login.SetUserNr(1);
        login.SetVollerName(FixtureBuilder::Users().first().fullName);
        db.m_pTexts = &texts;
        db.m_pLogIn = &login;
        if (!db.OpenEx(database.ConnectString(), CDatabase::noOdbcDialog)) {
            problems << what + QStringLiteral(": not opened");
            return false;
        }
        return true;
    }

    // The same through the logon's procedure, which leaves the login record cleared.
    bool OpenLogon(CTextTable& texts, const QStringList& statements, const QString& what,
                   QStringList& problems) {
        if (!Build(statements, what, problems))
            return false;
        logon = std::make_unique<CIOLogIn>(QStringLiteral("A"), &login, &texts);
        if (logon->DBOpen(database.ConnectString()) != 0) {
            problems << what + QStringLiteral(": not opened");
            return false;
        }
        return true;
    }
};

} // namespace MobileScreenshotsStock

namespace MobileScreenshotsLinks {

// The two link dialogs of address 1 on a small database of the fixture: two addresses linked to
// it, one with a comment, and two namesakes not linked yet.
void Photograph(const QString& folder, CTextTable& texts, const QString& language,
                QStringList& problems) {
    const QStringList statements = {
        QStringLiteral("update ADRESSEN set NAME = 'Meier' where TESNR in (1, 2, 3, 4, 5)"),
        QString::fromUtf8("insert into TESLINKS (NR, LTESNR, KOMMENT) values (1, 4, "
                          "'Schwager, betreut die Buchhaltung')"),
        QStringLiteral("insert into TESLINKS (NR, LTESNR, KOMMENT) values (4, 1, ' ')"),
        QStringLiteral("insert into TESLINKS (NR, LTESNR, KOMMENT) values (1, 7, ' ')"),
        QStringLiteral("insert into TESLINKS (NR, LTESNR, KOMMENT) values (7, 1, ' ')"),
    };
    MobileScreenshotsStock::SmallStock stock;
    if (!stock.Open(texts, statements, QStringLiteral("links"), problems))
        return;
    CLogIn& login = stock.login;
    CExDatabase& db = stock.db;
    CIOVerknuepfungen table(&login, &db);
    QList<int32_t> numbers;
    QStringList comments, lines;
    const CDlgVerknuepfungen::PageLinks links{&table,   1,         QStringLiteral("Meier"),
                                              &numbers, &comments, &lines};

    // The link with its comment chosen, a namesake chosen for linking.
    CDlgVerknuepfungen edit;
    edit.m_pTexts = &texts;
    edit.m_pLogIn = &login;
    edit.m_pDB = &db;
    edit.m_links = links;
    CDialogScript editScript;
    editScript.Select(CDlgVerknuepfungen::IDC_VERKNUEPFT, 0)
        .Select(CDlgVerknuepfungen::IDC_KANDIDATEN, 1)
        .Screenshot(folder, QStringLiteral("link-addresses-%1").arg(language))
        .Key(0, Qt::Key_Escape);
    problems << editScript.RunModal(edit).problems;

    CDlgLinkListe list;
    list.m_pTexts = &texts;
    list.m_links = links;
    CDialogScript listScript;
    listScript.Screenshot(folder, QStringLiteral("link-list-%1").arg(language))
        .Key(0, Qt::Key_Escape);
    problems << listScript.RunModal(list).problems;
}

} // namespace MobileScreenshotsLinks

namespace MobileScreenshotsGifts {

class Document : public CGeschenkeDocument {
public:
    explicit Document(CTextTable* texts) : m_texts(texts) {}
    CTextTable* Texts() const override { return m_texts; }
    void ApplyFilterArt(int) override {}

private:
    CTextTable* m_texts;
};

// The gift management dialog on a small database of the fixture: a campaign running today with
// four gifts, one without a sender, the second gift chosen.
void Photograph(const QString& folder, CTextTable& texts, const QString& language,
                QStringList& problems) {
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
    QStringList statements = {
        QStringLiteral("insert into PELLFORM (TESNR, USERNR, NAME) values (1, 1, 'Vertrieb')"),
        QStringLiteral(
            "insert into PELLFORM (TESNR, USERNR, NAME) values (2, 1, 'Geschäftsleitung')"),
        QStringLiteral("insert into GVARTIKEL (ARTNR, BEZ, NETTO, UST, BESTAND) values (1, "
                       "'Präsentkorb', 4990, 1900, 20)"),
        QStringLiteral("insert into GVARTIKEL (ARTNR, BEZ, NETTO, UST, BESTAND) values (2, "
                       "'Rotwein', 1250, 1900, 60)"),
        QStringLiteral("insert into GVAKTION (AKTIONNR, BEZ, VON, BIS) values (1, "
                       "'Weihnachten', '%1', '%1')")
            .arg(today),
    };
    const int gifts[][4] = {{1, 1, 5, 1}, {2, 2, 6, 2}, {3, 1, 7, 0}, {4, 2, 8, 1}};
    for (const auto& g : gifts)
        statements << QStringLiteral("insert into GVTESARTIKEL (NR, ARTNR, AKTIONNR, MENGE, "
                                     "STESNR, ETESNR, DATUM) values (%1, %2, 1, %4, %5, %3, '%6')")
                          .arg(QString::number(g[0]), QString::number(g[1]), QString::number(g[2]),
                               QString::number(g[0] == 2 ? 2 : 1), QString::number(g[3]), today);
    MobileScreenshotsStock::SmallStock stock;
    if (!stock.Open(texts, statements, QStringLiteral("gifts"), problems))
        return;
    Document document(&texts);
    CDlgGeschenke dialog;
    dialog.m_pDoc = &document;
    dialog.m_pLogIn = &stock.login;
    dialog.m_pDB = &stock.db;
    CDialogScript script;
    script
        .Do([](CTesDialog& d) {
            auto* view = d.Item<CTesListCtrl>(CDlgGeschenke::IDC_LISTE);
            view->setCurrentItem(view->topLevelItem(1));
            d.SendNotify(CDlgGeschenke::IDC_LISTE, Notify::Clicked);
        })
        .Screenshot(folder, QStringLiteral("gifts-%1").arg(language))
        .Key(0, Qt::Key_Escape);
    problems << script.RunModal(dialog).problems;
}

} // namespace MobileScreenshotsGifts

namespace MobileScreenshotsGiftAssignment {

// The gift assignment for three red addresses on a small database of the fixture: two running
// campaigns, two articles and two senders.
void Photograph(const QString& folder, CTextTable& texts, const QString& language,
                QStringList& problems) {
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
    const QStringList statements = {
        QString::fromUtf8("insert into GVAKTION (AKTIONNR, BEZ, VON, BIS) values (1, "
                          "'Weihnachten Kunden', '20000101', '29991231')"),
        QStringLiteral("insert into GVAKTION (AKTIONNR, BEZ, VON, BIS) values (2, "
                       "'Jubiläum', '%1', '29991231')")
            .arg(today),
        QString::fromUtf8("insert into GVARTIKEL (ARTNR, BEZ, NETTO, UST, BESTAND) values (1, "
                          "'Präsentkorb Größe M', 2490, 1900, 40)"),
        QStringLiteral("insert into GVARTIKEL (ARTNR, BEZ, NETTO, UST, BESTAND) values (2, "
                       "'Rotwein', 1250, 1900, 120)"),
        QStringLiteral("insert into PELLFORM (TESNR, USERNR, DURCHWAHL, NAME, PIN, UZ) values "
                       "(1, 1, 0, 'Geschäftsleitung', ' ', 'gl')"),
        QStringLiteral("insert into PELLFORM (TESNR, USERNR, DURCHWAHL, NAME, PIN, UZ) values "
                       "(2, 2, 0, 'Vertrieb', ' ', 'vt')"),
    };
    MobileScreenshotsStock::SmallStock stock;
    if (!stock.OpenLogon(texts, statements, QStringLiteral("gifts"), problems))
        return;
    const QList<int32_t> marked{3, 5, 8};
    CDlgGeschenkAktion dialog;
    dialog.m_pTexts = &texts;
    dialog.m_pLogIn = &stock.login;
    dialog.m_pIOLogIn = stock.logon.get();
    dialog.m_pMarked = &marked;
    CDialogScript script;
    script.Screenshot(folder, QStringLiteral("gift-assignment-%1").arg(language))
        .Key(0, Qt::Key_Escape);
    problems << script.RunModal(dialog).problems;
}

} // namespace MobileScreenshotsGiftAssignment

namespace MobileScreenshotsSettings {

class Document : public CPersoenlichDocument {
public:
    explicit Document(CTextTable* texts) : m_texts(texts) {}
    CTextTable* Texts() const override { return m_texts; }
    const QStringList& FieldCaptions() const override { return m_captions; }
    void ApplyDisplayFonts(const LogFont&, const QColor&, const LogFont&, const QColor&) override {}
    void OnDin5008(int) override {}

private:
    CTextTable* m_texts;
    QStringList m_captions;
};

// The personal settings of user 1 on a small database of the fixture: his row with a list and a
// report font of their own, two reminders, "immer geschäftlich" and the overview list like the
// desktop's.
void Photograph(const QString& folder, CTextTable& texts, const QString& language,
                QStringList& problems) {
    MobileScreenshotsStock::SmallStock stock;
    if (!stock.OpenLogon(texts, {}, QStringLiteral("settings"), problems))
        return;
    CLogIn& login = stock.login;
    login.SetUserNr(1);
    login.SetVollerName(FixtureBuilder::Users().first().fullName);
    login.SetListenVerhalten(1);
    login.SetDinModus(2);
    CUEinst row;
    row.SetUSERNR(1);
    const LogFont list = TestFont("DejaVu Sans", -13, LogFont::FwNormal, false);
    const LogFont report = TestFont("DejaVu Serif", -16, LogFont::FwBold, false);
    CIOUEinst::LogFontsToRow(&list, &report, &row);
    row.SetLfColor(0x00000080);
    row.SetBLfColor(0x00404040);
    row.SetReminderDays({14, -1, 7, -1});
    row.SetSprache(texts.GetLanguage());
    CIOUEinst table(stock.logon->GetDB1(), &login);
    if (table.Save(&row, false) != 0) {
        problems << QStringLiteral("settings: row not written");
        return;
    }
    Document document(&texts);
    CDlgPersoenlich dialog;
    dialog.m_pDoc = &document;
    dialog.m_pLogIn = &login;
    dialog.m_pIOLogIn = stock.logon.get();
    CDialogScript script;
    script.Screenshot(folder, QStringLiteral("personal-settings-%1").arg(language))
        .Key(0, Qt::Key_Escape);
    problems << script.RunModal(dialog).problems;
    login.SetUserNr(0);
}

// The statistics of a clerk restricted by an attribute.
void PhotographStatistics(const QString& folder, CTextTable& texts, const QString& language,
                          QStringList& problems) {
    CLogIn login;
    login.SetDSN(QStringLiteral("Adressen"));
    login.SetDBMS(QStringLiteral("PostgreSQL"));
    login.SetVollerName(FixtureBuilder::Users()[2].fullName);
    login.SetAnzahlLogins(3);
    login.SetBenutzerAttributBez(QStringLiteral("Presse"));
    login.SetBAttrArt(3);
    login.SetAnzahlAdressen(1250);
    login.SetAnzahlSichtbar(1180);
    CDlgEigenschaften dialog;
    dialog.m_pTexts = &texts;
    dialog.m_pLogIn = &login;
    CDialogScript script;
    script.Screenshot(folder, QStringLiteral("statistics-%1").arg(language)).Press(IDOK);
    problems << script.RunModal(dialog).problems;
}

} // namespace MobileScreenshotsSettings

namespace MobileScreenshotsMobil {

class Document : public CMobilDocument {
public:
    explicit Document(CTextTable* texts) : m_texts(texts) {}
    CTextTable* Texts() const override { return m_texts; }
    CLogIn* LogIn() const override { return &login; }
    RunResult CheckOut(const QString&, Progress*) override { return RunResult::Failed; }
    RunResult CheckIn(Progress*) override { return RunResult::Failed; }
    RunResult Discard() override { return RunResult::Failed; }
    void Logout() override {}
    mutable CLogIn login;

private:
    CTextTable* m_texts;
};

// The mobile copy's dialog of a user with scheme 3: with no copy out and the file of a new
// one chosen, and with his copy out, its data source on this computer.
void Photograph(const QString& folder, CTextTable& texts, const QString& language,
                QStringList& problems) {
    const QString key = QStringLiteral("MOB7MartinMueller");
    Document doc(&texts);
    doc.login.SetMobilSchema(3);
    doc.login.SetMobilSemaphore(key);
    doc.login.SetMobilAnzahl(12);

    CDlgMobil none;
    none.m_pDoc = &doc;
    none.m_chooseFile = [&key](const QString&, const QStringList&) {
        return QStringLiteral("/home/mmueller/Dokumente/") + CDlgMobil::ProposedFileName(key);
    };
    CDialogScript noneScript;
    noneScript.Press(MobilTemplate::IDC_DURCHSUCHEN)
        .Screenshot(folder, QStringLiteral("mobile-none-%1").arg(language))
        .Key(0, Qt::Key_Escape);
    problems << noneScript.RunModal(none).problems;

    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("odbc-%1.ini").arg(language));
    QFile out(ini);
    if (!out.open(QIODevice::WriteOnly) ||
        out.write(("[" + key + "]\nDriver=SQLite3\nDatabase=/tmp/m.db\n").toUtf8()) < 0) {
        problems << QStringLiteral("no odbc.ini for the copy");
        return;
    }
    out.close();
    const QByteArray formerIni = qgetenv("ODBCINI");
    qputenv("ODBCINI", QFile::encodeName(ini));
    doc.login.SetMobilInUse2(QStringLiteral("01.03.2026 10:11:12"));
    CDlgMobil copyOut;
    copyOut.m_pDoc = &doc;
    CDialogScript outScript;
    outScript.Screenshot(folder, QStringLiteral("mobile-out-%1").arg(language))
        .Key(0, Qt::Key_Escape);
    problems << outScript.RunModal(copyOut).problems;
    qputenv("ODBCINI", formerIni);
}

} // namespace MobileScreenshotsMobil

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: mobile_screenshots <folder>\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    QStringList problems;

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("daten.txt"));
    {
        QFile out(file);
        if (!out.open(QIODevice::WriteOnly) || out.write(SampleFile()) < 0)
            problems << QStringLiteral("no sample file");
    }

    CTextTable texts;
    texts.Fill();
    CLogIn login;
    CIOLogIn logon(QStringLiteral("A"), &login, &texts);

    const struct {
        int language;
        const char* name;
    } languages[] = {{1, "de"}, {2, "en"}};
    for (const auto& l : languages) {
        texts.SetLanguage(l.language);

        CDlgVorgabenImport chosen;
        chosen.m_pLogIn = &login;
        chosen.m_pIOLogIn = &logon;
        chosen.m_strPath = file;
        CDialogScript script;
        script.Press(CDlgVorgabenImport::CheckBoxId(CVorgabenImport::Anreden))
            .Press(CDlgVorgabenImport::CheckBoxId(CVorgabenImport::Laender))
            .Screenshot(folder, QStringLiteral("import-defaults-%1").arg(l.name))
            .Press(IDCANCEL);
        problems << script.RunModal(chosen).problems;

        PhotographedImport automatic;
        automatic.m_pLogIn = &login;
        automatic.m_pIOLogIn = &logon;
        automatic.m_bAutomatic = true;
        automatic.m_strPath = file;
        automatic.folder = folder;
        automatic.name = QStringLiteral("import-defaults-automatic-%1").arg(l.name);
        automatic.DoModal();
        if (!automatic.saved)
            problems << automatic.name + QStringLiteral(" not written");

        // A woman's entry of the second category chosen, with its tip as the user sees it.
        CDlgAnredeTitel reference;
        reference.m_pTexts = &texts;
        CDialogScript referenceScript;
        referenceScript
            .Do([](CTesDialog& d) {
                auto* tree = d.Item<CTesTreeCtrl>(CDlgAnredeTitel::IDC_PROTOKOLL);
                QTreeWidgetItem* category = tree ? tree->topLevelItem(1) : nullptr;
                QTreeWidgetItem* sub = category ? category->child(0) : nullptr;
                if (!sub)
                    return;
                tree->expandItem(category);
                tree->expandItem(sub);
                for (int i = 0; i < sub->childCount(); ++i) {
                    if (sub->child(i)->text(0).contains(QStringLiteral(" Ruru "))) {
                        tree->SelectItem(sub->child(i));
                        break;
                    }
                }
            })
            .Screenshot(folder, QStringLiteral("anrede-titel-%1").arg(l.name))
            .Press(IDOK);
        problems << referenceScript.RunModal(reference).problems;

        MobileScreenshotsLinks::Photograph(folder, texts, QString::fromLatin1(l.name), problems);
        MobileScreenshotsGifts::Photograph(folder, texts, QString::fromLatin1(l.name), problems);
        MobileScreenshotsGiftAssignment::Photograph(folder, texts, QString::fromLatin1(l.name),
                                                    problems);
        MobileScreenshotsSettings::Photograph(folder, texts, QString::fromLatin1(l.name), problems);
        MobileScreenshotsMobil::Photograph(folder, texts, QString::fromLatin1(l.name), problems);
        MobileScreenshotsSettings::PhotographStatistics(folder, texts, QString::fromLatin1(l.name),
                                                        problems);

        // The handbook the protocol comes from, with the shipped texts.
        CDlgPartnerInfo handbook;
        handbook.m_pTexts = &texts;
        CDialogScript handbookScript;
        handbookScript.Screenshot(folder, QStringLiteral("partnerinfo-%1").arg(l.name))
            .Key(0, Qt::Key_Escape);
        problems << handbookScript.RunModal(handbook).problems;
    }

    for (const QString& p : problems)
        std::fprintf(stderr, "%s\n", qPrintable(p));
    if (problems.isEmpty())
        std::printf("screenshots in %s\n", qPrintable(folder));
    return problems.isEmpty() ? 0 : 1;
}
