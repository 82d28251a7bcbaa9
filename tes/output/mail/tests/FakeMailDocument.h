/*
 * Answers the questions of a mail dialog from public fields that the caller sets before it runs
 * the dialog, and from literals. What a dialog changes stays in the same fields and can be read
 * afterwards: LoadSender appends to loaded, and SetExtensionOnly sets the flag that
 * ReplaceSenderPlaceholders then uses to choose the phone number. Nothing here touches the
 * database; its pointer is only handed on.
 */
#pragma once
// A document for the mail dialogs without the main program: fixed senders and placeholders,
// sender and recipient values that the placeholder replacement fills in, and a record of the
// senders loaded and of the extension-only flag.

#include "MailDocument.h"

#include <QMap>

class FakeMailDocument : public CMailDocument {
public:
    CTextTable* Texts() const override { return texts; }
    bool IsFunctionAllowed(int n) const override { return rights.contains(n); }
    CExDatabase* Database() const override { return database; }
    // A channel without an entry in the map gives an empty string; the suffix below works the same
    // way.
    QString AddressPrefix(int channel) const override { return prefixes.value(channel); }
    QString AddressSuffix(int channel) const override { return suffixes.value(channel); }
    bool AccountOwnerOption() const override { return accountOwner; }
    QStringList SenderPlaceholders() const override {
        return {QStringLiteral("[AbsVorname]"), QStringLiteral("[AbsName]"),
                QStringLiteral("[AbsTelefon]")};
    }
    QStringList RecipientPlaceholders() const override {
        return {QStringLiteral("[EmpfAdresse]"), QStringLiteral("[EmpfName]")};
    }
    // Number i and name i belong together, so both lists need the same length and order.
    void ListSenders(bool ownDepartment, QList<uint32_t>* tesNrs, QStringList* names) override {
        *tesNrs = ownDepartment ? QList<uint32_t>{11} : QList<uint32_t>{11, 12};
        *names = ownDepartment ? QStringList{"Anna Ärger"} : QStringList{"Anna Ärger", "Bernd Bär"};
    }
    void LoadSender(long tesNr) override { loaded << tesNr; }
    bool ExtensionOnly() const override { return extensionOnly; }
    void SetExtensionOnly(bool on) override { extensionOnly = on; }
    // Works on a copy. A placeholder without a replacement here, such as [AbsVorname], stays in
    // the text.
    QString ReplaceSenderPlaceholders(const QString& text) override {
        QString t = text;
        t.replace(QStringLiteral("[AbsName]"), QStringLiteral("Ärger"));
        // "Tel. [AbsTelefon]" becomes "Tel. 17" with the flag on and "Tel. 030 1234-17" with it
        // off.
        t.replace(QStringLiteral("[AbsTelefon]"),
                  extensionOnly ? QStringLiteral("17") : QStringLiteral("030 1234-17"));
        return t;
    }
    QString ReplaceRecipientPlaceholders(const QString& text) override {
        QString t = text;
        // One placeholder turns into four lines, so the text gains three line breaks.
        t.replace(QStringLiteral("[EmpfAdresse]"),
                  QStringLiteral("Firma Müller\nHerrn Jörg Müller\nHauptstr. 1\n10115 Berlin"));
        return t;
    }
    QString ProgramFolder() const override { return folder; }
    int HelpFile() const override { return 0; }

    // Nothing here deletes the two pointers; the caller keeps both objects alive while a dialog
    // uses the document.
    CTextTable* texts = nullptr;
    CExDatabase* database = nullptr;
    QList<int> rights;
    QMap<int, QString> prefixes;
    QMap<int, QString> suffixes;
    bool accountOwner = false;
    bool extensionOnly = true;
    QList<long> loaded;
    QString folder;
};
