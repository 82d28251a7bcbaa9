/*
 * Serves German and English texts by category and number from JSON resources that are parsed once
 * per process into shared, read-only lists. Fill attaches an instance to these lists; before that,
 * lookups give empty texts. The getters for the current language go through Text, which picks the
 * list by category and language. The static helpers need no table: they turn Windows-style
 * captions and file filters into Qt's form and fill printf placeholders.
 */
#include "TextTable.h"

#include "Services.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QtGlobal>

#include <cstring>

// Q_INIT_RESOURCE must be called outside any namespace; the resource sits in a static
// library, so without this reference the linker would drop it.
static void initTextResources() {
    Q_INIT_RESOURCE(texts);
}

// Indexed by category, then by language minus 1 (0 German, 1 English). Categories without an entry
// in kFiles, 3 and 7, keep empty lists.
struct TextTableData {
    QStringList texts[CTextTable::Categories][2];
};

namespace {

struct CategoryFile {
    int category;
    const char* path;
};

constexpr CategoryFile kFiles[] = {
    {0, ":/texts/menu_userdesk.json"},     {1, ":/texts/menu_presetdesk.json"},
    {2, ":/texts/menu_tes.json"},          {4, ":/texts/dialog_userdesk.json"},
    {5, ":/texts/dialog_presetdesk.json"}, {6, ":/texts/dialog_tes.json"},
    {8, ":/texts/messages.json"},
};

// Reads one category file: {"category": c, "size": n, "texts": [{"n", "de", "en"}, ...]}.
// Numbers the file leaves out stay empty in both languages.
void loadCategory(TextTableData& data, const CategoryFile& file) {
    QFile in(QString::fromLatin1(file.path));
    if (!in.open(QIODevice::ReadOnly)) {
        qWarning("text table: %s is missing", file.path);
        return;
    }
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(in.readAll(), &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject()) {
        qWarning("text table: %s: %s", file.path, qPrintable(error.errorString()));
        return;
    }
    const QJsonObject root = doc.object();
    const int size = root.value(QLatin1String("size")).toInt(-1);
    // The default of -1 makes a missing or non-integer header value fail here too. A rejected file
    // leaves both lists empty, so every number of its category yields an empty text.
    if (root.value(QLatin1String("category")).toInt(-1) != file.category || size < 0) {
        qWarning("text table: %s has a wrong header", file.path);
        return;
    }
    QStringList& german = data.texts[file.category][0];
    QStringList& english = data.texts[file.category][1];
    // Both lists get their full length before any entry is read, so the entries may come in any
    // order and the two languages stay equally long, which CategorySize relies on when it counts
    // the German list alone.
    german = QStringList(size, QString());
    english = QStringList(size, QString());
    for (const QJsonValue& value : root.value(QLatin1String("texts")).toArray()) {
        const QJsonObject entry = value.toObject();
        const int number = entry.value(QLatin1String("n")).toInt(-1);
        // An entry without a usable "n" arrives as -1 and is skipped like one beyond the size; the
        // others still load.
        if (number < 0 || number >= size) {
            qWarning("text table: %s: entry %d is outside the category", file.path, number);
            continue;
        }
        german[number] = entry.value(QLatin1String("de")).toString();
        english[number] = entry.value(QLatin1String("en")).toString();
    }
}

const TextTableData& sharedTexts() {
    // The language guarantees that this initialization runs once even when several threads arrive
    // together. The data is const afterwards, so instances can share it without a lock.
    static const TextTableData data = [] {
        // Must come before the first file is opened, because the ":/texts" paths exist only once
        // the resource is registered.
        initTextResources();
        TextTableData loaded;
        for (const CategoryFile& file : kFiles)
            loadCategory(loaded, file);
        return loaded;
    }();
    return data;
}

} // namespace

CTextTable::CTextTable() : m_language(1) {
    m_msgBuffer[0] = '\0';
}

CTextTable::~CTextTable() = default;

void CTextTable::Fill() {
    m_language = 1;
    m_texts = &sharedTexts();
}

int CTextTable::GetLanguage() {
    if (m_language != 1 && m_language != 2)
        m_language = 1;
    return m_language;
}

void CTextTable::SetLanguage(int language) {
    m_language = (language == 2) ? 2 : 1;
    // The buttons of the message boxes speak the language of their texts.
    CServices::SetLanguage(m_language);
}

// The category is used as an index unchecked, so callers must pass 0 to 8; the number is checked
// and gives an empty text when out of range.
QString CTextTable::Text(int category, int number) {
    const int language = GetLanguage();
    if (!m_texts)
        return QString();
    const QStringList& texts = m_texts->texts[category][language - 1];
    if (number < 0 || number >= texts.size())
        return QString();
    return texts.at(number);
}

// Reads the lists directly instead of through Text, since GetLanguage may change m_language and
// this method is const.
QString CTextTable::GetMsgTextIn(int language, int number) const {
    if (!m_texts || (language != 1 && language != 2))
        return QString();
    const QStringList& texts = m_texts->texts[8][language - 1];
    return number >= 0 && number < texts.size() ? texts.at(number) : QString();
}

int CTextTable::CategorySize(int category) const {
    if (!m_texts || category < 0 || category >= Categories)
        return 0;
    return int(m_texts->texts[category][0].size());
}

QString CTextTable::GetMsgText(int number) {
    return Text(8, number);
}

const char* CTextTable::GetMsgBuffer(int number) {
    const QByteArray utf8 = Text(8, number).toUtf8();
    qsizetype length = utf8.size();
    // At most 499 bytes fit beside the terminator. The loop looks at the first byte to be dropped:
    // if a two-byte character starts at byte 498, byte 499 is a continuation byte, so the length
    // falls to 498 and the whole character goes.
    if (length > MsgBufferSize - 1) {
        length = MsgBufferSize - 1;
        // Never leave half a character: back up over UTF-8 continuation bytes.
        while (length > 0 && (uchar(utf8.at(length)) & 0xC0) == 0x80)
            --length;
    }
    std::memcpy(m_msgBuffer, utf8.constData(), size_t(length));
    m_msgBuffer[length] = '\0';
    return m_msgBuffer;
}

QString CTextTable::GetMenuText0(int number) {
    return Text(0, number);
}
QString CTextTable::GetMenuText1(int number) {
    return Text(1, number);
}
QString CTextTable::GetMenuText(int number) {
    return Text(2, number);
}
QString CTextTable::GetDlgText4(int number) {
    return Text(4, number);
}
QString CTextTable::GetDlgText5(int number) {
    return Text(5, number);
}
QString CTextTable::GetDlgText6(int number) {
    return Text(6, number);
}

QString CTextTable::ToWidgetCaption(const QString& text) {
    QString caption;
    caption.reserve(text.size() + 4);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != QLatin1Char('&')) {
            caption += c;
            continue;
        }
        const bool hasNext = i + 1 < text.size();
        if (hasNext && text.at(i + 1) == QLatin1Char('&')) {
            caption += QLatin1String("&&");
            // Steps over the second "&" of the pair; seen on its own, it would be taken for an
            // access key in "&&x".
            ++i;
        } else if (hasNext && !text.at(i + 1).isSpace()) {
            caption += c; // access key
        } else {
            caption += QLatin1String("&&");
        }
    }
    return caption;
}

QStringList CTextTable::ToQtFileFilters(const QString& windowsFilter) {
    // The form is pairs of description and patterns, each closed by "|", the list by "||".
    QStringList parts = windowsFilter.split(QLatin1Char('|'));
    // "Text|*.txt||" splits into "Text", "*.txt" and two empty parts, which would otherwise form a
    // pair of their own.
    while (!parts.isEmpty() && parts.last().isEmpty())
        parts.removeLast();

    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns;
        for (const QString& pattern : parts.at(i + 1).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const QString trimmed = pattern.trimmed();
            // "*.*" only matches names with a dot on this system; it means every file.
            patterns += (trimmed == QLatin1String("*.*")) ? QStringLiteral("*") : trimmed;
        }
        // An empty pattern part, as for A in "A||B|*.b", stands for every file and gives "A (*)".
        if (patterns.isEmpty())
            patterns += QStringLiteral("*");

        // Qt takes the patterns from the parentheses of the description, so the Windows
        // description's own pattern list gives way to the converted one.
        QString description = parts.at(i).trimmed();
        // Matches only a closing parenthesis group that contains "*" or "?", so "Text files
        // (*.txt)" becomes "Text files" while "Text (old)" keeps its words.
        static const QRegularExpression trailingPatterns(
            QStringLiteral("\\s*\\([^()]*[*?][^()]*\\)$"));
        description.remove(trailingPatterns);
        filters +=
            description + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
    }
    return filters;
}

QString CTextTable::Format(const QString& format, const QStringList& args) {
    QString text;
    qsizetype next = 0;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format.at(i);
        if (c == QLatin1Char('%') && i + 1 < format.size()) {
            QChar kind = format.at(i + 1);
            if (kind == QLatin1Char('%')) {
                text += c;
                ++i;
                continue;
            }
            // Length of the whole placeholder: 2 for "%s", 3 for "%ld". The index moves on by one
            // less because the loop adds the last step.
            qsizetype width = 2;
            if (kind == QLatin1Char('l') && i + 2 < format.size()) {
                kind = format.at(i + 2);
                width = 3;
            }
            if (kind == QLatin1Char('s') || kind == QLatin1Char('d') || kind == QLatin1Char('c')) {
                if (next < args.size())
                    text += args.at(next);
                // Counts on even when the arguments have run out, so a placeholder without one
                // becomes empty; surplus arguments are ignored.
                ++next;
                i += width - 1;
                continue;
            }
        }
        // An unknown placeholder such as "%x" and a "%" at the very end land here too: they are
        // copied as they stand and use up no argument.
        text += c;
    }
    return text;
}
