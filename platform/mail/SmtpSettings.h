#pragma once
// Where and how the SMTP transport sends: the deployment's mail server setting.

#include <QString>

struct CSmtpSettings {
    enum Tls {
        TlsWhenOffered, // STARTTLS when the server offers it; plain text otherwise
        TlsRequired,    // no STARTTLS offered or a failed handshake: nothing is sent
    };

    QString server; // host name (umlauts allowed), IPv4 or IPv6 address
    int port = 25;
    QString user;     // empty: no logon
    QString password; // used for the logon only, never shown or logged
    // "LOGIN", "PLAIN" or "CRAM-MD5"; empty: the best of them that the server offers.
    QString authMechanism;
    Tls tls = TlsWhenOffered;
    // An HTTP proxy that tunnels the connection with CONNECT, as "host:port" or
    // "http://host:port"; empty: none (proxies of the environment are not used either).
    QString proxy;
    // Certificates that the server's must chain to (a PEM file); empty: the system's.
    QString caFile;
    int timeoutSeconds = 60; // connect, and the longest wait for a server reply
};
