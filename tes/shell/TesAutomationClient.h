#pragma once
// What an outside program does with the list of the running program (CAutomationClient):
// the overview list and the address search for its user, an output of the Ausgabe menu
// chosen and run, stored filters put into the current evaluation and applied, the data source
// of the logon. It asks the document through CAutomationClientDocument; the output an outside
// program chose is kept across logoffs.

#include "AutomationClient.h"
#include "CommandMenus.h"

#include <QString>

class CAddressListModel;
class CAuswertung;
class CIOAttrFilter;
class CIOBerFilter;
class CIOLogIn;
class CIOSortFilter;
class CIOSuchFilter;
class CLogIn;
class CPickDocument;
class QWidget;

// What the client takes of the document: the logon, the menu's commands with their state, the
// output submenus, the evaluation with the filter tables, and the list the pick dialogs show.
class CAutomationClientDocument {
public:
    virtual ~CAutomationClientDocument() = default;

    virtual bool IsLoggedOn() const = 0;
    virtual CLogIn* LogIn() const = 0;
    virtual CIOLogIn* IOLogIn() const = 0;
    virtual CCommandMenus::State CommandState(const CommandItem& item) const = 0;
    virtual void OnCommand(int id) = 0;
    // The id of the format's item in an output submenu; 0 when it is not there.
    virtual int OutputFormatId(int baseId, const QString& name) const = 0;
    virtual CAuswertung* Evaluation() const = 0;
    virtual CIOSortFilter* IOSortFilter() const = 0;
    virtual CIOSuchFilter* IOSearchFilter() const = 0;
    virtual CIOBerFilter* IORangeFilter() const = 0;
    virtual CIOAttrFilter* IOAttrFilter() const = 0;
    virtual void UncheckFilterMenus(int kind) = 0;
    virtual void ApplyEvaluation(CAuswertung& evaluation) = 0;
    virtual CAddressListModel* ListModel() const = 0;
    // The main window, which makes way while a pick dialog is open.
    virtual QWidget* MainWindow() const = 0;
};

class CTesAutomationClient : public CAutomationClient {
public:
    CTesAutomationClient(CAutomationClientDocument& doc, CPickDocument& pick)
        : m_doc(doc), m_pick(pick) {}

    bool AnzeigenListe() override;
    bool AnzeigenSuchmaske() override;
    bool SetzeAusgabeformat(const QString& name, const QString& kind) override;
    bool Ausgeben() override;
    QString HoleAdressenstamm() override;
    long SetzeSortierfilter(const QString& name, bool own, bool reset) override;
    long SetzeSuchfilter(const QString& name, bool own, bool reset, bool add) override;
    long SetzeBereichsfilter(const QString& name, bool own, bool reset, bool add) override;
    long SetzeAttributsfilter(const QString& name, bool own, bool reset, bool add) override;
    bool Filtern() override;

private:
    CAutomationClientDocument& m_doc;
    CPickDocument& m_pick;
    // The output an outside program chose: the format's name and its kind letter (C clipboard,
    // E labels, D file).
    QString m_strAusgabeformat;
    QString m_strAusgabeart;
};
