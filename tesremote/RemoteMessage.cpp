/*
 * Writes each message to standard error first and then, if the bus is open and the notification
 * service has an owner, sends it there too. The desktop part is optional: when it fails, the text
 * has already been written.
 */
#include "RemoteMessage.h"

#include "RemoteBus.h"

#include <cstdio>

namespace {

// Serves both as the bus name to look up and as the interface of the Notify call.
constexpr const char* kNotificationsService = "org.freedesktop.Notifications";
constexpr const char* kNotificationsPath = "/org/freedesktop/Notifications";
constexpr const char* kSummary = "Tessaro";
constexpr const char* kSender = "tesremote";

// Notify(app name, replaces id, icon, summary, body, actions, hints, timeout) of the
// freedesktop notification service; no answer is awaited.
bool SendNotification(DBusConnection* connection, const std::string& owner, const char* body) {
    // Addressed to the owner's unique name, so the call can only reach the service already
    // running.
    OwnedMessage call(dbus_message_new_method_call(owner.c_str(), kNotificationsPath,
                                                   kNotificationsService, "Notify"));
    if (!call)
        return false;
    dbus_message_set_auto_start(call.get(), FALSE);
    dbus_message_set_no_reply(call.get(), TRUE);
    const char* icon = "dialog-information";
    // 0 replaces no earlier notification, and the timeout of -1 leaves the duration to the
    // service.
    const dbus_uint32_t replaces = 0;
    const dbus_int32_t timeout = -1;
    DBusMessageIter arguments;
    DBusMessageIter actions;
    DBusMessageIter hints;
    dbus_message_iter_init_append(call.get(), &arguments);
    // Order and types must give the signature susssasa{sv}i. `body` must be valid UTF-8, as the
    // bus library requires of strings.
    if (!dbus_message_iter_append_basic(&arguments, DBUS_TYPE_STRING, &kSender) ||
        !dbus_message_iter_append_basic(&arguments, DBUS_TYPE_UINT32, &replaces) ||
        !dbus_message_iter_append_basic(&arguments, DBUS_TYPE_STRING, &icon) ||
        !dbus_message_iter_append_basic(&arguments, DBUS_TYPE_STRING, &kSummary) ||
        !dbus_message_iter_append_basic(&arguments, DBUS_TYPE_STRING, &body))
        return false;
    // Actions and hints are empty, but each array must still be opened and closed to appear in the
    // signature.
    if (!dbus_message_iter_open_container(&arguments, DBUS_TYPE_ARRAY, DBUS_TYPE_STRING_AS_STRING,
                                          &actions) ||
        !dbus_message_iter_close_container(&arguments, &actions))
        return false;
    if (!dbus_message_iter_open_container(&arguments, DBUS_TYPE_ARRAY, "{sv}", &hints) ||
        !dbus_message_iter_close_container(&arguments, &hints))
        return false;
    if (!dbus_message_iter_append_basic(&arguments, DBUS_TYPE_INT32, &timeout))
        return false;
    // This only queues the message; the flush below writes it out. No serial is asked for, since
    // no reply is awaited.
    if (!dbus_connection_send(connection, call.get(), nullptr))
        return false;
    dbus_connection_flush(connection);
    return true;
}

} // namespace

void ShowRemoteMessage(RemoteBus& bus, const char* text) {
    std::fprintf(stderr, "%s: %s\n", kSender, text);
    std::fflush(stderr);
    if (!bus.IsOpen())
        return;
    const std::string owner = bus.OwnerOf(kNotificationsService);
    // The result is not used, because standard error already has the text.
    if (!owner.empty())
        SendNotification(bus.Connection(), owner, text);
}

// Both texts must be non-null, as they go straight to %s.
void WriteRemoteDiagnostic(const char* what, const char* detail) {
    std::fprintf(stderr, "%s: %s: %s\n", kSender, what, detail);
    std::fflush(stderr);
}
