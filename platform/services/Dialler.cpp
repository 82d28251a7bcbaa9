#include "Dialler.h"

#include "Profile.h"
#include "Services.h"
#include "Shell.h"

#include <QProcess>

QString CDialler::DialableNumber(const QString& number) {
    QString dialable;
    for (const QChar c : number) {
        // Only ASCII digits: QChar::isDigit would let other scripts' digits through.
        if ((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('*') ||
            c == QLatin1Char('#'))
            dialable += c;
        else if (c == QLatin1Char('+') && dialable.isEmpty())
            dialable += c;
    }
    return dialable == QLatin1String("+") ? QString() : dialable;
}

QUrl CDialler::TelUrl(const QString& number) {
    const QString dialable = DialableNumber(number);
    if (dialable.isEmpty())
        return QUrl();
    // "#" would start a fragment: it travels encoded, as RFC 3966 asks.
    QString path = dialable;
    path.replace(QLatin1Char('#'), QLatin1String("%23"));
    return QUrl(QStringLiteral("tel:") + path, QUrl::StrictMode);
}

QStringList CDialler::DialArguments(const QString& command, const QString& number) {
    const QString dialable = DialableNumber(number);
    QStringList arguments = QProcess::splitCommand(command);
    if (arguments.isEmpty() || dialable.isEmpty())
        return {};
    bool placed = false;
    // The program itself never takes the number.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        if (arguments[i].contains(QLatin1String("%n"))) {
            arguments[i].replace(QLatin1String("%n"), dialable);
            placed = true;
        }
    }
    if (!placed)
        arguments << dialable;
    return arguments;
}

QString CDialler::DialCommand() {
    return CServices::Profile()
        .DeploymentSetting("TES_DIAL_COMMAND", QStringLiteral("Telephony"),
                           QStringLiteral("DialCommand"))
        .trimmed();
}

bool CDialler::Dial(const QString& number) {
    const QString command = DialCommand();
    if (command.isEmpty()) {
        const QUrl url = TelUrl(number);
        // Past OpenUrl's checks, which let no tel: URL through: this one holds only what
        // TelUrl keeps.
        return url.isValid() && !url.isEmpty() && CServices::Shell().Launch(url);
    }
    QStringList arguments = DialArguments(command, number);
    if (arguments.isEmpty())
        return false;
    QProcess process;
    process.setProgram(arguments.takeFirst());
    process.setArguments(arguments);
    process.setStandardInputFile(QProcess::nullDevice());
    return process.startDetached();
}
