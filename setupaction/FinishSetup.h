#pragma once
// The end of the set-up in the user's session, as tes-setup-finish runs it from the menu: at
// the user's first start the read-me opens and the set-up's action starts the main program; at
// every start the user-management program comes first while the user's own stock has no user;
// later starts go straight on to the main program. The arguments reach the main program at
// every start.

#include <QString>
#include <QStringList>

namespace FinishSetup {

struct Places {
    QString programs;      // the folder of tes and Userdesk
    QStringList libraries; // where the actions' library may lie, in this order
    QString setupFile;     // the package's set-up file; empty: none installed
    QString stamp;         // the mark of the finished set-up; empty: no data folder
    QString fileLists;     // the lists of installed files; empty: dpkg's own
};

// The places of this program: the programs beside it, the library of the package or beside it,
// the set-up file and the mark in the XDG data folders.
Places Installed();

// Runs what this start needs. The command that is still to run (the main program with the
// arguments), or an empty list when the set-up's action has started the main program.
QStringList Run(const Places& places, const QStringList& arguments);

} // namespace FinishSetup
