#pragma once
// The import of the shipped defaults file "daten.txt": every section that is chosen empties
// its tables and runs its statements on the connection, one by one and without a transaction,
// so that a failing line is reported by the connection and the import goes on with the next.
// The first administrator's logon runs all sections without asking (RunAutomatic); the
// import dialog lets the user choose the sections, except the initialisation, and only calls
// Open and Import. Progress goes to a progress window of the platform services, and to the
// dialog's own bars through the step callback.
//
// The file is read once, forward: a second Import after the first finds nothing left.
// Only the statements a defaults file may hold run (CVorgabenStatement); any other line is
// refused with a message that names it, and the import goes on.

#include "DatenTxt.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class CExDatabase;
class CProgressWindow;

class CVorgabenImport {
public:
    // The sections in the order the dialog shows them.
    enum Section { Init, Anreden, Etiketten, Laender, BLZ, PLZ, Komm, Ausformate, SectionCount };

    struct Refusal {
        int line = 0; // 1-based line of the file, 0 when unknown
        QString section;
        QString statement;
    };

    // Called after each statement of a chosen section, and once with position 0 when the
    // section starts: its position and the number of its statements.
    using StepCallback = std::function<void(Section section, int position, int maximum)>;

    CVorgabenImport(CExDatabase* pDatabase, DatenTxt::Program program);
    ~CVorgabenImport();
    CVorgabenImport(const CVorgabenImport&) = delete;
    CVorgabenImport& operator=(const CVorgabenImport&) = delete;

    // The program of a login record's letter: "B" Userdesk, "V" Presetdesk, any other the main
    // program ("A").
    static DatenTxt::Program ProgramOf(const QString& letter);

    // "daten.txt" in the program folder: never the current folder, which anybody may set.
    static QString DefaultPath();

    // Reads the file (empty path: DefaultPath). A file that cannot be read gets the program's
    // message (the main program and Userdesk show one, Presetdesk none) and answers false.
    bool Open(const QString& path = {});
    bool IsOpen() const { return m_open; }

    void SetChecked(Section section, bool checked) { m_checked[section] = checked; }
    bool IsChecked(Section section) const { return m_checked[section]; }
    void CheckAll();

    void SetStepCallback(StepCallback callback) { m_onStep = std::move(callback); }
    // Without the window the import runs silent, as the mobile copy's reset wants it.
    void SetShowProgress(bool show) { m_showProgress = show; }

    // Runs the chosen sections of what is left of the file. True when every statement of them
    // ran; false when one failed or was refused, or the file is not open.
    bool Import();

    // Open, choose every section, Import.
    bool RunAutomatic(const QString& path = {});

    // The reset of a mobile copy: the initialisation section "#ini" alone, whichever program
    // runs it, without progress.
    static bool ResetInitialisation(CExDatabase* pDatabase, const QString& path = {});

    // The section a header names for this program, SectionCount for none.
    Section SectionOf(const QString& name) const;
    // The check box text of a section, as the dialog shows it.
    static QString SectionLabel(Section section);

    int Executed() const { return m_executed; }
    int Failed() const { return m_failed; }
    const QList<Refusal>& Refused() const { return m_refused; }

private:
    struct Part {
        QString name;
        QStringList statements;
        QList<int> lines;
    };

    bool ImportSection(const Part& part, CProgressWindow* window);
    bool RunStatement(const Part& part, int index);
    void Refuse(const Part& part, int index, const QString& reason);
    bool English() const;

    CExDatabase* m_pDatabase;
    DatenTxt::Program m_program;
    bool m_open = false;
    bool m_showProgress = true;
    bool m_checked[SectionCount] = {};
    QList<Part> m_parts;
    qsizetype m_next = 0;
    StepCallback m_onStep;
    int m_executed = 0;
    int m_failed = 0;
    QList<Refusal> m_refused;
};
