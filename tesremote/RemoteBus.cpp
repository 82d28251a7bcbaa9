/*
 * Opens a private session bus connection, asks the bus who holds a name, and closes the connection
 * again. A failed opening leaves m_connection null, which each method checks first.
 */
#include "RemoteBus.h"

// An empty message adds no colon, so the name then stands alone.
std::string BusErrorText(const DBusError& error) {
    if (!dbus_error_is_set(&error))
        return {};
    std::string text = error.name ? error.name : "";
    if (error.message && *error.message)
        text += std::string(": ") + error.message;
    return text;
}

RemoteBus::RemoteBus() {
    dbus_threads_init_default();
    // Left to itself the bus library would ignore SIGPIPE for the whole host program.
    dbus_connection_set_change_sigpipe(FALSE);
    DBusError error;
    dbus_error_init(&error);
    // Private, because a shared connection may belong to the host program as well and must not be
    // closed here.
    m_connection = dbus_bus_get_private(DBUS_BUS_SESSION, &error);
    if (!m_connection) {
        // Then the main program cannot be reached either; the caller says so.
        dbus_error_free(&error);
        return;
    }
    // A lost bus must not end the host program.
    dbus_connection_set_exit_on_disconnect(m_connection, FALSE);
}

RemoteBus::~RemoteBus() {
    if (!m_connection)
        return;
    // Queued messages are written out before the close would drop them. A private connection must
    // be closed before its last reference is released.
    dbus_connection_flush(m_connection);
    dbus_connection_close(m_connection);
    dbus_connection_unref(m_connection);
}

std::string RemoteBus::OwnerOf(const char* name) {
    if (!m_connection)
        return {};
    OwnedMessage call(dbus_message_new_method_call(DBUS_SERVICE_DBUS, DBUS_PATH_DBUS,
                                                   DBUS_INTERFACE_DBUS, "GetNameOwner"));
    if (!call || !dbus_message_append_args(call.get(), DBUS_TYPE_STRING, &name, DBUS_TYPE_INVALID))
        return {};
    DBusError error;
    dbus_error_init(&error);
    // Waits for the answer. A name without an owner comes back as an error, hence as a null reply.
    OwnedMessage reply(dbus_connection_send_with_reply_and_block(m_connection, call.get(),
                                                                 DBUS_TIMEOUT_USE_DEFAULT, &error));
    if (!reply) {
        dbus_error_free(&error);
        return {};
    }
    const char* owner = nullptr;
    if (!dbus_message_get_args(reply.get(), &error, DBUS_TYPE_STRING, &owner, DBUS_TYPE_INVALID)) {
        dbus_error_free(&error);
        return {};
    }
    // `owner` points into the reply, so it is copied before the reply is released.
    return owner ? owner : "";
}
