#pragma once
// The table object of the gifts given (GVTESARTIKEL): one gift read, the gifts listed by
// campaign in one of the sort orders of the gift dialogs, a gift added under the smallest free
// number, changed and deleted, the recipients of a campaign, and the three statistics of a
// campaign put on the clipboard as tab-separated text.

#include "address/GVTesArtikel.h"
#include "core/IOLookupTable.h"

#include <QList>
#include <QString>

// One row of a campaign's gift list: the gift and what the list shows of its recipient, its
// article and its sender, empty where that row is missing.
struct CGVGiftRow {
    CGVTesArtikel gift;
    QString firma, name, vorname, titel, adresse; // the recipient
    QString artikel;                              // the article's BEZ
    QString senderName, senderVorname, senderTitel;
};

class CIOGVTesArtikel : public CIOLookupTable {
public:
    enum { MaxGifts = 50000 };
    // The order columns of List1 by the absolute value of the sort; a negative sort descends.
    enum SortBy { ByDate = 1, ByRecipient = 2, ByQuantity = 3, ByArticle = 4, BySender = 5 };

    // The statistics text on the clipboard stays below this many bytes (UTF-8).
    enum { StatisticsLimit = 900000 };

    // An object without a connection; no operation may run before m_pDB is set.
    CIOGVTesArtikel() : CIOGVTesArtikel(nullptr) {}
    explicit CIOGVTesArtikel(CExDatabase* pDB);

    // The gifts have no table lock: both take none and answer the last return code.
    int Lock(const QString&) { return m_nRetCode; }
    int Unlock(const QString&) { return m_nRetCode; }

    // Empties the record and reads the gift; the fetch's code (SQL_NO_DATA: none).
    int Read(int nr, CGVTesArtikel* pRecord);
    // The gift numbers of one campaign (all campaigns for 0 or less) in the order of `sort`;
    // any other sort orders by campaign, recipient and date. The code of the last fetch.
    int List1(int campaign, QList<uint32_t>* numbers, int sort);
    // Every gift, the newest first.
    int ListNr(QList<uint32_t>* numbers);
    int ListAllNr(QList<uint32_t>* numbers);
    // The statement of List1.
    static QString ListSQL(int campaign, int sort);
    // The gifts of List1 with the columns of their recipients, articles and senders, read in
    // one statement; the code of the last fetch.
    int ListRows(int campaign, int sort, QList<CGVGiftRow>* rows);

    // Writes the gift, with a new number the smallest free one from 1 to MaxGifts, otherwise
    // the record's Nr. The number written, -1 not written, 0 or less no number (nothing runs).
    int Add(CGVTesArtikel* pRecord, bool newNumber);
    int AddNew(CGVTesArtikel* pRecord) { return Add(pRecord, true); }
    // 1 written, 0 not; a number without a row counts as written.
    int Delete(const CGVTesArtikel& record);
    // Changes the article, quantity and sender of the gift of the record's Nr.
    int Modify(const CGVTesArtikel& record);
    // A gift brings no name to shorten: the record stays as it is, the note is empty.
    QString MakeNew(CGVTesArtikel*, const QString&, int = 0) { return QString(); }

    // Every gift number in ascending order, also as text; the code of the last fetch.
    int List2(QList<uint32_t>* numbers, QStringList* texts);
    // The recipients of the campaign's gifts (of all campaigns for 0 or less) whose address
    // exists, each once, by name and first name: their numbers, and per recipient the line
    // "name\tfirst name\ttitle\tfirm\tpostcode\ttown\tshort key".
    int List3(int campaign, QList<uint32_t>* numbers, QStringList* lines);

    // The statistics of one campaign onto the clipboard, each under the header naming today and
    // the campaign: per article the pieces, net and VAT sums and the totals; per sender that
    // has gifts in the campaign a block of its recipients; per recipient passed a block of its
    // senders, each block with the totals of its own lines. Money is exact, in currency units with
    // six decimals and a decimal comma. Lines that would take the text beyond StatisticsLimit are
    // left out and their number shown. Answers the code of the last statement.
    int StatArtCost(int campaign, const QString& campaignName);
    int StatWhoToWhom(int campaign, const QString& campaignName, const QList<uint32_t>& senders,
                      const QStringList& senderTexts);
    int StatWhombyWho(int campaign, const QString& campaignName, const QList<uint32_t>& recipients,
                      const QStringList& recipientTexts);
    // How many lines the last statistics left out.
    int LeftOutLines() const { return m_leftOut; }

private:
    // The ORDER BY columns of a sort, each behind `prefix`.
    static QString OrderOf(int sort, const QString& prefix);
    // The per-address blocks of StatWhoToWhom (bySender) and StatWhombyWho.
    int StatPerAddress(int campaign, const QString& campaignName, const QList<uint32_t>& addresses,
                       const QStringList& texts, bool bySender);

    // The text onto the clipboard, after the message naming the lines left out.
    int HandOver(const QString& text, int leftOut);

    int m_leftOut = 0;
};
