#pragma once
// "Dublettensuche": lists, by a check method, the addresses the user may see that others
// with the same first and last name (and town, company or street) follow; a selected
// candidate lists its duplicates, and "Zusammenführen" merges the marked ones into it. The
// candidate keeps its fields; the duplicates' notes, documents, attributes, empty
// communication entries and rows come to it, and they are deleted. Their other filled values
// that do not fit are listed in a question first and kept in a note of the candidate; a
// duplicate with such a value that privacy hides from the user is left out whole, named in the
// question with the value masked as on the sheet. The dialog stays open across merges.
//
// The opener sets m_pDoc and runs DoModal.

#include "TesDialog.h"
#include "templates/DublettenTemplate.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>

class CAdresse;
class CAdressListReader;
class CDuplicatesDocument;
class CListTip;
class CTesListBox;
struct CDuplicateRow;
struct CMergeAnswer;
struct CMergeClash;

class CDlgDubletten : public CTesDialog {
    Q_OBJECT
public:
    using enum DublettenTemplate::Control;
    // Combo index 0 searches nothing; index i searches by method i - 1 of the table object.
    enum { kNoSearch = 0, kMethods = 5 };

    explicit CDlgDubletten(QWidget* parent = nullptr);
    ~CDlgDubletten() override;

    CDuplicatesDocument* m_pDoc = nullptr;

    // The address numbers of the lines of the two lists, in line order.
    const QList<uint32_t>& CandidateNumbers() const { return m_arrKandidaten; }
    const QList<uint32_t>& DuplicateNumbers() const { return m_arrDubletten; }
    // The candidate line whose duplicates are listed, -1 for none.
    int ListedCandidate() const { return m_nListed; }
    const CListTip* CandidateTip() const { return m_pTipTreffer; }
    const CListTip* DuplicateTip() const { return m_pTipKandidaten; }

    // The line texts of a candidate (with its count) and of a duplicate.
    static QString CandidateLine(const CDuplicateRow& row);
    static QString DuplicateLine(const CDuplicateRow& row);

protected:
    bool OnInitDialog() override;
    // "Zusammenführen": merges and stays open.
    void OnOK() override;

private:
    void OnSelChangeMethode();
    void OnSelChangeTreffer();
    void OnSelChangeKandidaten();
    void Search();
    void ListDuplicates(int line);
    // Reads the address, shows its report and gives the list's tip its created text.
    void ShowAddress(uint32_t tesNr, CListTip* tip, int line);
    void ShowRefusal(const CMergeAnswer& answer);
    // Lists what the merge would not take and asks whether it goes into a note, after the
    // duplicates left out for values the user may not see (withheld); true for yes.
    bool AskClashes(const CAdresse& kept, const QList<CMergeClash>& clashes,
                    const QList<CMergeClash>& withheld) const;
    // The paragraph that names the duplicates left out and their hidden fields.
    QString WithheldText(const CAdresse& kept, const QList<CMergeClash>& withheld) const;
    // Whether privacy hides the field of the address from the user, as on the sheet.
    bool Hidden(int code, uint32_t tesNr) const;
    // The name of a clash's field (its communication kind) and of its duplicate.
    QString FieldName(const CMergeClash& clash) const;
    static QString DuplicateName(const CMergeClash& clash);
    void SetTexts();
    CTesListBox* List(int id) const { return Item<CTesListBox>(id); }
    QString Msg(int number) const;

    std::unique_ptr<CAdresse> m_pAdresse;
    std::unique_ptr<CAdressListReader> m_pReader;
    CListTip* m_pTipTreffer = nullptr;
    CListTip* m_pTipKandidaten = nullptr;
    QList<uint32_t> m_arrKandidaten;
    QList<uint32_t> m_arrDubletten;
    // The field captions by field code in the user's language.
    QStringList m_captions;
    int m_nListed = -1;
    int m_nMethod = -1;
    bool m_bSearching = false;
};
