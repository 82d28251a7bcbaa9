#pragma once
// The import wizard: either one of the built-in imports or an archived filter is picked from
// the list, or a new filter is composed in four steps (the source, its structure, the field
// assignment, the run). It owns the settings of the import, which the source, option and
// protocol dialogs read and write, and it archives and deletes filters. It stays open after a
// run so that further imports can follow.

#include "ImportDialog.h"
#include "import/ImportSettings.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>

class CImportEngine;
class IPersonGuess;
class ISenderMedia;
class CIOFeldnamen;
class CIOImportFilter;
class CIOKommMedien;
class CTesDialog;

class CDlgImport : public CImportDialog {
    Q_OBJECT
public:
    explicit CDlgImport(QWidget* parent = nullptr);
    ~CDlgImport() override;

    // True when the session check found the user logged off; then no step opens. Set by the
    // command; by default the logon holds.
    std::function<bool()> m_loggedOff;
    // The folder of the protocol files; by default the user's data folder.
    QString m_strProtokollOrdner;

    // The file that step 1 asks for; empty when the user chose none. By default a file dialog.
    using FileChooser =
        std::function<QString(QWidget* parent, const QString& initial, const QStringList& filters)>;
    void SetFileChooser(FileChooser chooser) { m_chooseFile = std::move(chooser); }
    // Called with every dialog the wizard opens, before it runs (for the tests' engines).
    std::function<void(CTesDialog& dialog)> m_beforeRun;

    CImportSettings& Settings() { return m_settings; }

    // The handlers of the list and the buttons.
    void OnClickFilterliste();
    void Reset();
    void OnArchivieren();
    void OnLoeschen();
    void OnDatenquelleSuchen();
    void OnStrukturErmitteln();
    void OnFelderZuweisen();

protected:
    bool OnInitDialog() override;
    // Step 4: the option dialog of the kind, then the protocol.
    void OnOK() override;

private:
    void SetTexts();
    void FillList();
    void ShowAssignmentState();
    // The character set a text file is read in, on the structure line; empty for other sources.
    void ShowEncoding();
    bool LoggedOff() const { return m_loggedOff && m_loggedOff(); }
    bool Textdatei() const;
    int RunDialog(CTesDialog& dialog);
    void RunProtocol();

    CImportSettings m_settings;
    std::unique_ptr<CIOImportFilter> m_pIOImportFilter;
    std::unique_ptr<CIOFeldnamen> m_pIOFeldnamen;
    std::unique_ptr<CIOKommMedien> m_pIOKommMedien;
    FileChooser m_chooseFile;
    // What the sender reconciliation takes of the stock import; before the engines, which use it.
    std::unique_ptr<ISenderMedia> m_pSenderMedia;
    // The address sheet's salutation guess for the text engine; before the engines, too.
    std::unique_ptr<IPersonGuess> m_pPersonGuess;
    // The engine of each source kind that has one.
    std::map<int, std::unique_ptr<CImportEngine>> m_engines;
};
