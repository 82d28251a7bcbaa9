#include "format/SalutationProtocol.h"

#include "format/FormatText.h"
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

// The resource sits in a static library: without this reference the linker drops it.
// Q_INIT_RESOURCE must stand outside any namespace.
static void initProtocolResource() {
    Q_INIT_RESOURCE(protocol);
}

namespace {

constexpr int kLeadWidth = 40;
constexpr int kLeadHardCut = 120;

struct Catalogue {
    bool ok = false;
    QList<quint32> ids;
    QStringList salutations, categories, subCategories, titles, addresses, letters;
};

// Reads {"size": n, "entries": [{"id", "salutation", "category", "subCategory", "title",
// "address", "letter"}, ...]} once; the table never changes while the program runs.
Catalogue loadCatalogue() {
    initProtocolResource();
    Catalogue c;
    QFile in(QStringLiteral(":/salutations/protocol.json"));
    if (!in.open(QIODevice::ReadOnly)) {
        qWarning("salutation protocol: the catalogue is missing");
        return c;
    }
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(in.readAll(), &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject()) {
        qWarning("salutation protocol: %s", qPrintable(error.errorString()));
        return c;
    }
    const QJsonObject root = doc.object();
    const QJsonArray entries = root.value(QLatin1String("entries")).toArray();
    if (root.value(QLatin1String("size")).toInt(-1) != entries.size()) {
        qWarning("salutation protocol: the catalogue has a wrong header");
        return c;
    }
    for (const QJsonValue& value : entries) {
        const QJsonObject e = value.toObject();
        c.ids.append(quint32(e.value(QLatin1String("id")).toInteger()));
        c.salutations.append(e.value(QLatin1String("salutation")).toString());
        c.categories.append(e.value(QLatin1String("category")).toString());
        c.subCategories.append(e.value(QLatin1String("subCategory")).toString());
        c.titles.append(e.value(QLatin1String("title")).toString());
        c.addresses.append(e.value(QLatin1String("address")).toString());
        c.letters.append(e.value(QLatin1String("letter")).toString());
    }
    c.ok = true;
    return c;
}

const Catalogue& catalogue() {
    static const Catalogue c = loadCatalogue();
    return c;
}

const QString kLeadMark = QStringLiteral("[FF");
const QString kPosMark = QStringLiteral("[POS");

// Cuts a part from its opening mark up to, not including, the next "]"; the bracket stays,
// so a template that opened with a lead part now opens with "]".
void cutPart(QString& t, const QString& mark) {
    const qsizetype p = t.indexOf(mark);
    if (p < 0)
        return;
    const qsizetype q = t.indexOf(QLatin1Char(']'), p);
    if (q >= 0)
        t.remove(p, q - p);
}

void removeParts(QString& t) {
    cutPart(t, kLeadMark);
    cutPart(t, kPosMark);
    // A mark without a closing bracket loses only the mark; its text stays.
    t.remove(kLeadMark);
    t.remove(kPosMark);
}

// Text between the first `mark` and the first "]" after it; null when either is missing.
QString partText(const QString& t, const QString& mark) {
    const qsizetype p = t.indexOf(mark);
    if (p < 0)
        return QString();
    const qsizetype start = p + mark.size();
    const qsizetype q = t.indexOf(QLatin1Char(']'), p);
    if (q < 0)
        return QString();
    // "[FF]" gives an empty but present part.
    return q >= start ? t.mid(start, q - start) : QString(QLatin1String(""));
}

// Breaks `line` at its last blank before kLeadWidth; the blank is dropped. A line without such
// a blank is cut hard at kLeadWidth, as the long lines are.
void breakLine(QString& line, QString& rest) {
    qsizetype blank = -1;
    for (qsizetype next = line.indexOf(QLatin1Char(' ')); next >= 0 && next < kLeadWidth;
         next = line.indexOf(QLatin1Char(' '), next + 1))
        blank = next;
    if (blank < 0) {
        rest = line.mid(kLeadWidth);
        line.truncate(kLeadWidth);
        return;
    }
    rest = line.mid(blank + 1);
    line.truncate(blank);
}

} // namespace

bool CSalutationProtocol::Fill() {
    const Catalogue& c = catalogue();
    if (!c.ok)
        return false;
    m_Ids.append(c.ids);
    m_Salutations.append(c.salutations);
    m_Categories.append(c.categories);
    m_SubCategories.append(c.subCategories);
    m_Titles.append(c.titles);
    m_AddressTemplates.append(c.addresses);
    m_LetterTemplates.append(c.letters);
    return true;
}

int CSalutationProtocol::FindId(quint32 id) const {
    return int(m_Ids.indexOf(id));
}

QString CSalutationProtocol::GetAddressLine(quint32 id, QString title, QString firstName,
                                            QString surname) const {
    const int pos = FindId(id);
    if (pos < 0)
        return QString();
    QString t = m_AddressTemplates.at(pos);
    removeParts(t);
    // Under the person rule salutation word and title make a line of their own.
    const QStringView head = QStringView(t).left(4);
    const bool personRule = head == u"Herr" || head == u"Frau";
    const QString blank = QStringLiteral(" ");
    t.replace(QStringLiteral("[AT]"), blank + title + (personRule ? QStringLiteral("\n") : blank));
    t.replace(QStringLiteral("[VN]"), blank + firstName + blank);
    t.replace(QStringLiteral("[NN]"), blank + surname + QStringLiteral("\n"));
    t.replace(QLatin1Char(']'), QLatin1Char(' '));
    formattext::CollapseBlanks(t, 3);
    t = t.trimmed();
    t.replace(QStringLiteral("\n "), QStringLiteral("\n"));
    return t;
}

QString CSalutationProtocol::GetLetterSalutation(quint32 id, QString title, QString firstName,
                                                 QString surname) const {
    const int pos = FindId(id);
    if (pos < 0)
        return QString();
    QString t = m_LetterTemplates.at(pos);
    removeParts(t);
    const QString blank = QStringLiteral(" ");
    t.replace(QStringLiteral("[AT]"), blank + title + blank);
    t.replace(QStringLiteral("[VN]"), blank + firstName + blank);
    t.replace(QStringLiteral("[NN]"), blank + surname + blank);
    t.replace(QLatin1Char(']'), QLatin1Char(' '));
    formattext::CollapseBlanks(t, 3);
    return t.trimmed();
}

bool CSalutationProtocol::GetLeadLines(quint32 id, QString& line1, QString& line2,
                                       QString& line3) const {
    const int pos = FindId(id);
    if (pos < 0)
        return false;
    QString lead = partText(m_AddressTemplates.at(pos), kLeadMark);
    if (lead.isNull())
        return true;
    for (const char* mark : {"[VN]", "[NN]", "[POS", "]", "Herrn[AT]", "Frau[AT]", "[AT]"})
        lead.remove(QLatin1String(mark));
    formattext::CollapseBlanks(lead, 2);
    if (lead.size() > kLeadHardCut) {
        line2 = lead.mid(kLeadWidth);
        lead.truncate(kLeadWidth);
        line3 = line2.mid(kLeadWidth);
        line2.truncate(kLeadWidth);
    } else if (lead.size() > kLeadWidth) {
        breakLine(lead, line2);
        if (line2.size() > kLeadWidth)
            breakLine(line2, line3);
    }
    line1 = lead;
    return true;
}

QString CSalutationProtocol::GetPositionText(quint32 id) const {
    const int pos = FindId(id);
    if (pos < 0)
        return QString();
    QString position = partText(m_AddressTemplates.at(pos), kPosMark);
    if (position.isNull())
        return QString();
    formattext::CollapseBlanks(position, 2);
    return position;
}
