#pragma once
// The address sheet's documents page: the files linked to the address. It lists the address's
// documents with each file's icon, opens one on the desktop, adds documents from a file dialog
// or by dropping files and mail items on the list, and changes or removes them. It writes
// nothing itself: every addition, change and removal is a pending change of the sheet, which
// its save writes.

#include "AddressSheetPage.h"
#include "history/Dokument.h"

#include <QIcon>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

class CDropListCtrl;

class CObjekte : public CAddressSheetPage {
    Q_OBJECT
public:
    enum {
        IDC_LISTE = 1140,
        IDC_STUFE = 1146,
        IDC_VORLAGE = 1154,
        IDC_NEU = 1188,
        IDC_AENDERN = 1189,
        IDC_ENTFERNEN = 1190,
        IDC_KOMMENTAR = 1290,
        IDC_OEFFNEN = 1388,
        IDC_PRIVAT = 1390,
        IDC_BENUTZER = 1391,
    };
    // The resubmission date of a document without one.
    static inline const QString kNoDate = QStringLiteral("99991231");

    explicit CObjekte(QWidget* parent = nullptr);
    ~CObjekte() override;

    // Lists the documents of the shown address and drops the pending changes; nothing happens
    // while the sheet holds unsaved document changes of that address.
    void Refresh();
    // Empties the pending changes, the list's numbers and the working entry.
    void ResetPending();
    // Pends a change. "N" (a file) and "NT" (a stored mail) add the folder and file as a new
    // document; "A" changes and "L" removes the selected document with the editor's settings.
    void StoreDocument(const QString& code, const QString& folder = QString(),
                       const QString& file = QString());
    // Notes a file the page made ("NT") or whose document it removed ("L") with the sheet.
    void RecordFile(const QString& fullName, const QString& code);
    // Whether documents may be added, changed or removed for the shown address.
    bool TakesDocuments() const;
    // A comment typed for the selected document that "Ändern" did not take.
    bool HoldsUntakenInput() const override;

    // A full file name as folder (with its closing separator) and file.
    static void SplitPath(const QString& fullName, QString* folder, QString* file);
    // "YYYYMMDD" as "DD.MM.YYYY"; empty for "99991231" and for anything else.
    static QString ShownDate(const QString& stored);

    // What "Neu..." asks for: the chosen files, by default from a file dialog.
    using FileChooser =
        std::function<QStringList(QWidget* parent, const QString& caption, const QStringList&)>;
    void SetFileChooser(FileChooser chooser) { m_chooseFiles = std::move(chooser); }

    CDropListCtrl* List() const;

    // The folder in which dropped mail items are stored.
    QString m_strAblage;
    // The number of each row of the list, in row order.
    QList<uint32_t> m_aListDokNr;
    // The users of rows 1 and on of the for-user box.
    QList<uint32_t> m_aBenutzerNr;
    // Folder and file of the document last clicked.
    QString m_strPfad;
    QString m_strDatei;

protected:
    bool OnInitDialog() override;
    QWidget* CreateControl(const ControlTemplate& control) override;
    void FillControls() override;
    void StoreControls() override {}
    void EnableControls() override;
    QString EditCaption() const override;
    QString NewCaption() const override;
    QString HelpTopic() const override { return QStringLiteral("::/avobj.htm"); }

private:
    void OnClickListe(int row);
    void OnDblclkListe(int row);
    void OnDokumentOeffnen();
    void OnAendern();
    void OnLoeschen();
    void OnNeu();
    void ClearEditor();
    void FillBenutzer();
    void SetReadOnly(bool readOnly);
    void EnableNeu();
    // The working entry read from the stored row ("X").
    void LoadDocument(uint32_t dokNr);
    // Why the document is closed to this user: its tooltip addition, empty when it is open.
    bool IsLocked(const CDokument& document, QString* tooltip) const;
    bool IsAdmin() const;
    bool LocalRefused() const;
    void AppendRow(const CDokument& document);
    void Open(const QString& folder, const QString& file);
    void MarkModified();
    // The pending change of a listed document, -1 when it has none.
    int PendingIndex(uint32_t dokNr) const;
    int SelectedRow() const;

    CDokument m_work;
    QString m_workCode;
    QList<QIcon> m_images;
    // The address whose documents the list shows; -1 before the first listing.
    long m_nListTesNr = -1;
    // The editor and list are being set by the page, not the user.
    bool m_bSetting = false;
    // What the comment edit showed when the page last filled it.
    QString m_strShownComment;
    FileChooser m_chooseFiles;
};
