// The global mail setting: transport and server, gateway patterns applied to numbers, the
// protected password and its key file.

#include "MailSetting.h"
#include "MailPassword.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

const QString kBrowser =
    QStringLiteral("fax=\t@fax.example\tsms:\t@sms.example\twap/\t\n###/srv/ablage");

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
        const CMailSetting s =
            CMailSetting::FromColumns(QString::fromUtf8(c.mapi), QString(), QString());
        SCOPED_TRACE(c.mapi);
        EXPECT_EQ(s.localTransport, c.local);
        EXPECT_EQ(s.server, QString::fromUtf8(c.server));
        EXPECT_EQ(s.user, QString::fromUtf8(c.user));
        EXPECT_EQ(s.password, QString::fromUtf8(c.password));
        EXPECT_FALSE(s.passwordUnreadable);
        EXPECT_EQ(s.prefixes[CMailSetting::Email], c.local ? "SMTP:" : "");
    }
}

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

TEST(MailSettingTest, GatewayPatternsAppliedToNumbers) {
    CMailSetting smtp = CMailSetting::FromColumns(QStringLiteral("Smail;;"), kBrowser, QString());
    CMailSetting local = CMailSetting::FromColumns(QString(), kBrowser, QString());
    const struct {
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
        EXPECT_EQ(c.setting->GatewayAddress(c.channel, QString::fromUtf8(c.entry)),
                  QString::fromUtf8(c.address));
    }
}

TEST(MailPasswordTest, ProtectedPasswordOpensOnlyWithTheUsersPrivateKey) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString key = dir.filePath(QStringLiteral("sub/mail.key"));
    const QString secret = QStringLiteral("Zug@ng ÄÖ 1");
    QString stored;
    ASSERT_TRUE(CMailPassword::Protect(secret, key, &stored));
    EXPECT_TRUE(stored.startsWith(CMailPassword::kMark));
    EXPECT_FALSE(stored.contains(secret));
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(key).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    QString opened;
    EXPECT_TRUE(CMailPassword::Open(stored, key, &opened));
    EXPECT_EQ(opened, secret);
    // The setting's column holds it after server and user.
    const CMailSetting setting = CMailSetting::FromColumns("Smail;tes-user;" + stored, {}, key);
    EXPECT_EQ(setting.password, secret);
    EXPECT_FALSE(setting.passwordUnreadable);

    // Plain text, as older settings hold it, stays accepted.
    EXPECT_TRUE(CMailPassword::Open(QStringLiteral("klartext"), key, &opened));
    EXPECT_EQ(opened, "klartext");

    // A changed value, another key, a key others may read: nothing opens.
    QString tampered = stored;
    tampered[tampered.size() - 3] = tampered[tampered.size() - 3] == 'A' ? 'B' : 'A';
    EXPECT_FALSE(CMailPassword::Open(tampered, key, &opened));
    EXPECT_TRUE(opened.isEmpty());
    const QString other = dir.filePath(QStringLiteral("other.key"));
    QString unused;
    ASSERT_TRUE(CMailPassword::Protect(QStringLiteral("x"), other, &unused));
    EXPECT_FALSE(CMailPassword::Open(stored, other, &opened));
    ASSERT_EQ(::chmod(QFile::encodeName(key).constData(), 0644), 0);
    EXPECT_FALSE(CMailPassword::Open(stored, key, &opened));
    const CMailSetting unreadable = CMailSetting::FromColumns("Smail;tes-user;" + stored, {}, key);
    EXPECT_TRUE(unreadable.password.isEmpty());
    EXPECT_TRUE(unreadable.passwordUnreadable);
    EXPECT_FALSE(CMailPassword::Open(stored, dir.filePath(QStringLiteral("none.key")), &opened));
}

} // namespace
