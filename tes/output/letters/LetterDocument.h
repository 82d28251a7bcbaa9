#pragma once
// What the letter, template and contact-history dialogs ask of the document that opens them:
// the logon, the marked addresses, the automation buffers and getters, the placeholder table,
// the connection to the word processor, the serial data file and the contact history. The
// main program's document answers through an adapter; nothing here knows the shell.

#include "WordProcessor.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>

class CAdressFormatierer;
class CIOLogIn;
class CLogIn;
class CTextTable;

// One placeholder name of the letters: the name with its closing bracket ("Name]"), to follow
// a pass's prefix, and the getter that gives its value for a level (0 recipient, 1 sender).
struct CLetterPlaceholder {
    QString name;
    std::function<QString(short level)> value;
};

class CLetterDocument {
public:
    virtual ~CLetterDocument() = default;

    virtual CTextTable* Texts() const = 0;
    virtual CLogIn* LogIn() const = 0;
    virtual CIOLogIn* IOLogIn() const = 0;
    virtual bool IsFunctionAllowed(int right) const = 0;
    virtual CAdressFormatierer* Formatter() const = 0;
    // The marked addresses of the current command, in list order.
    virtual const QList<uint32_t>& MarkedNumbers() const = 0;

    // The automation buffers: the recipient, the sender record with its address.
    virtual bool LeseAdresse(long number) = 0;
    virtual bool LeseQFAdresse(long number) = 0;
    virtual QString HoleFirma1(short level) = 0;
    virtual QString HoleName(short level) = 0;
    virtual QString HoleDIN5008(const QString& order, short level) = 0;
    // The placeholder names of the letters in the order every pass works through them.
    virtual const QList<CLetterPlaceholder>& Placeholders() const = 0;
    // The names the templates dialog offers: recipient ("[Empf...") and sender ("[Abs...").
    virtual QStringList RecipientPlaceholderNames() const = 0;
    virtual QStringList SenderPlaceholderNames() const = 0;

    // The document's one connection to the word processor; null when none could be made.
    // Connect makes it when it is missing; Reconnect drops it and makes a new one.
    virtual std::shared_ptr<IWordApplication> Word() const = 0;
    virtual std::shared_ptr<IWordApplication> ConnectWord() = 0;
    virtual std::shared_ptr<IWordApplication> ReconnectWord() = 0;

    // The marked addresses in the file format of that name, as the output menu's file item
    // writes them, into a file of the letter's own beside the format's file; false when no
    // item has that name or nothing was written. The contact history gets no file output
    // event for it: the letter's event is the one of the run.
    virtual bool WriteFormatFile(const QString& formatName) = 0;
    // One contact-history event of the type for the addresses, under the info window's process.
    virtual void RecordEvent(const QList<int32_t>& tesNrs, int type, const QString& details) = 0;
    // The info window shows the current address's events again.
    virtual void RefreshEvents() = 0;

    // Save dialogs: the chosen full path, empty when cancelled. The proposal is a path or a
    // bare file name.
    virtual QString ChooseDocumentFile(const QString& title, const QString& proposed,
                                       const QString& filter) = 0;
    virtual QString ChooseDataFile(const QString& proposed) = 0;
};
