/*
 * Turns a CMailMessage into the bytes of one mail message. Compose lets Envelope check the
 * addresses first, then builds the body and attachment parts, then the headers, and joins them,
 * wrapping several parts in a multipart. Each part helper returns its own Content- headers, a
 * blank line and the encoded content, so a part can stand inside a multipart or directly under the
 * message head. Envelope also serves a transport by itself, giving it sender, recipients and
 * prepared result entries.
 */
#include "MailComposer.h"

#include "HeldDatabaseFiles.h"

#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QUuid>

namespace {

const QByteArray kCrlf = "\r\n";
constexpr qsizetype kQpLine = 76;      // RFC 2045, the soft-break '=' included
// A multiple of 3, so a full word needs no base64 padding. With the 12 characters around it a word
// takes 52 + 12 = 64 characters, which leaves room for a field name such as "Subject: " on the
// first line.
constexpr qsizetype kWordBytes = 39;   // UTF-8 bytes per encoded word: 52 base64 characters
constexpr qsizetype kPlainHeader = 60; // longer texts are folded as encoded words
constexpr qsizetype kBase64Line = 76;
constexpr qsizetype kParamChunk = 48; // percent-encoded characters per RFC 2231 section

bool IsPlainAscii(const QString& text) {
    for (const QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() > 0x7e)
            return false;
    }
    // A literal "=?" would be read as the start of an encoded word.
    return !text.contains(QLatin1String("=?"));
}

// RFC 2047 B words of whole characters, joined by folding white space.
QByteArray EncodedWords(const QString& text) {
    QByteArray out;
    QByteArray chunk;
    const auto flush = [&] {
        if (chunk.isEmpty())
            return;
        if (!out.isEmpty())
            out += "\r\n ";
        out += "=?UTF-8?B?" + chunk.toBase64() + "?=";
        chunk.clear();
    };
    // Going by code points keeps the bytes of one character in one word, as each word is decoded
    // by itself. With "ä" at 2 bytes, 19 of them fill 38 bytes and the 20th starts a new word.
    for (const char32_t cp : text.toUcs4()) {
        const QByteArray bytes = QString::fromUcs4(&cp, 1).toUtf8();
        if (chunk.size() + bytes.size() > kWordBytes)
            flush();
        chunk += bytes;
    }
    flush();
    return out;
}

// Expects text that passed IsPlainAscii: toLatin1 would turn characters beyond Latin-1 into '?'.
// AttachmentPart calls it before that check and replaces the result when the check fails.
QByteArray QuotedString(const QString& text) {
    QByteArray out = "\"";
    for (const char c : text.toLatin1()) {
        if (c == '"' || c == '\\')
            out += '\\';
        out += c;
    }
    return out + '"';
}

// A display name: a quoted string when it is short plain ASCII, else encoded words.
QByteArray Phrase(const QString& name) {
    if (IsPlainAscii(name)) {
        const QByteArray quoted = QuotedString(name);
        // The limit counts the two quotes and the added backslashes: 60 characters with one '"'
        // among them grow to 63 and go out as encoded words.
        if (quoted.size() <= kPlainHeader + 2)
            return quoted;
    }
    return EncodedWords(name);
}

// The address must have passed Envelope, otherwise the angle brackets would stand empty. The fold
// before the address keeps a long name and a long address on separate lines.
QByteArray Mailbox(const CMailAddress& address) {
    const QByteArray addr = "<" + CMailAddress::Normalized(address.Address()) + ">";
    const QString name = CMailAddress::Clean(address.Name());
    if (name.isEmpty())
        return addr;
    return Phrase(name) + "\r\n " + addr;
}

QByteArray AddressHeader(const char* field, const QList<CMailAddress>& list) {
    QByteArray out = field;
    out += ": ";
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (i > 0)
            out += ",\r\n ";
        out += Mailbox(list[i]);
    }
    return out + kCrlf;
}

QByteArray Boundary() {
    // "=_" appears in neither quoted-printable nor base64 text.
    return "=_" + QUuid::createUuid().toByteArray(QUuid::Id128);
}

// Each part is followed by a CR LF that belongs to the next delimiter, not to the part. A nested
// multipart gets a boundary of its own from its own call.
QByteArray Multipart(const char* subtype, const QList<QByteArray>& parts) {
    const QByteArray boundary = Boundary();
    QByteArray out = "Content-Type: multipart/";
    out += subtype;
    out += ";\r\n boundary=\"" + boundary + "\"\r\n\r\n";
    for (const QByteArray& part : parts)
        out += "--" + boundary + kCrlf + part + kCrlf;
    return out + "--" + boundary + "--";
}

QByteArray TextPart(const QString& text, const char* subtype) {
    QByteArray out = "Content-Type: text/";
    out += subtype;
    out += "; charset=UTF-8\r\nContent-Transfer-Encoding: quoted-printable\r\n\r\n";
    return out + CMailComposer::QuotedPrintable(text);
}

QByteArray Base64Lines(const QByteArray& data) {
    const QByteArray encoded = data.toBase64();
    QByteArray out;
    out.reserve(encoded.size() + encoded.size() / kBase64Line * 2 + 2);
    for (qsizetype i = 0; i < encoded.size(); i += kBase64Line) {
        if (i > 0)
            out += kCrlf;
        out += encoded.mid(i, kBase64Line);
    }
    return out;
}

// The file name as parameters: a quoted string when it is short plain ASCII, else RFC 2231
// sections (filename*0*=UTF-8''...), which need no line of more than 78 characters.
QByteArray FileNameParameter(const char* parameter, const QString& name) {
    if (IsPlainAscii(name)) {
        const QByteArray quoted = QuotedString(name);
        if (quoted.size() <= kPlainHeader + 2)
            return QByteArray(";\r\n ") + parameter + "=" + quoted;
    }
    const QByteArray encoded = name.toUtf8().toPercentEncoding();
    QByteArray out;
    int section = 0;
    for (qsizetype i = 0; i < encoded.size(); ++section) {
        // Example: 47 letters and an "ä" encode to 53 characters. The first 48 end in the '%' of
        // "%C3", so the section shrinks to 47 and the next one begins with the whole triple.
        qsizetype length = qMin(kParamChunk, encoded.size() - i);
        // A section must not cut a %XX triple.
        if (i + length < encoded.size()) {
            if (encoded[i + length - 1] == '%')
                length -= 1;
            else if (length > 1 && encoded[i + length - 2] == '%')
                length -= 2;
        }
        out += QByteArray(";\r\n ") + parameter + "*" + QByteArray::number(section) + "*=";
        if (section == 0)
            out += "UTF-8''";
        out += encoded.mid(i, length);
        i += length;
    }
    return out;
}

// Builds one attachment with its headers. *out is written only on success and *error only on
// failure; the whole file is held in memory.
bool AttachmentPart(const CMailAttachment& attachment, QByteArray* out, QString* error) {
    // Read and closed, the stock of an open connection would lose its locks.
    if (HeldDatabaseFiles::Contains(attachment.path)) {
        *error = QStringLiteral("Cannot read the attachment %1: it is the database of an open "
                                "connection")
                     .arg(CMailAddress::Clean(attachment.path));
        return false;
    }
    QFile file(attachment.path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("Cannot read the attachment %1: %2")
                     .arg(CMailAddress::Clean(attachment.path), file.errorString());
        return false;
    }
    const QByteArray data = file.readAll();
    // readAll hands back whatever it got before a failure, so without this check a cut-off file
    // would go out as if complete.
    if (file.error() != QFileDevice::NoError) {
        *error = QStringLiteral("Cannot read the attachment %1: %2")
                     .arg(CMailAddress::Clean(attachment.path), file.errorString());
        return false;
    }
    QString name = CMailAddress::Clean(attachment.fileName);
    if (name.isEmpty())
        name = CMailAddress::Clean(QFileInfo(attachment.path).fileName());
    if (name.isEmpty())
        name = QStringLiteral("attachment");

    // The name is the recipient's to see, its type only a hint: by extension, else bytes.
    const QMimeType type = QMimeDatabase().mimeTypeForFile(name, QMimeDatabase::MatchExtension);
    QByteArray mime = type.isValid() && !type.isDefault() ? type.name().toLatin1()
                                                          : QByteArray("application/octet-stream");
    // Older readers look only at the RFC 2047 name of the content type.
    QByteArray typeName = QuotedString(name);
    // The encoded words are built from the name itself, not from the quoted string, whose
    // conversion may have lost characters. They contain no '"' or backslash that would need
    // escaping.
    if (!IsPlainAscii(name) || typeName.size() > kPlainHeader + 2)
        typeName = "\"" + EncodedWords(name) + "\"";
    *out = "Content-Type: " + mime + ";\r\n name=" + typeName +
           "\r\nContent-Transfer-Encoding: base64\r\nContent-Disposition: attachment" +
           FileNameParameter("filename", name) + "\r\n\r\n" + Base64Lines(data);
    return true;
}

// The plain text stands first because readers show the last alternative they can handle. With both
// texts empty an empty text/plain part results.
QByteArray BodyPart(const CMailMessage& message) {
    if (!message.plainText.isEmpty() && !message.htmlText.isEmpty())
        return Multipart("alternative", {TextPart(message.plainText, "plain"),
                                         TextPart(message.htmlText, "html")});
    if (!message.htmlText.isEmpty())
        return TextPart(message.htmlText, "html");
    return TextPart(message.plainText, "plain");
}

} // namespace

QByteArray CMailComposer::QuotedPrintable(const QString& text) {
    const QByteArray in = text.toUtf8();
    QByteArray out;
    QByteArray line;
    // White space at the end of a line would be lost on the way; it goes out encoded.
    const auto endLine = [&](const QByteArray& end) {
        // A line here has at most 75 characters. If it is full and ends in a blank, 74 + 3 = 77 is
        // too long, so a soft break comes first and "=20" starts the next line; at 74 characters,
        // 73 + 3 = 76 still fits.
        if (line.endsWith(' ') || line.endsWith('\t')) {
            const QByteArray encoded = line.back() == ' ' ? "=20" : "=09";
            line.chop(1);
            if (line.size() + encoded.size() > kQpLine) {
                out += line + "=\r\n";
                line.clear();
            }
            line += encoded;
        }
        out += line + end;
        line.clear();
    };
    for (qsizetype i = 0; i < in.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(in[i]);
        if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < in.size() && in[i + 1] == '\n')
                ++i;
            endLine(kCrlf);
            continue;
        }
        QByteArray token;
        // Works on single UTF-8 bytes: "ä" becomes "=C3=A4", and a soft break may fall between the
        // two, but never inside a triple, since a token is added whole. Bytes below 16 get a
        // leading zero, as in "=07".
        if ((c >= 33 && c <= 126 && c != '=') || c == ' ' || c == '\t')
            token = QByteArray(1, static_cast<char>(c));
        else
            token = "=" + QByteArray::number(c, 16).rightJustified(2, '0').toUpper();
        // A soft break "=" ends the line, so the text of a line is one shorter.
        if (line.size() + token.size() > kQpLine - 1) {
            out += line + "=\r\n";
            line.clear();
        }
        line += token;
    }
    if (!line.isEmpty())
        endLine(QByteArray());
    return out;
}

QByteArray CMailComposer::HeaderText(const QString& text) {
    const QString clean = CMailAddress::Clean(text);
    if (IsPlainAscii(clean) && clean.size() <= kPlainHeader)
        return clean.toLatin1();
    return EncodedWords(clean);
}

// The date must be valid, as weekday and month index the tables; Compose puts in the current time
// for an invalid one.
QByteArray CMailComposer::DateText(const QDateTime& date) {
    static const char* const kDays[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
    static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const QDate day = date.date();
    // The sign is kept apart from the digits: -12600 seconds are -210 minutes, giving '-', 210 /
    // 60 = 3 and 210 % 60 = 30, so "-0330". An offset of -30 minutes would lose its sign in the
    // division.
    const int offset = date.offsetFromUtc() / 60;
    const int absOffset = offset < 0 ? -offset : offset;
    const auto twoDigits = [](int n) {
        return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
    };
    return QStringLiteral("%1, %2 %3 %4 %5 %6%7%8")
        .arg(QLatin1String(kDays[day.dayOfWeek() - 1]), QString::number(day.day()),
             QLatin1String(kMonths[day.month() - 1]), QString::number(day.year()),
             date.time().toString(QStringLiteral("HH:mm:ss")),
             QString(QLatin1Char(offset < 0 ? '-' : '+')), twoDigits(absOffset / 60),
             twoDigits(absOffset % 60))
        .toLatin1();
}

// *recipients and result->recipients grow in step, so the same index means the same recipient in
// both; the SMTP transport depends on it. Duplicates stay in. On failure *recipients may hold
// empty entries and must not be used.
bool CMailComposer::Envelope(const CMailMessage& message, QByteArray* from,
                             QList<QByteArray>* recipients, CMailResult* result) {
    *result = CMailResult();
    recipients->clear();
    QStringList invalid;
    for (const CMailAddress& r : message.Recipients()) {
        const QByteArray normalized = CMailAddress::Normalized(r.Address());
        CMailRecipientResult entry;
        entry.address = CMailAddress::Clean(r.Address());
        if (normalized.isEmpty()) {
            entry.error = QStringLiteral("Invalid e-mail address: %1").arg(entry.address);
            invalid << entry.address;
        }
        result->recipients << entry;
        *recipients << normalized;
    }
    *from = CMailAddress::Normalized(message.from.Address());
    if (from->isEmpty())
        invalid.prepend(CMailAddress::Clean(message.from.Address()));
    if (!invalid.isEmpty()) {
        result->error = CMailResult::InvalidMessage;
        result->text = QStringLiteral("Invalid e-mail address: %1").arg(invalid.join(", "));
    } else if (recipients->isEmpty()) {
        result->error = CMailResult::InvalidMessage;
        result->text = QStringLiteral("The message has no recipient");
    }
    if (result->Ok())
        return true;
    // One bad address stops the whole message, so the recipients with good addresses get an error
    // as well.
    for (CMailRecipientResult& r : result->recipients) {
        if (r.error.isEmpty())
            r.error = QStringLiteral("Not sent: %1").arg(result->text);
    }
    return false;
}

bool CMailComposer::Compose(const CMailMessage& message, QByteArray* out, QString* error,
                            BccHeader bcc, const QDateTime& date) {
    QByteArray from;
    QList<QByteArray> recipients;
    CMailResult check;
    if (!Envelope(message, &from, &recipients, &check)) {
        *error = check.text;
        return false;
    }

    QList<QByteArray> parts;
    // Only a message with attachments can go without a text part; an entirely empty one gets an
    // empty text, so parts has at least one entry.
    if (!message.plainText.isEmpty() || !message.htmlText.isEmpty() ||
        message.attachments.isEmpty())
        parts << BodyPart(message);
    for (const CMailAttachment& attachment : message.attachments) {
        QByteArray part;
        if (!AttachmentPart(attachment, &part, error))
            return false;
        parts << part;
    }

    QByteArray head;
    head += "Date: " + DateText(date.isValid() ? date : QDateTime::currentDateTime()) + kCrlf;
    head += AddressHeader("From", {message.from});
    if (!message.to.isEmpty())
        head += AddressHeader("To", message.to);
    if (!message.cc.isEmpty())
        head += AddressHeader("Cc", message.cc);
    if (bcc == WithBcc && !message.bcc.isEmpty())
        head += AddressHeader("Bcc", message.bcc);
    head += "Subject: " + HeaderText(message.subject) + kCrlf;
    const QByteArray domain = from.mid(from.lastIndexOf('@') + 1);
    head +=
        "Message-ID: <" + QUuid::createUuid().toByteArray(QUuid::Id128) + "@" + domain + ">\r\n";
    // No blank line follows: the part or the multipart begins with its own Content-Type header,
    // which completes the message head.
    head += "MIME-Version: 1.0\r\n";

    *out = head + (parts.size() == 1 ? parts[0] : Multipart("mixed", parts));
    if (!out->endsWith(kCrlf))
        *out += kCrlf;
    error->clear();
    return true;
}
