#pragma once
// "Attributsfilter erstellen": the document's working attribute filter in three trees, the
// attributes an address may have, must have ("Mit") and must not have ("Ohne"), moved between
// them with the buttons or a double click, and how each set combines. "Filtern" makes the
// working filter the only attribute filter of the current evaluation; "Beenden" leaves the
// working filter as it was when the dialog opened or the archive last gave it.
//
// The opener sets the references below and runs DoModal: 0 after "Filtern" (m_bApply set),
// IDOK after "Beenden".

#include "TesDialog.h"
#include "templates/AttrFilterTemplate.h"

#include <QIcon>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>

class CAttrFilter;
class CAttribut;
class CAuswertung;
class CFilterDocument;
class CIOAttrFilter;
class CIOAttribute;
class CIOLogIn;
class CLogIn;
class CTreeCtrlEx;
class QTreeWidgetItem;

class CDlgAttrFilter : public CTesDialog {
    Q_OBJECT
public:
    using enum AttrFilterTemplate::Control;

    explicit CDlgAttrFilter(QWidget* parent = nullptr);
    ~CDlgAttrFilter() override;

    CFilterDocument* m_pDoc = nullptr;
    CLogIn* m_pLogIn = nullptr;
    CIOLogIn* m_pIOLogIn = nullptr;
    CAttrFilter* m_pAttrFilter = nullptr;
    CAuswertung* m_pAuswertung = nullptr;
    // Set by "Filtern": the document selects the addresses anew.
    bool m_bApply = false;

    CTreeCtrlEx* Verfuegbar() const;
    CTreeCtrlEx* MitBaum() const;
    CTreeCtrlEx* OhneBaum() const;
    // The flags being edited (500 characters) and the copies of ANDMIT and ANDOHNE.
    const QString& Flags() const { return m_strFlags; }
    int32_t AndMit() const { return m_nAndMit; }
    int32_t AndOhne() const { return m_nAndOhne; }
    // The tip of the attribute selected last.
    QString TipText() const { return m_strTipText; }

    // --- Handlers -----------------------------------------------------------------------------
    void OnMit();
    void OnOhne();
    void OnMitZurueck();
    void OnOhneZurueck();
    void OnAlleMit();
    void OnEinesMit();
    void OnEinesOhne();
    void OnGruppeOhne();
    void OnBaeumeOffen();
    void OnFiltern();
    void OnArchiv();
    void OnBericht();

protected:
    bool OnInitDialog() override;
    // "Beenden": nothing is written or applied.
    void OnOK() override;
    QWidget* CreateControl(const ControlTemplate& control) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SetTexts();
    void BuildImages();
    void ReadRecord();
    void WriteRecord();
    void SetRadios();
    void FillTrees();
    // The attribute behind a leaf: its place in the attribute list, -1 for a group or none.
    int IndexOfItem(const QTreeWidgetItem* item) const;
    int Image(int index) const;
    // Gives every selected attribute of the tree the flag, then fills the trees again.
    void MoveSelected(CTreeCtrlEx* source, QChar flag);
    void OnSelChanged(CTreeCtrlEx* tree);
    QString Msg(int number) const;

    std::unique_ptr<CIOAttrFilter> m_pIO;
    std::unique_ptr<CIOAttribute> m_pIOAttribute;
    std::unique_ptr<CAttribut> m_pAttribut;
    // The attribute list in the order the table delivers it.
    QList<int32_t> m_attrNumbers;
    QList<int32_t> m_attrLevels;
    QList<int32_t> m_attrOnceOnly;
    QStringList m_attrNames;
    QList<QIcon> m_images;
    QString m_strFlags;
    int32_t m_nAndMit = 0;
    int32_t m_nAndOhne = 0;
    QString m_strTipText;
    bool m_bFilling = false;
};