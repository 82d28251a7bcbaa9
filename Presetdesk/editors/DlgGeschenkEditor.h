#pragma once
// What the editors of the gift articles and the gift campaigns share: the table's lock from
// opening to closing (a lock held elsewhere closes the editor at once), the list of at most 50
// rows by name with two value columns, a name edit and two value fields below it, and the
// buttons new, change, delete and cancel. A click on a row makes it the target of "Ändern" and
// "Löschen"; a click beside the rows disables "Ändern" only, so "Löschen" still acts on the row
// clicked before. A name that another row has already (case ignored) is not written: that row
// is selected instead. Every write refills the list. Deleting a row asks first and takes its
// gifts along.

#include "PresetdeskDialog.h"

#include <QList>
#include <QStringList>
#include <cstdint>

class CDlgGeschenkEditor : public CPresetdeskDialog {
    Q_OBJECT
public:
    // The longest name a row has.
    static constexpr int kNameLimit = 50;

    // What a click on the list does; row -1 is a click beside every row.
    void OnClickList(int row);
    void OnChangeName();
    void OnNeu();
    void OnAendern();
    void OnLoeschen();

    int ClickedRow() const { return m_nClicked; }
    const QList<uint32_t>& Keys() const { return m_keys; }
    bool HoldsLock() const { return m_bLocked; }

public slots:
    void done(int result) override;

protected:
    // One column of the list: its title (a message), width in pixels and alignment.
    struct Column {
        int message;
        int width;
        Qt::Alignment align;
    };
    struct EditorTexts {
        int caption, neu, aendern, loeschen, abbrechen; // dialog texts
        Column columns[3];
        int askDelete; // the message before message 78
    };
    CDlgGeschenkEditor(const DialogTemplate& dialogTemplate, const EditorTexts& texts,
                       QWidget* parent);

    bool OnInitDialog() override;

    // The table's operations, on the first connection of the logon.
    virtual bool Open() = 0;
    virtual int Lock() = 0;
    virtual void Unlock() = 0;
    virtual void ListKeys(QList<uint32_t>* keys) = 0;
    // The row's name and its two value columns as the list shows them; false when not read.
    virtual bool ReadRow(int key, QStringList* columns) = 0;
    // Reads the clicked row into the record that "Ändern" and "Löschen" act on and shows its
    // name and values in the fields.
    virtual void ShowClicked(int key) = 0;
    // Gives the two value fields their start (the opening) or their empty state (every refill).
    virtual void PrepareFields(bool opening) = 0;
    // A new row with the name and the fields' values; the changed clicked row; its deletion.
    virtual void AddTyped(const QString& name) = 0;
    virtual void ModifyTyped(const QString& name) = 0;
    virtual void DeleteClicked() = 0;

private:
    void FillList();
    // The row showing the name (case ignored), or -1.
    int RowOfName(const QString& name) const;
    void Highlight(int row);
    // The name typed, without leading white space.
    QString TypedName() const;

    EditorTexts m_texts;
    QList<uint32_t> m_keys;
    int m_nClicked = -1;
    bool m_bHasRecord = false; // a row was clicked since the last refill
    bool m_bLocked = false;
};
