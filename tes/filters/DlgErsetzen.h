#pragma once
// "Suchen und Ersetzen": up to ten rules, each a field, a search text, a replacement and a
// manner (the whole field or every occurrence inside it), run together over the addresses of
// the list that lie in the user's collection pool. The rules live as long as the dialog.
//
// The opener sets the references below and runs DoModal; the dialog refreshes the list itself
// after a run.

#include "TesDialog.h"
#include "templates/ErsetzenTemplate.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

class CFocusComboBox;
class CIOFeldnamen;
class CIOLogIn;
class CLogIn;
class CPoolDocument;
class CTesListBox;
class CTesListCtrl;

class CDlgErsetzen : public CTesDialog {
    Q_OBJECT
public:
    using enum ErsetzenTemplate::Control;
    enum { MaxRules = 10, TextLimit = 41, KindField = 3, LevelField = 4 };

    explicit CDlgErsetzen(QWidget* parent = nullptr);
    ~CDlgErsetzen() override;

    CPoolDocument* m_pDoc = nullptr;
    CLogIn* m_pLogIn = nullptr;
    CIOLogIn* m_pIOLogIn = nullptr;

    // The rules, parallel: field number, "L" (exact) or "I" (inside), search text and
    // replacement as the list shows them.
    const QList<int>& RuleFields() const { return m_ruleFields; }
    const QStringList& RuleManners() const { return m_ruleManners; }
    const QStringList& RuleSearches() const { return m_ruleSearches; }
    const QStringList& RuleReplacements() const { return m_ruleReplacements; }
    int CurrentRule() const { return m_nCurrent; }
    // The field number of each row of the field list.
    const QList<int>& FieldMap() const { return m_fieldMap; }

    // --- Handlers -----------------------------------------------------------------------------
    void OnFieldSelChange();
    void OnHinzu();
    void OnWeg();
    void OnRuleClicked();
    void OnAendern();
    void OnAllesErsetzen();

protected:
    bool OnInitDialog() override;
    QWidget* CreateControl(const ControlTemplate& control) override;

private:
    CTesListBox* Fields() const;
    CTesListCtrl* Rules() const;
    CFocusComboBox* Box(int id) const;
    QString Msg(int number) const;
    void SetTexts();
    void FillFields();
    void Redraw();
    void ShowRule(int index);
    void AddRule();
    QString Caption(int field) const;

    std::unique_ptr<CIOFeldnamen> m_pFeldnamen;
    QStringList m_captions;
    QStringList m_usages;
    QList<int> m_fieldMap;
    QList<int> m_ruleFields;
    QStringList m_ruleManners;
    QStringList m_ruleSearches;
    QStringList m_ruleReplacements;
    int m_nCurrent = -1;
};
