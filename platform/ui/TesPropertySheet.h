#pragma once
// Property sheets: a window of tabbed pages, each page a child dialog built from its template.
// A page is built when it is first shown (its OnInitDialog runs then), is told when it becomes
// the active page (OnSetActive) and may refuse to be left (OnKillActive answers false).
//
// The sheet runs modeless (Create) and has no buttons of its own; closing it asks OnClose,
// which decides whether the window goes.

#include "TesDialog.h"

#include <QDialog>
#include <QList>

class QTabWidget;
class CTesPropertySheet;

class CTesPropertyPage : public CTesDialog {
    Q_OBJECT
public:
    // The template must have the child style.
    explicit CTesPropertyPage(const DialogTemplate& dialogTemplate, QWidget* parent = nullptr);

    CTesPropertySheet* Sheet() const { return m_pSheet; }
    // The tab's caption (the template's caption until set).
    void SetTitle(const QString& title);
    QString Title() const { return m_title; }
    bool IsBuilt() const { return m_bInitialised; }

    // The page becomes the active page; false keeps the previous page active.
    virtual bool OnSetActive();
    // The page is left; false keeps it active. By default takes the controls' values.
    virtual bool OnKillActive();

public slots:
    // Escape asks the sheet to close: a page's control 2 is no cancel button.
    void reject() override { OnCancel(); }

protected:
    // Escape asks the sheet to close; Enter presses the page's default button only.
    void OnOK() override {}
    void OnCancel() override;

private:
    friend class CTesPropertySheet;
    // Builds the controls and runs OnInitDialog once.
    void Initialise();

    CTesPropertySheet* m_pSheet = nullptr;
    QString m_title;
    bool m_bInitialised = false;
};

class CTesPropertySheet : public QDialog {
    Q_OBJECT
public:
    CTesPropertySheet(const QString& caption, QWidget* parent = nullptr, int firstPage = 0);
    ~CTesPropertySheet() override;

    // Pages in tab order; the sheet owns them as children of its tabs.
    void AddPage(CTesPropertyPage* page);
    int GetPageCount() const { return int(m_pages.size()); }
    CTesPropertyPage* GetPage(int index) const;
    int GetPageIndex(const CTesPropertyPage* page) const;
    int GetActiveIndex() const { return m_nActive; }
    CTesPropertyPage* GetActivePage() const { return GetPage(m_nActive); }
    // Leaves the active page and activates the page; false when either refused.
    bool SetActivePage(int index);
    bool SetActivePage(CTesPropertyPage* page) { return SetActivePage(GetPageIndex(page)); }
    void SetPageTitle(int index, const QString& title);
    void SetTitle(const QString& caption) { setWindowTitle(caption); }

    // Modeless run: OnInitDialog, the first page activated, the window shown.
    bool Create();
    // Takes the window away without asking OnClose.
    void DestroyWindow();
    bool IsCreated() const { return m_bCreated; }

protected:
    virtual bool OnInitDialog();
    // The window's close box, Escape on a page, or a close the program sends; by default the
    // window goes.
    virtual void OnClose();
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void OnTabChanged(int index);

    QTabWidget* m_pTabs;
    QList<CTesPropertyPage*> m_pages;
    int m_nFirstPage;
    int m_nActive = -1;
    bool m_bCreated = false;
    bool m_bSwitching = false;
    bool m_bDestroying = false;
};
