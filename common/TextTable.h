#pragma once

#include <QString>
#include <QStringList>

struct TextTableData;

// Every user-visible text of the three programs in German and English, looked up by
// category and number in the current language. The texts are constants loaded once per
// process; each instance only refers to them, so creating a table is cheap.
class CTextTable {
public:
    enum { Categories = 9, MsgBufferSize = 500 };

    CTextTable();
    virtual ~CTextTable();
    CTextTable(const CTextTable&) = delete;
    CTextTable& operator=(const CTextTable&) = delete;

    // Makes all texts available and sets the language to German.
    void Fill();

    // 1 German, 2 English; any other stored value is repaired to 1 first.
    int GetLanguage();
    void SetLanguage(int language);

    QString GetMsgText(int number);
    // Message `number` in the given language (1 German, 2 English), whatever the current one.
    QString GetMsgTextIn(int language, int number) const;
    // Copies message `number` as UTF-8 into the table's own buffer and returns it. The next
    // call overwrites it. A text longer than the buffer is cut at a character boundary.
    const char* GetMsgBuffer(int number);
    QString GetMenuText0(int number);
    QString GetMenuText1(int number);
    QString GetMenuText(int number);
    QString GetDlgText4(int number);
    QString GetDlgText5(int number);
    QString GetDlgText6(int number);

    // Number of entries of a category (the same in both languages); 0 before Fill.
    int CategorySize(int category) const;

    // A text as a Qt widget caption: "&" before a non-blank character is the access key and
    // stays; "&&" stays; any other "&" ("Mr & Mrs", a trailing "&") is doubled so Qt shows it.
    static QString ToWidgetCaption(const QString& text);

    // A file-type filter of the form "Text files (*.txt)|*.txt|All files (*.*)|*.*||" as the
    // name filters of a Qt file dialog: {"Text files (*.txt)", "All files (*)"}. Join with
    // ";;" for the static QFileDialog functions.
    static QStringList ToQtFileFilters(const QString& windowsFilter);

    // Fills the printf placeholders of a text (%s, %d, %ld, %c) with the arguments in order, in
    // one pass, so that a "%" inside an argument is never taken for a placeholder; "%%" is "%".
    static QString Format(const QString& format, const QStringList& args);

private:
    QString Text(int category, int number);

    const TextTableData* m_texts = nullptr;
    char m_msgBuffer[MsgBufferSize];
    int m_language;
};
