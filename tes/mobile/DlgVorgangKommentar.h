#pragma once
// The comment of one of the user's own contact-history events and the process it belongs to,
// with the address's personal text for that process. The info window lends the dialog its
// history and file tables, the address whose events it lists and its list of processes.
// Another user's event is refused: the dialog tells so and writes nothing.

#include "TesDialog.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>

class CInfoData;
class CIOAkten;
class CLogIn;
class CTextTable;

class CDlgVorgangKommentar : public CTesDialog {
    Q_OBJECT
public:
    enum {
        IDC_KOMMENT_BOX = 1367,
        IDC_KOMMENT = 1438,
        IDC_VORGANG_BOX = 1368,
        IDC_VORGANG = 1439,
        IDC_AKTE_BOX = 1369,
        IDC_AKTE = 1440,
    };
    enum { KommentWidth = 250, AkteBezWidth = 100 };

    // What the info window lends: its tables, the address it lists, and its processes
    // (numbers and names in one order, the first entry -1 for "no process").
    struct EventSource {
        CInfoData* history = nullptr;
        CIOAkten* files = nullptr;
        int32_t tesNr = 0;
        QList<int32_t> processNumbers;
        QStringList processNames;
    };

    explicit CDlgVorgangKommentar(QWidget* parent = nullptr);

    // Set by the caller before DoModal. Without texts the language of the services.
    CTextTable* m_pTexts = nullptr;
    CLogIn* m_pLogIn = nullptr;
    EventSource m_source;
    // NR of the event to comment.
    int32_t m_nEventNr = 0;

    // The event was another user's: the dialog ended at once and wrote nothing.
    bool Refused() const { return m_bRefused; }

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    // Reads the user's own row of the event into the history table; false when there is none.
    // Sets m_bRefused when the event exists but belongs to someone else.
    bool ReadOwnEvent();
    void ShowFileOf(int entry);
    void OnVorgangSelChange();
    QString Msg(int number) const;

    bool m_bRefused = false;
};
