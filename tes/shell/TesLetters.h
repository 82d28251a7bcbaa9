#pragma once
// The letter and template commands of a logon: the letters, templates and contact-history
// dialogs, and the one connection to the word processor, made by the first run that needs it
// and dropped at the logoff. The document owns it.

#include "LetterDocument.h"

#include <QString>

#include <functional>
#include <memory>

class QWidget;

// What the letter commands need of the program: what their dialogs ask, and the red addresses,
// the logon's state and the window.
class CLettersHost : public CLetterDocument {
public:
    // The numbers of the red rows become the marked numbers; false, after the message, when
    // there is none.
    virtual bool TakeMarkedNumbers(int messageWhenNone) = 0;
    // True when an administrator logged the user off meanwhile (he has been told).
    virtual bool WasLoggedOff() = 0;
    // The window that owns the dialogs.
    virtual QWidget* Window() const = 0;
};

class CTesLetters {
public:
    explicit CTesLetters(std::unique_ptr<CLettersHost> host);
    ~CTesLetters();

    // "Briefe...": a letter for the red address or a serial letter for the red addresses.
    void OnBriefe();
    // "Word-Vorlagen...": a new template with the chosen placeholders.
    void OnWordVorlagen();
    // The contact-history dialog for the red addresses with the two senders; false when no
    // file was named, else its path (0 a text file, 1 a word-processor document).
    bool RunContactHistoryDialog(int wordDocument, long sender1, long sender2, QString* path);

    // The connection as the dialogs reach it (CLetterDocument): made when missing, or dropped
    // and made anew.
    std::shared_ptr<IWordApplication> Word() const { return m_pWord; }
    std::shared_ptr<IWordApplication> ConnectWord();
    std::shared_ptr<IWordApplication> ReconnectWord();
    // The logoff lets the connection go; documents already shown stay.
    void Disconnect() { m_pWord.reset(); }
    // The save dialog of a new document (CLetterDocument::ChooseDocumentFile).
    QString ChooseDocumentFile(const QString& title, const QString& proposed,
                               const QString& filter) const;
    // The same dialog for a file of the suffix.
    static QString AskLetterFile(const QString& title, const QString& proposed,
                                 const QString& filter, const QString& suffix);

    // The one connection to the word processor, made by the first run that needs it.
    std::shared_ptr<IWordApplication> m_pWord;
    // Makes a connection, null when none can be made; tests put their own in.
    std::function<std::shared_ptr<IWordApplication>()> m_createWord;
    // Asks for the file of a new document (title, proposal, file filter); empty when
    // cancelled. Tests answer.
    std::function<QString(const QString& title, const QString& proposed, const QString& filter)>
        m_chooseLetterFile;

private:
    QString Msg(int number) const;
    // After a run the word processor comes forward with what it made; a connection that went
    // away is made anew. False when the document could not be shown (reported here).
    bool BringWordForward();

    std::unique_ptr<CLettersHost> m_host;
};
