#pragma once
// What the status bar's panes say that the document decides: the message pane's text or
// message (shown again in the new language after a switch), and the count pane's address
// counts, which are asked of the database at most every few seconds or when the selection
// changed; while the address sheet's search has a result line, the count pane shows that.

#include <QString>

#include <cstdint>
#include <memory>

class CIOLogIn;
class CLogIn;
class QLabel;

// What the panes take of the window, the texts, the logon and the list.
class CStatusPanesHost {
public:
    virtual ~CStatusPanesHost() = default;
    // The main window is there; its message pane may still be missing.
    virtual bool HasWindow() const = 0;
    virtual QLabel* MessagePane() const = 0;
    virtual QString Msg(int number) const = 0;
    virtual CLogIn* LogIn() const = 0;
    virtual CIOLogIn* IOLogIn() const = 0;
    virtual int RowCount() const = 0;
    virtual bool ShowsCollectionPool() const = 0;
    // FILTERART of the evaluation in force; 0 without one.
    virtual int BaseSet() const = 0;
};

class CStatusPanes {
public:
    explicit CStatusPanes(std::unique_ptr<CStatusPanesHost> host) : m_pHost(std::move(host)) {}

    // Shows a text in the message pane.
    void SetText(const QString& text);
    // Shows a message there; a switch of the language shows it again in the new language.
    void SetMessage(int number, const QString& suffix = QString());
    // After a switch of the language: the message again; a free text stays as it is.
    void ShowMessageAgain();
    // While not empty, the count pane shows it (set by the address sheet's search, cleared
    // when the sheet goes).
    void SetSearchResult(const QString& text) { m_strSearchResult = text; }
    // The count pane's text while someone is logged on.
    QString CountText();

private:
    std::unique_ptr<CStatusPanesHost> m_pHost;
    QString m_strSearchResult;
    // The message the message pane shows with its suffix; 0 while it shows another text.
    int m_nMessage = 0;
    QString m_strSuffix;
    // The address counts of the count pane as last asked.
    struct Counts {
        bool valid = false;
        int total = 0;
        int visible = 0;
        int rows = -1;
        bool poolView = false;
        int64_t countedAt = 0; // ms since the epoch
    };
    Counts m_counts;
};
