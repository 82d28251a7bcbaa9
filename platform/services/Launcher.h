#pragma once
// Starts another program of the system, or brings its running instance forward.
// The password travels through a pipe on the started program's standard input, never on its
// command line: a start string that carries one behind the user's slash loses it before it
// becomes the arguments.

#include <QString>
#include <QStringList>

class CLauncher {
public:
    enum Result { Failed = 0, Started = 1, FoundRunning = 2 };

    // The folder of the programs; empty: the folder of the running program.
    explicit CLauncher(const QString& programFolder = QString());

    // Brings the running instance forward, else starts the program with the start string as
    // its arguments and the password on its standard input. A password in the start string
    // goes to standard input as well, unless a password is given.
    Result Launch(const QString& program, const QString& startString, const QString& password);
    // The same; a failure is told to the user with the number the system gave.
    Result LaunchOrTell(const QString& program, const QString& startString,
                        const QString& password);

    // Asks a running instance to come forward; false when none answers.
    bool BringForward(const QString& program) const;
    // Starts the program detached; waits at most a second for it to be under way. The
    // arguments are taken as they are (Launch has taken any password off them).
    bool Start(const QString& program, const QStringList& arguments, const QString& password) const;

    QString ProgramPath(const QString& program) const;

    // Data source, profile and user (which may hold blanks) as three arguments.
    static QStringList StartStringArguments(const QString& startString);
    // The start string without the password behind the user's last slash, and that password
    // (empty when there is none). The slash stays where the user is empty or holds a slash
    // himself, so that the rest still names the same user; a started program then reads the
    // password from standard input.
    static QString WithoutPassword(const QString& startString, QString* password);
    // The start string again from the arguments a program received.
    static QString StartStringFromArguments(const QStringList& arguments);
    // Overwrites the password of the start string in the program's own arguments, the memory
    // that /proc/<pid>/cmdline shows to every user of the machine, once the program holds its
    // copy of the start string. What stands before the password (data source, profile, user
    // and slash) stays readable.
    static void WipePasswordFromArguments(int argc, char** argv);

private:
    QString m_folder;
};
