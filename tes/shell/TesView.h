#pragma once
// The main window's list of addresses: one row per address of the document's selection, one
// column per field of the layout in force. It holds no address data: the document's list
// model asks the document for every cell as it is drawn. Rows marked red are the grid's
// selected rows; clicks, keys and context menus become calls of the document.
//
// Grid coordinates as the document counts them: row 0 is the header row, column 0 the row
// header, addresses are rows 1 to the row count.

#include "GridView.h"

#include <QList>
#include <QPageLayout>
#include <QPointF>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class CTesDoc;
class QMenu;
class QPainter;
class QPrinter;

class CTesView : public CGridView {
    Q_OBJECT
public:
    // At most this many link output formats go on the address context menu.
    static constexpr int kMaxLinkFormats = 100;
    // Contact-history kind of a printed list.
    static constexpr int kPrintEventType = 13;

    explicit CTesView(QWidget* parent = nullptr);
    ~CTesView() override;

    // The first call sets the grid up on the document's model and logs on; later calls (while
    // a user is logged on) do nothing.
    void OnInitialUpdate(CTesDoc* doc);
    CTesDoc* Doc() const;

    // --- The handlers in grid coordinates, after the hit test ---------------------------------
    // Left button on an address row: the row is taken, the address sheet follows, the red
    // marks change by the keys and the user's list behaviour.
    void OnLButtonDown(int row, int column, Qt::KeyboardModifiers modifiers);
    // Opens the address sheet on the row under the mouse (0: none) while rows are marked.
    void OnLButtonDblClk(int row);
    // Enter: the address sheet on the top row of the first marked range.
    void OnReturn();
    // A key that moves the current row (Up, Down, Page Up, Page Down, Home, End): the row it
    // reaches is taken as a click takes it, and the marks follow the user's list behaviour:
    // plain, a list "wie Windows" marks that row alone and one that keeps its marks keeps
    // them; Ctrl moves without marking; Shift marks the span from the row where the span
    // began.
    void OnMoveKey(int key, Qt::KeyboardModifiers modifiers);
    // Space: the current row's mark changes as a click on it with Ctrl (or none) would.
    void OnMarkKey(Qt::KeyboardModifiers modifiers);
    // The row a move key reaches from the current row (0: none) in a list of that many rows;
    // Page Up and Page Down step one address, as the "Gehe zu" menu has them. 0 without rows
    // or for another key.
    static int MoveTarget(int key, int current, int rows);
    // A letter or digit of a list sorted by a column jumps to the first address from that
    // character on; true when a search ran.
    bool OnTypeAhead(int key);
    // The context menu of a grid position, or null where none is shown. Its actions carry
    // out the commands; the document's context row and column are set.
    std::unique_ptr<QMenu> ContextMenu(int row, int column);

    // Shows a context menu; tests replace it to read the menu instead of running it.
    using MenuRunner = std::function<void(QMenu& menu, const QPoint& globalPos)>;
    void SetMenuRunner(MenuRunner runner) { m_menuRunner = std::move(runner); }

    // --- The type-ahead statement, as plain functions ------------------------------------------
    // The character that a key searches with: the key itself, the next one when the list sorts
    // descending; null for keys other than A to Z and 0 to 9.
    static QChar TypeAheadChar(int key, bool descending);
    // The condition on the column (its first one when the field names several), with the
    // database's trim function; the nlssort form on Oracle. Empty without a column or
    // character.
    static QString TypeAheadCondition(const QString& columns, QChar ch, bool descending,
                                      const QString& trimFunc, const QString& dbms,
                                      bool escapeBackslash);
    // The list's statement with the condition added to its where clause (or as a new one),
    // in front of its order clause.
    static QString TypeAheadStatement(const QString& listSql, const QString& condition,
                                      bool escapeBackslash);

    // --- Printing -----------------------------------------------------------------------------
    // Prints the header row and the marked rows; a real job (not a preview) first records a
    // contact-history event for each marked address. False when the printer cannot be used.
    bool PrintMarked(QPrinter* printer, bool preview);
    // The standard printing commands (print, print directly, print preview).
    void OnFilePrint();
    void OnFilePrintDirect();
    void OnFilePrintPreview();
    // The rows of the running print job (header row and the rows marked at its start); empty
    // outside a job.
    const QList<int>& PrintRows() const { return m_printRows; }
    // The page layout the list prints with; invalid for the printer's own. It starts as the
    // profile keeps it for the list.
    const QPageLayout& PrintLayout() const { return m_printLayout; }
    void SetPrintLayout(const QPageLayout& layout) { m_printLayout = layout; }
    // The printer the list's print dialog starts on; empty for the system's default.
    const QString& PrinterName() const { return m_printerName; }
    void SetPrinterName(const QString& name) { m_printerName = name; }
    bool WritePrintLayout() const;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool IsActive() const;
    // The list's printer (unless the job goes to a printer of its own) and page layout.
    void UsePrintLayout(QPrinter& printer, bool withPrinter) const;
    // The press that starts a double click (a second press soon after the first, close to it),
    // which the double click itself handles; a new press otherwise.
    bool IsSecondPress(const QMouseEvent* event);
    void OnRButtonDown(int row, int column, const QPoint& globalPos);
    // A click beside the rows and column headers (a column resized, the empty area).
    void OnClickBesideRows();
    bool HeaderEvent(QEvent* event);
    bool RowHeaderEvent(QEvent* event);
    // The column handle of the header under x, as the header finds it for resizing.
    bool IsOnColumnHandle(int x) const;
    void RunCommand(int id, bool allowed);
    void RecordPrintEvents();
    bool RenderRows(QPainter& painter, QPrinter* printer, const QList<int>& rows);

    QPointer<CTesDoc> m_pDoc;
    bool m_bSettingUp = false;
    bool m_bResizingColumn = false;
    QList<int> m_printRows;
    QPageLayout m_printLayout;
    QString m_printerName;
    // The last left press that could start a double click.
    ulong m_lastPressTime = 0;
    QPointF m_lastPressPos;
    bool m_bPressArmed = false;
    // The span that Shift with the move keys marks: the row it began on and the row it
    // reached (0: no span); it goes on while the current row is where it ended.
    int m_nSpanAnchor = 0;
    int m_nSpanEnd = 0;
    MenuRunner m_menuRunner;
};
