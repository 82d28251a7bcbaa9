#pragma once
// The main window's list of addresses: one row per address of the document's selection, one
// column per field of the layout in force. It holds no address data: the document's list
// model asks the document for every cell as it is drawn. Rows marked red are the grid's
// selected rows; clicks, keys and context menus become calls of the document.

#include "GridView.h"

#include <QList>

class CTesDoc;
class QPrinter;

class CTesView : public CGridView {
    Q_OBJECT
public:
    explicit CTesView(QWidget* parent = nullptr);
    ~CTesView() override;

    // The first call sets the grid up on the document's model and logs on; later calls (while
    // a user is logged on) do nothing.
    void OnInitialUpdate(CTesDoc* doc);
    CTesDoc* Doc() const { return m_pDoc; }

    // Prints the header row and the marked rows (a contact-history event for each printed
    // address unless it is a preview).
    bool PrintMarked(QPrinter* printer, bool preview);
    // The standard printing commands (print, print directly, print preview).
    void OnFilePrint();
    void OnFilePrintDirect();
    void OnFilePrintPreview();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    CTesDoc* m_pDoc = nullptr;
    bool m_bSettingUp = false;
};
