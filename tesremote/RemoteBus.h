#pragma once
// The library's own connection to the user's session bus. It is opened for one call of an
// export and closed after it, shares nothing with any bus connection of the program that
// loaded us, and never ends or otherwise changes that program when the bus goes away.

#include <dbus/dbus.h>

#include <memory>
#include <string>

struct BusMessageUnref {
    void operator()(DBusMessage* message) const { dbus_message_unref(message); }
};
using OwnedMessage = std::unique_ptr<DBusMessage, BusMessageUnref>;

class RemoteBus {
public:
    RemoteBus();
    ~RemoteBus();
    RemoteBus(const RemoteBus&) = delete;
    RemoteBus& operator=(const RemoteBus&) = delete;

    bool IsOpen() const { return m_connection != nullptr; }
    DBusConnection* Connection() const { return m_connection; }

    // The unique name of the connection that holds `name` now, empty when nobody holds it or
    // the bus cannot be asked. Only the bus itself is asked, and it starts no program for it.
    std::string OwnerOf(const char* name);

private:
    DBusConnection* m_connection = nullptr;
};

// "name: message" of a filled bus error; empty when it is not set.
std::string BusErrorText(const DBusError& error);
