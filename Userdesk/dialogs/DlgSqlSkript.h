#pragma once
// Runs a text file of SQL statements, one statement per line, on the logon's first connection.
// The file is read whole before the first line runs; each line runs and commits on its own, a
// failing line shows the connection's error report and the run goes on with the next. Every
// line's outcome (the rows it changed, the rows a query read with the first of them, or the
// driver's message) is shown in the dialog and goes onto the clipboard.

#include "TesDialog.h"

#include <QString>
#include <QStringList>
#include <functional>

class CIOLogIn;
class CLogIn;

class CDlgSqlSkript : public CTesDialog {
    Q_OBJECT
public:
    explicit CDlgSqlSkript(QWidget* parent = nullptr);
    ~CDlgSqlSkript() override;

    // Set by the caller before DoModal.
    CLogIn* m_pLogIn = nullptr;
    CIOLogIn* m_pIOLogIn = nullptr;

    // What "Datei suchen..." asks for: the chosen file, empty when the user chose none; by
    // default from a file dialog.
    using FileChooser = std::function<QString(QWidget* parent, const QStringList& filters)>;
    void SetFileChooser(FileChooser chooser) { m_chooseFile = std::move(chooser); }

    // "Datei suchen...": reads the chosen script; a file that cannot be read closes the dialog.
    void OnDateiSuchen();

    // The script's lines as read, without their line ends.
    const QStringList& Lines() const { return m_lines; }
    // The last run's outcome, one line per script line, as the clipboard got it.
    const QStringList& Report() const { return m_report; }

    // A file's text as lines: each without its line end ("\n" or "\r\n"), empty lines
    // included, no line after a final line end.
    static QStringList SplitLines(const QString& text);

protected:
    bool OnInitDialog() override;
    // "Skript ausführen".
    void OnOK() override;
    bool OnHelpInfo() override;

private:
    void SetTexts();
    QString DlgText(int number) const;
    QString Msg(int number) const;

    FileChooser m_chooseFile;
    QString m_path;
    QStringList m_lines;
    QStringList m_report;
};
