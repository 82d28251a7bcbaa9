#pragma once
// "Wiedervorlageliste": what is due for the user, notes and documents whose follow-up date has
// come and the yearly dates of addresses within their lead days. A line opens its note, address
// or document; "WV aus" ends a note's or document's follow-up for whoever may; the address list
// can turn to the addresses with follow-ups. An empty list ends the dialog before it shows.

#include "TesDialog.h"
#include "history/NotizListen.h"

#include <QList>
#include <optional>

#include <cstdint>
#include <memory>

class CAdresse;
class CDokument;
class CIOAdressen;
class CIODokumente;
class CIONotizen;
class CListTip;
class CNotesDocument;
class CNotiz;

class CDlgWiedervorlage : public CTesDialog {
    Q_OBJECT
public:
    explicit CDlgWiedervorlage(QWidget* parent = nullptr);
    ~CDlgWiedervorlage() override;

    // Set by the opener before DoModal.
    CNotesDocument* m_pDoc = nullptr;

    // The lines due for the document's user (CIONotizen::ListWVInLBox), read without building
    // the dialog: where nothing is due the opener shows none. Rows handed over by
    // SetDueRows are the dialog's lines; without them it reads its own.
    static QList<CNotizZeile> DueRows(CNotesDocument* doc);
    void SetDueRows(QList<CNotizZeile> rows);

    // The entry of each line, in line order: a note number, a negated document number, or 0
    // for a yearly date; and its address.
    const QList<int32_t>& Codes() const { return m_arrCode; }
    const QList<int32_t>& AddressNumbers() const { return m_arrTesNr; }
    const CListTip* Tip() const { return m_pTip; }

protected:
    bool OnInitDialog() override;

private:
    void OnSelChange();
    void OnWVAus();
    void OnOeffnen();
    void OnWiedervorlageliste();
    void SetTexts();
    // The selected line, -1 when none.
    int SelectedRow() const;
    // An administrator, the creator or the follow-up user may end a follow-up.
    bool MayEnd(const QString& creator, int32_t wvUserNr) const;
    bool MayRead(int privat, const QString& creator) const;
    void OpenDocumentFile(long tesNr, int32_t dokNr);
    QString Msg(int number) const;

    QList<int32_t> m_arrCode;
    QList<int32_t> m_arrTesNr;
    std::optional<QList<CNotizZeile>> m_dueRows;
    CListTip* m_pTip = nullptr;
    std::unique_ptr<CNotiz> m_pNotiz;
    std::unique_ptr<CIONotizen> m_pIONotizen;
    std::unique_ptr<CDokument> m_pDokument;
    std::unique_ptr<CIODokumente> m_pIODokumente;
    std::unique_ptr<CAdresse> m_pAdresse;
    std::unique_ptr<CIOAdressen> m_pIOAdressen;
};
