/*
 * Tests one line, text or word of an address or mail against the word lists held in the object and
 * answers yes or no, or the length of a prefix that can be cut off. An empty list simply matches
 * nothing. Closing formulas, institution words and the two glob lists are prepared on first use
 * and kept in mutable members beside a copy of their source list; a list that differs from its
 * copy is prepared again. So even const calls can write to the object, and threads sharing one
 * must take turns.
 */
#include "recognition/RecognitionLists.h"

#include <QRegularExpression>

bool CRecognitionWordLists::IsClosingFormula(const QString& line) const {
    static const QRegularExpression trailing(QStringLiteral("[\\s,.!;:\\-\u2013]+$"));
    static const QRegularExpression notInAGreeting(QStringLiteral("[0-9@]"));
    // A greeting is short: a longer line is none, whatever it begins with.
    if (line.size() > 60)
        return false;
    // Folding comes before the spelling replacements below, which look for lower case only.
    QString text = line.simplified().remove(trailing).toCaseFolded();
    if (text.isEmpty() || text.contains(notInAGreeting))
        return false;
    if (m_foldedFormulasOf.isEmpty() || m_foldedFormulasOf != closingFormulas) {
        m_foldedFormulas.clear();
        for (const QString& entry : closingFormulas)
            m_foldedFormulas.append(entry.toCaseFolded());
        m_foldedFormulasOf = closingFormulas;
    }
    // Only the text is brought to the spelling with ß; the formulas are compared as folded.
    text.replace(QStringLiteral("grüsse"), QStringLiteral("grüße"));
    text.replace(QStringLiteral("gruss"), QStringLiteral("gruß"));
    // A formula of several words may be followed by up to four more: "viele grüße aus berlin" has
    // three blanks against one, a difference of 2. A one-word formula has to be the whole text.
    for (const QString& formula : m_foldedFormulas) {
        if (text == formula)
            return true;
        // "Viele Grüße aus Berlin", "Best regards from the team".
        if (formula.contains(QLatin1Char(' ')) && text.startsWith(formula + QLatin1Char(' ')) &&
            text.count(QLatin1Char(' ')) - formula.count(QLatin1Char(' ')) <= 4)
            return true;
    }
    return false;
}

int CRecognitionWordLists::AttentionPrefix(const QString& line) const {
    // The first entry that fits decides, not the longest, so the order of the list matters.
    for (const QString& entry : attentionWords) {
        if (entry.isEmpty() || !line.startsWith(entry, Qt::CaseInsensitive))
            continue;
        qsizetype end = entry.size();
        // The word must end there: "Attn" is no part of "Attneave", "FAO" none of "Faour".
        if (end < line.size() && line.at(end).isLetterOrNumber() &&
            entry.at(entry.size() - 1).isLetterOrNumber())
            continue;
        // For the entry "Attn", "Attn: Smith" gives 6: four letters, the colon and the blank.
        while (end < line.size() &&
               (line.at(end) == QLatin1Char(' ') || line.at(end) == QLatin1Char(':')))
            ++end;
        return int(end);
    }
    return 0;
}

bool CRecognitionWordLists::IsDepartment(const QString& text) const {
    // The blanks added at both ends let the first and last word be found as whole words too.
    const QString folded = QLatin1Char(' ') + text.simplified().toCaseFolded() + QLatin1Char(' ');
    const QStringList words = folded.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString& entry : departmentWords) {
        const QString word = entry.toCaseFolded();
        if (word.endsWith(QLatin1String(" *"))) {
            // At least two characters must follow the lead. With the entry "dept *" (6
            // characters), "Dept 12" is padded to 9 and passes the test against 8, while "Dept 3"
            // is padded to 8 and does not.
            if (folded.startsWith(QLatin1Char(' ') + word.chopped(1)) &&
                folded.size() > word.size() + 2)
                return true;
        } else if (word.startsWith(QLatin1Char('*'))) {
            for (const QString& w : words) {
                // The star counts in the entry's length, so the word needs at least one character
                // before the ending.
                if (w.size() >= word.size() && w.endsWith(word.mid(1)))
                    return true;
            }
        } else if (!word.isEmpty() && folded.contains(QLatin1Char(' ') + word + QLatin1Char(' '))) {
            return true;
        }
    }
    return false;
}

int CRecognitionWordLists::ProxyMarkPrefix(const QString& line) const {
    for (const QString& entry : proxyMarks) {
        // Unlike the attention words, a mark is compared with its case and must have a blank
        // behind it; a line that is just the mark gives 0.
        if (entry.isEmpty() || !line.startsWith(entry) || line.size() <= entry.size() ||
            line.at(entry.size()) != QLatin1Char(' '))
            continue;
        qsizetype end = entry.size();
        while (end < line.size() && line.at(end) == QLatin1Char(' '))
            ++end;
        return int(end);
    }
    return 0;
}

bool CRecognitionWordLists::Globs::Match(const QStringList& entries, const QString& line) {
    const QString text = line.simplified();
    if (text.isEmpty())
        return false;
    if (of.isEmpty() || of != entries) {
        patterns.clear();
        for (const QString& entry : entries) {
            // The pieces between the stars are escaped before joining, so dots and brackets in an
            // entry stand for themselves. "On * wrote:" thus accepts any text between "On " and "
            // wrote:", and the anchors make the entry cover the whole line.
            QStringList parts = entry.split(QLatin1Char('*'));
            for (QString& part : parts)
                part = QRegularExpression::escape(part);
            patterns.append(QRegularExpression(QLatin1Char('^') + parts.join(QStringLiteral(".*")) +
                                                   QLatin1Char('$'),
                                               QRegularExpression::CaseInsensitiveOption));
        }
        of = entries;
    }
    for (const QRegularExpression& pattern : patterns) {
        if (pattern.match(text).hasMatch())
            return true;
    }
    return false;
}

bool CRecognitionWordLists::IsQuoteHeader(const QString& line) const {
    return m_quoteHeaderPatterns.Match(quoteHeaders, line);
}

bool CRecognitionWordLists::IsMailFooter(const QString& line) const {
    // A footer is one short line: a longer one is a sentence of the message.
    return line.size() <= 80 && m_mailFooterPatterns.Match(mailFooters, line);
}

bool CRecognitionWordLists::IsMailHeaderField(const QString& line) const {
    const QString text = line.trimmed();
    for (const QString& field : mailHeaderFields) {
        // No word end is checked, so an entry has to bring its own colon: a bare "Von" would also
        // accept "Vonstatten".
        if (!field.isEmpty() && text.startsWith(field, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

bool CRecognitionWordLists::IsInstitutionWord(const QString& word) const {
    if (m_foldedInstitutionsOf.isEmpty() || m_foldedInstitutionsOf != institutionWords) {
        m_foldedInstitutions.clear();
        for (const QString& entry : institutionWords)
            m_foldedInstitutions.append(entry.toCaseFolded());
        m_foldedInstitutionsOf = institutionWords;
    }
    const QString folded = word.toCaseFolded();
    for (const QString& e : m_foldedInstitutions) {
        if (e.startsWith(QLatin1Char('*'))) {
            // With "*verwaltung", "stadtverwaltung" passes (15 against 10) but "verwaltung" alone
            // does not; it needs an entry of its own.
            if (folded.size() > e.size() - 1 && folded.endsWith(e.mid(1)))
                return true;
        } else if (folded == e) {
            return true;
        }
    }
    return false;
}

bool CRecognitionWordLists::IsDepartmentLine(const QString& line) const {
    const QString text = line.simplified();
    for (const QString& lead : departmentLeads) {
        // The text has lost its trailing blanks, so a lead standing alone does not count.
        if (!lead.isEmpty() && text.size() > lead.size() + 1 &&
            text.startsWith(lead + QLatin1Char(' '), Qt::CaseInsensitive))
            return true;
    }
    return false;
}
