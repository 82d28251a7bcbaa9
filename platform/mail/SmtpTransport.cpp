/*
 * Sends composed messages to a mail server through libcurl. The constructor turns the settings
 * into a URL and a logon option; Connect and Send then go through Prepare, which refuses unusable
 * settings, Transfer, which runs one libcurl transfer and returns an Outcome, and Describe, which
 * turns that into a CMailResult. One curl handle is kept between transfers, so a series of
 * messages can share a connection until a failure or Disconnect drops it. When the server refuses
 * one of several recipients, Send repeats the message for each of them singly.
 */
#include "SmtpTransport.h"

#include "MailComposer.h"

#include <curl/curl.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace {

const char* const kSmtpMechanisms[] = {"LOGIN", "PLAIN", "CRAM-MD5"};

// libcurl's global state is set up once per process and torn down at its end.
void InitCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] {
        if (curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK)
            std::atexit([] { curl_global_cleanup(); });
    });
}

struct SmtpUpload {
    const QByteArray* data = nullptr;
    qsizetype offset = 0;
    bool started = false; // the server took DATA: every envelope check has passed
};

size_t ReadSmtpUpload(char* buffer, size_t size, size_t count, void* user) {
    auto* upload = static_cast<SmtpUpload*>(user);
    upload->started = true;
    const size_t left = static_cast<size_t>(upload->data->size() - upload->offset);
    const size_t n = std::min(left, size * count);
    std::memcpy(buffer, upload->data->constData() + upload->offset, n);
    upload->offset += static_cast<qsizetype>(n);
    return n;
}

// Takes the reply to NOOP. Any count other than the full one would be a write error to libcurl,
// and without a callback it would print to standard output.
size_t DiscardSmtpReply(char*, size_t size, size_t count, void*) {
    return size * count;
}

// libcurl reads the value through a variable argument list, so T must be exactly the type the
// option expects: hence 0L and the casts to long in Transfer.
template <typename T> bool SetCurl(CURL* curl, CURLoption option, T value) {
    return curl_easy_setopt(curl, option, value) == CURLE_OK;
}

// The server part of the URL; empty when the name could smuggle anything else into it.
QByteArray SmtpUrlHost(const QString& server) {
    const QString host = server.trimmed();
    // A colon means an IPv6 address, with or without brackets: "::1" becomes "[::1]". A port in
    // the server name, as in "mail.example.org:25", fails on its letters, since the port is a
    // setting of its own.
    if (host.contains(':')) {
        QString inner = host;
        if (inner.startsWith('[') && inner.endsWith(']'))
            inner = inner.mid(1, inner.size() - 2);
        if (inner.isEmpty())
            return {};
        for (const QChar c : inner) {
            if (!(c.isDigit() || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F') || c == ':' ||
                  c == '.'))
                return {};
        }
        return "[" + inner.toLatin1() + "]";
    }
    return CMailAddress::HostName(host);
}

void MarkAllRecipients(CMailResult* result) {
    for (CMailRecipientResult& r : result->recipients) {
        r.accepted = result->Ok();
        r.error = result->Ok() ? QString() : result->text;
    }
}

} // namespace

struct CSmtpTransport::Outcome {
    CURLcode code = CURLE_OK;
    long reply = 0;
    QString detail;
    bool dataStarted = false;
};

// An empty m_url marks settings that cannot be used; Prepare reports them later, as a constructor
// has no result to fill. A usable host, a port from 1 to 65535 and an empty or known mechanism are
// needed.
CSmtpTransport::CSmtpTransport(const CSmtpSettings& settings) : m_settings(settings) {
    const QByteArray host = SmtpUrlHost(settings.server);
    if (!host.isEmpty() && settings.port > 0 && settings.port < 65536)
        m_url = "smtp://" + host + ":" + QByteArray::number(settings.port);
    const QString mechanism = settings.authMechanism.trimmed().toUpper();
    if (!mechanism.isEmpty()) {
        for (const char* known : kSmtpMechanisms) {
            if (mechanism == QLatin1String(known))
                m_loginOptions = "AUTH=" + mechanism.toLatin1();
        }
        // An unknown mechanism makes the settings unusable instead of leaving the choice to
        // libcurl. A known one is accepted in either case: "cram-md5" gives "AUTH=CRAM-MD5".
        if (m_loginOptions.isEmpty())
            m_url.clear();
    }
}

CSmtpTransport::~CSmtpTransport() {
    Disconnect();
}

void CSmtpTransport::Disconnect() {
    // Cleaning up the handle says QUIT on the connection it keeps.
    if (m_curl)
        curl_easy_cleanup(static_cast<CURL*>(m_curl));
    m_curl = nullptr;
}

bool CSmtpTransport::Prepare(CMailResult* result) {
    if (m_url.isEmpty()) {
        result->error = CMailResult::InvalidSettings;
        result->text =
            QStringLiteral("The mail server setting cannot be used (server \"%1\", "
                           "port %2, logon mechanism \"%3\")")
                .arg(CMailAddress::Clean(m_settings.server), QString::number(m_settings.port),
                     CMailAddress::Clean(m_settings.authMechanism));
        return false;
    }
    InitCurlOnce();
    return true;
}

// Runs one transaction, or with data null only connection, TLS, logon and NOOP. Failures are
// reported in the Outcome; one that is not a refusal by the server also drops the handle, and the
// next call creates a new one.
CSmtpTransport::Outcome CSmtpTransport::Transfer(const QByteArray* data, const QByteArray& from,
                                                 const QList<QByteArray>& recipients) {
    Outcome outcome;
    if (!m_curl)
        m_curl = curl_easy_init();
    CURL* curl = static_cast<CURL*>(m_curl);
    if (!curl) {
        outcome.code = CURLE_FAILED_INIT;
        outcome.detail = QStringLiteral("the mail library could not be started");
        return outcome;
    }
    // libcurl writes to this buffer and uses upload and list during the transfer, so they must
    // live until the handle is reset below.
    char errors[CURL_ERROR_SIZE] = {};
    SmtpUpload upload;
    upload.data = data;
    curl_slist* list = nullptr;
    bool ok = true;
    for (const QByteArray& recipient : recipients) {
        // curl_slist_append copies the string and returns null when it fails, leaving the old list
        // as it was. Keeping the old pointer then lets curl_slist_free_all release it.
        curl_slist* longer = curl_slist_append(list, ("<" + recipient + ">").constData());
        ok = ok && longer;
        if (longer)
            list = longer;
    }

    // Zero would mean libcurl's default for some of these options and no limit for others, so the
    // shortest time is one second.
    const long timeout = std::max(1, m_settings.timeoutSeconds);
    const QByteArray user = m_settings.user.toUtf8();
    const QByteArray password = m_settings.password.toUtf8();
    const QByteArray proxy = m_settings.proxy.trimmed().toUtf8();
    const QByteArray caFile = m_settings.caFile.toLocal8Bit();
    const QByteArray mailFrom = "<" + from + ">";

    // Drops the options of the previous transfer but keeps the open connection. Afterwards ok
    // stops further calls at the first refused option, and nothing is sent.
    curl_easy_reset(curl);
    ok = ok && SetCurl(curl, CURLOPT_ERRORBUFFER, errors);
    ok = ok && SetCurl(curl, CURLOPT_VERBOSE, 0L);
    ok = ok && SetCurl(curl, CURLOPT_URL, m_url.constData());
    ok = ok && SetCurl(curl, CURLOPT_PROTOCOLS_STR, "smtp");
    ok = ok && SetCurl(curl, CURLOPT_NOSIGNAL, 1L);
    ok = ok && SetCurl(curl, CURLOPT_CONNECTTIMEOUT, timeout);
    ok = ok && SetCurl(curl, CURLOPT_SERVER_RESPONSE_TIMEOUT, timeout);
    // Less than 1 byte per second over the whole timeout ends the transfer. A stalled upload is
    // caught this way without a limit on the total time of a large message.
    ok = ok && SetCurl(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    ok = ok && SetCurl(curl, CURLOPT_LOW_SPEED_TIME, timeout);
    ok = ok &&
         SetCurl(curl, CURLOPT_USE_SSL,
                 static_cast<long>(m_settings.tls == CSmtpSettings::TlsRequired ? CURLUSESSL_ALL
                                                                                : CURLUSESSL_TRY));
    // Certificate and host name are checked in both TLS modes; the modes differ only in whether a
    // server without STARTTLS is accepted.
    ok = ok && SetCurl(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    ok = ok && SetCurl(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!caFile.isEmpty())
        ok = ok && SetCurl(curl, CURLOPT_CAINFO, caFile.constData());
    if (!user.isEmpty()) {
        ok = ok && SetCurl(curl, CURLOPT_USERNAME, user.constData());
        ok = ok && SetCurl(curl, CURLOPT_PASSWORD, password.constData());
        if (!m_loginOptions.isEmpty())
            ok = ok && SetCurl(curl, CURLOPT_LOGIN_OPTIONS, m_loginOptions.constData());
    }
    // An empty proxy also keeps libcurl from taking one from the environment.
    ok = ok && SetCurl(curl, CURLOPT_PROXY, proxy.constData());
    if (!proxy.isEmpty()) {
        ok = ok && SetCurl(curl, CURLOPT_PROXYTYPE, static_cast<long>(CURLPROXY_HTTP));
        ok = ok && SetCurl(curl, CURLOPT_HTTPPROXYTUNNEL, 1L);
    }
    if (data) {
        ok = ok && SetCurl(curl, CURLOPT_MAIL_FROM, mailFrom.constData());
        // All recipients given share one transaction, and one refused address fails it as a whole.
        // Send relies on that when it repeats the message singly.
        ok = ok && SetCurl(curl, CURLOPT_MAIL_RCPT, list);
        ok = ok && SetCurl(curl, CURLOPT_UPLOAD, 1L);
        ok = ok && SetCurl(curl, CURLOPT_READFUNCTION, ReadSmtpUpload);
        ok = ok && SetCurl(curl, CURLOPT_READDATA, &upload);
        ok = ok && SetCurl(curl, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(data->size()));
    } else {
        // Without a message: the whole way to a logged-on session, then NOOP.
        ok = ok && SetCurl(curl, CURLOPT_CUSTOMREQUEST, "NOOP");
        ok = ok && SetCurl(curl, CURLOPT_WRITEFUNCTION, DiscardSmtpReply);
    }

    if (ok) {
        outcome.code = curl_easy_perform(curl);
        if (curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &outcome.reply) != CURLE_OK)
            outcome.reply = 0;
        outcome.detail = QString::fromUtf8(errors).trimmed();
        if (outcome.detail.isEmpty() && outcome.code != CURLE_OK)
            outcome.detail = QString::fromUtf8(curl_easy_strerror(outcome.code));
    } else {
        outcome.code = CURLE_FAILED_INIT;
        outcome.detail = QStringLiteral("the mail library refused an option");
    }
    outcome.dataStarted = upload.started;
    outcome.detail = Scrubbed(outcome.detail);
    // The handle must not keep pointers to this frame; the connection stays.
    curl_easy_reset(curl);
    curl_slist_free_all(list);
    // A refusal of one message leaves the session usable; after any other failure the next
    // message starts on a new connection rather than on one in an unknown state.
    const bool refused = outcome.reply >= 400 &&
                         (outcome.dataStarted || outcome.detail.startsWith(QLatin1String("RCPT")) ||
                          outcome.detail.startsWith(QLatin1String("MAIL")));
    // A 550 to RCPT keeps the session for the next message. A timeout during the content, with the
    // 354 to DATA as the last reply, is below 400 and closes the connection.
    if (outcome.code != CURLE_OK && !refused)
        Disconnect();
    return outcome;
}

// A very short password may blank out letters of the description: better than showing it.
QString CSmtpTransport::Scrubbed(QString text) const {
    // Done before Clean, which could drop characters of the password so that it no longer matches.
    // Replacing an empty text would put the stars between all letters.
    if (!m_settings.password.isEmpty())
        text.replace(m_settings.password, QStringLiteral("****"));
    return CMailAddress::Clean(text);
}

// Fills all of *result except the recipients. The result code is judged first; where it says too
// little, the reply, the refused command and dataStarted decide. An empty recipient means that the
// refused one is not known.
void CSmtpTransport::Describe(const Outcome& outcome, const QByteArray& recipient,
                              CMailResult* result) const {
    result->transportCode = static_cast<int>(outcome.code);
    result->serverCode = static_cast<int>(outcome.reply);
    const QString server =
        QStringLiteral("%1 (port %2)")
            .arg(CMailAddress::Clean(m_settings.server), QString::number(m_settings.port));
    const QString reply = QString::number(outcome.reply);
    switch (outcome.code) {
    case CURLE_OK:
        result->error = CMailResult::None;
        result->text.clear();
        return;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_CONNECT:
        result->error = CMailResult::Connect;
        result->text =
            QStringLiteral("Cannot connect to the mail server %1: %2").arg(server, outcome.detail);
        return;
    case CURLE_USE_SSL_FAILED:
        result->error = CMailResult::Tls;
        result->text = QStringLiteral("The mail server %1 offers no STARTTLS, which the "
                                      "settings require")
                           .arg(server);
        return;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_CERTPROBLEM:
        result->error = CMailResult::Tls;
        result->text = QStringLiteral("The secure connection to the mail server %1 failed: %2")
                           .arg(server, outcome.detail);
        return;
    case CURLE_LOGIN_DENIED:
        result->error = CMailResult::Auth;
        result->text = outcome.reply >= 400
                           ? QStringLiteral("The mail server %1 refused the logon (reply %2)")
                                 .arg(server, reply)
                           : QStringLiteral("The mail server %1 offers no logon mechanism that "
                                            "can be used: %2")
                                 .arg(server, outcome.detail);
        return;
    default:
        break;
    }
    // libcurl tells the refused command only in its description.
    const bool refusedBeforeData = !outcome.dataStarted && outcome.reply >= 400;
    // Example: reply 550 with a description beginning with "RCPT" and no content asked for yet is
    // a refused recipient; the same 550 after the content started is a refused message.
    if (refusedBeforeData && outcome.detail.startsWith(QLatin1String("RCPT"))) {
        result->error = CMailResult::RecipientRefused;
        result->text = recipient.isEmpty()
                           ? QStringLiteral("The mail server %1 refused a recipient (reply %2)")
                                 .arg(server, reply)
                           : QStringLiteral("The mail server %1 refused the recipient %2 "
                                            "(reply %3)")
                                 .arg(server, QString::fromLatin1(recipient), reply);
    } else if (refusedBeforeData && outcome.detail.startsWith(QLatin1String("MAIL"))) {
        result->error = CMailResult::SenderRefused;
        result->text =
            QStringLiteral("The mail server %1 refused the sender (reply %2)").arg(server, reply);
    } else if (outcome.dataStarted && outcome.reply >= 400) {
        result->error = CMailResult::MessageRefused;
        result->text =
            QStringLiteral("The mail server %1 refused the message (reply %2)").arg(server, reply);
    } else if (outcome.reply == 0 && outcome.code == CURLE_OPERATION_TIMEDOUT) {
        // A timeout without a single reply counts as a failed connection; one after, say, a 354
        // falls to the last branch.
        result->error = CMailResult::Connect;
        result->text =
            QStringLiteral("Cannot connect to the mail server %1: %2").arg(server, outcome.detail);
    } else {
        result->error = CMailResult::Transport;
        result->text =
            QStringLiteral("Sending to the mail server %1 failed: %2").arg(server, outcome.detail);
    }
}

bool CSmtpTransport::Connect(CMailResult* result) {
    CMailResult local;
    CMailResult& r = result ? *result : local;
    r = CMailResult();
    if (!Prepare(&r))
        return false;
    Describe(Transfer(nullptr, QByteArray(), {}), QByteArray(), &r);
    return r.Ok();
}

bool CSmtpTransport::Send(const CMailMessage& message, CMailResult* result) {
    CMailResult local;
    CMailResult& r = result ? *result : local;
    QByteArray from;
    QList<QByteArray> recipients;
    // The order matters: Envelope resets r and creates the recipient entries that
    // MarkAllRecipients and the loop below fill in. Nothing reaches the network until Envelope,
    // Compose and Prepare have succeeded.
    if (!CMailComposer::Envelope(message, &from, &recipients, &r))
        return false;
    QByteArray data;
    QString error;
    if (!CMailComposer::Compose(message, &data, &error)) {
        r.error = CMailResult::InvalidMessage;
        r.text = error;
        MarkAllRecipients(&r);
        return false;
    }
    if (!Prepare(&r)) {
        MarkAllRecipients(&r);
        return false;
    }

    Describe(Transfer(&data, from, recipients),
             recipients.size() == 1 ? recipients[0] : QByteArray(), &r);
    // With a single recipient, or any outcome other than a refused recipient, all share the same
    // fate.
    if (r.error != CMailResult::RecipientRefused || recipients.size() == 1) {
        MarkAllRecipients(&r);
        return r.Ok();
    }

    // Nothing went out in the refused transaction: one transaction per recipient names the
    // refused ones and brings the message to the others.
    r.error = CMailResult::None;
    QStringList failures;
    // Example: of three recipients the second is refused. After the failed joint transaction three
    // single ones follow; if the others succeed, entries 0 and 2 are accepted, entry 1 has its
    // error, and Send returns false.
    for (qsizetype i = 0; i < recipients.size(); ++i) {
        CMailResult one;
        Describe(Transfer(&data, from, {recipients[i]}), recipients[i], &one);
        r.recipients[i].accepted = one.Ok();
        r.recipients[i].error = one.text;
        if (one.Ok())
            continue;
        // r.Ok() holds only until the first failure, which supplies the kind and the codes; the
        // text collects the failures of all.
        if (r.Ok()) {
            r.error = one.error;
            r.transportCode = one.transportCode;
            r.serverCode = one.serverCode;
        }
        failures << one.text;
    }
    r.text = failures.join(QStringLiteral("; "));
    return r.Ok();
}
