#pragma once
// The contacts import: the vCard file or folder of them to read, and the switches of which
// addresses and what else a contact brings. The switches are kept also when the dialog is
// cancelled.

#include "FileDialog.h"
#include "ImportDialog.h"

#include <functional>

// The file dialog that picks a vCard file or a folder of them. A plain file dialog that takes
// either opens a folder instead of taking it, so no folder could be chosen: here "Öffnen" on a
// folder (selected in the list or typed) takes it; a double click still opens it.
class CContactSourceDialog : public CFileDialog {
    Q_OBJECT
public:
    explicit CContactSourceDialog(QWidget* parent = nullptr);
    // The chosen file or folder, empty until one is taken.
    QString Chosen() const { return m_chosen; }

    void accept() override;

private:
    QString m_chosen;
};

class CDlgOutlookImport : public CImportDialog {
    Q_OBJECT
public:
    explicit CDlgOutlookImport(QWidget* parent = nullptr);

    // What "Kontaktordner auswählen..." asks for: a vCard file or a folder, empty for none; by
    // default a file dialog that takes either.
    using Chooser = std::function<QString(QWidget* parent)>;
    void SetChooser(Chooser chooser) { m_choose = std::move(chooser); }

protected:
    bool OnInitDialog() override;
    void done(int result) override;

private:
    void OnAuswaehlen();
    void UpdateRun();

    Chooser m_choose;
};
