#pragma once
// The name under which a running program of the system can be found by the user's other
// programs: one per program, user and installation folder.

#include <QString>

class InstanceName {
public:
    // The local socket's name (a full path in the user's runtime folder when there is one).
    static QString For(const QString& program, const QString& programFolder);
    // The running program's own name.
    static QString OfThisProgram();
};
