#pragma once
// The communication media: at most 25 kinds of communication entry, medium n kept in column
// KOMMn of every address. Besides new, change and delete the user drags a row to a new place,
// which only changes the order they are listed in. Deleting a medium takes its entries,
// releases, filter conditions and output elements away. The table stays locked while the
// editor is open.

#include "PresetdeskDialog.h"
#include "lookup/KommMedium.h"

#include <QList>
#include <cstdint>
#include <memory>

class CDragListCtrl;
class CIOKommMedien;

class CDlgKommMedien : public CPresetdeskDialog {
    Q_OBJECT
public:
    explicit CDlgKommMedien(QWidget* parent = nullptr);
    ~CDlgKommMedien() override;

    void OnClickList(int row);
    void OnNeu();
    void OnAendern();
    void OnLoeschen();
    // After a drop: the new order is stored, with function 10 only.
    void OnReorder();

    CDragListCtrl* List() const;
    const QList<uint32_t>& Numbers() const { return m_numbers; }

public slots:
    void done(int result) override;

protected:
    bool OnInitDialog() override;
    QWidget* CreateControl(const ControlTemplate& control) override;

private:
    void FillList();
    bool Protecting() const;
    int RowOfName(const QString& name) const;
    void Highlight(int row);

    std::unique_ptr<CIOKommMedien> m_io;
    CKommMedium m_record;
    QList<uint32_t> m_numbers;
    int m_nClicked = -1;
    bool m_bLocked = false;
};
