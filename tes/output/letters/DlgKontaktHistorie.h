#pragma once
// "Kontakthistorie": names a new document file for a letter or serial message, creates it empty
// and links it to every marked address and, on request, to the senders: one document row per
// address, all pointing to the same file. The caller writes the file's content afterwards.

#include "TesDialog.h"

#include <QDateTime>
#include <QString>

#include <cstdint>

class CLetterDocument;

class CDlgKontaktHistorie : public CTesDialog {
    Q_OBJECT
public:
    enum {
        IDC_SCHRITT1 = 1410,
        IDC_SCHRITT1_TEXT = 1414,
        IDC_SPEICHERN_UNTER = 1412,
        IDC_PFAD = 1415,
        IDC_SCHRITT2 = 1417,
        IDC_NOTIZ = 1394,
        IDC_SCHRITT3 = 1416,
        IDC_VERKNUEPFEN_TEXT = 1385,
        IDC_EMPFAENGER = 1413,
        IDC_ABSENDER = 1387,
        IDC_PRIVAT = 1390,
        IDC_STUFE_TEXT = 1370,
        IDC_STUFE = 1146,
        IDC_VORLAGE_TEXT = 1374,
        IDC_VORLAGE = 1154,
        IDC_BENUTZER_TEXT = 1371,
        IDC_BENUTZER = 1391,
    };
    enum { NoteLimit = 1000 };

    explicit CDlgKontaktHistorie(QWidget* parent = nullptr);

    // Set by the caller.
    CLetterDocument* m_pDoc = nullptr;
    // 1: a word-processor document; 0: a text (mail).
    int m_nWordDocument = 0;
    // Address numbers of the senders; above 0 names one.
    int32_t m_nSender1 = 0;
    int32_t m_nSender2 = 0;

    // Results: the file name without folder (empty: no file named) and its folder, ending "/".
    // After "Dokument nicht verknüpfen" they still hold the name chosen, for which nothing was
    // created or linked.
    QString m_strDocName;
    QString m_strDocFolder;

    // The proposed file name for the base and the time ("%s_%s" with ".odt" or ".txt").
    static QString DefaultFileName(const QString& base, const QDateTime& time, bool word);
    // The note's header for a sender's or a recipient's row.
    static QString SenderHeader(int addresses, const QString& din5008);
    static QString RecipientHeader(int addresses, const QString& sender1, const QString& sender2);

protected:
    bool OnInitDialog() override;
    QWidget* CreateControl(const ControlTemplate& control) override;
    void OnOK() override;
    void OnCancel() override;

private:
    void OnSpeichernUnter();
    void EnableSteps();
    // The follow-up date as "yyyyMMdd", "99991231" for none.
    QString FollowUpDate() const;
    QString SenderName(int32_t tesNr) const;
    bool WriteRow(int32_t tesNr, const QString& notiz, const QString& stamp, int32_t wvUser);

    QList<uint32_t> m_userNumbers;
    bool m_bSingle = false;
};
