// Free text: line classification and the best assignment of kinds to lines.
#include "recognition/AdressTextRecognizer.h"

#include "recognition/RecognitionText.h"

#include "IODBInfo.h"
#include "LogIn.h"
#include "TesCommonStruct.h"

#include <QSet>

#include <array>

namespace {
namespace freetext {

// Kinds of a line, each held as the bit 1 << (kind - 1) of a candidate set.
enum Kind {
    KindName = 1,
    KindCompany = 2,
    KindCompany2 = 3,
    KindStreet = 4,
    KindTown = 5,
    KindCountry = 6,
    KindNone = 7,
    KindPoBox = 8,
    KindPoBoxTown = 9,
    KindPhone = 10,
    KindFax = 11,
    KindMail = 12,
    KindWeb = 13,
    KindCount = 13
};

constexpr uint32_t Bit(int kind) {
    return uint32_t(1) << (kind - 1);
}

const QString kWordChars =
    QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZÄÖÜabcdefghijklmnopqrstuvwxyzäöüß0123456789.");

// The entries upper-cased, without the group markers and without blanks; entries that are
// left empty would match every line and are dropped.
QStringList Cleaned(const QStringList& entries) {
    QStringList result;
    result.reserve(entries.size());
    for (const QString& entry : entries) {
        QString word = UpperEachCharacter(entry);
        word.remove(QLatin1Char('*'));
        word.remove(QLatin1Char('+'));
        word.remove(QLatin1Char(' '));
        if (!word.isEmpty())
            result.append(word);
    }
    return result;
}

// The entries upper-cased only, blanks kept.
QStringList Uppered(const QStringList& entries) {
    QStringList result;
    result.reserve(entries.size());
    for (const QString& entry : entries) {
        if (!entry.isEmpty())
            result.append(UpperEachCharacter(entry));
    }
    return result;
}

bool IsBlankLine(const QString& line) {
    for (const QChar ch : line) {
        if (ch != QLatin1Char(' '))
            return false;
    }
    return true;
}

bool ContainsAny(const QString& text, const QStringList& words) {
    for (const QString& word : words) {
        if (text.contains(word))
            return true;
    }
    return false;
}

// As ContainsAny, but a word of up to three characters counts only where no letter stands
// next to it: the company forms "AG", "DE", "RL" and the P.O.-box word "PO" are found inside
// "HAGEN", "LINDENWEG", "BERLIN" and "POTSDAM" otherwise, and a private address became a
// company.
bool ContainsAnyShortAsWord(const QString& text, const QStringList& words) {
    for (const QString& word : words) {
        if (word.size() > 3) {
            if (text.contains(word))
                return true;
            continue;
        }
        for (qsizetype at = text.indexOf(word); at >= 0; at = text.indexOf(word, at + 1)) {
            const qsizetype end = at + word.size();
            const bool letterBefore = at > 0 && text.at(at - 1).isLetter();
            const bool letterAfter = end < text.size() && text.at(end).isLetter();
            if (!letterBefore && !letterAfter)
                return true;
        }
    }
    return false;
}

bool EqualsAnyRun(const QStringList& runs, const QSet<QString>& words) {
    for (const QString& run : runs) {
        if (words.contains(run))
            return true;
    }
    return false;
}

// Number of different kinds in an assignment, kept up to date entry by entry so that a
// complete path costs no walk over all lines.
struct KindTally {
    std::array<int, 32> perBit{};
    int distinct = 0;

    void Add(uint32_t entry, int delta) {
        for (int bit = 0; bit < 32; ++bit) {
            if (!(entry & (uint32_t(1) << bit)))
                continue;
            const int before = perBit[size_t(bit)];
            perBit[size_t(bit)] += delta;
            if (before == 0 && perBit[size_t(bit)] > 0)
                ++distinct;
            else if (before > 0 && perBit[size_t(bit)] == 0)
                --distinct;
        }
    }
};

} // namespace freetext
} // namespace

void CAdressTextRecognizer::MatchCharSet(const QString& text, const QString& set, bool insideOnly,
                                         QStringList& runs) {
    runs.clear();
    const qsizetype size = text.size();
    qsizetype pos = 0;
    while (pos < size) {
        qsizetype end = pos;
        while (end < size && set.contains(text.at(end)))
            ++end;
        if (end > pos)
            runs.append(text.mid(pos, end - pos));
        pos = end;
        if (pos < size) {
            while (end < size && !set.contains(text.at(end)))
                ++end;
            if (!insideOnly)
                runs.append(text.mid(pos, end - pos));
            pos = end;
        }
    }
}

namespace {
namespace freetext {

// The search over one start position, without recursion: a long text must not exhaust the
// stack. Each frame is one pending call of the recursive search (line, the kind it tries,
// the next later position it calls); the calls and their count are those of the recursion.
void Search(int start, int lines, const QList<uint32_t>& candidates, QList<uint32_t>& current,
            QList<uint32_t>& best, int& bestCount, int& calls, KindTally& tally) {
    struct Frame {
        int line;
        int kind;
        int next;
    };
    QList<Frame> stack;
    const auto enter = [&](int line) {
        if (calls > CAdressTextRecognizer::kSearchBound)
            return;
        if (line < lines) {
            stack.append(Frame{line, 0, lines + 1});
            return;
        }
        // A complete path: every entry counts, also those this path did not set.
        if (tally.distinct > bestCount) {
            best = current;
            bestCount = tally.distinct;
        }
        ++calls;
    };

    enter(start);
    while (!stack.isEmpty()) {
        Frame& frame = stack.last();
        if (frame.next <= lines) {
            // Past the bound every further call would return at once.
            if (calls > CAdressTextRecognizer::kSearchBound) {
                frame.next = lines + 1;
            } else {
                const int next = frame.next++;
                enter(next); // may move `frame`
            }
            continue;
        }
        const uint32_t set = candidates.value(frame.line, 0);
        int kind = frame.kind + 1;
        while (kind <= KindCount && !(set & Bit(kind)))
            ++kind;
        if (kind <= KindCount) {
            frame.kind = kind;
            uint32_t& entry = current[frame.line];
            tally.Add(entry, -1);
            entry = Bit(kind);
            tally.Add(entry, +1);
            frame.next = frame.line + 1;
            continue;
        }
        stack.removeLast();
        ++calls;
    }
}

} // namespace freetext
} // namespace

void CAdressTextRecognizer::SearchBestAssignment(int line, const QStringList& lines,
                                                 const QList<uint32_t>& candidates) {
    const int n = int(lines.size());
    if (line < 0 || line > n)
        return;
    if (m_currentAssignment.size() < n)
        m_currentAssignment.resize(n, 0);
    if (m_bestAssignment.size() < n)
        m_bestAssignment.resize(n, 0);
    freetext::KindTally tally;
    for (int i = 0; i < n; ++i)
        tally.Add(m_currentAssignment.at(i), +1);
    freetext::Search(line, n, candidates, m_currentAssignment, m_bestAssignment, m_bestCount,
                     m_searchCalls, tally);
}

bool CAdressTextRecognizer::TryFreeText(QString text, QStringList& values) {
    using namespace freetext;

    // Line breaks: every carriage return becomes a line feed, runs of line feeds shrink.
    QString s = text;
    for (int pass = 0; pass < 3; ++pass)
        s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    for (int pass = 0; pass < 3; ++pass)
        s.replace(QLatin1String("\n\n"), QLatin1String("\n"));

    // A text with more tabs, semicolons or commas than line breaks is a table or one line.
    const qsizetype breaks = s.count(QLatin1Char('\n'));
    if (breaks < s.count(QLatin1Char('\t')) || breaks < s.count(QLatin1Char(';')) ||
        breaks < s.count(QLatin1Char(',')))
        return false;

    QStringList lines;
    SplitList(s, QLatin1Char('\n'), lines);
    int n = int(lines.size());

    // The country the text names decides whether a PO box line is followed by the PO box
    // postcode and town: the built-in row with the most of its names in the text, then its
    // row of the country table; without one, the user's country.
    const QString upperText = UpperEachCharacter(s);
    qsizetype winner = -1;
    int winnerCount = 0;
    for (qsizetype row = 0; row < m_countries.size(); ++row) {
        int found = 0;
        const QStringList parts = m_countries.at(row).split(QLatin1Char(';'));
        for (const QString& part : parts) {
            if (!part.isEmpty() && upperText.contains(UpperEachCharacter(part)))
                ++found;
        }
        if (found > winnerCount) {
            winnerCount = found;
            winner = row;
        }
    }
    qsizetype countryRow = -1;
    if (winner >= 0)
        countryRow = m_countryIds.indexOf(m_countries.at(winner).section(QLatin1Char(';'), 0, 0));
    if (countryRow < 0 && m_pLogIn)
        countryRow = m_countryIds.indexOf(StripBlanked(m_pLogIn->Landkennung));
    const bool poBoxTown = m_countryPfPlzFlags.value(countryRow) == QLatin1String("1");

    const QStringList phoneLabels = Uppered(m_phoneLabels);
    const QStringList faxLabels = Uppered(m_faxLabels);
    const QStringList webMarkers = Uppered(m_webMarkers);
    const QStringList mailMarkers = Uppered(m_mailMarkers);
    const QStringList salutationList = Cleaned(m_salutationWords);
    const QSet<QString> salutationWords(salutationList.begin(), salutationList.end());
    const QStringList degreeWords = Cleaned(m_degreeWords);
    const QStringList streetPatterns = Cleaned(m_streetPatterns);
    const QStringList poBoxWords = Uppered(m_poBoxWords);
    const QStringList companyForms = Cleaned(m_companyForms);
    QSet<QString> countryNames;
    for (const QString& row : m_countries) {
        for (const QString& part : Uppered(row.split(QLatin1Char(';'))))
            countryNames.insert(part);
    }

    // Candidate kinds from the words of a line; some words also tell what the next line is.
    QList<uint32_t> candidates(n, 0);
    QStringList runs;
    for (int i = 0; i < n; ++i) {
        const QString u = UpperEachCharacter(lines.at(i));
        const bool hasNext = i < n - 1;
        MatchCharSet(u, kWordChars, false, runs);
        bool digitLine = false;
        for (const QString& run : runs) {
            if (run.at(0) >= QLatin1Char('0') && run.at(0) <= QLatin1Char('9')) {
                digitLine = true;
                break;
            }
        }

        if (ContainsAny(u, phoneLabels))
            candidates[i] |= Bit(KindPhone);
        if (ContainsAny(u, faxLabels))
            candidates[i] |= Bit(KindFax);
        if (ContainsAny(u, webMarkers))
            candidates[i] |= Bit(KindWeb);
        if (ContainsAny(u, mailMarkers))
            candidates[i] |= Bit(KindMail);

        if (!digitLine) {
            // A salutation or a degree also opens the name: the next line may go on with it.
            if (EqualsAnyRun(runs, salutationWords)) {
                candidates[i] |= Bit(KindName);
                if (hasNext)
                    candidates[i + 1] |= Bit(KindName);
            }
            if (ContainsAny(u, degreeWords)) {
                candidates[i] |= Bit(KindName);
                if (hasNext)
                    candidates[i + 1] |= Bit(KindName);
            }
            if (EqualsAnyRun(runs, countryNames))
                candidates[i] |= Bit(KindCountry);
        } else {
            if (ContainsAny(u, streetPatterns)) {
                candidates[i] |= Bit(KindStreet);
                if (hasNext)
                    candidates[i + 1] |= Bit(KindTown);
            }
            if (ContainsAnyShortAsWord(u, poBoxWords)) {
                candidates[i] |= Bit(KindPoBox);
                if (poBoxTown && hasNext)
                    candidates[i + 1] |= Bit(KindPoBoxTown);
            }
        }
        if (ContainsAnyShortAsWord(u, companyForms))
            candidates[i] |= Bit(KindCompany);
    }

    // Empty lines go, and what the line before gave them goes with them.
    {
        QStringList kept;
        QList<uint32_t> keptCandidates;
        for (int i = 0; i < n; ++i) {
            if (IsBlankLine(lines.at(i)))
                continue;
            kept.append(lines.at(i));
            keptCandidates.append(candidates.at(i));
        }
        lines = kept;
        candidates = keptCandidates;
        n = int(lines.size());
    }

    // The line with the "@" is the e-mail address; no other line is e-mail or web.
    int mailLine = -1;
    for (int i = 0; i < n && mailLine < 0; ++i) {
        if (lines.at(i).contains(QLatin1Char('@')))
            mailLine = i;
    }
    if (mailLine >= 0) {
        for (int i = 0; i < n; ++i)
            candidates[i] = i == mailLine ? Bit(KindMail) : candidates.at(i) & (Bit(KindMail) - 1);
    } else {
        // Without an "@" the text holds no e-mail address; ".de" and the like would otherwise
        // make a web line the e-mail line, the lower kind, and lose the web address.
        for (int i = 0; i < n; ++i)
            candidates[i] &= ~Bit(KindMail);
    }

    m_currentAssignment = QList<uint32_t>(n, 0);
    m_bestAssignment = QList<uint32_t>(n, 0);
    m_searchCalls = 0;
    m_bestCount = 0;
    KindTally tally;
    for (int start = 0; start < n && m_searchCalls <= kSearchBound; ++start)
        Search(start, n, candidates, m_currentAssignment, m_bestAssignment, m_bestCount,
               m_searchCalls, tally);
    if (m_searchCalls > kSearchBound) {
        CIODBInfo::ShowMessage(Message(972));
        return false;
    }

    // The first block of consecutive lines of each kind; lines taken for a kind are out of
    // the way when the next kind is collected.
    QList<bool> taken(n, false);
    QStringList kindTexts(KindCount + 1);
    for (int kind = 1; kind <= KindCount; ++kind) {
        QString collected;
        bool inBlock = false;
        for (int i = 0; i < n; ++i) {
            if (taken.at(i))
                continue;
            if (m_bestAssignment.value(i, 0) == Bit(kind)) {
                collected += QLatin1Char(' ') + lines.at(i);
                taken[i] = true;
                inBlock = true;
            } else if (inBlock) {
                break;
            }
        }
        kindTexts[kind] = collected.trimmed();
    }
    // Drop the entries of the collected lines, as if they had been taken out one by one.
    QList<uint32_t> rest;
    for (int i = 0; i < n; ++i) {
        if (!taken.at(i))
            rest.append(m_bestAssignment.value(i, 0));
    }
    m_bestAssignment = rest;

    const int fieldOf[KindCount + 1] = {0,
                                        12,
                                        5,
                                        6,
                                        25,
                                        29,
                                        23,
                                        0,
                                        32,
                                        34,
                                        RoleField(RolePhone),
                                        RoleField(RoleFax),
                                        RoleField(RoleMail),
                                        RoleField(RoleWeb)};
    // Kinds whose role has no medium share field 200: an empty text must not wipe another's.
    values = QStringList(FieldCount, QString());
    for (int kind = 1; kind <= KindCount; ++kind) {
        const int field = fieldOf[kind];
        if (field > 0 && field < values.size() && !kindTexts.at(kind).isEmpty())
            values[field] = kindTexts.at(kind);
    }
    return true;
}
