/*
 * Turns the stored mail account and the gateway text into a prefix and suffix per channel, and
 * builds recipient addresses from them. FromAccount fills the arrays once, using GatewayFields to
 * split the text; GatewayAddress then only reads them, so one setting serves a whole run of
 * messages.
 */
#include "MailSetting.h"

#include "MailAddress.h"

#include <QStringList>

std::array<QString, 6> CMailSetting::GatewayFields(const QString& browser) {
    std::array<QString, 6> fields;
    // The tabs are counted before the other separators become tabs, so five tabs give at least six
    // parts; parts past the sixth are dropped.
    if (browser.count(QLatin1Char('\t')) != 5)
        return fields;
    QString text = browser;
    text.replace(QLatin1Char('\n'), QLatin1Char('\t'));
    text.replace(QStringLiteral("###"), QStringLiteral("\t"));
    const QStringList parts = text.split(QLatin1Char('\t'));
    for (int i = 0; i < 6 && i < parts.size(); ++i)
        fields[i] = parts[i];
    return fields;
}

CMailSetting CMailSetting::FromAccount(const CMailAccount& account, const QString& browser,
                                       const QString& keyFile) {
    CMailSetting setting;
    setting.localTransport = account.localTransport;
    if (!setting.localTransport) {
        setting.server = account.server;
        setting.user = account.user;
        if (!account.OpenPassword(keyFile, &setting.password))
            setting.passwordUnreadable = true;
    }
    setting.prefixes[Email] = setting.localTransport ? QStringLiteral("SMTP:") : QString();
    const std::array<QString, 6> fields = GatewayFields(browser);
    // The fields lie in pairs: fax (1) takes 0 and 1, WAP (3) takes 4 and 5.
    for (int channel = Fax; channel <= Wap; ++channel) {
        setting.prefixes[channel] = fields[(channel - 1) * 2];
        setting.suffixes[channel] = fields[(channel - 1) * 2 + 1];
    }
    return setting;
}

QString CMailSetting::GatewayAddress(int channel, const QString& entry) const {
    QString value = CMailAddress::Clean(entry);
    if (channel == Fax) {
        value.remove(QLatin1Char('-'));
        value.remove(QLatin1Char(' '));
    }
    // The range check also keeps Standard (4) from reading past the four-entry arrays.
    if (value.isEmpty() || channel < Email || channel > Wap)
        return QString();
    // The "SMTP:" of the local transport names the address type, not a part of the address.
    const QString prefix = channel == Email && localTransport ? QString() : prefixes[channel];
    return CMailAddress::Clean(prefix + value + suffixes[channel]);
}
