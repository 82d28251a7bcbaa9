#pragma once
// Calls the main program's document by entry number, one blocking method call on the session
// bus per member. The first call that fails (an error answer, the program leaving the bus,
// an answer of another type) marks the driver failed: from then on nothing more is sent and
// every member answers 0 or an empty text, which the caller must not take for data.

#include "RemoteBus.h"

#include <string>

class CTesDocumentDriver {
public:
    // Binds to the document held by `owner`, a unique bus name, so that every call reaches
    // the same running program even if another one takes the name meanwhile.
    void AttachDispatch(DBusConnection* connection, std::string owner);
    void DetachDispatch();

    long AnzeigenListe();
    long AnzeigenSuchmaske();
    long ErfrageTesNrListe(long marked);
    long LeseAdresse(long number);
    long EntnehmeTesNrListe(long index);
    std::string HoleEmail(short stufe);

    bool Failed() const { return !m_error.empty(); }
    const std::string& Error() const { return m_error; }

private:
    // The answer's value, or null with m_error set. `type` is the bus type of the one
    // argument, or DBUS_TYPE_INVALID for none.
    OwnedMessage Invoke(int id, int type, const void* argument, int timeoutMs);
    long InvokeLong(int id, int type, const void* argument, int timeoutMs);

    DBusConnection* m_connection = nullptr;
    std::string m_owner;
    std::string m_error;
};
