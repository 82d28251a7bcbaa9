#pragma once
// "Notizsuche": finds the notes that contain a word, over every address the user may see.
// A selected line's tip shows the address and the note's text (locked when private to
// another); "Notiz öffnen" opens the note in the address sheet, "Notizliste" makes the found
// notes' addresses the address list.

#include "TesDialog.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <memory>

class CAdresse;
class CIOAdressen;
class CIONotizen;
class CListTip;
class CNotesDocument;
class CNotiz;

class CDlgNotizSuche : public CTesDialog {
    Q_OBJECT
public:
    explicit CDlgNotizSuche(QWidget* parent = nullptr);
    ~CDlgNotizSuche() override;

    // Set by the opener before DoModal.
    CNotesDocument* m_pDoc = nullptr;
    // The search term (edit 1224).
    QString m_strBegriff;

    // The note and address of each line, in line order.
    const QList<int32_t>& NoteNumbers() const { return m_arrNotizNr; }
    const QList<int32_t>& AddressNumbers() const { return m_arrTesNr; }
    const CListTip* Tip() const { return m_pTip; }

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    void OnChangeBegriff();
    void OnSuchen();
    void OnSelChange();
    void OnNotizOeffnen();
    void OnNotizliste();
    void SetTexts();
    QString Msg(int number) const;

    QList<int32_t> m_arrNotizNr;
    QList<int32_t> m_arrTesNr;
    CListTip* m_pTip = nullptr;
    std::unique_ptr<CNotiz> m_pNotiz;
    std::unique_ptr<CIONotizen> m_pIONotizen;
    std::unique_ptr<CAdresse> m_pAdresse;
    std::unique_ptr<CIOAdressen> m_pIOAdressen;
};
