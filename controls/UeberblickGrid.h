#pragma once
// A second view of the address list for the overview dialog: the document's selection with
// its red marks, every cell asked of the document. Clicking a row makes its address the
// current one and marks rows as the address list does; the address sheet is left alone.
//
// Row 0 of the list (the captions) is the horizontal header and column 0 (the row numbers)
// the vertical header; list row r is table row r - 1, list column c table column c - 1.

#include <QTableView>

class QAbstractTableModel;

class CUeberblickGrid : public QTableView {
    Q_OBJECT
public:
    // What the grid asks of the main window's document.
    class Document {
    public:
        virtual ~Document() = default;
        virtual bool IsLoggedOn() const = 0;
        virtual int GetListRowCount() const = 0;    // addresses in the selection
        virtual int GetListColumnCount() const = 0; // columns after the row numbers
        // In list coordinates: row 0 the captions, column 1 the first field.
        virtual QString GetListCellText(int row, int column) const = 0;
        // The address at the selection's position becomes the current record and number.
        virtual bool TakeAddress(int position) = 0;
        virtual int ListBehaviour() const = 0; // 0: a plain click toggles the mark
    };

    // Column 2's text of the row, carried on the cells of columns 3 and above as the list
    // carries it; nothing reads it yet.
    static constexpr int ColumnTwoRole = Qt::UserRole + 99;

    explicit CUeberblickGrid(QWidget* parent = nullptr);
    ~CUeberblickGrid() override;

    void SetDocument(Document* pDoc);
    Document* GetDocument() const { return m_pDoc; }

    // The document's selection or columns changed.
    void Refresh();
    // Redraws one cell in list coordinates; nothing while updates are off.
    void InvalidateCell(int row, int column);

    // Marked rows in list numbering, ascending.
    QList<int> GetMarkedRows() const;
    bool IsRowMarked(int row) const;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void ToggleRow(int tableRow);
    void SetRows(int first, int last, bool mark);

    Document* m_pDoc = nullptr;
    // The press was marked here: the view's own drag and release selection stay out of it.
    bool m_bOwnClick = false;
    QAbstractTableModel* m_model;
};
