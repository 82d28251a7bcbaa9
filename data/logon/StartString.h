#pragma once
// The start string of a logon: data source, blank, profile, blank, user, optionally a slash and
// the password. "-" as profile stands for "Standard". A trailing "\d" asks for diagnostic
// message boxes, a trailing "\a" (before "\d" when both are given) for the application role.

#include <QString>

class CStartString {
public:
    static CStartString Parse(const QString& text);

    // Removes a trailing "\d" and then a trailing "\a" from a text longer than one character
    // and sets the flags they stand for.
    static QString StripSuffixes(const QString& text, bool* diagnostic, bool* appRole);
    // Takes a password that came from elsewhere (standard input, the prompt), with its suffixes.
    void TakePassword(const QString& text);
    // The start string with the password behind the user's last slash taken off, suffixes kept:
    // what may be kept or shown. The slash goes with the password unless the user is empty or
    // holds a slash himself, so that the rest still names the same user and no password.
    static QString WithoutPassword(const QString& text);

    // The user part gives no password (nothing, or nothing behind its last slash): the password
    // may come from standard input. A program that starts another one hands the password over
    // there and takes it off the start string (WithoutPassword).
    bool WantsPassword() const { return !m_userPart.isEmpty() && password.isEmpty(); }
    // The logon goes on without the prompt: a data source and a password, or a user part of
    // exactly one slash (no user, no password).
    bool IsComplete() const {
        return !dataSource.isEmpty() && (!password.isEmpty() || m_userPart == QLatin1String("/"));
    }

    QString dataSource;
    QString profile;
    QString user;
    QString password;
    bool diagnostic = false;
    bool appRole = false;

private:
    QString m_userPart;
};
