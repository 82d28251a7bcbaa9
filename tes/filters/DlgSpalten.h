#pragma once
// "Spalteneinstellungen": the fields the address list can show, one a row in the colour of its
// kind; the user puts the chosen one into a new column in front of the right-clicked one
// ("Einfügen", also Enter), into that column itself ("Ändern"), or removes the column ("
// <Entfernen>" and "Ändern"). The dialog changes the document's current layout in place.
//
// The opener sets the references below and runs DoModal: 0 after "Einfügen", "Ändern" and
// Enter (the document then rebuilds its list), IDCANCEL after "Abbrechen".

#include "TesDialog.h"
#include "templates/SpaltenTemplate.h"

#include <QList>
#include <QString>

#include <cstdint>

class CDrawListBox;
class CFilterDocument;
class CIOLogIn;
class CLogIn;

class CDlgSpalten : public CTesDialog {
    Q_OBJECT
public:
    using enum SpaltenTemplate::Control;

    // The row colours (0x00BBGGRR).
    static constexpr uint32_t kRemoveColour = 0x006400;  // dark green
    static constexpr uint32_t kListColour = 0xff0000;    // blue
    static constexpr uint32_t kOtherColour = 0x960096;   // purple
    static constexpr uint32_t kCommColour = 0x143264;    // brown
    static constexpr uint32_t kSpecialColour = 0x0000ff; // red
    static constexpr uint32_t kPlainColour = 0;          // black

    explicit CDlgSpalten(QWidget* parent = nullptr);

    CFilterDocument* m_pDoc = nullptr;
    CLogIn* m_pLogIn = nullptr;
    CIOLogIn* m_pIOLogIn = nullptr;

    CDrawListBox* Felder() const;
    // The field number of each row; row 0 (" <Entfernen>") holds 0.
    const QList<int>& FieldMap() const { return m_fieldMap; }

    void OnAendern();

protected:
    bool OnInitDialog() override;
    // "Einfügen" and Enter.
    void OnOK() override;
    QWidget* CreateControl(const ControlTemplate& control) override;

private:
    void AddRow(const QString& text, uint32_t colour, int field);
    // The field of the selected row; 0 for none or " <Entfernen>".
    int SelectedField() const;
    static QString Slot(int field);

    QList<int> m_fieldMap;
};
