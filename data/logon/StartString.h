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

    // The user part names a user but no password: the password may come from standard input.
    bool WantsPassword() const { return !m_userPart.isEmpty() && !m_userPart.contains('/'); }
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
