#pragma once
// The editor of the gift campaigns (dialog 177): name, first and last day of each campaign.
// A date field showing 31.12.9999 stands for no date: a new campaign then gets none, a changed
// one keeps the date it had. A last day before the first becomes the first.

#include "DlgGeschenkEditor.h"

#include "address/GVAktion.h"

#include <memory>

class CDateTimeEditCtrl;
class CIOGVAktionen;

class CDlgAktionen : public CDlgGeschenkEditor {
    Q_OBJECT
public:
    explicit CDlgAktionen(QWidget* parent = nullptr);
    ~CDlgAktionen() override;

    // "%Y%m%d" as the list shows it ("dd.MM.yyyy"); empty unless 8 characters long.
    static QString ShownDate(const QString& stored);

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
    CDateTimeEditCtrl* DateField(int id) const;
    // The field's date as stored ("%Y%m%d"); `unchanged` when it shows no date.
    QString TakenDate(int id, const QString& unchanged) const;
    // The record with the typed name and dates; `from` gives the dates that "no date" keeps.
    void Take(const QString& name, const CGVAktion& from, CGVAktion* record) const;

    std::unique_ptr<CIOGVAktionen> m_table;
    CGVAktion m_record; // the campaign clicked last
};
