// Tagged text and labelled lines: texts that name their own fields. Header synonyms are first
// replaced by the fields' display names, so that every spelling of a label reaches its field.
#include "recognition/AdressTextRecognizer.h"

#include "recognition/RecognitionText.h"

namespace {
namespace labels {

// Letters, digits, blank and dot: the characters of a label.
const QString kLabelCharacters =
    QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZÄÖÜabcdefghijklmnopqrstuvwxyzäöüß0123456789 .");

// Separators of labelled lines in their order of precedence.
constexpr char kSeparators[] = {':', '=', '>', '<', '|', '+'};

} // namespace labels
} // namespace

QString CAdressTextRecognizer::ReplaceSynonyms(const QString& text,
                                               const QStringList& synonyms) const {
    QStringList runs;
    MatchCharSet(text, labels::kLabelCharacters, false, runs);
    QStringList upperRuns;
    upperRuns.reserve(runs.size());
    for (const QString& run : runs)
        upperRuns.append(UpperEachCharacter(run));

    for (qsizetype code = 0; code < synonyms.size(); ++code) {
        if (synonyms.at(code).isEmpty())
            continue;
        QStringList words;
        SplitList(synonyms.at(code), QLatin1Char(';'), words);
        // Each field replaces at most one run: the first that equals its earliest synonym.
        for (const QString& word : words) {
            const qsizetype at = upperRuns.indexOf(UpperEachCharacter(word));
            if (word.isEmpty() || at < 0)
                continue;
            runs[at] = m_lookup.fieldNames.value(code);
            upperRuns[at] = UpperEachCharacter(runs.at(at));
            break;
        }
    }
    return runs.join(QString());
}

void CAdressTextRecognizer::MapColumns(const QStringList& labels, const QStringList& labelValues,
                                       QStringList& values) const {
    values.clear();
    values.resize(m_lookup.fieldNames.size());
    for (qsizetype i = 0; i < labels.size(); ++i) {
        const QString label = UpperEachCharacter(labels.at(i).trimmed());
        for (qsizetype code = 0; code < m_lookup.fieldNames.size(); ++code) {
            const QString& name = m_lookup.fieldNames.at(code);
            if (name.isEmpty() || UpperEachCharacter(name) != label)
                continue;
            const QString value = labelValues.value(i).trimmed();
            if (!value.isEmpty())
                values[code] = value;
            break;
        }
    }
}

int CAdressTextRecognizer::TryTaggedText(const QString& block, QStringList& labels,
                                         QStringList& labelValues, QStringList& values) {
    if (!block.contains(QLatin1Char('<')) || !block.contains(QLatin1Char('>')))
        return 0;
    const qsizetype endTag = block.indexOf(QLatin1String("</"));
    const qsizetype emptyEnd = block.indexOf(QLatin1String("/>"));
    const qsizetype firstEnd =
        endTag < 0 ? emptyEnd : (emptyEnd < 0 ? endTag : qMin(endTag, emptyEnd));
    if (firstEnd < 2)
        return 0;

    QString text = ReplaceSynonyms(block, m_words.fieldSynonyms);
    text.remove(QLatin1Char('\r'));
    text.remove(QLatin1Char('\n'));
    text.remove(QLatin1Char('\t'));
    text.replace(QLatin1String("&ampt;"), QLatin1String("&"));
    // The entity of the ampersand itself, which markup always writes.
    text.replace(QLatin1String("&amp;"), QLatin1String("&"));

    bool changed = true;
    while (changed && !text.isEmpty() && text.contains(QLatin1Char('<'))) {
        const QString before = text;
        if (!text.startsWith(QLatin1Char('<'))) {
            text.remove(0, text.indexOf(QLatin1Char('<')));
            changed = text != before;
            continue;
        }
        const qsizetype elementEnd = text.indexOf(QLatin1String("/>"), 1);
        const qsizetype endStart = text.indexOf(QLatin1String("</"), 1);
        const qsizetype startEnd = text.indexOf(QLatin1Char('>'), 1);
        if (endStart < 0 || startEnd < 0)
            break;
        const qsizetype endEnd = text.indexOf(QLatin1Char('>'), endStart);
        if (elementEnd >= 0 && elementEnd < endStart) {
            // An empty element: skipped.
            text.remove(0, elementEnd + 2);
            changed = text != before;
            continue;
        }
        if (endStart <= startEnd)
            break;
        const QString closing = QLatin1String("</") + text.mid(1, startEnd);
        if (text.indexOf(closing) > endStart) {
            // The element holds inner elements: step into it.
            text.remove(0, startEnd + 1);
            changed = text != before;
            continue;
        }
        labels.append(text.mid(1, startEnd - 1));
        labelValues.append(text.mid(startEnd + 1, endStart - startEnd - 1));
        // An end tag without its ">" leaves the text as it is, which ends the loop.
        text.remove(0, endEnd + 1);
        changed = text != before;
    }

    MapColumns(labels, labelValues, values);
    return 1;
}

int CAdressTextRecognizer::TryLabelledLines(const QString& block, QStringList& labels,
                                            QStringList& labelValues, QStringList& values) {
    QString text = block;
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    for (int pass = 0; pass < 3; ++pass)
        text.replace(QLatin1String("\n\n"), QLatin1String("\n"));
    QStringList written;
    SplitList(text, QLatin1Char('\n'), written);
    text = ReplaceSynonyms(text, m_words.fieldSynonyms);

    const qsizetype lineBreaks = text.count(QLatin1Char('\n'));
    QChar separator = QLatin1Char(labels::kSeparators[0]);
    qsizetype highest = -1;
    for (const char candidate : labels::kSeparators) {
        const qsizetype count = text.count(QLatin1Char(candidate));
        if (count > highest) {
            highest = count;
            separator = QLatin1Char(candidate);
        }
    }
    // Fewer separators than 0.8 per line break: free text.
    if (highest * 5 < lineBreaks * 4)
        return 0;

    QStringList lines;
    SplitList(text, QLatin1Char('\n'), lines);
    for (const QString& line : lines) {
        QStringList parts;
        SplitList(line, separator, parts);
        labels.append(parts.first());
        labelValues.append(parts.value(1));
    }

    MapColumns(labels, labelValues, values);
    // A signature's plain name above its labelled lines is the person; a greeting above it
    // says nothing.
    qsizetype head = 0;
    while (head < lines.size() && m_words.IsClosingFormula(lines.at(head)))
        ++head;
    bool nameTaken = false;
    if (head < lines.size() && !lines.at(head).contains(separator) && values.value(12).isEmpty() &&
        values.value(19).isEmpty() && values.value(20).isEmpty() &&
        IsPlainName(lines.at(head).trimmed()) && values.size() > 12) {
        values[12] = lines.at(head).trimmed();
        nameTaken = true;
    }
    // A line whose label names no field goes to the note as it was written.
    QStringList noteLines;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i < head || (nameTaken && i == head))
            continue;
        const QString label = UpperEachCharacter(labels.value(i).trimmed());
        bool named = false;
        for (const QString& name : m_lookup.fieldNames)
            named = named || (!name.isEmpty() && UpperEachCharacter(name) == label);
        const QString line = written.value(i, lines.at(i)).trimmed();
        if (!named && !line.isEmpty())
            noteLines.append(line);
    }
    m_noteText = noteLines.join(QLatin1Char('\n'));
    return 1;
}
