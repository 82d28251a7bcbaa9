#pragma once
// The links of the address the sheet shows: the linked addresses with the comment of each link,
// the addresses of the same surname not linked yet, and the user's collection pool. Links and
// unlinks in both directions at once and stores a link's comment. The address page lends the
// dialog its link table and its lists of the linked addresses, which the dialog keeps up to
// date.

#include "TesDialog.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>

class CExDatabase;
class CIOVerknuepfungen;
class CLogIn;
class CTextTable;

class CDlgVerknuepfungen : public CTesDialog {
    Q_OBJECT
public:
    enum {
        IDC_VERKNUEPFT_BOX = 1367,
        IDC_VERKNUEPFT = 1442,
        IDC_AUFHEBEN = 1262,
        IDC_KOMMENT = 1438,
        IDC_KOMMENT_SPEICHERN = 1445,
        IDC_KANDIDATEN_BOX = 1368,
        IDC_KANDIDATEN = 1443,
        IDC_VERKNUEPFEN = 1172,
        IDC_POOL_BOX = 1369,
        IDC_POOL_VERKNUEPFEN = 1444,
    };

    // What the address page lends its two link dialogs: its link table, the address it shows,
    // and its lists of the addresses linked to it (numbers, link comments and list lines, in one
    // order), which the dialogs fill again.
    struct PageLinks {
        CIOVerknuepfungen* table = nullptr;
        int32_t tesNr = 0;
        QString name;
        QList<int32_t>* numbers = nullptr;
        QStringList* comments = nullptr;
        QStringList* lines = nullptr;
    };

    explicit CDlgVerknuepfungen(QWidget* parent = nullptr);

    // Set by the caller before DoModal. Without texts the language of the services.
    CTextTable* m_pTexts = nullptr;
    CLogIn* m_pLogIn = nullptr;
    CExDatabase* m_pDB = nullptr;
    PageLinks m_links;

    // The namesakes listed, and the linked entry whose comment is shown (-1: none).
    const QList<int32_t>& Candidates() const { return m_candidates; }
    int ChosenLink() const { return m_nChosen; }

    // Fills the page's lists of the linked addresses from the table; false when the table could
    // not be read (the lists are empty then).
    static bool ListLinked(const PageLinks& links, QList<QStringList>* columns = nullptr);

protected:
    bool OnInitDialog() override;

private:
    void FillLinked();
    void FillCandidates();
    // The two rows of a link between the shown address and `other`, the comments empty.
    void Link(int32_t other);
    void OnLinkedSelChange();
    void OnCandidateSelChange();
    void OnVerknuepfen();
    void OnAufheben();
    void OnPoolVerknuepfen();
    void OnKommentChange();
    void OnKommentSpeichern();

    QList<int32_t> m_candidates;
    int m_nLinked = 0;
    int m_nCandidates = 0;
    int m_nChosen = -1;
};
