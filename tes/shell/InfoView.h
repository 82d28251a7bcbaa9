#pragma once
// The event list of the info window: one row per contact-history event of the address, with the
// type's icon, date, user, process and the type's text. Choosing a row reads the event, its
// process and the address's personal text for the process and shows them as the row's tip.

#include <QList>
#include <QString>
#include <QWidget>

#include <cstdint>

class CInfoData;
struct CInfoDataLine;
class CIOAkten;
class CIOVorgang;
class CTesListCtrl;
class CTextTable;
class QIcon;

class CInfoView : public QWidget {
    Q_OBJECT
public:
    enum { IDC_LIST = 2 };
    enum Column { ColType = 0, ColDate, ColUser, ColProcess, ColRemark, ColumnCount };

    // What the view reads: the history, process and file tables of the logon and the texts.
    struct Tables {
        CInfoData* history = nullptr;
        CIOVorgang* processes = nullptr;
        CIOAkten* files = nullptr;
        CTextTable* texts = nullptr;
    };

    explicit CInfoView(QWidget* parent = nullptr);
    ~CInfoView() override;

    void SetTables(const Tables& tables) { m_tables = tables; }
    // The five columns in the language of the texts.
    void SetupColumns();
    // The events of the address (user < 0: all users; process -1: all; a type is listed when
    // its entry of hiddenTypes is 0); nothing selected afterwards. The list's result code.
    int Refresh(long tesNr, int user, int process, const QList<int>& hiddenTypes);
    // Events found by text over all addresses (user <= 0: all users).
    int ShowSearch(const QString& text, int user, int process, const QList<int>& hiddenTypes);

    CTesListCtrl* List() const { return m_list; }
    int RowCount() const;
    // -1 when no row is chosen.
    int SelectedRow() const { return m_nSelectedRow; }
    void SelectRow(int row);
    // USERNR of the chosen event; -1 when none.
    int SelectedUser() const { return m_nSelectedUser; }
    int32_t EventNr(int row) const;
    int32_t EventUser(int row) const;
    // VORGANG of the chosen event as read at its choice; -1 when none.
    int32_t SelectedProcess() const { return m_nSelectedProcess; }
    // The tip of the chosen row; empty when none is chosen.
    QString TipText() const { return m_strTip; }
    // One line per row, each after a line feed: date, user, process and text by tabs.
    QString ClipboardText() const;

signals:
    void SelectionChanged();

private:
    void Fill(const QList<CInfoDataLine>& lines);
    void OnItemChanged();
    static QList<QIcon> Images();

    Tables m_tables;
    CTesListCtrl* m_list = nullptr;
    QList<int32_t> m_eventNumbers;
    QList<int32_t> m_eventUsers;
    long m_nTesNr = 0;
    int m_nSelectedRow = -1;
    int m_nSelectedUser = -1;
    int32_t m_nSelectedProcess = -1;
    QString m_strTip;
};
