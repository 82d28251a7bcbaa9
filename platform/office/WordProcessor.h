#pragma once
// The word processor as the letter, template and placeholder code drives it: an application
// connection, its documents, ranges of their text with a find that replaces, form fields, text
// boxes, the insertion point and the mail merge. Every object is a reference (shared_ptr) that
// keeps what it refers to alive.
//
// Failure: no member throws. A member that fails answers false, or a null reference where it
// returns an object; the caller then drops the connection and creates it again, as it would
// after a failed automation call.

#include <QList>
#include <QString>

#include <memory>
#include <optional>

// Wrap of a find at the end of its range.
enum WordFindWrap { kWordFindStop = 0, kWordFindContinue = 1, kWordFindAsk = 2 };
// What a find replaces.
enum WordReplace { kWordReplaceNone = 0, kWordReplaceOne = 1, kWordReplaceAll = 2 };
// Shape types.
enum WordShapeType { kWordShapeOther = 1, kWordShapePicture = 13, kWordShapeTextBox = 17 };
// Mail-merge main document types.
enum WordMergeType { kWordFormLetters = 0 };

// The arguments of a find, in the word processor's order. Wildcards, sounds-like, word forms,
// backward search and format search are not offered here: asking for one fails the call.
struct CWordFindArgs {
    QString findText;
    bool matchCase = false;
    bool matchWholeWord = false;
    bool matchWildcards = false;
    bool matchSoundsLike = false;
    bool matchAllWordForms = false;
    bool forward = true;
    int wrap = kWordFindStop;
    bool format = false;
    std::optional<QString> replaceWith; // not given: nothing is replaced
    int replace = kWordReplaceNone;
};

// One placeholder and its value, for a serial letter.
struct CWordReplacement {
    QString placeholder;
    QString value;
};
using CWordReplacements = QList<CWordReplacement>;

class IWordFind {
public:
    virtual ~IWordFind() = default;
    // Looks for the text from where the last call of this object ended and replaces as asked;
    // *found says whether it was there. A find object passes over its range once: what it
    // has found or inserted lies behind it, so a loop "while found" ends even when a value
    // holds its own placeholder. False: the call failed.
    virtual bool Execute(const CWordFindArgs& args, bool* found) = 0;
};

class IWordRange {
public:
    virtual ~IWordRange() = default;
    virtual std::shared_ptr<IWordFind> Find() = 0;
    // The text as shown: paragraphs and line breaks end in "\n", a tab is "\t".
    virtual bool Text(QString* text) = 0;
    // Only the range of a form field takes a text; it is stored as it comes.
    virtual bool SetText(const QString& text) = 0;
    // Puts the insertion point at the end of the range.
    virtual bool Select() = 0;
};

class IWordFormField {
public:
    virtual ~IWordFormField() = default;
    virtual std::shared_ptr<IWordRange> Range() = 0;
};

// The fields of a document as they were when the collection was taken; indexes from 1.
class IWordFormFields {
public:
    virtual ~IWordFormFields() = default;
    virtual bool Count(long* count) = 0;
    virtual std::shared_ptr<IWordFormField> Item(int index) = 0;
};

class IWordTextFrame {
public:
    virtual ~IWordTextFrame() = default;
    // *hasText non-zero when the frame holds text.
    virtual bool HasText(long* hasText) = 0;
    virtual std::shared_ptr<IWordRange> TextRange() = 0;
};

class IWordShape {
public:
    virtual ~IWordShape() = default;
    virtual bool Type(long* type) = 0;
    virtual std::shared_ptr<IWordTextFrame> TextFrame() = 0;
};

// The shapes of a document as they were when the collection was taken; indexes from 1.
class IWordShapes {
public:
    virtual ~IWordShapes() = default;
    virtual bool Count(long* count) = 0;
    virtual std::shared_ptr<IWordShape> Item(int index) = 0;
};

class IWordMailMerge {
public:
    virtual ~IWordMailMerge() = default;
    // Put.
    virtual bool MainDocumentType(long type) = 0;
    // The data file of a serial letter; it must exist.
    virtual bool OpenDataSource(const QString& name) = 0;
    // The data file's full path, empty while none is open.
    virtual QString DataSource() const = 0;
};

class IWordDocument {
public:
    virtual ~IWordDocument() = default;
    // The main text: the body, then the headers and footers, each paragraph followed by the
    // text boxes anchored in it, so that a placeholder that stands only in the address window
    // is found too.
    virtual std::shared_ptr<IWordRange> Content() = 0;
    // Input, drop-down, placeholder and user fields of body, text boxes, headers and footers.
    virtual std::shared_ptr<IWordFormFields> FormFields() = 0;
    virtual std::shared_ptr<IWordShapes> Shapes() = 0;
    virtual std::shared_ptr<IWordMailMerge> MailMerge() = 0;
    // Saves under the name ("\" separators of stored paths are read too); a name ending in
    // ".ott" gives a template, ".odt" a text document, any other what the document was made
    // as. An existing file is replaced only
    // once the new one is written in full.
    virtual bool SaveAs(const QString& fileName) = 0;
    // The file last saved to, empty before the first save.
    virtual QString FullName() const = 0;

    // A serial letter: the body becomes one section per recipient, each a copy of the
    // template's body with that recipient's replacements (in fields, text and text boxes),
    // every section after the first on a new page. Headers and footers are shared by all
    // sections and keep their placeholders for the passes over the whole document.
    virtual bool SerialLetter(const QList<CWordReplacements>& recipients) = 0;
    // Shows the document through the shell service: the file it was saved to when nothing
    // changed since, else the current state saved under a new name in the application's
    // folder of unsaved documents.
    virtual bool Show() = 0;
    // The file the last Show opened or failed to open; empty when it could make no file.
    virtual QString ShownName() const = 0;
};

class IWordDocuments {
public:
    virtual ~IWordDocuments() = default;
    // A new document on the template (.ott or .odt; relative to the open folder), or an empty
    // one when the template is empty. A date field of the template that shows the current day
    // keeps, in the new document, the day it was made. NewTemplate makes the document a
    // template (its date fields stay as they were). The document becomes the active one and
    // stays open with the application until the next one is added; a caller that keeps a
    // reference keeps it longer.
    virtual std::shared_ptr<IWordDocument> Add(const QString& templatePath = QString(),
                                               bool newTemplate = false) = 0;
};

// Typing at the insertion point of the active document.
class IWordSelection {
public:
    virtual ~IWordSelection() = default;
    virtual bool TypeText(const QString& text) = 0;
    virtual bool TypeParagraph() = 0;
};

// The connection. It is made as a whole or not at all (see COdtApplication::Create).
class IWordApplication {
public:
    virtual ~IWordApplication() = default;
    virtual std::shared_ptr<IWordDocuments> Documents() = 0;
    // Null while no document is open.
    virtual std::shared_ptr<IWordDocument> ActiveDocument() = 0;
    virtual std::shared_ptr<IWordSelection> Selection() = 0;
    // Put. Documents are files processed in the program, shown only by IWordDocument::Show:
    // these two change nothing and always succeed.
    virtual bool Visible(bool visible) = 0;
    virtual bool ScreenUpdating(bool on) = 0;
    // The folder against which relative template names are read; it must exist.
    virtual bool ChangeFileOpenDirectory(const QString& folder) = 0;
};
