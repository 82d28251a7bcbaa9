#pragma once
// The entries that other programs call on the running document, in the order that gives each
// its number: clients call by number (the client library by 2, 3, 6, 7, 13 and 107), so the
// order is a contract. Each entry is bound to the member of the document's object (address
// buffers, senders, placeholders, number list, client) that the program's own callers use, so
// a call from outside and a direct call are one and the same. The argument and result letters
// are those of the bus: n 16-bit, i 32-bit, b truth value, s text.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>

class CAutomationDocument;

struct CAutomationEntry {
    // The caller gets the text through a checked conversion; false with the reason.
    using Call = QVariant (*)(CAutomationDocument& doc, const QVariantList& arguments);

    int id = 0;
    QString name;
    QByteArray arguments;
    char result = 's';
    // Opens a modal dialog: answered when it closes.
    bool modal = false;
    // Starts a piece of work as a menu command does: an administrator's logoff is noticed
    // first, as before every command.
    bool startsWork = false;
    Call call = nullptr;
};

namespace AutomationTable {

// Id 1 is the property of the sender file; the methods follow from id 2.
constexpr int kPropertyId = 1;
constexpr int kCount = 177;

const QList<CAutomationEntry>& Entries();
// Null for an id outside 1..177 or a name of no entry.
const CAutomationEntry* ById(int id);
const CAutomationEntry* ByName(const QString& name);

// What the entry takes, for a caller who got it wrong: "LeseAdresse takes (i): a 32-bit number".
QString Takes(const CAutomationEntry& entry);

// The arguments converted to the entry's types: whole numbers of any width and truth values
// stand for each other within the range of the entry's type (a truth value is 32 bits wide), a
// text only for a text. False with the reason, naming what the entry takes, when they do not
// fit.
bool Convert(const CAutomationEntry& entry, QVariantList* arguments, QString* error);

} // namespace AutomationTable
