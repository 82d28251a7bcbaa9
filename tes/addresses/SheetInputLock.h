#pragma once
// A read-only address sheet takes no input that it would throw away. While the sheet shows an
// address in edit mode that the user may not change, its text fields are read-only (their text
// can still be selected and copied), and its combo boxes, check boxes and radio buttons ignore
// the clicks, the wheel and the keys that would change them; the search form and a new address
// take input as always. A text field is given back only when the lock made it read-only: one
// that its template or its page keeps read-only stays so.

#include <QObject>

class CDlgAdresse;
class QKeyEvent;

class CSheetInputLock : public QObject {
public:
    // Made by the sheet, which it watches until the sheet goes.
    explicit CSheetInputLock(CDlgAdresse* sheet);

    // Whether the sheet refuses input now: read-only, in edit mode.
    bool Refuses() const;
    // The text fields of every page as the sheet's state asks. The sheet calls it after each
    // load and the pages around their activation, so that a page decides on its fields after
    // the lock has given them back.
    void Sync();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static bool ChangesChoice(const QKeyEvent* key, bool editableCombo);

    CDlgAdresse* m_pSheet;
};
