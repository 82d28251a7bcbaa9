#pragma once
// "Attributsverteilung": one attribute, picked in the tree of the attributes the user may
// use, given to every address of his collection pool or taken from all of them. The user may
// run several distributions before he closes the dialog with "Beenden".

#include "TesDialog.h"
#include "templates/AttrVerteilungTemplate.h"

#include <QIcon>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>

class CAttribut;
class CIOAttribute;
class CIOLogIn;
class CLogIn;
class CPoolDocument;
class CTesTreeCtrl;
class QTreeWidgetItem;

class CDlgAttrVerteilung : public CTesDialog {
    Q_OBJECT
public:
    using enum AttrVerteilungTemplate::Control;
    // The contact-history events of giving and of taking an attribute.
    enum { AssignEvent = 26, RemoveEvent = 27 };

    explicit CDlgAttrVerteilung(QWidget* parent = nullptr);
    ~CDlgAttrVerteilung() override;

    CPoolDocument* m_pDoc = nullptr;
    CLogIn* m_pLogIn = nullptr;
    CIOLogIn* m_pIOLogIn = nullptr;

    CTesTreeCtrl* Tree() const;
    // The attribute selected last; ATTRNR 0 when none.
    const CAttribut& Selected() const { return *m_pAttribut; }
    QString TipText() const { return m_strTipText; }

    // --- Handlers -----------------------------------------------------------------------------
    void OnSelChanged();
    void OnZuweisen();
    void OnWegnehmen();
    void OnAusfuehren();

protected:
    bool OnInitDialog() override;

private:
    void SetTexts();
    void FillTree();
    QString Msg(int number) const;

    std::unique_ptr<CIOAttribute> m_pIOAttribute;
    std::unique_ptr<CAttribut> m_pAttribut;
    QList<int32_t> m_attrNumbers;
    QStringList m_attrNames;
    QList<int32_t> m_attrLevels;
    QList<int32_t> m_attrOnceOnly;
    QList<QIcon> m_images;
    QString m_strTipText;
    bool m_bFilling = false;
};
