#pragma once
// The output commands of a logon: the red addresses in an output format to the clipboard, into
// a file or onto labels, by the format's submenu or through the choice of the target, the copy
// of the red addresses for a personal-information program, and the row menu's web page and
// web or workbook formats. The document owns it.

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>

class CAdresse;
class CAdressCache;
class CAdressFormatierer;
class CFEtiPreview;
class CIOAdressen;
class CIOLogIn;
class CInfoData;
class CLogIn;
class COutputDialogDocument;
class CSavedItemLists;
class CTextTable;
class QWidget;

// What the output commands need of the program.
class COutputHost {
public:
    virtual ~COutputHost() = default;
    virtual CTextTable* Texts() const = 0;
    virtual CLogIn* LogIn() const = 0;
    virtual CIOLogIn* IOLogIn() const = 0;
    virtual CIOAdressen* Addresses() const = 0;
    // Null while nobody is logged on.
    virtual CAdressFormatierer* Formatter() const = 0;
    virtual CAdressCache* Cache() const = 0;
    // The record a format's head is rendered on.
    virtual CAdresse& HeadRecord() const = 0;
    // The list row the row menu was opened on (1-based).
    virtual int ContextRow() const = 0;
    // The seven preferred communication fields; the second is the web page.
    virtual const QList<int>& PreferredKommFields() const = 0;
    // The web and workbook formats of the row menu.
    virtual const QStringList& LinkFormatNames() const = 0;
    // The output submenus' formats and their check marks.
    virtual CSavedItemLists& SavedItems() = 0;
    // The numbers of the red rows become the marked numbers; false, after the message, when
    // there is none.
    virtual bool TakeMarkedNumbers(int messageWhenNone) = 0;
    virtual QList<uint32_t>& MarkedNumbers() = 0;
    virtual void SetStatusText(const QString& text) const = 0;
    virtual void SetStatusMessage(int number) const = 0;
    // The contact history; null while nobody is logged on.
    virtual CInfoData* InfoData() const = 0;
    // The info window's process, -1 without the window.
    virtual int CurrentProcess() const = 0;
    // The info window shows the current address's events again.
    virtual void RefreshEvents() = 0;
    // The window that owns the dialogs.
    virtual QWidget* Window() const = 0;
    // The output dialog's view of the program.
    virtual COutputDialogDocument* OutputDialogDocument() = 0;
};

class CTesOutput {
public:
    explicit CTesOutput(std::unique_ptr<COutputHost> host);
    ~CTesOutput();

    // The red addresses in the format of the submenu item to the clipboard, into a file, onto
    // labels, or to the target chosen in the output dialog.
    void OnAusgabeZwischenablage(int id);
    // False when the item names no format or the file was not written; true otherwise, also
    // without a red address.
    bool OnAusgabeDatei(int id);
    // The serial letter's data: OnAusgabeDatei into a file of the letter's own beside the
    // format's file (LetterDataPath), so that the format's own file stays as it was.
    bool WriteLetterDataFile(int id);
    // "name_serienbrief.suffix" in the folder of the format's file.
    static QString LetterDataPath(const QString& formatFile);
    // Opens the label preview of the red addresses in the format.
    void OnAusgabeEtikettendruck(int id);
    // "Drucken..." of the label preview.
    void OnEtikettenDrucken();
    CFEtiPreview* LabelPreview() const;
    void OnAusgabeAusgabeformate(int id);
    // The red addresses in the built-in format of a personal-information program to the
    // clipboard; nothing without a red address.
    void CopyMarkedForOutlook();
    // The row menu: the web page of the context row's address, and its web or workbook format
    // (ID_LINK_FORMAT_BASE + i): a web address built from the address, or the red addresses
    // (the context row's alone without red ones) in a named format filling a spreadsheet.
    void OnInternetSeiteOeffnen();
    void OnKontextAusgabeformat(int id);
    // The format name of an output submenu's item; message 97 for an item that names none.
    QString OutputFormatName(int id) const;
    // The id of the format's item in an output submenu; 0 when it is not there.
    int OutputFormatId(int baseId, const QString& name) const;
    // A default printer, or message 613; true when there is one.
    bool HasDefaultPrinter() const;
    // Asks for the file of a format without a file name, under the title (empty: the
    // dialog's own); empty when cancelled. The dialog starts in the folder last used for it.
    QString ChooseOutputFile(const QString& proposed, const QString& title = QString());

    // Asks for the file of a format without a file name; empty when cancelled. Tests answer.
    std::function<QString(const QString& proposed, const QString& title)> m_chooseOutputFile;
    // Where filled spreadsheets are written; empty: the user's documents folder. Tests set it.
    QString m_workbookFolder;

private:
    QString Msg(int number) const;
    // The file output of OnAusgabeDatei; `letterData` writes the serial letter's own file.
    bool WriteOutputFile(int id, bool letterData);
    // One contact-history event of the kind for the red addresses, under the info window's
    // process; the info window shows the current address's events again.
    void RecordOutputEvents(int type, const QString& formatName);
    // The clipboard's lines into a new file of the template named by a workbook format, opened
    // through the shell.
    void PasteToWorkbook(const QString& templateField);
    // Opens a web address through the shell, or names it when the shell refuses it.
    void OpenWebAddress(const QString& url);

    std::unique_ptr<COutputHost> m_host;
    QPointer<CFEtiPreview> m_pLabelPreview;
    // The format the label preview was opened for.
    QString m_strLabelFormat;
};
