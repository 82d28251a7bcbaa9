#include "recognition/AdressTextRecognizer.h"

#include <QRegularExpression>

#include "ExDatabase.h"
#include "TextTable.h"
#include "address/IOAdressen.h"
#include "filters/IOImportFilter.h"

namespace {

const QString kBlockMarker = QStringLiteral("###!###");

// Every occurrence of `from`, in one pass from left to right.
void ReplaceAll(QString& text, const char* from, const QString& to) {
    text.replace(QLatin1String(from), to);
}

} // namespace

CAdressTextRecognizer::CAdressTextRecognizer(CExDatabase* pDb, CLogIn* pLogIn, CAdresse* pAdresse)
    : m_pDb(pDb), m_pLogIn(pLogIn), m_pAdresse(pAdresse), m_pTexts(pDb ? pDb->m_pTexts : nullptr) {
    LoadSynonyms();
}

QString CAdressTextRecognizer::Message(int number) const {
    return m_pTexts ? m_pTexts->GetMsgText(number) : QString();
}

CAdressTextRecognizer::~CAdressTextRecognizer() = default;

void CAdressTextRecognizer::RecognizeClipboard() {
    QString text = CIOAdressen::GetClipboardText();
    if (text.startsWith(kBlockMarker))
        text.remove(0, kBlockMarker.size());
    // A fresh clipboard becomes a row of blocks, each ended by the marker: a vCard ends a
    // block, and so do two empty lines between addresses.
    if (!text.contains(kBlockMarker)) {
        ReplaceAll(text, "E-Mail", QStringLiteral("Email"));
        ReplaceAll(text, "E-mail", QStringLiteral("Email"));
        ReplaceAll(text, "e-mail", QStringLiteral("Email"));
        ReplaceAll(text, "\n\r", QStringLiteral("\n"));
        ReplaceAll(text, "\r\n", QStringLiteral("\n"));
        ReplaceAll(text, "\n ", QStringLiteral("\n"));
        ReplaceAll(text, " \n", QStringLiteral("\n"));
        ReplaceAll(text, "END:VCARD", QStringLiteral("END:VCARD") + kBlockMarker);
        ReplaceAll(text, "\n\n\n", kBlockMarker);
        ReplaceAll(text, "\n\n", QStringLiteral("\n"));
        text += kBlockMarker;
        for (int pass = 0; pass < 3; ++pass)
            text.replace(kBlockMarker + kBlockMarker, kBlockMarker);
    }
    // A mail's end often stands apart from its greeting by two empty lines: a block that holds
    // no address is passed over, and a block that ends with its greeting goes on in the next,
    // so that one ZurodEzad on one signature gives that signature.
    qsizetype end = text.indexOf(kBlockMarker);
    QString block = text.left(end);
    for (;;) {
        const bool nothing = HoldsNoAddress(block);
        if (!nothing && !EndsWithGreeting(block))
            break;
        const qsizetype from = end + kBlockMarker.size();
        const qsizetype next = text.indexOf(kBlockMarker, from);
        if (next < 0)
            break;
        const QString following = text.mid(from, next - from);
        block = nothing ? following : block + QLatin1Char('\n') + following;
        end = next;
    }
    CIOAdressen::PutClipboardText(text.mid(end), true);

    RecognizeBlock(block);
    ApplyFields(m_fieldValues);
}

void CAdressTextRecognizer::RecognizeBlock(const QString& block) {
    m_labels.clear();
    m_labelValues.clear();
    m_fieldValues = QStringList(FieldCount, QString());
    m_noteText.clear();
    // The first reader that accepts the block ends the series; the free-text reader's own
    // answer is not looked at.
    // A text the free-text reader gives up (one line with commas, a table, too many lines)
    // fills no field: the note keeps it whole.
    m_statedPositions.clear();
    if (!TryVCard(block, m_fieldValues)) {
        const QString address = AddressLinesOf(block);
        if (!TryTaggedText(address, m_labels, m_labelValues, m_fieldValues)) {
            const QString lines = LinesAtCommas(address);
            if (!TryLabelledLines(lines, m_labels, m_labelValues, m_fieldValues) &&
                !TryFreeText(lines, m_fieldValues))
                m_noteText = address.trimmed();
        }
    }
    AnalyseLines(m_fieldValues);
    m_nameRecognised = !m_fieldValues.at(19).isEmpty() || !m_fieldValues.at(20).isEmpty();
}

QString CAdressTextRecognizer::LinesAtCommas(const QString& block) const {
    // "Kind regards, Anna Schmidt, Beispiel GmbH, Hauptstraße 5, 10115 Berlin"; a table row
    // (tabs) or a single comma ("Meier, Hans") stays as it is.
    const QString line = block.trimmed();
    if (line.contains(QLatin1Char('\n')) || line.contains(QLatin1Char('\r')) ||
        line.contains(QLatin1Char('\t')) || line.count(QLatin1Char(',')) < 2)
        return block;
    // A state and ZIP code stay behind their town ("Portland, OR 97205").
    static const QRegularExpression stateAndZip(
        QStringLiteral("^([A-Z]{2})\\s+[0-9]{5}(?:-[0-9]{4})?$"));
    QStringList lines;
    for (const QString& part : line.split(QLatin1Char(','))) {
        const QString text = part.trimmed();
        if (text.isEmpty())
            continue;
        const QRegularExpressionMatch m = stateAndZip.match(text);
        if (m.hasMatch() && !lines.isEmpty() && m_words.usStateCodes.contains(m.captured(1)))
            lines.last() += QStringLiteral(", ") + text;
        else
            lines.append(text);
    }
    return lines.join(QLatin1Char('\n'));
}

QString CAdressTextRecognizer::AddressLinesOf(const QString& text) const {
    const QString oneLine = LinesAtCommas(text);
    QStringList raw = oneLine.split(QLatin1Char('\n'));
    const qsizetype n = raw.size();
    // What a mail app writes under a message is no line of the address.
    bool footer = false;
    for (QString& line : raw) {
        qsizetype quote = 0;
        while (quote < line.size() &&
               (line.at(quote) == QLatin1Char('>') || line.at(quote) == QLatin1Char(' ')))
            ++quote;
        if (m_words.IsMailFooter(line.mid(quote))) {
            line.truncate(quote);
            footer = true;
        }
    }
    // What a quoting mail program puts in front of a quoted line ("> ", ">> ") says how deep
    // the line is quoted; the rest is the line.
    QList<int> depth(n, 0);
    QStringList lines(n);
    for (qsizetype i = 0; i < n; ++i) {
        const QString& line = raw.at(i);
        qsizetype at = 0;
        while (at < line.size() &&
               (line.at(at) == QLatin1Char('>') || line.at(at) == QLatin1Char(' '))) {
            if (line.at(at) == QLatin1Char('>'))
                ++depth[i];
            ++at;
        }
        lines[i] = depth.at(i) > 0 ? line.mid(at) : line;
    }
    // The lines that introduce a quoted message and the fields of its header. "Von: …" begins
    // a header only where a header field follows it.
    QList<bool> header(n, false);
    for (qsizetype i = 0; i < n; ++i) {
        const QString& line = lines.at(i);
        const bool field = m_words.IsMailHeaderField(line);
        if (i > 0 && header.at(i - 1) && field)
            header[i] = true;
        else if (m_words.IsQuoteHeader(line) &&
                 (!field || (i + 1 < n && m_words.IsMailHeaderField(lines.at(i + 1)))))
            header[i] = true;
    }
    // The messages: runs of lines of one depth between the headers. The address is the
    // signature of the first message that has lines below its last greeting: the first
    // unquoted one (the reply, above the quoted messages or below them), else the first quoted
    // one.
    struct Message {
        qsizetype start, end, greeting;
        bool content;
    };
    QList<Message> messages;
    bool thread = false;
    for (qsizetype start = 0; start < n;) {
        if (header.at(start)) {
            thread = true;
            ++start;
            continue;
        }
        qsizetype end = start;
        while (end < n && !header.at(end) && depth.at(end) == depth.at(start))
            ++end;
        if (end < n && !header.at(end))
            thread = true;
        // The last greeting with a line of its own below it: "Vielen Dank für Ihren Auftrag"
        // under a signature ends none.
        qsizetype greeting = -1;
        bool below = false;
        for (qsizetype i = end - 1; i >= start && greeting < 0; --i) {
            const bool closing = m_words.IsClosingFormula(lines.at(i)) ||
                                 lines.at(i).trimmed() == QLatin1String("--");
            if (closing && below)
                greeting = i;
            below = below || (!closing && !lines.at(i).trimmed().isEmpty());
        }
        messages.append({start, end, greeting, below});
        start = end;
    }
    const Message* signature = nullptr;
    for (const bool quoted : {false, true}) {
        for (const Message& m : messages) {
            if (!signature && m.greeting >= 0 && (depth.at(m.start) > 0) == quoted)
                signature = &m;
        }
    }
    const Message* first = nullptr;
    for (const Message& m : messages) {
        if (!first && m.content)
            first = &m;
    }
    // Without a greeting a thread gives its first message, any other text stays whole.
    QStringList result;
    if (signature)
        result = lines.mid(signature->greeting + 1, signature->end - signature->greeting - 1);
    else if (thread && first)
        result = lines.mid(first->start, first->end - first->start);
    else
        result = raw;
    for (QString& line : result) {
        const QString trimmed = line.trimmed();
        if (const int mark = m_words.ProxyMarkPrefix(trimmed))
            line = trimmed.mid(mark);
    }
    result = NameAndPositionApart(result);
    const QString address = result.join(QLatin1Char('\n'));
    // A text that none of this changed stays as it came, a one-line block with its commas.
    return address == oneLine && !footer ? text : address;
}

bool CAdressTextRecognizer::HoldsNoAddress(const QString& block) const {
    for (const QString& line : block.split(QLatin1Char('\n'))) {
        const QString text = line.trimmed();
        if (!text.isEmpty() && text != QLatin1String("--") && !m_words.IsClosingFormula(text) &&
            !m_words.IsMailFooter(text))
            return false;
    }
    return true;
}

bool CAdressTextRecognizer::EndsWithGreeting(const QString& block) const {
    const QStringList lines = block.split(QLatin1Char('\n'));
    for (qsizetype i = lines.size() - 1; i >= 0; --i) {
        const QString text = lines.at(i).trimmed();
        if (text.isEmpty() || m_words.IsMailFooter(text))
            continue;
        return text == QLatin1String("--") || m_words.IsClosingFormula(text);
    }
    return false;
}

int CAdressTextRecognizer::SetFieldText(int code, const QString& value) {
    QString text = value;
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    text.replace(QLatin1Char('\t'), QLatin1Char(' '));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    if (text.isEmpty() || !m_pAdresse || !m_pLogIn)
        return 0;
    return CIOImportFilter::SetFieldValue(m_pAdresse, *m_pLogIn, code, text, QString());
}

void CAdressTextRecognizer::ApplyFields(const QStringList& values) {
    for (qsizetype code = 0; code < values.size(); ++code) {
        if (!values.at(code).isEmpty())
            SetFieldText(int(code), values.at(code));
    }
}
