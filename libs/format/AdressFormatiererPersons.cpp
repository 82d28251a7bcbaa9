// Person lines and letter salutations.
#include "format/AdressFormatierer.h"

#include "TesCommonStruct.h"
#include "address/Adresse.h"
#include "format/FormatText.h"
#include "format/SalutationProtocol.h"

#include <utility>

namespace {
namespace persons {

const QString kBlank = QStringLiteral(" ");
const QString kLineFeed = QStringLiteral("\n");
const QString kDoubleBlank = QStringLiteral("  ");

bool isWordChar(QChar c) {
    return c.isLetterOrNumber();
}

// "Herr" becomes "Herrn" where it stands as a word of its own, so that "Herr und Frau" reads
// "Herrn und Frau" while a stored "Herrn" or "Herren" keeps its form.
QString inflectHerr(const QString& text) {
    static const QString herr = QStringLiteral("Herr");
    QString result = text;
    qsizetype from = 0;
    for (qsizetype at = result.indexOf(herr, from); at >= 0; at = result.indexOf(herr, from)) {
        const qsizetype end = at + herr.size();
        const bool wordStart = at == 0 || !isWordChar(result.at(at - 1));
        const bool wordEnd = end == result.size() || !isWordChar(result.at(end));
        if (wordStart && wordEnd) {
            result.insert(end, QLatin1Char('n'));
            from = end + 1;
        } else {
            from = end;
        }
    }
    return result;
}

// Appends the part followed by a blank, or nothing when it is empty.
void appendWithBlank(QString& line, const QString& part) {
    if (!part.isEmpty())
        line += part + kBlank;
}

// A doctorate is written in its short form in a salutation, whatever follows it.
QString salutationTitle(const QString& title) {
    static const QString doctor = QStringLiteral("Dr.");
    return title.startsWith(doctor) ? doctor : title;
}

// The fields of one person that the salutation rules use, read under the blank rule.
struct Person {
    QString banrede, anrede, position, vorname, name;
};

Person personOf(const CAdresse& address, int person) {
    if (person == 2)
        return {StripBlanked(address.BANREDE2), StripBlanked(address.ANREDE2),
                StripBlanked(address.POSITION2), StripBlanked(address.VORNAME2),
                StripBlanked(address.NAME2)};
    return {StripBlanked(address.BANREDE), StripBlanked(address.ANREDE),
            StripBlanked(address.POSITION), StripBlanked(address.VORNAME),
            StripBlanked(address.NAME)};
}

// The protocol entry of an address of kind 6 and above: position ART - 7, the first entry when
// that lies outside the table. 0 when the table is empty (no entry has id 0).
quint32 protocolIdForKind(const CSalutationProtocol& protocol, int kind) {
    if (protocol.m_Ids.isEmpty())
        return 0;
    const qint64 position = qint64(kind) - 7;
    const qsizetype index = position < 0 || position >= protocol.m_Ids.size() ? 0 : position;
    return protocol.m_Ids.at(index);
}

} // namespace persons
} // namespace

QString CAdressFormatierer::GetPersonLines(const CAdresse& address, bool withCompany,
                                           bool surnameFirst) const {
    using namespace persons;
    const int kind = address.ART;
    const QString anrede = StripBlanked(address.ANREDE);
    const QString anrede2 = StripBlanked(address.ANREDE2);
    const QString position = StripBlanked(address.POSITION);
    const QString beruf = StripBlanked(address.BERUF);
    const QString beruf2 = StripBlanked(address.BERUF2);
    const QString vorname = StripBlanked(address.VORNAME);
    const QString vorname2 = StripBlanked(address.VORNAME2);
    const QString name = StripBlanked(address.NAME);
    const QString name2 = StripBlanked(address.NAME2);

    if (kind >= 6) {
        // Only the titles that are there, so that no blank is left at the end of a line.
        QStringList titles;
        for (int slot = 1; slot <= 2; ++slot) {
            const QString title = GetLongTitle(address, slot, 1);
            if (!title.isEmpty())
                titles.append(title);
        }
        QString lines = Protocol().GetAddressLine(protocolIdForKind(Protocol(), kind),
                                                  titles.join(kBlank), vorname, name);
        // Entries that are all lead text give no heading; the position line then stands alone.
        if (!position.isEmpty())
            lines += (lines.isEmpty() ? QString() : kLineFeed) + position;
        return lines;
    }

    const bool couple = kind == 2;
    const bool sameSurname = (kind == 2 || kind == 3) && name == name2;
    // A married couple of one surname is always written first name first: "Hans und Erika".
    const bool surnameShownFirst = surnameFirst && !(couple && sameSurname);
    const QString& first1 = surnameShownFirst ? name : vorname;
    const QString& last1 = surnameShownFirst ? vorname : name;
    const QString& first2 = surnameShownFirst ? name2 : vorname2;
    const QString& last2 = surnameShownFirst ? vorname2 : name2;

    QString s1, s2;
    if (kind != 2 && kind != 3 && !anrede.isEmpty()) {
        s1 = inflectHerr(anrede);
        s2 = inflectHerr(anrede2);
    }

    switch (kind) {
    case 0:
    case 5:
        if (!position.isEmpty())
            s1 += kBlank + GetExpandedPosition(address, 1);
        else if (!beruf.isEmpty())
            s1 += kBlank + beruf;
        // Beside the company the name follows the salutation word on the same line.
        if (withCompany && position.isEmpty() && beruf.isEmpty()) {
            if (!s1.isEmpty())
                s1 += kBlank;
        } else {
            s1 += kLineFeed;
        }
        break;
    case 1:
        s1 += beruf.isEmpty() ? kLineFeed : kBlank + beruf + kLineFeed;
        break;
    case 4:
        s1 += beruf.isEmpty() ? kBlank : kBlank + beruf + kBlank;
        s2 += beruf2.isEmpty() ? kBlank : kBlank + beruf2 + kBlank;
        break;
    default:
        break;
    }
    // The second person's name follows its salutation word on the same line.
    if (!s2.isEmpty() && !s2.endsWith(kBlank))
        s2 += kBlank;

    appendWithBlank(s1, StripBlanked(address.TITEL));
    appendWithBlank(s1, StripBlanked(address.TITEL2));
    appendWithBlank(s1, first1);
    appendWithBlank(s2, StripBlanked(address.TITEL21));
    appendWithBlank(s2, StripBlanked(address.TITEL22));
    appendWithBlank(s2, first2);

    const bool oneLine = couple && sameSurname;
    if (oneLine) {
        if (!vorname.isEmpty() && !vorname2.isEmpty()) {
            s1 = s1 + QStringLiteral(" und ") + s2;
            formattext::CollapseBlanks(s1, 1);
        } else {
            s1.clear();
        }
    }

    s1 += last1;
    s2 += last2;

    if ((((kind == 2 || kind == 3) && !sameSurname) || kind == 4) &&
        (anrede2 == QLatin1String("Frau") || anrede2 == QLatin1String("Mrs.") ||
         anrede2 == QLatin1String("Ms.")))
        std::swap(s1, s2);

    if ((kind == 0 || kind == 5) && !StripBlanked(address.ZUSATZ).isEmpty())
        s1 += GetSuffixWithSeparator(address, 1, false);

    s1 = TrimmedStart(s1);
    s2 = TrimmedStart(s2);
    // Without a first line the second person's line is the first: no empty line above it.
    if (!s2.isEmpty() && !oneLine)
        s1 = s1.isEmpty() ? s2 : s1 + kLineFeed + s2;

    formattext::CollapseBlanks(s1, 1);
    return s1;
}

QString CAdressFormatierer::GetLetterSalutation(const CAdresse& address, int person) const {
    return LetterSalutationAs(address, person, address.ART);
}

QString CAdressFormatierer::LetterSalutationAs(const CAdresse& address, int person,
                                               int kind) const {
    ReadLookupLists();
    using namespace persons;

    if (kind == 3)
        return QStringLiteral("Sehr geehrte Familie ") + StripBlanked(address.NAME);

    if (kind == 2 || kind == 4) {
        // Each person is greeted as a private person.
        QString s1 = LetterSalutationAs(address, 1, 1);
        QString s2 = LetterSalutationAs(address, 2, 1);
        // The lady first.
        if (s2.startsWith(QLatin1String("Sehr geehrte ")))
            std::swap(s1, s2);
        if (s2.isEmpty())
            return s1;
        // A greeting of the second person alone is not to be opened with ", ".
        if (s1.isEmpty())
            return s2;
        return s1 + QStringLiteral(", ") + s2.left(1).toLower() + s2.mid(1);
    }

    if (kind >= 6)
        return Protocol().GetLetterSalutation(
            protocolIdForKind(Protocol(), kind), GetLongTitle(address, 1, 1),
            StripBlanked(address.VORNAME), StripBlanked(address.NAME));

    const Person p = personOf(address, person);
    if (p.banrede.isEmpty())
        return QString();
    const qsizetype rule = m_RuleTexts.indexOf(p.banrede);
    if (rule < 0)
        return p.banrede;

    const int positionIndex = PositionIndex(p.position);
    const int personSlot = person == 2 ? 2 : 1;
    // The parts in the order in which parts of one order value follow one another.
    struct Part {
        RulePart part;
        PositionPermission permission; // meaningless for Anrede and Position
    };
    static constexpr Part parts[] = {
        {RuleAnrede, MitVorname},        {RulePosition, MitVorname},
        {RuleVorname, MitVorname},       {RuleNachname, MitNachname},
        {RuleKurztitel1, MitKurztitel1}, {RuleLangtitel1, MitLangtitel1},
        {RuleKurztitel2, MitKurztitel2}, {RuleLangtitel2, MitLangtitel2},
    };

    QString text = p.banrede;
    bool positionLast = false;
    for (int step = 1; step <= RuleParts; ++step) {
        for (const Part& part : parts) {
            if (m_RuleOrders[part.part].value(rule, 0) != step)
                continue;
            switch (part.part) {
            case RuleAnrede:
                text += kBlank + p.anrede;
                continue;
            case RulePosition:
                // An empty position takes no place: the names would otherwise follow twice.
                if ((kind == 0 || kind == 5) && !p.position.isEmpty()) {
                    text += kBlank + p.position;
                    positionLast = true;
                }
                continue;
            default:
                break;
            }
            if (!PositionAllows(positionIndex, part.permission))
                continue;
            switch (part.part) {
            case RuleVorname:
                text += kBlank + p.vorname;
                break;
            case RuleNachname:
                text += kBlank + p.name;
                break;
            case RuleKurztitel1:
                text += kBlank + salutationTitle(GetShortTitle(address, 1, personSlot));
                break;
            case RuleLangtitel1:
                text += kBlank + salutationTitle(GetLongTitle(address, 1, personSlot));
                break;
            case RuleKurztitel2:
                text += kBlank + salutationTitle(GetShortTitle(address, 2, personSlot));
                break;
            case RuleLangtitel2:
                text += kBlank + salutationTitle(GetLongTitle(address, 2, personSlot));
                break;
            default:
                break;
            }
            positionLast = false;
        }
    }
    // A position that closed the rule is followed by the names it admits.
    if (positionLast) {
        if (PositionAllows(positionIndex, MitVorname))
            text += kBlank + p.vorname;
        if (PositionAllows(positionIndex, MitNachname))
            text += kBlank + p.name;
    }
    formattext::CollapseBlanks(text, 3);
    return text;
}

QString CAdressFormatierer::GetExpandedLetterSalutation(const CAdresse& address, int person) const {
    const QString salutation = GetLetterSalutation(address, person);
    if (salutation.isEmpty() || salutation == QLatin1String(" "))
        return Message(965);
    return salutation;
}
