#pragma once
// The attributes: up to 500 named flags that users set on addresses. Besides new, change and
// delete the editor weighs the user's rights per attribute (others' attributes, attributes at
// or below his own level) and extends one attribute by another. Deleting one takes it out of
// every address, filter and user restricted to it, after the shared question. The table stays
// locked while the editor is open.

#include "PresetdeskDialog.h"
#include "address/Attribut.h"

#include <QList>
#include <cstdint>
#include <memory>

class CIOAttribute;

class CDlgAttribute : public CPresetdeskDialog {
    Q_OBJECT
public:
    static constexpr int kMaxAttributes = 500;

    explicit CDlgAttribute(QWidget* parent = nullptr);
    ~CDlgAttribute() override;

    // What a click on the list does; row -1 is a click beside every row.
    void OnClickList(int row);
    void OnNeu();
    void OnAendern();
    void OnLoeschen();
    void OnErweitern();

    const QList<int32_t>& Numbers() const { return m_numbers; }
    int ClickedRow() const { return m_nClicked; }
    // The icon of the list row: 1 once per address, plus 4 a permanent warning or else 2 a
    // warning.
    static int StateIcon(const CAttribut& attribute);

public slots:
    void done(int result) override;

protected:
    bool OnInitDialog() override;

private:
    void FillList();
    bool HasFunction(int n) const;
    // The attribute is out of the user's reach: another's without function 3, or at or below
    // his level without function 4.
    bool Locked(const CAttribut& attribute) const;
    int RowOfName(const QString& name) const;
    void Highlight(int row);
    // The form's values on the record; the number and the creation stamps stay.
    void Typed(CAttribut* pRecord) const;

    std::unique_ptr<CIOAttribute> m_io;
    CAttribut m_record;
    QList<int32_t> m_numbers;
    int m_nClicked = -1;
    bool m_bLocked = false;
};
