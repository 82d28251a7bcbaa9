#pragma once
// "Briefe und Dokumente erzeugen": a letter for one marked address or a serial letter for
// several, made in the word processor from a template of the sender's folder, with a sender and
// a second sender, its contact-history event and, on request, its contact-history document.
// The passes that fill the placeholders of a new document are members here as well.

#include "TesDialog.h"
#include "WordProcessor.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>

class CLetterDocument;
class CPellform;

class CDlgBriefe : public CTesDialog {
    Q_OBJECT
public:
    enum {
        IDC_KONTAKTHISTORIE = 1432,
        IDC_ALLGEMEIN = 1296,
        IDC_PERSOENLICH = 1054,
        IDC_FORMAT = 1411,
        IDC_ABSENDER2 = 1406,
        IDC_ABSENDER = 1405,
        IDC_VORLAGEN = 1404,
        IDC_EIGENE_ABTEILUNG = 1295,
        IDC_ALLE = 1053,
        IDC_VORLAGEN_TEXT = 1367,
        IDC_ABSENDER_TEXT = 1368,
        IDC_ABSENDER2_TEXT = 1369,
        IDC_FORMAT_TEXT = 1373,
        IDC_HINWEIS1 = 1385,
        IDC_HINWEIS2 = 1410,
        IDC_HINWEIS3 = 1414,
    };
    // Contact-history event types of a single and a serial letter.
    enum { SingleLetterEvent = 3, SerialLetterEvent = 4 };

    explicit CDlgBriefe(QWidget* parent = nullptr);
    ~CDlgBriefe() override;

    CLetterDocument* m_pDoc = nullptr;

    // The template folder of the list and the row the last click hit (-1: none).
    const QString& TemplateFolder() const { return m_strTemplateFolder; }
    int HitRow() const { return m_nHitRow; }
    bool IsSingle() const { return m_bSingle; }

    // One placeholder pass over the document: level 0 the recipient ("[Empf"), 1 a sender
    // ("[Abs", or "[2Abs" for the second sender, whose pass also removes "[TextAnfang]").
    // False when a call of the word processor failed; the pass ends there.
    static bool ReplacePlaceholders(CLetterDocument& doc, IWordDocument& document, int level,
                                    bool secondSender);
    // The document's main text holds the text as a whole word, in this letter case.
    static bool DocumentContains(IWordDocument& document, const QString& text, bool* contains);
    // Every occurrence in the form fields (whole text), the main text and the text boxes.
    static bool ReplaceInDocument(IWordDocument& document, const QString& placeholder,
                                  const QString& value);
    // The recipient placeholders of the document with each marked address's values, for a
    // serial letter that the document makes with one section per address.
    static bool RecipientReplacements(CLetterDocument& doc, IWordDocument& document,
                                      const QList<uint32_t>& numbers,
                                      QList<CWordReplacements>* recipients);

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FillTemplateList();
    void FillSenderLists();
    void OnAlle();
    void OnEigeneAbteilung();
    void OnAllgemein();
    void OnPersoenlich();
    // The address number of a sender list's selection; -1 for "<leer>".
    int32_t SelectedSender(int listId) const;
    // The run after the checks; false when it stopped with the dialog left open.
    bool Run();

    std::unique_ptr<CPellform> m_pPellform;
    QList<uint32_t> m_senderNumbers; // parallel to the sender lists, -1 first
    QStringList m_senderNames;
    bool m_bSingle = false;
    int m_nHitRow = -1;
    QString m_strTemplateFolder;
    QString m_strDocName;
    QString m_strDocFolder;
};
