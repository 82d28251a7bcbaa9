#pragma once
// The placeholders of letters, serial mails, faxes and text messages: "[Empf...]" for the
// recipient, "[Abs...]" for the sender, each standing for one getter's value; their name
// lists, which the logon fills and which stay until the next one, and the replacement in a
// text.

#include <QString>
#include <QStringList>

class CAutomationDocument;

class CAutomationPlaceholders {
public:
    explicit CAutomationPlaceholders(CAutomationDocument& doc) : m_doc(doc) {}

    // Fills the recipient and sender placeholder names; the logon calls it.
    void BuildPlaceholderLists();
    QString ErsetzeAbsPlatzhalter(const QString& text);
    QString ErsetzeEmpfPlatzhalter(const QString& text);
    long ErfragePlatzhalterListe(short kind);
    QString EntnehmePlatzhalterListe(long index, short kind);
    const QStringList& SenderNames() const { return m_arrAbsPlatzhalter; }
    const QStringList& RecipientNames() const { return m_arrEmpfPlatzhalter; }

private:
    CAutomationDocument& m_doc;
    QStringList m_arrAbsPlatzhalter;
    QStringList m_arrEmpfPlatzhalter;
};
