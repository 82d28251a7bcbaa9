#pragma once
// The library's messages to the user. It has no windows of its own: a message goes to
// standard error always, and as a desktop notification when a notification service runs on
// the session bus (none is ever started for it). The caller is not held up by either.

class RemoteBus;

// `bus` may be closed; then only standard error gets the message.
void ShowRemoteMessage(RemoteBus& bus, const char* text);

// A line on standard error only, for faults the user cannot act on.
void WriteRemoteDiagnostic(const char* what, const char* detail);
