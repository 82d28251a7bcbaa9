// A field that goes away (a deleted communication kind) leaves no element behind in the
// stored formats, or a kind that later takes its number would show up in them unasked.

#include "output/IOAFormate.h"

#include "ExDatabase.h"

namespace {

// One section without the elements of `number`; the section as it is when it is not a
// sequence of whole elements (kind, number, value, each ended by a tab).
QString SectionWithout(const QString& section, const QString& number) {
    if (section.isEmpty())
        return section;
    QStringList fields = section.split(QLatin1Char('\t'));
    // The last tab leaves one empty field behind.
    if (!fields.last().isEmpty() || (fields.size() - 1) % 3 != 0)
        return section;
    fields.removeLast();
    QString kept;
    for (qsizetype i = 0; i < fields.size(); i += 3) {
        if (fields.at(i + 1) == number)
            continue;
        kept += fields.at(i) + QLatin1Char('\t') + fields.at(i + 1) + QLatin1Char('\t') +
                fields.at(i + 2) + QLatin1Char('\t');
    }
    return kept;
}

} // namespace

QString CIOAFormate::WithoutField(const QString& definition, int number) {
    const QString key = QString::number(number);
    QStringList sections = definition.split(QLatin1Char('\n'));
    for (QString& section : sections)
        section = SectionWithout(section, key);
    return sections.join(QLatin1Char('\n'));
}

bool CIOAFormate::RemoveField(int number) {
    QStringList names;
    QStringList copy;
    const int listed = ListAll(&names, &copy);
    if (listed != SQL_NO_DATA && !SQL_SUCCEEDED(listed))
        return false;
    for (const QString& name : names) {
        CAFormat format;
        const int read = Read2(name, &format);
        // A format listed but not read (of another group) has nothing of ours.
        if (read == SQL_NO_DATA)
            continue;
        if (read != 0)
            return false;
        const QString definition = format.DefinitionText();
        const QString kept = WithoutField(definition, number);
        if (kept == definition)
            continue;
        format.SetDefinition(kept);
        if (!WritePieces(format))
            return false;
    }
    return true;
}
