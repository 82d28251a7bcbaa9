#pragma once
// The import of the shipped defaults file "daten.txt" into the lookup tables. Interactively the
// user chooses the sections and imports them as often as he likes (the file is read once, so a
// second press finds nothing left); the initialisation is never offered. Run automatically, as
// the first administrator's logon does, the dialog shows what it is doing, imports every
// section of the file and closes itself. The sections themselves are run by CVorgabenImport.

#include "TesDialog.h"
#include "defaults/VorgabenImport.h"

#include <QElapsedTimer>
#include <memory>

class CIOLogIn;
class CLogIn;
class CTextTable;

class CDlgVorgabenImport : public CTesDialog {
    Q_OBJECT
public:
    explicit CDlgVorgabenImport(QWidget* parent = nullptr);
    ~CDlgVorgabenImport() override;

    // Set by the caller before DoModal.
    CLogIn* m_pLogIn = nullptr;
    CIOLogIn* m_pIOLogIn = nullptr; // every statement goes to its first connection
    bool m_bAutomatic = false;
    // The defaults file; empty: daten.txt in the program folder.
    QString m_strPath;

    // The check box and the progress bar of a section.
    static int CheckBoxId(CVorgabenImport::Section section);
    static int ProgressId(CVorgabenImport::Section section);

    // Runs the checked sections of what is left of the file. The dialog stays open.
    void OnImport();

protected:
    bool OnInitDialog() override;
    // The dialog has no OK button: Enter presses "Importieren".
    void OnOK() override {}
    void OnCancel() override;
    // Moves the section's bar: once with position 0 when the section starts, then after each
    // of its statements.
    virtual void OnStep(CVorgabenImport::Section section, int position, int maximum);

private:
    void SetTexts();
    bool OpenFile();
    void RunAutomatic();
    DatenTxt::Program Program() const;
    CTextTable* Texts();

    std::unique_ptr<CVorgabenImport> m_import;
    std::unique_ptr<CTextTable> m_ownTexts; // when the connection has none
    bool m_importing = false;
    QElapsedTimer m_lastPaint;
};

// Makes the first administrator's logon import the defaults through this dialog.
void InstallDefaultsImportDialog();
