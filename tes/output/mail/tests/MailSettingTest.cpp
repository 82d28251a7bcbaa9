// The global mail setting: transport and server, gateway patterns applied to numbers, the
// stored password that cannot be opened.

#include "MailSetting.h"
#include "admin/MailPassword.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A stock of the older form, without the companion row.
CMailAccount FromMapi(const char* mapi) {
    return CMailAccount::FromRows(QString::fromUtf8(mapi), nullptr);
}

// Holds five tabs, as GatewayFields demands. The line feed right after the last tab closes an
// empty sixth field, and the text behind "###" lies beyond the six fields.
const QString kBrowser =
    QStringLiteral("fax=\t@fax.example\tsms:\t@sms.example\twap/\t\n###/srv/ablage");

// An empty column or a leading M means local transport, and the rest of the column is then
// ignored; a leading S or X gives a server. The parts are cut at semicolons, and those beyond the
// second belong to the password without their semicolons: "ge;hei;m" is expected as "geheim".
TEST(MailSettingTest, TransportServerUserAndPasswordOfTheColumn) {
    const struct {
        const char* mapi;
        bool local;
        const char* server;
        const char* user;
        const char* password;
    } cases[] = {
        {"", true, "", "", ""},
        {"M", true, "", "", ""},
        {"Mmail.example.org;u;p", true, "", "", ""},
        {"Smail.example.org;;", false, "mail.example.org", "", ""},
        {"Xmail.example.org", false, "mail.example.org", "", ""},
        {"Smail.example.org;tes-user", false, "mail.example.org", "tes-user", ""},
        {"Ssmtp:2525;ich;ge;hei;m", false, "smtp:2525", "ich", "geheim"},
    };
    for (const auto& c : cases) {
        const CMailSetting s = CMailSetting::FromAccount(FromMapi(c.mapi), QString(), QString());
        SCOPED_TRACE(c.mapi);
        EXPECT_EQ(s.localTransport, c.local);
        EXPECT_EQ(s.server, QString::fromUtf8(c.server));
        EXPECT_EQ(s.user, QString::fromUtf8(c.user));
        EXPECT_EQ(s.password, QString::fromUtf8(c.password));
        // The flag is kept for a stored password that fails to open; a missing one or one written
        // in the column does not raise it.
        EXPECT_FALSE(s.passwordUnreadable);
        EXPECT_EQ(s.prefixes[CMailSetting::Email], c.local ? "SMTP:" : "");
    }
}

// Three kinds of separator cut the text, but only the tabs are counted. The second row has four
// tabs before its line feed and the fifth behind "###x", so it passes and its first six pieces are
// taken. With four or six tabs all six fields come back empty instead of partly filled.
TEST(MailSettingTest, GatewayFieldsNeedExactlyFiveTabs) {
    const struct {
        QString browser;
        std::array<const char*, 6> fields;
    } cases[] = {
        {kBrowser, {"fax=", "@fax.example", "sms:", "@sms.example", "wap/", ""}},
        // Line feeds and "###" separate fields as tabs do.
        {QStringLiteral("f\tF\ts\tS\tw\nW###x\tW2"), {"f", "F", "s", "S", "w", "W"}},
        {QStringLiteral("f\tF\ts\tS\tw\tW###Ablage"), {"f", "F", "s", "S", "w", "W"}},
        {QStringLiteral("f\nF\ts\tS\tw\tW\t"), {"f", "F", "s", "S", "w", "W"}},
        {QStringLiteral("f\tF\ts\tS\tw"), {"", "", "", "", "", ""}},
        {QStringLiteral("f\tF\ts\tS\tw\tW\tx"), {"", "", "", "", "", ""}},
        {QString(), {"", "", "", "", "", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.browser.toStdString());
        const std::array<QString, 6> fields = CMailSetting::GatewayFields(c.browser);
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(fields[i], QString::fromUtf8(c.fields[i])) << i;
    }
}

// Both settings share the gateway patterns and differ only in the transport. A fax number loses
// blanks and hyphens but keeps "/" and "+": "0 30 / 123-45 67" becomes "030/1234567" before the
// prefix and suffix are put around it. An SMS number keeps its blanks.
TEST(MailSettingTest, GatewayPatternsAppliedToNumbers) {
    CMailSetting smtp = CMailSetting::FromAccount(FromMapi("Smail;;"), kBrowser, QString());
    CMailSetting local = CMailSetting::FromAccount(FromMapi(""), kBrowser, QString());
    const struct {
        // Points at one of the two settings above, which must therefore live as long as the table.
        const CMailSetting* setting;
        int channel;
        const char* entry;
        const char* address;
    } cases[] = {
        {&smtp, CMailSetting::Fax, "0 30 / 123-45 67", "fax=030/1234567@fax.example"},
        {&smtp, CMailSetting::Fax, "+49-89-1234567", "fax=+49891234567@fax.example"},
        {&smtp, CMailSetting::Sms, "0171 555 0101", "sms:0171 555 0101@sms.example"},
        {&smtp, CMailSetting::Wap, "wap.example.com", "wap/wap.example.com"},
        {&smtp, CMailSetting::Email, "anna@example.de", "anna@example.de"},
        // The type prefix of the local transport is no part of the address.
        {&local, CMailSetting::Email, "anna@example.de", "anna@example.de"},
        // Nothing of an entry can start a header line.
        {&smtp, CMailSetting::Email, "anna@example.de\r\nBcc: x@evil.example",
         "anna@example.deBcc: x@evil.example"},
        {&smtp, CMailSetting::Fax, "030\r\n123", "fax=030123@fax.example"},
        {&smtp, CMailSetting::Fax, " - ", ""},
        {&smtp, CMailSetting::Sms, "", ""},
        {&smtp, CMailSetting::Standard, "anna@example.de", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        // An entry with nothing left after cleaning, such as " - ", gives an empty address and not
        // a bare "fax=@fax.example". The Standard channel gives an empty address even for a filled
        // entry.
        EXPECT_EQ(c.setting->GatewayAddress(c.channel, QString::fromUtf8(c.entry)),
                  QString::fromUtf8(c.address));
    }
}

// The same stored password is opened twice, once with the key file it was protected with and once
// with a path where no file exists, so the key alone makes the difference.
TEST(MailSettingTest, APasswordThatCannotBeOpenedIsAskedFor) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Only forms the path; the new directory is still empty, so Protect has to cope with a key
    // file that does not exist yet.
    const QString key = dir.filePath(QStringLiteral("mail.key"));
    CMailAccount account = FromMapi("Smail.example.org");
    // The column names only the server, so user and password come from the account's own fields.
    account.user = QStringLiteral("tes-user");
    ASSERT_TRUE(CMailPassword::Protect(QStringLiteral("geheim"), key, &account.storedPassword));
    const CMailSetting opened = CMailSetting::FromAccount(account, {}, key);
    EXPECT_EQ(opened.password, "geheim");
    EXPECT_FALSE(opened.passwordUnreadable);
    const CMailSetting unreadable =
        CMailSetting::FromAccount(account, {}, dir.filePath(QStringLiteral("none.key")));
    EXPECT_TRUE(unreadable.password.isEmpty());
    EXPECT_TRUE(unreadable.passwordUnreadable);
    // The user name survives the failure, so only the password is left to ask for.
    EXPECT_EQ(unreadable.user, "tes-user");
}

} // namespace
