#pragma once
// What the dialogs of the import share: the logon, the settings of the wizard that they show
// and write, and F1 on the import's help topic.

#include "UserdeskDialog.h"

class CImportSettings;

class CImportDialog : public CUserdeskDialog {
    Q_OBJECT
public:
    // Set by the caller before DoModal.
    CImportSettings* m_pImport = nullptr;

protected:
    CImportDialog(const DialogTemplate& dialogTemplate, QWidget* parent)
        : CUserdeskDialog(dialogTemplate, "::/udimp.htm", parent) {}

    // A message with its %s and %d filled in.
    QString Msg(int number, const QStringList& args) const;
    using CUserdeskDialog::Msg;
    // A message box with the exclamation icon.
    void Show(const QString& text) const;
};
