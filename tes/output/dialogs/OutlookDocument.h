#pragma once
// What the appointments and contacts export asks of the document that opens it. The main
// program's document answers through a small adapter; the dialog's tests use a double.

#include <QList>
#include <QString>

#include <cstdint>

class CAdressFormatierer;
class CTextTable;

class COutlookDocument {
public:
    // The preferred communication fields whose names preselect the four kind lists.
    enum Preferred { Telefon, Telefax, Email, Mobil };

    virtual ~COutlookDocument() = default;

    virtual CTextTable* Texts() const = 0;
    // The document's formatter: field texts, privacy and the list's marked addresses.
    virtual CAdressFormatierer* Formatter() const = 0;
    // The display name of a field code in the user's language.
    virtual QString FieldName(int code) const = 0;
    // The name of the preferred field, empty when the stock designates none.
    virtual QString PreferredFieldName(Preferred which) const = 0;
    // The field code of the internet address, 0 when the stock designates none.
    virtual int InternetField() const = 0;
    // Every address the user may see: the selection of an empty evaluation under the
    // document's filters.
    virtual QList<uint32_t> AllAddresses() = 0;
    // Names the stock in the UIDs of what the export writes, so that two stocks exported to
    // the same files never replace each other's items.
    virtual QString StockKey() const = 0;
    // The process chosen in the info window, -1 for none.
    virtual int CurrentProcess() const = 0;
    // One contact-history event for every address; the info window shows it.
    virtual bool AddEvent(const QList<int32_t>& tesNrs, int process, int type,
                          const QString& details) = 0;
    // The text of pane 0 of the main frame.
    virtual void SetStatusText(const QString& text) = 0;
};
