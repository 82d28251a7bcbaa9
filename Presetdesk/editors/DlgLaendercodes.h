#pragma once
// The country codes (LKZL) with the settings the address formatting of each country needs.
// The list marks with '!' every country for which the system offers no locale. A new country
// starts as a copy of the clicked one. The table stays locked while the editor is open.

#include "PresetdeskDialog.h"
#include "postal/LandDaten.h"

#include <QStringList>
#include <memory>

class CIOLandDaten;

class CDlgLaendercodes : public CPresetdeskDialog {
    Q_OBJECT
public:
    // The list icons.
    enum { IconTelephony = 0, IconNoLocale = 1 };

    explicit CDlgLaendercodes(QWidget* parent = nullptr);
    ~CDlgLaendercodes() override;

    void OnClickList(int row);
    void OnNeu();
    void OnAendern();
    void OnLoeschen();

    const QStringList& Codes() const { return m_codes; }
    int ClickedRow() const { return m_nClicked; }
    // The icon of each row, in list order.
    const QList<int>& Icons() const { return m_icons; }

public slots:
    void done(int result) override;

protected:
    bool OnInitDialog() override;

private:
    void FillList();
    void EnableStoring();
    void OnChangeCode();
    void OnChangeName();
    // Steps 1 and 2 of "Neu" and "Ändern": false when another row has the code (it is shown).
    bool TakeTyped();
    void Highlight(int row);

    std::unique_ptr<CIOLandDaten> m_io;
    CLandDaten m_record;
    QStringList m_codes;
    QList<int> m_icons;
    QStringList m_layouts;
    int m_nClicked = -1;
    bool m_bLocked = false;
};
