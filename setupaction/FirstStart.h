#pragma once
// What a start from the applications menu looks at before the main program: whether the user's
// own stock already has a user. While it has none, the user-management program comes first,
// since its first logon makes the first administrator and loads the defaults, which the main
// program cannot do.

#include <QString>

namespace FirstStart {

// The data source of the user's own stock, which the programs register at the first logon.
inline QString DefaultDataSource() {
    return QStringLiteral("Adressen");
}

// False while the user's own stock has no user: its data source is not registered yet, or it
// names an SQLite file that is missing or holds no user. A stock of another driver lies on a
// server, which is not looked into here: true.
bool DefaultStockHasUsers();

} // namespace FirstStart
