/*
 * Reads a defaults text file into parts, one per section, and runs the statements of the chosen
 * parts on the database. Open has to come first: it fills the part list, finds the file line of
 * each statement and sets the read position to the start. Import goes on from that position and
 * hands each chosen part to ImportSection, which empties the section's tables and gives the
 * statements one by one to RunStatement. A statement ends up executed, failed or refused, and
 * those totals add up over the life of the object, across several calls of Open.
 */
#include "defaults/VorgabenImport.h"

#include "DataFiles.h"
#include "ExDatabase.h"
#include "HeldDatabaseFiles.h"
#include "MessageBox.h"
#include "ProgressFactory.h"
#include "Services.h"
#include "TesCommonStruct.h"
#include "TextTable.h"
#include "defaults/VorgabenStatement.h"

#include <QFile>

namespace {

// Limits only the text shown in the message: a statement of 301 characters appears as its first
// 300 and "...", while the refusal list keeps it whole.
constexpr int kShownStatementLength = 300;

// One trailing carriage return is cut from each line, so "a\r\nb" gives "a" and "b" and a CRLF
// file compares like an LF one.
QStringList splitLines(const QString& text) {
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString& line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    }
    return lines;
}

} // namespace

// The database is borrowed: the destructor does not delete it, so it must outlive this object.
CVorgabenImport::CVorgabenImport(CExDatabase* pDatabase, DatenTxt::Program program)
    : m_pDatabase(pDatabase), m_program(program) {}

CVorgabenImport::~CVorgabenImport() = default;

// The comparison is case-sensitive, so "b" and an empty letter also give the main program.
DatenTxt::Program CVorgabenImport::ProgramOf(const QString& letter) {
    if (letter == QLatin1String("B"))
        return DatenTxt::Program::Userdesk;
    if (letter == QLatin1String("V"))
        return DatenTxt::Program::Presetdesk;
    return DatenTxt::Program::Main;
}

QString CVorgabenImport::DefaultPath() {
    return DataFiles::Locate(QStringLiteral("daten.txt"));
}

bool CVorgabenImport::Open(const QString& path) {
    // The old state goes first, so that after a failed Open the object counts as closed and Import
    // answers false.
    m_open = false;
    m_parts.clear();
    m_next = 0;
    QFile file(path.isEmpty() ? DefaultPath() : path);
    // A path among the held database files is turned down before any attempt to open it, with the
    // same message as an unreadable file.
    if (HeldDatabaseFiles::Contains(file.fileName()) || !file.open(QIODevice::ReadOnly)) {
        switch (m_program) {
        case DatenTxt::Program::Main:
            CServices::Messages().Show(QStringLiteral("Die Datei kann nicht geöffnet werden!"));
            break;
        case DatenTxt::Program::Userdesk: {
            // Declared outside the if, because texts may point to it until the message has been
            // shown.
            CTextTable own;
            CTextTable* texts = m_pDatabase->m_pTexts;
            if (texts == nullptr) {
                own.Fill();
                texts = &own;
            }
            CServices::Messages().Show(texts->GetMsgText(937));
            break;
        }
        case DatenTxt::Program::Presetdesk:
            break;
        }
        return false;
    }
    const QString text = DatenTxt::Decode(file.readAll());

    // The reader gives the statements; their lines are found again in the text so that a
    // refused statement can be named by its line.
    const QStringList lines = splitLines(text);
    // The cursor only moves forward, over all sections, so a statement that occurs twice gets the
    // line of its own occurrence and not twice that of the first.
    qsizetype cursor = 0;
    for (const DatenTxt::Section& section : DatenTxt::Read(text, m_program)) {
        Part part{section.name, section.statements, {}};
        while (cursor < lines.size() && DatenTxt::HeaderOf(lines[cursor], m_program) != part.name)
            ++cursor;
        ++cursor;
        for (const QString& statement : part.statements) {
            const QString first = statement.section(QLatin1Char('\n'), 0, 0);
            qsizetype at = cursor;
            while (at < lines.size() && lines[at] != first)
                ++at;
            if (at < lines.size()) {
                part.lines.append(int(at + 1));
                cursor = at + 1 + statement.count(QLatin1Char('\n'));
            } else {
                // The 0 keeps lines parallel to statements; the cursor stays put, so the next
                // statement can still be found.
                part.lines.append(0);
            }
        }
        m_parts.append(part);
    }
    m_open = true;
    return true;
}

void CVorgabenImport::CheckAll() {
    for (bool& checked : m_checked)
        checked = true;
}

// The index in the program's name list is cast straight to the enum, so both must keep the same
// order. SectionCount must be ruled out before m_checked is indexed.
CVorgabenImport::Section CVorgabenImport::SectionOf(const QString& name) const {
    const QStringList names = DatenTxt::SectionNames(m_program);
    const qsizetype at = names.indexOf(name);
    return at < 0 || at >= SectionCount ? SectionCount : Section(at);
}

QString CVorgabenImport::SectionLabel(Section section) {
    switch (section) {
    case Init:
        return QStringLiteral("Initialiserung");
    case Anreden:
        return QStringLiteral("Anredevorgaben");
    case Etiketten:
        return QStringLiteral("Etiketten");
    case Laender:
        return QStringLiteral("Ländercodes");
    case BLZ:
        return QStringLiteral("Bankleitzahlen");
    case PLZ:
        return QStringLiteral("Postleitzahlen");
    case Komm:
        return QStringLiteral("Komm-Medien");
    case Ausformate:
        return QStringLiteral("Ausgabeformate");
    case SectionCount:
        break;
    }
    return {};
}

bool CVorgabenImport::Import() {
    if (!m_open)
        return false;
    bool anyChosen = false;
    // Looks ahead from the current position only, so no window appears when nothing chosen is
    // left.
    for (qsizetype i = m_next; i < m_parts.size(); ++i) {
        const Section section = SectionOf(m_parts[i].name);
        anyChosen = anyChosen || (section != SectionCount && m_checked[section]);
    }
    std::unique_ptr<CProgressWindow> window;
    if (anyChosen && m_showProgress)
        window = CServices::Progress().Create(QStringLiteral("Standardvorgaben importieren"), true);

    bool ok = true;
    // The member itself is advanced, past unchosen parts too: choosing a section later has no
    // effect until Open is called again.
    for (; m_next < m_parts.size(); ++m_next) {
        const Part& part = m_parts[m_next];
        const Section section = SectionOf(part.name);
        // ImportSection stands before "&& ok" so that a section still runs after an earlier one
        // has failed.
        if (section != SectionCount && m_checked[section])
            ok = ImportSection(part, window.get()) && ok;
    }
    if (window)
        window->Hide();
    return ok;
}

bool CVorgabenImport::RunAutomatic(const QString& path) {
    if (!Open(path))
        return false;
    CheckAll();
    return Import();
}

bool CVorgabenImport::ResetInitialisation(CExDatabase* pDatabase, const QString& path) {
    // The administration programs read the section by that name.
    CVorgabenImport import(pDatabase, DatenTxt::Program::Userdesk);
    import.SetShowProgress(false);
    if (!import.Open(path))
        return false;
    import.SetChecked(Init, true);
    return import.Import();
}

bool CVorgabenImport::ImportSection(const Part& part, CProgressWindow* window) {
    const Section section = SectionOf(part.name);
    const int maximum = int(part.statements.size());
    if (window != nullptr) {
        window->SetText(SectionLabel(section));
        window->SetRange(0, maximum);
        window->SetPos(0);
        window->PumpMessages(false);
    }
    if (m_onStep)
        m_onStep(section, 0, maximum);

    bool ok = true;
    // The deletions must precede the inserts, or they would remove the new rows. A failed one is
    // counted, and the statements run all the same.
    for (const QString& sql : DatenTxt::Deletions(part.name, m_program)) {
        if (!m_pDatabase->SQL_Execute(sql)) {
            ++m_failed;
            ok = false;
        }
    }
    for (int i = 0; i < maximum; ++i) {
        ok = RunStatement(part, i) && ok;
        if (window != nullptr) {
            window->StepIt();
            window->PumpMessages(false);
        }
        if (m_onStep)
            m_onStep(section, i + 1, maximum);
    }
    return ok;
}

// A refusal goes to the refusal list and not into m_failed, which counts only what the connection
// turned down.
bool CVorgabenImport::RunStatement(const Part& part, int index) {
    const QString& sql = part.statements[index];
    const bool english = English();
    const int limit = DatenTxt::MaxStatementLength(m_program);
    // Exactly the limit still passes.
    if (sql.size() > limit) {
        Refuse(part, index,
               english ? QStringLiteral("The line is longer than %1 characters.").arg(limit)
                       : QStringLiteral("Die Zeile ist länger als %1 Zeichen.").arg(limit));
        return false;
    }
    switch (CVorgabenStatement::Check(sql, part.name, m_pDatabase->EscapeBackslash())) {
    case CVorgabenStatement::Allowed:
        break;
    case CVorgabenStatement::UnknownKind:
        Refuse(part, index,
               english ? QStringLiteral("Only INSERT INTO, DELETE FROM and UPDATE are allowed.")
                       : QStringLiteral("Erlaubt sind nur INSERT INTO, DELETE FROM und UPDATE."));
        return false;
    case CVorgabenStatement::ForeignTable: {
        // The two-argument arg() below fills both places in one pass, so a "%2" inside the section
        // name would not be replaced.
        const QString tables = CVorgabenStatement::TablesOf(part.name).join(QStringLiteral(", "));
        Refuse(part, index,
               english ? QStringLiteral("Section %1 may change only the tables %2.")
                             .arg(part.name, tables.toUpper())
                       : QStringLiteral("Der Abschnitt %1 darf nur die Tabellen %2 ändern.")
                             .arg(part.name, tables.toUpper()));
        return false;
    }
    case CVorgabenStatement::Malformed:
        Refuse(part, index,
               english ? QStringLiteral("A statement may hold only column names, fixed values "
                                        "and comparisons, and only one statement a line.")
                       : QStringLiteral("Eine Anweisung darf nur Spaltennamen, feste Werte und "
                                        "Vergleiche enthalten, und nur eine je Zeile."));
        return false;
    }
    if (!m_pDatabase->SQL_Execute(sql)) {
        ++m_failed;
        return false;
    }
    ++m_executed;
    return true;
}

void CVorgabenImport::Refuse(const Part& part, int index, const QString& reason) {
    const int line = part.lines.value(index);
    const QString& sql = part.statements[index];
    // Recorded before the message is shown, with the full statement.
    m_refused.append({line, part.name, sql});
    QString shown = sql.left(kShownStatementLength);
    if (shown.size() < sql.size())
        shown += QStringLiteral("...");
    const QString where =
        English()
            ? QStringLiteral("Line %1 of the file 'DATEN.TXT' is not executed:").arg(line)
            : QStringLiteral("Zeile %1 der Datei 'DATEN.TXT' wird nicht ausgeführt:").arg(line);
    CServices::Messages().Show(where + QLatin1Char('\n') + reason + QStringLiteral("\n\n") + shown,
                               MessageButtons::Ok, MessageIcon::Exclamation);
}

// Without a text table the messages are German.
bool CVorgabenImport::English() const {
    return m_pDatabase->m_pTexts != nullptr && m_pDatabase->m_pTexts->GetLanguage() == 2;
}
