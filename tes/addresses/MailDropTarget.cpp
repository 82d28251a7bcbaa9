/*
 * Stores a mail item dragged onto the documents list as an .eml file and hands dropped files on to
 * the list. OnDrop first asks the page whether it takes documents, then gives mail data to
 * SaveMessage, which builds a file name from the decoded subject and the clock, writes the file
 * and appends folder and name to the list control's two string lists; AddStoredMails then works
 * from these. Other drops go to OnDropFiles with their URLs. m_pList has to be set before a drop,
 * or OnDrop refuses everything.
 */
#include "MailDropTarget.h"

#include "DropListCtrl.h"
#include "MessageBox.h"
#include "Objekte.h"
#include "Services.h"
#include "WaitCursor.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QRegularExpression>
#include <QStringDecoder>

namespace MailDropTargetLocal {

// Unfolded header lines up to the first empty line.
QList<QByteArray> HeaderLines(const QByteArray& message) {
    QList<QByteArray> lines;
    for (QByteArray line : message.split('\n')) {
        // The carriage return goes first: with CRLF line ends the separating line is "\r", which
        // would not count as empty, and the body would be read as headers.
        if (line.endsWith('\r'))
            line.chop(1);
        if (line.isEmpty())
            break;
        // A folded line keeps its leading blank when joined, so "Subject: a" followed by " b"
        // gives "Subject: a b". A first line that starts with a blank has nothing to join and
        // stands alone.
        if ((line.startsWith(' ') || line.startsWith('\t')) && !lines.isEmpty())
            lines.last() += line;
        else
            lines.append(line);
    }
    return lines;
}

// Bytes of a header: UTF-8 when they are valid UTF-8, else Latin-1.
QString PlainText(const QByteArray& bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    return utf8.hasError() ? QString::fromLatin1(bytes) : text;
}

// One encoded word's text; the raw word when its charset or encoding is unknown.
QString DecodedWord(const QByteArray& charset, const QByteArray& encoding, QByteArray text,
                    const QByteArray& raw) {
    QByteArray bytes;
    if (encoding.toUpper() == "B") {
        const auto decoded = QByteArray::fromBase64Encoding(text);
        if (!decoded)
            return PlainText(raw);
        bytes = decoded.decoded;
    } else {
        // Underscores become blanks before the "=XX" codes are decoded. The other way round, a
        // real underscore written as "=5F" would turn into a blank too.
        text.replace('_', ' ');
        bytes = QByteArray::fromPercentEncoding(text, '=');
    }
    // "utf-8*de" names a language after the charset.
    QByteArray name = charset;
    if (const qsizetype star = name.indexOf('*'); star >= 0)
        name.truncate(star);
    QStringDecoder decoder(name.constData());
    if (!decoder.isValid())
        return PlainText(raw);
    return decoder.decode(bytes);
}

QString DecodedHeader(const QByteArray& value) {
    static const QRegularExpression word(QStringLiteral(R"(=\?([^?\s]+)\?([BbQq])\?([^?\s]*)\?=)"));
    // Latin-1 maps each byte to one character, so the match positions found in this text are also
    // byte positions in the value.
    const QString latin = QString::fromLatin1(value);
    QString result;
    qsizetype at = 0;
    bool afterWord = false;
    auto it = word.globalMatch(latin);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        const QString between = latin.mid(at, match.capturedStart() - at);
        // Blanks between two encoded words belong to neither.
        if (!(afterWord && between.trimmed().isEmpty()))
            result += PlainText(value.mid(at, match.capturedStart() - at));
        result += DecodedWord(match.captured(1).toLatin1(), match.captured(2).toLatin1(),
                              match.captured(3).toLatin1(), match.captured(0).toLatin1());
        at = match.capturedEnd();
        afterWord = true;
    }
    // What follows the last encoded word; without any encoded word this is the whole value, as the
    // position is still 0.
    result += PlainText(value.mid(at));
    return result;
}

// The subject cut to at most `maxBytes` of UTF-8, never inside a character.
QString CutToBytes(const QString& text, int maxBytes) {
    QString cut;
    int bytes = 0;
    // Surrogate pairs are measured and copied as one character. With a limit of 200 and 199 bytes
    // used, an "ü" of two bytes would make 201, so the text ends before it.
    for (qsizetype i = 0; i < text.size(); ++i) {
        qsizetype length = 1;
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            length = 2;
        const QString character = text.mid(i, length);
        const int size = int(character.toUtf8().size());
        if (bytes + size > maxBytes)
            break;
        cut += character;
        bytes += size;
        i += length - 1;
    }
    return cut;
}

void ShowNotWritten() {
    MessageRequest request;
    request.text = QStringLiteral("Datei konnte nicht geschrieben werden!");
    request.buttons = MessageButtons::Ok;
    CServices::Messages().Show(request);
}

// The folder with one separator at its end.
QString WithSeparator(const QString& folder) {
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

} // namespace MailDropTargetLocal

bool CMailDropTarget::Accepts(const QMimeData* data) {
    if (!data)
        return false;
    if (data->hasFormat(MailFormat()))
        return true;
    // One local file among the URLs is enough.
    for (const QUrl& url : data->urls()) {
        if (url.isLocalFile())
            return true;
    }
    return false;
}

Qt::DropAction CMailDropTarget::OnDragEnter(Qt::KeyboardModifiers modifiers) const {
    return (modifiers & Qt::ControlModifier) ? Qt::CopyAction : Qt::MoveAction;
}

bool CMailDropTarget::OnDrop(const QMimeData* data) {
    if (!m_pList || !data)
        return false;
    CWaitCursor wait;
    CObjekte* page = m_pList->m_pObjekte;
    // A page that takes no documents gets no files written for them either.
    if (!page || !page->TakesDocuments())
        return false;
    // Both lists are emptied first, so that AddStoredMails finds this mail alone. If storing fails
    // they stay empty and nothing is added, but the data still counts as taken: SaveMessage has
    // already told the user.
    if (data->hasFormat(MailFormat())) {
        m_pList->m_aAblagePfad.clear();
        m_pList->m_aAblageDatei.clear();
        SaveMessage(data->data(MailFormat()), &m_pList->m_aAblagePfad, &m_pList->m_aAblageDatei,
                    page->m_strAblage);
        if (!m_pList->m_aAblageDatei.isEmpty())
            m_pList->AddStoredMails();
        return true;
    }
    if (data->hasUrls()) {
        m_pList->OnDropFiles(data->urls());
        return true;
    }
    return false;
}

bool CMailDropTarget::SaveMessage(const QByteArray& message, QStringList* folders,
                                  QStringList* files, const QString& folder) {
    using namespace MailDropTargetLocal;
    const QString target =
        WithSeparator(!folder.isEmpty() && QFileInfo(folder).isDir() ? folder : QDir::tempPath());
    const QString name = MessageFileName(MessageSubject(message), m_clock());
    // Two mails of one subject within a second keep both: the later one gets a counter.
    const QString base = name.chopped(4);
    QFile file;
    QString chosen;
    // NewOnly makes the open fail when the file exists, so no stored mail is overwritten. The
    // names tried are the plain one, then "_2" to "_999" before the extension. A failure with no
    // such file present has another cause, which a different counter would not cure, so the loop
    // ends.
    for (int n = 1; n <= 999 && chosen.isEmpty(); ++n) {
        const QString candidate =
            n == 1 ? name : base + QLatin1Char('_') + QString::number(n) + QStringLiteral(".eml");
        file.setFileName(target + candidate);
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            chosen = candidate;
        else if (!file.exists())
            break;
    }
    if (chosen.isEmpty()) {
        ShowNotWritten();
        return false;
    }
    // The flush belongs to the check: written data may still sit in the buffer, and a full disk
    // can show up only when it is passed on.
    const bool written = file.write(message) == message.size() && file.flush();
    file.close();
    if (!written) {
        file.remove();
        ShowNotWritten();
        return false;
    }
    // The desktop shows the file: Linux has no hidden attribute to give it.
    folders->append(target);
    // Folder and name are appended together, after the write has succeeded, so equal positions in
    // the two lists belong to one mail.
    files->append(chosen);
    return true;
}

QString CMailDropTarget::MessageSubject(const QByteArray& message) {
    using namespace MailDropTargetLocal;
    for (const QByteArray& line : HeaderLines(message)) {
        const qsizetype colon = line.indexOf(':');
        // Header names count in any case, and a line without a name before the colon is passed
        // over. The first subject line decides. "SUBJECT: =?utf-8?Q?Gr=C3=BC=C3=9Fe?=" gives
        // "Grüße".
        if (colon <= 0 || line.left(colon).trimmed().toLower() != "subject")
            continue;
        return DecodedHeader(line.mid(colon + 1).trimmed()).simplified();
    }
    return QString();
}

QString CMailDropTarget::MessageFileName(const QString& subject, const QDateTime& time) {
    // The subject is cut before the time stamp is added, so stamp and extension stay whole. The
    // replacement below swaps one single-byte character for another and cannot lengthen the name:
    // "Re: a/b" becomes "Re_ a_b" before the stamp.
    QString name = MailDropTargetLocal::CutToBytes(subject, MaxSubjectBytes) +
                   time.toString(QStringLiteral("yyyyMMddHHmmss")) + QStringLiteral(".eml");
    for (QChar& c : name) {
        if (QStringLiteral("\\/:*?\"<>|").contains(c) || c.unicode() < 0x20 || c.unicode() == 0x7f)
            c = QLatin1Char('_');
    }
    return name;
}
