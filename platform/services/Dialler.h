#pragma once
// Dials a telephone number: through the deployment's dial command ([Telephony] DialCommand or
// TES_DIAL_COMMAND, an argument vector with %n for the number) when one is set, else as a
// tel: URL through the shell service. The program is started directly, never through a shell,
// and the number is one argument whatever it holds. Only the dialler opens tel: URLs.

#include <QString>
#include <QStringList>
#include <QUrl>

class CDialler {
public:
    // The number reduced to what a telephone dials: a leading "+", digits, "*" and "#".
    static QString DialableNumber(const QString& number);
    // tel: with the dialable number; empty when nothing of it is dialable.
    static QUrl TelUrl(const QString& number);
    // The dial command split into its program and arguments (double quotes group, no shell), with
    // every %n replaced by the dialable number; without %n the number is the last argument.
    // Empty when the command or the number is empty.
    static QStringList DialArguments(const QString& command, const QString& number);
    // The deployment's dial command; empty: dial through the shell.
    static QString DialCommand();

    // True when the dial command was started or the shell took the tel: URL; false when the
    // number holds nothing dialable.
    static bool Dial(const QString& number);
};
