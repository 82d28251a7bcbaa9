#pragma once
// The output target and label choice dialogs on every backend without the main program: a
// fresh database with the fixture's users, label definitions and output formats written by
// the tests, a logon's connections on it, the login record of a fixture user, and doubles of
// the document and of the label preview.

#include "LabelPreview.h"
#include "OutputDialogDocument.h"

#include "BackendDialect.h"
#include "DbTest.h"
#include "DialogScript.h"
#include "FixtureBuilder.h"
#include "LogIn.h"
#include "RawOdbc.h"
#include "ScopedTestServices.h"
#include "TesDialog.h"
#include "TestMessageBox.h"
#include "TextTable.h"
#include "logon/IOLogIn.h"
#include "output/AFormat.h"
#include "output/Etikett.h"
#include "output/IOAFormate.h"

#include <QTest>
#include <QTreeWidgetItem>
#include <gtest/gtest.h>

#include <memory>

class FakeOutputDocument : public COutputDialogDocument {
public:
    CTextTable* Texts() const override { return texts; }
    CTextTable* texts = nullptr;
};

// Holds the definition the preview lays out; records the copies it is given.
class FakeLabelPreview : public CLabelPreview {
public:
    CEtikett& LabelDefinition() override { return label; }
    void SetCopies(int n) override {
        copies = n;
        ++copiesSet;
    }
    CEtikett label;
    int copies = 0;
    int copiesSet = 0;
};

class OutputDialogTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (HasFatalFailure())
            return;
        texts.Fill();
        ASSERT_TRUE(raw.Connect(ConnectString())) << raw.LastError().toStdString();
        FixtureBuilder builder(raw, DialectOf(Kind()));
        ASSERT_TRUE(builder.CreateSchema() && builder.AddUsersAndGroups())
            << builder.LastError().toStdString();
        logon = std::make_unique<CIOLogIn>(QStringLiteral("A"), &login, &texts);
        ASSERT_EQ(logon->DBOpen(ConnectString()), 0);
        logon->ReadDBMS(logon->GetDB1());
        SetLanguage(1);
        LogInAs(1);
        doc.texts = &texts;
    }

    void TearDown() override {
        logon.reset();
        raw.Disconnect();
        DbTest::TearDown();
    }

    // The login record of fixture user n (1 and 2 administrators, 3 and 4 clerks).
    void LogInAs(int userNr) {
        const FixtureUser& user = FixtureBuilder::Users()[userNr - 1];
        login.SetUserNr(user.userNr);
        login.SetGruppeNr(user.groupNr);
        login.SetVollerName(user.fullName);
        login.SetStufe(user.stufe);
        login.SetAdmin(user.groupNr == 1 ? 1 : 0);
    }
    void SetLanguage(int language) {
        texts.SetLanguage(language);
        login.SetSprache(language);
    }
    QString Msg(int number) { return texts.GetMsgText(number); }

    struct Label {
        int nr;
        int user; // -1 shared
        QString bez;
        int endlos = 0;
        int spalten = 3;
        int zeilen = 8;
        int xbreite = 7000;
        int ybreite = 3712;
        int lfheight = -16;
        QString printer = QStringLiteral("Büro-Drucker");
        QString face = QStringLiteral("DejaVu Sans");
    };
    void AddLabel(const Label& l) {
        Exec(QStringLiteral("INSERT INTO LABELS (LABELNR, USERNR, BEZ, ENDLOS, ANZSPALTEN, "
                            "ZEILENPROSEITE, XBREITE, YBREITE, LFHEIGHT, PRINTER, PORT, "
                            "LFFACENAME, CREATEUSER, CREATEDATE, MODIFYUSER, MODIFYDATE) VALUES "
                            "(%1, %2, '%3', %4, %5, %6, %7, %8, %9, '%10', 'lpt1', '%11', "
                            "'Carl', '01.01.2026 08:00:00', 'Mia', '02.01.2026 09:00:00')")
                 .arg(QString::number(l.nr), QString::number(l.user), Quote(l.bez),
                      QString::number(l.endlos), QString::number(l.spalten),
                      QString::number(l.zeilen), QString::number(l.xbreite),
                      QString::number(l.ybreite), QString::number(l.lfheight), Quote(l.printer),
                      Quote(l.face)));
    }
    void AddUserPrinter(int nr, int user, const QString& printer) {
        Exec(QStringLiteral("INSERT INTO LABELUSERPRINTERS (LABELNR, USERNR, PRINTER, DEVICE, "
                            "PORT) VALUES (%1, %2, '%3', 'dev', 'usb1')")
                 .arg(QString::number(nr), QString::number(user), Quote(printer)));
    }
    void AddFormat(const QString& name, const QString& datei, const QString& clipboard,
                   int labelNr) {
        CIOAFormate io(logon->GetDB1(), &login);
        CAFormat format;
        io.MakeNew(&format, name, &login);
        format.SetFormatDatei(datei);
        format.SetFormatClipboard(clipboard);
        format.SetFormatLabelNr(labelNr);
        format.SetPLZPriority(QStringLiteral("SPG"));
        format.SetDefinition(QStringLiteral("1\t2"));
        ASSERT_EQ(io.Add(&format, false), CIOAFormate::Written) << name.toStdString();
    }

    QString Quote(const QString& text) { return logon->GetDB1()->Quote(text); }
    void Exec(const QString& sql) {
        EXPECT_TRUE(SQL_SUCCEEDED(raw.Exec(sql)))
            << sql.toStdString() << ": " << raw.LastError().toStdString();
    }

    // Clicks (or double-clicks) a row of a list view with the mouse; row -1 clicks below the
    // last row.
    static void ClickRow(CTesDialog& d, int id, int row, bool twice = false) {
        auto* list = d.Item<CTesListCtrl>(id);
        ASSERT_TRUE(list && row < list->GetItemCount()) << row;
        const QPoint at = row >= 0 ? list->visualItemRect(list->topLevelItem(row)).center()
                                   : QPoint(4, list->viewport()->height() - 4);
        // A double click sends its first press and release as a click does; QTest sends only
        // the second press of it.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        if (twice)
            QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    }

    // F1 opens `topic` in the help file of the user's language, German and English.
    template <class Dialog, class Prepare> void ExpectF1Opens(Prepare prepare, const char* topic) {
        for (const int language : {1, 2}) {
            SCOPED_TRACE(language);
            SetLanguage(language);
            services.help = TestHelp();
            Dialog dialog;
            prepare(dialog);
            CDialogScript script;
            script.Key(0, Qt::Key_F1).Press(IDCANCEL);
            EXPECT_EQ(script.RunModal(dialog).result, IDCANCEL);
            ASSERT_EQ(services.help.Topics().size(), 1);
            EXPECT_EQ(services.help.Topics().first().fileNumber, language - 1);
            EXPECT_TRUE(services.help.Topics().first().topic.endsWith(QLatin1String(topic)))
                << services.help.Topics().first().topic.toStdString();
        }
    }

    ScopedTestServices services;
    CTextTable texts;
    CLogIn login;
    std::unique_ptr<CIOLogIn> logon;
    RawOdbc raw;
    FakeOutputDocument doc;
};
