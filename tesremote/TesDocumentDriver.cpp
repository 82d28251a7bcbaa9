/*
 * Each member call becomes a D-Bus message holding an entry number and an array of variants, and
 * the single variant that comes back is decoded into a number or a text. The public members choose
 * entry, argument type and timeout; numbers go through InvokeLong, which decodes what Invoke
 * returns, while HoleEmail uses Invoke directly and decodes its text itself. They share m_error:
 * failures in sending and in decoding both set it, and Invoke refuses to send while it is set.
 * AttachDispatch has to come before the first call.
 */
#include "TesDocumentDriver.h"

#include "AutomationBus.h"

#include <cstdint>
#include <limits>

namespace {

// Entry numbers of the document's members.
constexpr int kAnzeigenListe = 2;
constexpr int kAnzeigenSuchmaske = 3;
constexpr int kErfrageTesNrListe = 6;
constexpr int kLeseAdresse = 7;
constexpr int kEntnehmeTesNrListe = 13;
constexpr int kHoleEmail = 107;

// The two dialogs answer when the user closes them, however long that takes.
constexpr int kDialogTimeout = DBUS_TIMEOUT_INFINITE;
constexpr int kCallTimeout = DBUS_TIMEOUT_USE_DEFAULT;

// The variant's signature is the type code itself, such as "i" for DBUS_TYPE_INT32. `value` must
// point to an object of exactly that bus type, since libdbus decides by the code how many bytes to
// read. False means that memory ran out.
bool AppendArgument(DBusMessageIter* arguments, int type, const void* value) {
    const char signature[2] = {char(type), '\0'};
    DBusMessageIter variant;
    if (!dbus_message_iter_open_container(arguments, DBUS_TYPE_VARIANT, signature, &variant))
        return false;
    if (!dbus_message_iter_append_basic(&variant, type, value)) {
        // An opened container has to be closed or abandoned. This one is incomplete, so it is
        // abandoned, and Invoke then does the same with the list around it.
        dbus_message_iter_abandon_container(arguments, &variant);
        return false;
    }
    return dbus_message_iter_close_container(arguments, &variant);
}

// Opens the one variant of an answer; false when the answer is something else.
bool OpenAnswer(DBusMessage* reply, DBusMessageIter* value) {
    DBusMessageIter top;
    if (!dbus_message_iter_init(reply, &top) ||
        dbus_message_iter_get_arg_type(&top) != DBUS_TYPE_VARIANT)
        return false;
    // The iterator handed back points into the reply, so the caller must keep the reply alive
    // while reading from it.
    dbus_message_iter_recurse(&top, value);
    return true;
}

// Truth values and integers of every width count as numbers, as the document's own BOOL
// results do; a number beyond 32 bits cannot be one of its answers.
bool ReadNumber(DBusMessageIter* value, long& number) {
    DBusBasicValue raw{};
    int64_t wide = 0;
    // Each case reads the union member that matches the type on the bus, so the sign survives the
    // widening: a BYTE of 255 stays 255 and an INT16 of -1 stays -1.
    switch (dbus_message_iter_get_arg_type(value)) {
    case DBUS_TYPE_BOOLEAN:
        dbus_message_iter_get_basic(value, &raw);
        wide = raw.bool_val ? 1 : 0;
        break;
    case DBUS_TYPE_BYTE:
        dbus_message_iter_get_basic(value, &raw);
        wide = raw.byt;
        break;
    case DBUS_TYPE_INT16:
        dbus_message_iter_get_basic(value, &raw);
        wide = raw.i16;
        break;
    case DBUS_TYPE_UINT16:
        dbus_message_iter_get_basic(value, &raw);
        wide = raw.u16;
        break;
    case DBUS_TYPE_INT32:
        dbus_message_iter_get_basic(value, &raw);
        wide = raw.i32;
        break;
    case DBUS_TYPE_UINT32:
        dbus_message_iter_get_basic(value, &raw);
        wide = raw.u32;
        break;
    case DBUS_TYPE_INT64:
        dbus_message_iter_get_basic(value, &raw);
        wide = raw.i64;
        break;
    case DBUS_TYPE_UINT64:
        dbus_message_iter_get_basic(value, &raw);
        // Tested before the cast, because the largest UINT64 would turn into -1 and then pass the
        // range check below.
        if (raw.u64 > uint64_t(std::numeric_limits<int32_t>::max()))
            return false;
        wide = int64_t(raw.u64);
        break;
    default:
        return false;
    }
    // A UINT32 of 3000000000 fits into `wide` and is refused here instead of turning negative
    // where long has 32 bits. `number` is left untouched on refusal.
    if (wide < std::numeric_limits<int32_t>::min() || wide > std::numeric_limits<int32_t>::max())
        return false;
    number = long(wide);
    return true;
}

} // namespace

// The connection is only borrowed: the driver neither references nor closes it, so it must stay
// open until DetachDispatch. Clearing the error makes a failed driver usable again.
void CTesDocumentDriver::AttachDispatch(DBusConnection* connection, std::string owner) {
    m_connection = connection;
    m_owner = std::move(owner);
    m_error.clear();
}

// m_error is kept on purpose, as Run asks for Failed() and Error() only after detaching.
void CTesDocumentDriver::DetachDispatch() {
    m_connection = nullptr;
    m_owner.clear();
}

OwnedMessage CTesDocumentDriver::Invoke(int id, int type, const void* argument, int timeoutMs) {
    // Leaving before m_error is touched preserves the text of the first failure, which the later
    // ones merely follow from.
    if (Failed())
        return nullptr;
    if (!m_connection) {
        m_error = "not bound to the main program";
        return nullptr;
    }
    OwnedMessage call(dbus_message_new_method_call(
        m_owner.c_str(), TES_AUTOMATION_PATH, TES_AUTOMATION_INTERFACE, TES_AUTOMATION_INVOKE));
    if (!call) {
        m_error = "out of memory";
        return nullptr;
    }
    // Never have the bus start the main program for us.
    dbus_message_set_auto_start(call.get(), FALSE);
    const dbus_int32_t entry = id;
    DBusMessageIter arguments;
    DBusMessageIter list;
    dbus_message_iter_init_append(call.get(), &arguments);
    // The body has the signature "iav". The array is present even for an entry without arguments,
    // where it stays empty.
    bool built = dbus_message_iter_append_basic(&arguments, DBUS_TYPE_INT32, &entry) &&
                 dbus_message_iter_open_container(&arguments, DBUS_TYPE_ARRAY,
                                                  DBUS_TYPE_VARIANT_AS_STRING, &list);
    if (built) {
        if (type != DBUS_TYPE_INVALID && !AppendArgument(&list, type, argument)) {
            dbus_message_iter_abandon_container(&arguments, &list);
            built = false;
        } else {
            built = dbus_message_iter_close_container(&arguments, &list);
        }
    }
    if (!built) {
        m_error = "out of memory";
        return nullptr;
    }
    DBusError error;
    dbus_error_init(&error);
    // Blocks the calling thread. An error answer, a timeout and a lost connection all come back as
    // null with `error` filled in.
    OwnedMessage reply(
        dbus_connection_send_with_reply_and_block(m_connection, call.get(), timeoutMs, &error));
    if (!reply) {
        m_error = BusErrorText(error);
        // Failed() tests for a non-empty text, so a failure without a description needs one here,
        // or the driver would count as working.
        if (m_error.empty())
            m_error = "no answer";
        dbus_error_free(&error);
        return nullptr;
    }
    // OpenAnswer looks at the first value only, so surplus values have to be caught here: two
    // integers from entry 6 give the error: entry 6 answered with signature "ii".
    if (!dbus_message_has_signature(reply.get(), DBUS_TYPE_VARIANT_AS_STRING)) {
        m_error = "entry " + std::to_string(id) + " answered with signature \"" +
                  dbus_message_get_signature(reply.get()) + "\"";
        return nullptr;
    }
    return reply;
}

// 0 can also be a genuine answer, such as false from a cancelled dialog, so only Failed() tells
// the two apart.
long CTesDocumentDriver::InvokeLong(int id, int type, const void* argument, int timeoutMs) {
    OwnedMessage reply = Invoke(id, type, argument, timeoutMs);
    if (!reply)
        return 0;
    DBusMessageIter value;
    long number = 0;
    if (!OpenAnswer(reply.get(), &value) || !ReadNumber(&value, number)) {
        m_error = "entry " + std::to_string(id) + " answered with no number";
        return 0;
    }
    return number;
}

long CTesDocumentDriver::AnzeigenListe() {
    return InvokeLong(kAnzeigenListe, DBUS_TYPE_INVALID, nullptr, kDialogTimeout);
}

long CTesDocumentDriver::AnzeigenSuchmaske() {
    return InvokeLong(kAnzeigenSuchmaske, DBUS_TYPE_INVALID, nullptr, kDialogTimeout);
}

long CTesDocumentDriver::ErfrageTesNrListe(long marked) {
    // The bus type INT32 needs a 32-bit object behind the pointer, and long has 64 bits on many
    // platforms, hence the copy.
    const dbus_int32_t value = dbus_int32_t(marked);
    return InvokeLong(kErfrageTesNrListe, DBUS_TYPE_INT32, &value, kCallTimeout);
}

long CTesDocumentDriver::LeseAdresse(long number) {
    const dbus_int32_t value = dbus_int32_t(number);
    return InvokeLong(kLeseAdresse, DBUS_TYPE_INT32, &value, kCallTimeout);
}

long CTesDocumentDriver::EntnehmeTesNrListe(long index) {
    const dbus_int32_t value = dbus_int32_t(index);
    return InvokeLong(kEntnehmeTesNrListe, DBUS_TYPE_INT32, &value, kCallTimeout);
}

std::string CTesDocumentDriver::HoleEmail(short stufe) {
    const dbus_int16_t value = stufe;
    OwnedMessage reply = Invoke(kHoleEmail, DBUS_TYPE_INT16, &value, kCallTimeout);
    if (!reply)
        return {};
    DBusMessageIter text;
    // An empty string passes this check: it is a valid answer, not a failure.
    if (!OpenAnswer(reply.get(), &text) ||
        dbus_message_iter_get_arg_type(&text) != DBUS_TYPE_STRING) {
        m_error = "entry " + std::to_string(kHoleEmail) + " answered with no text";
        return {};
    }
    const char* email = nullptr;
    // The characters belong to the reply; the return below copies them before the reply is
    // released.
    dbus_message_iter_get_basic(&text, &email);
    return email ? email : "";
}
