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
    const qsizetype end = text.indexOf(kBlockMarker);
    const QString block = text.left(end);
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
    if (!TryVCard(block, m_fieldValues) &&
        !TryTaggedText(block, m_labels, m_labelValues, m_fieldValues)) {
        const QString lines = LinesAtCommas(block);
        if (!TryLabelledLines(lines, m_labels, m_labelValues, m_fieldValues) &&
            !TryFreeText(lines, m_fieldValues))
            m_noteText = block.trimmed();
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
