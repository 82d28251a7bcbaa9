#pragma once
// Installs the Qt implementations of every service; programs call it once at start, after
// the QApplication exists. The logon prompt comes from the dialog layer and is installed
// there.

#include <QString>

// With a profile name the program's user profile of that name is installed as well.
void InstallQtServices(const QString& profileName = QString());
