#pragma once
// The editor of the gift articles (dialog 176): name, net value and VAT rate of each article,
// the two amounts typed into masked fields with two decimals ("000,00" and "00,00"). A field
// is read up to its first untyped place, so "012,5_" is 12,50 and "1__,__" is 1,00. A new
// article has no stock; a changed one keeps its stock.

#include "DlgGeschenkEditor.h"

#include "address/GVArtikel.h"

#include <memory>

class CIOGVArtikel;
class CMaskEdit;

class CDlgGeschenkartikel : public CDlgGeschenkEditor {
    Q_OBJECT
public:
    explicit CDlgGeschenkartikel(QWidget* parent = nullptr);
    ~CDlgGeschenkartikel() override;

    // Hundredths as the list shows them: 1250 as "12.50".
    static QString ListAmount(int hundredths);
    // Hundredths as a field of `digits` places before the comma shows them: 1250 in three
    // places as "012,50"; larger values keep their last digits.
    static QString FieldAmount(int hundredths, int digits);
    // A field's text in hundredths: read as a decimal number up to the first character that
    // cannot belong to it, "," as the decimal point.
    static int TypedAmount(const QString& text);

protected:
    QWidget* CreateControl(const ControlTemplate& control) override;
    bool Open() override;
    int Lock() override;
    void Unlock() override;
    void ListKeys(QList<uint32_t>* keys) override;
    bool ReadRow(int key, QStringList* columns) override;
    void ShowClicked(int key) override;
    void PrepareFields(bool opening) override;
    void AddTyped(const QString& name) override;
    void ModifyTyped(const QString& name) override;
    void DeleteClicked() override;

private:
    CMaskEdit* Field(int id) const;
    void SetField(int id, const QString& text);
    void Take(const QString& name, CGVArtikel* record) const;

    std::unique_ptr<CIOGVArtikel> m_table;
    CGVArtikel m_record; // the article clicked last
};
