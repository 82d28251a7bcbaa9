#pragma once
// The text of serial e-mails, faxes, SMS or WAP messages: subject and text with placeholders,
// the sender, up to 25 attachments, the own copy, and a preview of the first recipient. The
// chosen sender is loaded into the document's sender buffers; the document's extension-only
// flag follows "Nur Telefondurchwahl benutzen" while the dialog is open.

#include "TesDialog.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

class CIOLogIn;
class CLogIn;
class CMailDocument;

class CDlgSerienText : public CTesDialog {
    Q_OBJECT
public:
    enum {
        IDC_TEXT = 1290,
        IDC_BETREFF = 1291,
        IDC_ABSENDER = 1222,
        IDC_PLATZHALTER = 1221,
        IDC_EIGENKOPIE = 1392,
        IDC_DURCHWAHL = 1397,
        IDC_EIGENE_ABTEILUNG = 1295,
        IDC_VORSCHAU = 1296,
        IDC_ANHANG = 1293,
        IDC_ANHAENGEN = 1292,
        IDC_EINFUEGEN = 1294,
        IDC_VORLAGE = 1228,
        IDC_BETREFF_TEXT = 1368,
        IDC_ABSENDER_TEXT = 1369,
        IDC_ANHANG_TEXT = 1370,
        IDC_PLATZHALTER_RAHMEN = 1371,
    };
    enum { MaxAttachments = 25, MaxPathChars = 1499 };

    explicit CDlgSerienText(QWidget* parent = nullptr);
    ~CDlgSerienText() override;

    CMailDocument* m_pDoc = nullptr;
    CLogIn* m_pLogIn = nullptr;
    CIOLogIn* m_pIOLogIn = nullptr;
    int m_nArt = 0; // channel 0 to 3

    // Results.
    QString m_strText;
    QString m_strBetreff;
    int m_nEigenkopie = 1;
    QStringList m_attachmentPaths;
    QStringList m_attachmentNames;
    int AttachmentCount() const { return int(m_attachmentPaths.size()); }
    // The address number of the chosen sender; 0 for the account owner.
    uint32_t ChosenSender() const;

    // Ask for files and a template; tests answer. Empty: cancelled.
    std::function<QStringList(const QStringList& filters)> m_chooseAttachments;
    std::function<QString(const QStringList& filters)> m_chooseTemplate;

    // The starting text: "email.txt" of the folder, or the built-in text when there is none.
    static QString StartText(const QString& folder);
    // A text file's lines, each ended by a line feed: UTF-8 when valid, else Windows-1252.
    // False when it cannot be opened.
    static bool ReadLines(const QString& path, QString* text);

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void done(int result) override;

private:
    void FillSenders();
    void OnSenderChange();
    void LoadChosenSender();
    void OnInsert();
    void OnPreview();
    void OnExtensionOnly();
    void OnAttach();
    void OnTemplate();
    bool HasAccountOwner() const { return m_bAccountOwner; }
    QString TextOf(int id) const;
    void SetTextOf(int id, const QString& text);

    QList<uint32_t> m_senderNumbers;
    QStringList m_senderNames;
    bool m_bAccountOwner = false;
    bool m_bSavedExtensionOnly = false;
    bool m_bRestoreExtensionOnly = false;
    bool m_bTextFocus = false;
    bool m_bSubjectFocus = false;
    QStringList m_pluralNames;
    QStringList m_sendTexts;
    QStringList m_channelNames;
    QString m_savedText;
    QString m_savedSubject;
};
