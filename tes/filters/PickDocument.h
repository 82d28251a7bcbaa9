#pragma once
// What the address search and the overview list ask of the document that opens them for an
// outside program: the logon, the current address list and its red marks, the number list and
// the recipient that outside programs read afterwards, the filter dialogs of the list. The main
// program's document implements it; the dialogs' tests use a double of their own.

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>

class CAdresse;
class CExDatabase;
class CLogIn;
class CTextTable;
class QWidget;

class CPickDocument {
public:
    virtual ~CPickDocument() = default;

    // The logon's record and its first connection; null while nobody is logged on.
    virtual CLogIn* LogIn() const = 0;
    virtual CExDatabase* FirstConnection() const = 0;
    virtual CTextTable* Texts() const = 0;
    // The names of the address kinds 0 to 5 in the user's language.
    virtual QStringList AddressKindNames() const = 0;

    // The address numbers of the list's rows, row 1 first.
    virtual QList<uint32_t> ListNumbers() const = 0;
    // Row r (1-based) becomes the only red row of the list, and the report shows its address;
    // the list is not scrolled.
    virtual void MarkOnlyRow(int row) = 0;
    // No row of the list is red any more.
    virtual void ClearListMarks() = 0;

    // The number list that outside programs walk: the red rows' numbers (marked) or all
    // rows', with its length; a number by 1-based position.
    virtual long ErfrageTesNrListe(bool marked) = 0;
    virtual long EntnehmeTesNrListe(long index) const = 0;
    // Loads the address into the record that outside programs read; false when there is none.
    virtual bool LeseAdresse(long number) = 0;

    // The address in the built-in output format "INTERNES AF".
    virtual QString FormatInternalAddress(const CAdresse& address) = 0;

    // A second view of the list on the list's own rows, columns and red marks, created as a
    // child of the parent; clicks in it mark rows as clicks in the list do.
    virtual QWidget* CreateOverviewGrid(QWidget* parent) = 0;

    // The dialogs of "verwalten..." of the four kinds of filters; the list follows them.
    virtual void OnSortierfilterVerwalten() = 0;
    virtual void OnSuchfilterVerwalten() = 0;
    virtual void OnBereichsfilterVerwalten() = 0;
    virtual void OnAttributsfilterVerwalten() = 0;
};
