#pragma once
// What an outside program does with the list of the running program: open the overview list
// or the address search for its user, choose and run an output of the Ausgabe menu, put stored
// filters into the current evaluation and apply it, and ask for the data source of the logon.
// Every entry answers for nothing while nobody is logged on. The main program implements it.

#include <QString>

class CAutomationClient {
public:
    virtual ~CAutomationClient() = default;

    virtual bool AnzeigenListe() = 0;
    virtual bool AnzeigenSuchmaske() = 0;
    virtual bool SetzeAusgabeformat(const QString& name, const QString& kind) = 0;
    virtual bool Ausgeben() = 0;
    virtual QString HoleAdressenstamm() = 0;
    virtual long SetzeSortierfilter(const QString& name, bool own, bool reset) = 0;
    virtual long SetzeSuchfilter(const QString& name, bool own, bool reset, bool add) = 0;
    virtual long SetzeBereichsfilter(const QString& name, bool own, bool reset, bool add) = 0;
    virtual long SetzeAttributsfilter(const QString& name, bool own, bool reset, bool add) = 0;
    virtual bool Filtern() = 0;
};
