#pragma once
// The protocol table of formal titles and salutations as a tree of category, subcategory and
// entry, each entry with an example address line and, as its tip, an example letter
// salutation. The user picks one entry; the caller reads its protocol number.

#include "TesDialog.h"

#include <QIcon>
#include <QList>
#include <memory>

class CSalutationProtocol;
class CTextTable;
class QTreeWidgetItem;

class CDlgAnredeTitel : public CTesDialog {
    Q_OBJECT
public:
    enum { IDC_PROTOKOLL = 1241 };
    // Images of the tree.
    enum { ImageGruppe = 0, ImageEintrag = 1, ImageEintragFrau = 2 };

    explicit CDlgAnredeTitel(QWidget* parent = nullptr);
    ~CDlgAnredeTitel() override;

    // Set by the caller before DoModal: gives the language of caption and buttons; without it
    // the language of the services.
    CTextTable* m_pTexts = nullptr;
    // The protocol number of the entry chosen last, -1 when the choice is a group or nothing;
    // valid whichever button closed the dialog.
    int m_nResult = -1;

    // The letter salutation shown as the tip of the chosen entry; empty for a group.
    QString CurrentTip() const { return m_strTip; }
    // The protocol table the tree was built from; null before the run.
    const CSalutationProtocol* Table() const { return m_table.get(); }

protected:
    bool OnInitDialog() override;
    // Fills the dialog's own table; the built-in catalogue unless overridden.
    virtual bool FillTable(CSalutationProtocol& table);

private:
    void OnSelChange();
    void FillTree();
    QList<QIcon> Images() const;

    std::unique_ptr<CSalutationProtocol> m_table;
    QTreeWidgetItem* m_pCategory = nullptr;
    QTreeWidgetItem* m_pSubCategory = nullptr;
    QString m_strTip;
};
