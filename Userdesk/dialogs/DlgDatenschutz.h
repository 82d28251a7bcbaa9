#pragma once
// The privacy releases per user: a user is assigned addresses by their address code, and for
// each of his addresses the grid shows which protected fields (the four dates and the fixed
// communication kinds) are released to him. Only "Übernehmen" stores the grid, and "OK" asks
// about ticks not taken over before it closes; the grid always shows what is stored after each
// write. The dialog takes no table lock.

#include "TesDialog.h"

#include <QList>
#include <QStringList>
#include <cstdint>
#include <memory>

class CIOAdminUser;
class CIOAdressenVoll;
class CIODatenschutz;
class CIOLogIn;
class CLogIn;
class QTableWidget;

class CDlgDatenschutz : public CTesDialog {
    Q_OBJECT
public:
    explicit CDlgDatenschutz(QWidget* parent = nullptr);
    ~CDlgDatenschutz() override;

    // Set by the caller before DoModal; every statement goes to the first connection.
    CLogIn* m_pLogIn = nullptr;
    CIOLogIn* m_pIOLogIn = nullptr;

    // "Auflisten": the addresses whose code is the typed one.
    void OnAuflisten();
    // "Adresse dem Benutzer zuweisen".
    void OnZuweisen();
    // "Übernehmen": stores the ticks of the grid that differ from what is stored.
    void OnUebernehmen();
    // "OK" closes without storing; ticks not taken over are asked about first (take them over,
    // leave them, or stay in the dialog).
    void OnOK() override;

    QTableWidget* Grid() const;
    // In list order: the users, the addresses found, the chosen user's addresses (grid rows),
    // and the field numbers of the grid's check-box columns (from column 1).
    const QList<uint32_t>& UserNumbers() const { return m_userNrs; }
    const QList<uint32_t>& FoundAddresses() const { return m_found; }
    const QList<uint32_t>& AssignedAddresses() const { return m_assigned; }
    const QList<uint32_t>& FieldNumbers() const { return m_fields; }

protected:
    bool OnInitDialog() override;
    bool OnHelpInfo() override;
    QWidget* CreateControl(const ControlTemplate& control) override;

private:
    void SetTexts();
    void BuildColumns();
    void OnSelectUser();
    void OnSelectAddress();
    void UpdateAssignButton();
    // The chosen user's addresses and their released fields, read afresh.
    void ShowAddresses();
    // 0 when no user is chosen.
    int ChosenUser() const;
    // A box of the grid whose tick differs from what is stored.
    struct Change {
        int32_t address;
        int32_t field;
        bool ticked;
    };
    QList<Change> PendingChanges() const;
    // The fields of the address last read, separated by blanks, without blanks at the ends and
    // with each pair of neighbouring blanks made one.
    QString AddressText(bool withCode) const;
    QString Msg(int number) const;
    QString DlgText(int number) const;

    std::unique_ptr<CIOAdminUser> m_users;
    std::unique_ptr<CIOAdressenVoll> m_address;
    std::unique_ptr<CIODatenschutz> m_privacy;
    QList<uint32_t> m_userNrs;
    QList<uint32_t> m_found;
    QList<uint32_t> m_assigned;
    QList<uint32_t> m_fields;
    QStringList m_titles;
    uint32_t m_chosenAddress = 0; // the address last chosen in the list found
    int m_nLanguage = 1;
};
