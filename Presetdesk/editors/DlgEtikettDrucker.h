#pragma once
// The printers of a shared label sheet per user: the users without a printer for the sheet,
// the desktop's printers, and the users with the printer each one prints the sheet on.
// Assigning and removing write at once. A sheet not stored yet (number -1) collects its rows
// under -1 until the label editor's "Neu" stores it; opening the dialog drops such rows, and
// closing it for a stored sheet leaves a copy of its rows there for a "Neu" made from it.

#include "PresetdeskDialog.h"

#include <QList>
#include <QStringList>
#include <cstdint>
#include <memory>

class CIOPrinter;

class CDlgEtikettDrucker : public CPresetdeskDialog {
    Q_OBJECT
public:
    // At most this many users are assigned or removed at once.
    static constexpr int kMaxSelected = 50;

    explicit CDlgEtikettDrucker(QWidget* parent = nullptr);
    ~CDlgEtikettDrucker() override;

    // Set by the caller before DoModal: the sheet's number, -1 for one not stored yet.
    int m_nLabelNr = -1;

    void OnAssign();
    void OnRemove();

    // The user numbers of the users without a printer and of the assignments, in line order.
    const QList<uint32_t>& UsersWithout() const { return m_without; }
    const QList<uint32_t>& UsersAssigned() const { return m_assigned; }

public slots:
    void done(int result) override;

protected:
    bool OnInitDialog() override;

private:
    void FillLists();

    std::unique_ptr<CIOPrinter> m_io;
    QList<uint32_t> m_without;
    QList<uint32_t> m_assigned;
};
