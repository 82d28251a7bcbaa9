#pragma once
// The user's mobile copy. Without a copy out he chooses the file of a new one and checks his
// red-marked addresses out into it, which logs him off; with a copy out he checks it in
// (where its data source is on this computer), discards it, or logs off to work on it. The
// runs themselves are the document's.

#include "MobilDocument.h"
#include "TesDialog.h"

#include <QString>
#include <QStringList>
#include <functional>

class CTextTable;

class CDlgMobil : public CTesDialog, private CMobilDocument::Progress {
    Q_OBJECT
public:
    explicit CDlgMobil(QWidget* parent = nullptr);
    ~CDlgMobil() override;

    // Set by the opener before DoModal.
    CMobilDocument* m_pDoc = nullptr;
    // The save dialog: the file proposed and the name filters in, the chosen path out (empty
    // when cancelled). A file dialog unless replaced.
    std::function<QString(const QString& proposal, const QStringList& filters)> m_chooseFile;

    // The file the save dialog proposes for the copy of a mobile key.
    static QString ProposedFileName(const QString& mobileKey);
    // The folder the save dialog opens in: the user's documents folder, or his home folder
    // where he has none.
    static QString ProposedFolder();
    // Whether a data source of exactly this name (case counting), user or system, is defined on
    // this computer.
    static bool DataSourceFound(const QString& name);

    bool NoCopy() const { return m_bNoCopy; }
    bool DsnFound() const { return m_bDsnFound; }
    QString Path() const { return m_strPath; }

    void OnBrowse();
    void OnDiscard();
    void UpdateTexts();
    // The progress line while the table of that name is exported.
    void ShowProgress(const QString& name);

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

private:
    void TableStep(const QString& name) override { ShowProgress(name); }
    void AddressStep(const QString& line) override;
    void SetProgressLine(const QString& text);
    void CheckOut();
    void CheckIn();
    CTextTable* Texts() const;

    bool m_bNoCopy = true;
    bool m_bDsnFound = false;
    QString m_strPath;
};
