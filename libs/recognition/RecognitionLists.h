#pragma once
// The lists the address recognizer reads a text with: the rows of the user's lookup tables,
// and the built-in word lists of the program's data.

#include <QHash>
#include <QList>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringList>

class CExDatabase;
class CLogIn;

// The lists from the lookup tables of the connection, with the rows every recognizer has
// behind them; the country lists run parallel, row by row.
class CRecognitionTableLists {
public:
    // Fills the lists from the lookup tables on the connection (field names, salutations,
    // letter salutations, titles, positions, professions, countries, medium roles).
    void Load(CExDatabase* pDb, CLogIn* pLogIn);

    QStringList fieldNames;
    QStringList salutations;
    QList<int> salutationLetterNos;
    QStringList letterSalutations;
    QStringList titles;
    QStringList countryIds;
    QStringList countryOldIds;
    QStringList countryNames;
    QStringList countryPoBoxNames;
    QStringList countryPfPlzFlags;
    QStringList countryGkPlzFlags;
    // Parallel to the country rows as well: the two-letter code (KENNZ) and the order of
    // postcode and town the letters write (ORTKONV).
    QStringList countryIso2;
    QStringList countryTownForms;
    // Per medium role (see CAdressTextRecognizer's roles): the medium's number and status.
    QList<int> mediumBySlot;
    QList<int> mediumStatusBySlot;
    // Positions (VGPOSITIONEN) and professions (VGBERUFE).
    QStringList positions;
    QStringList professions;
};

// The built-in lists; the word lists hold their entries in order, markers ("*", "+") and
// blanks at either end included.
class CRecognitionWordLists {
public:
    // A greeting or closing formula by itself ("Viele Grüße,", "Kind regards").
    bool IsClosingFormula(const QString& line) const;
    // The length of an attention prefix at the start of the line ("z. Hd. "); 0 for none.
    int AttentionPrefix(const QString& line) const;
    // A text that names a department ("Accounts Payable", "Personalabteilung").
    bool IsDepartment(const QString& text) const;
    // The length of a mark of the one who signs for the company ("i. A. ", "ppa. ") at the
    // start of the line; 0 for none.
    int ProxyMarkPrefix(const QString& line) const;
    // A line that introduces a quoted message ("Am 12.03.2026 um 10:15 schrieb …:", "On …
    // wrote:", "-----Original Message-----").
    bool IsQuoteHeader(const QString& line) const;
    // The line a mail app puts under a message ("Gesendet von meinem iPad", "Sent from my
    // iPhone", "Get Outlook for Android").
    bool IsMailFooter(const QString& line) const;
    // A line of a quoted message's header ("Gesendet: …", "Subject: …").
    bool IsMailHeaderField(const QString& line) const;
    // A word that makes a line an authority, public body or institution ("Stadtverwaltung",
    // "Landratsamt", "Universität", "Kirchengemeinde").
    bool IsInstitutionWord(const QString& word) const;
    // A line led by a department word ("Fachbereich Bauen", "Referat III/2"), the lead and at
    // least one word behind it.
    bool IsDepartmentLine(const QString& line) const;

    QStringList fieldSynonyms;
    QStringList countries;
    QStringList countryPhonePrefixes;
    // The top-level domains that are a country's code, lower case, with the country's ISO
    // code ("de" DEU, "uk" GBR). Codes sold for any use or read as a word (".io", ".tv",
    // ".co", ".ag" of German companies, ".to", ".ly") are not in the list: they say nothing of
    // where the owner sits.
    QHash<QString, QString> countryDomains;
    QStringList salutationWords;
    QStringList degreeWords;
    // Titles written in front of a name that a title table may lack: the Austrian and Swiss
    // ones ("Mag.a", "DI", "Dr.in").
    QStringList titleWords;
    QStringList companyForms;
    QStringList streetPatterns;
    QStringList poBoxWords;
    QStringList phoneLabels;
    QStringList faxLabels;
    QStringList mailMarkers;
    QStringList webMarkers;
    // Labels of a mobile number, and positions that a signature writes on a line of their own
    // ("*" stands for any text).
    QStringList mobileLabels;
    QStringList positionWords;
    // Professions that lead a line of their own ("Notarin", "Fachanwalt für ...").
    QStringList professionWords;
    // Words in front of the person a letter is meant for ("z. Hd.", "c/o", "Attn.").
    QStringList attentionWords;
    // Greetings and closing formulas of a letter or an e-mail ("Mit freundlichen Grüßen").
    QStringList closingFormulas;
    // The lines mail apps add under a message ("*" stands for any text).
    QStringList mailFooters;
    // Departments an attention line may name: "X *" leads the text, "*x" ends one of its
    // words, any other entry is one or more of its words.
    QStringList departmentWords;
    // The codes of the US states, as they stand between the town and the ZIP code.
    QStringList usStateCodes;
    // Marks of the one who signs for the company in front of his name ("i. A.", "ppa.").
    QStringList proxyMarks;
    // The lines that introduce a quoted message ("*" stands for any text), and the fields of a
    // quoted message's header ("Von:", "Subject:").
    QStringList quoteHeaders;
    QStringList mailHeaderFields;
    // Words that lead a department line ("Fachbereich", "Referat", "Dezernat").
    QStringList departmentLeads;
    // Authorities, public bodies and institutions: "*x" ends a word, any other entry is a
    // whole word.
    QStringList institutionWords;
    // Given names in common use, by gender; compared without case.
    QSet<QString> femaleFirstNames;
    // Women's names in German use that are men's in Italian use ("Andrea"), case-folded: in an
    // Italian address they give no salutation.
    QSet<QString> maleInItalianUse;
    QSet<QString> maleFirstNames;

private:
    // The closing formulas and the institution words case-folded, and the quote headers as
    // patterns, made when first asked.
    mutable QStringList m_foldedFormulas, m_foldedFormulasOf;
    struct Globs {
        QList<QRegularExpression> patterns;
        QStringList of;
        // Whether the line matches one of the entries, "*" standing for any text.
        bool Match(const QStringList& entries, const QString& line);
    };
    mutable Globs m_quoteHeaderPatterns, m_mailFooterPatterns;
    mutable QStringList m_foldedInstitutions, m_foldedInstitutionsOf;
};
