// The logon dialog of the three programs: what it shows, what it hands back, its keys and help.

#include "LogonDialog.h"
#include "DialogScript.h"
#include "LogonTexts.h"
#include "QtLogonPrompt.h"
#include "QtPrinters.h"
#include "ScopedTestServices.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {
QString Utf8(const char* utf8) {
    return QString::fromUtf8(utf8);
}

struct ProgramCase {
    LogonProgram program;
    const char* name;
    int dataSource;
    int firstLabel;
    int height; // dialog units
};
const ProgramCase kPrograms[] = {
    {LogonProgram::Main, "main program", 1159, 1367, 86},
    {LogonProgram::Userdesk, "user management", 1000, 1128, 87},
    {LogonProgram::Presetdesk, "defaults program", 1159, 1227, 86},
};

void UseLanguage(CLogonDialog& dlg, int language) {
    dlg.SetTextSource([language](int entry) { return LogonText(language, entry); }, language);
}
} // namespace

// What the start string gave stands in the fields, and what the user types next goes to the
// first field it left empty, never behind a given data source's name.
TEST(LogonDialogTest, StartStringFillsTheFieldsAndTypingGoesToTheFirstEmptyOne) {
    const struct {
        const char* source;
        const char* user;
        const char* password;
        int focus; // 0: the data source
    } cases[] = {
        {"", "", "", 0},      {"Adressen", "", "", 1001},      {"Adressen", "admin", "", 1002},
        {"", "admin", "", 0}, {"Adressen", "admin", "alt", 0},
    };
    for (const ProgramCase& p : kPrograms) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(p.name) + " / " + c.source + " / " + c.user);
            CLogonDialog dlg(p.program);
            UseLanguage(dlg, 1);
            dlg.m_strDataSource = Utf8(c.source);
            dlg.m_strUser = Utf8(c.user);
            dlg.m_strPassword = Utf8(c.password);
            const int focus = c.focus ? c.focus : p.dataSource;
            int focused = 0;
            CDialogScript script;
            script
                .Do([&](CTesDialog& d) {
                    focused = d.FocusedId();
                    for (const QChar ch : QStringLiteral("xy")) {
                        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
                        QApplication::sendEvent(d.focusWidget(), &press);
                    }
                })
                .Key(0, Qt::Key_Return);
            const auto run = script.RunModal(dlg);
            EXPECT_EQ(run.result, IDOK);
            EXPECT_EQ(focused, focus);
            // Typing adds to what the field held; the other fields keep the start string's.
            const auto expected = [&](int id, const char* given) {
                return id == focus ? Utf8(given) + "xy" : Utf8(given);
            };
            EXPECT_EQ(dlg.m_strDataSource, expected(p.dataSource, c.source));
            EXPECT_EQ(dlg.m_strUser, expected(1001, c.user));
            EXPECT_EQ(dlg.m_strPassword, expected(1002, c.password));
            EXPECT_EQ(dlg.DataSourceId(), p.dataSource);
            EXPECT_EQ(dlg.size().height(), dlg.Units().MapY(p.height));
        }
    }
}

TEST(LogonDialogTest, CaptionLabelsAndButtonsComeFromTheTextsOfTheLanguage) {
    const struct {
        int language;
        const char* texts[6];
    } languages[] = {
        {2, {"Open Datasource", "Address Database:", "User Name:", "Password:", "OK", "Cancel"}},
        {1, {"Datenbank öffnen", "Adressenstamm:", "Benutzername:", "Paßwort:", "OK", "Abbrechen"}},
    };
    for (const auto& l : languages) {
        for (const ProgramCase& p : kPrograms) {
            CLogonDialog dlg(p.program);
            UseLanguage(dlg, l.language);
            QStringList shown;
            CDialogScript script;
            script
                .Do([&](CTesDialog& d) {
                    shown << d.windowTitle();
                    for (int i = 0; i < 3; ++i)
                        shown << d.GetDlgItemText(p.firstLabel + i);
                    shown << d.GetDlgItemText(IDOK) << d.GetDlgItemText(IDCANCEL);
                })
                .Press(IDCANCEL);
            script.RunModal(dlg);
            QStringList expected;
            for (const char* text : l.texts)
                expected << Utf8(text);
            EXPECT_EQ(shown, expected) << p.name << " language " << l.language;
        }
    }
}

TEST(LogonDialogTest, PasswordIsHiddenAndHandedBackUnchanged) {
    const char* const passwords[] = {"geheim\\d", "geheim\\a", "Paß wört;{x}=\\d", " blank "};
    for (const char* typed : passwords) {
        CLogonDialog dlg;
        UseLanguage(dlg, 1);
        QString display;
        CDialogScript script;
        script.Type(1159, "Adressen")
            .Type(1001, "admin")
            .Type(1002, Utf8(typed))
            .Do([&](CTesDialog& d) { display = d.Item<QLineEdit>(1002)->displayText(); })
            .Key(1002, Qt::Key_Return);
        const auto run = script.RunModal(dlg);
        ASSERT_EQ(run.result, IDOK) << typed;
        EXPECT_EQ(dlg.m_strPassword, Utf8(typed));
        EXPECT_EQ(dlg.m_strDataSource, "Adressen");
        EXPECT_EQ(dlg.m_strUser, "admin");
        EXPECT_EQ(display.size(), Utf8(typed).size()) << typed;
        EXPECT_FALSE(display.contains(Utf8(typed).left(3))) << typed;
    }
}

TEST(LogonDialogTest, EnterInAnyFieldConfirmsAndEscapeCancels) {
    const struct {
        int field;
        int key;
        int result;
    } cases[] = {
        {1159, Qt::Key_Return, IDOK},     {1001, Qt::Key_Return, IDOK},
        {1002, Qt::Key_Enter, IDOK},      {1159, Qt::Key_Escape, IDCANCEL},
        {1001, Qt::Key_Escape, IDCANCEL}, {1002, Qt::Key_Escape, IDCANCEL},
    };
    for (const auto& c : cases) {
        CLogonDialog dlg;
        UseLanguage(dlg, 1);
        dlg.m_strUser = "vorher";
        CDialogScript script;
        script.SetText(1001, "nachher").Key(c.field, c.key);
        const auto run = script.RunModal(dlg);
        EXPECT_FALSE(run.leftOpen);
        EXPECT_EQ(run.result, c.result) << c.field << " key " << c.key;
        // Only OK takes the texts.
        EXPECT_EQ(dlg.m_strUser, c.result == IDOK ? "nachher" : "vorher") << c.field;
    }
}

TEST(LogonDialogTest, HelpOpensTheLogonTopicOfTheLanguageAndTheDialogStaysOpen) {
    const struct {
        int language;
        int fileNumber;
    } cases[] = {{2, 1}, {1, 0}, {0, 0}};
    for (const auto& c : cases) {
        ScopedTestServices services;
        CLogonDialog dlg;
        UseLanguage(dlg, c.language);
        bool open = false;
        CDialogScript script;
        script.Key(1001, Qt::Key_F1)
            .Do([](CTesDialog& d) {
                QEvent helpButton(QEvent::EnterWhatsThisMode);
                QApplication::sendEvent(&d, &helpButton);
            })
            .Do([&](CTesDialog& d) { open = d.IsRunning() && d.isVisible(); })
            .Press(IDCANCEL);
        script.RunModal(dlg);
        EXPECT_TRUE(open);
        ASSERT_EQ(services.help.Topics().size(), 2) << c.language;
        for (const auto& t : services.help.Topics()) {
            EXPECT_EQ(t.fileNumber, c.fileNumber) << c.language;
            EXPECT_EQ(t.topic, "/logon.htm");
        }
    }
}

// A password the logon cannot take is refused by the dialog with the logon's message: neither
// cut to fit nor handed back; the dialog stays open on the password until it is corrected.
TEST(LogonDialogTest, APasswordTheCheckRefusesKeepsTheDialogOpen) {
    ScopedTestServices services;
    services.messages.Answer(IDOK);
    const QString tooLong(21, QLatin1Char('x'));
    const QString refusal = "Das Passwort darf höchstens 20 Zeichen lang sein!";
    QtLogonPrompt prompt(LogonProgram::Main, LogonText);
    const ILogonPrompt::PasswordCheck check = [&](const QString& typed) {
        return typed.size() > 20 ? refusal : QString();
    };
    bool open = false;
    int focused = 0;
    QString kept;
    CDialogScript script;
    script.Type(1159, "Adressen")
        .Type(1001, "admin")
        .Type(1002, tooLong)
        .Press(IDOK)
        .Do([&](CTesDialog& d) {
            open = d.IsRunning() && d.isVisible();
            focused = d.FocusedId();
            kept = d.GetDlgItemText(1002);
        })
        .SetText(1002, tooLong.left(20))
        .Press(IDOK);
    QString source, user, password;
    bool ok = false;
    const auto run =
        script.RunWhile([&] { ok = prompt.AskChecked(1, source, user, password, check); });
    EXPECT_TRUE(run.problems.isEmpty()) << run.problems.join("; ").toStdString();
    EXPECT_TRUE(open);
    EXPECT_EQ(focused, 1002);
    EXPECT_EQ(kept, tooLong);
    ASSERT_EQ(services.messages.Shown().size(), 1);
    EXPECT_EQ(services.messages.Shown().first().text, refusal);
    EXPECT_EQ(services.messages.Shown().first().icon, MessageIcon::Exclamation);
    EXPECT_TRUE(ok);
    EXPECT_EQ(password, tooLong.left(20));
    EXPECT_EQ(user, "admin");
}

TEST(LogonDialogTest, PromptHandsBackTheValuesOnlyOnOk) {
    QtLogonPrompt prompt(LogonProgram::Userdesk, LogonText);
    QString source = "Adressen", user = "admin", password;
    QString caption;
    CDialogScript confirm;
    confirm.Do([&](CTesDialog& d) { caption = d.windowTitle(); })
        .Type(1002, "geheim\\d")
        .Press(IDOK);
    bool ok = false;
    const auto run = confirm.RunWhile([&] { ok = prompt.Ask(2, source, user, password); });
    EXPECT_TRUE(run.problems.isEmpty()) << run.problems.join("; ").toStdString();
    EXPECT_EQ(run.result, IDOK);
    EXPECT_TRUE(ok);
    EXPECT_EQ(caption, "Open Datasource");
    EXPECT_EQ(source, "Adressen");
    EXPECT_EQ(user, "admin");
    EXPECT_EQ(password, "geheim\\d");

    CDialogScript cancel;
    cancel.SetText(1000, "Anderswo").Key(1000, Qt::Key_Escape);
    cancel.RunWhile([&] { ok = prompt.Ask(1, source, user, password); });
    EXPECT_FALSE(ok);
    EXPECT_EQ(source, "Adressen");
    EXPECT_EQ(password, "geheim\\d");
}
