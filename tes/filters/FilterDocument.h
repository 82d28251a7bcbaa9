#pragma once
// What the filter, evaluation, archive and column dialogs ask of the document that opens
// them: its texts and rights, the current evaluation, the menus of stored settings, the
// layout list and the columns of the address list. The main program's document implements
// it; the dialogs' tests use a double of their own.

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>

class CAuswertung;
class CTextTable;

class CFilterDocument {
public:
    static constexpr int kColumnSlots = 25;

    virtual ~CFilterDocument() = default;

    virtual CTextTable* Texts() const = 0;
    // Character n of the user's function string is '1'.
    virtual bool IsFunctionAllowed(int function) const = 0;
    // The names of the address kinds 0 to 5 in the user's language.
    virtual QStringList AddressKindNames() const = 0;

    // The current evaluation, whose references follow a renamed or deleted setting.
    virtual CAuswertung* Evaluation() const = 0;
    // Removes the check marks of one submenu of "Filtern": 0 search, 1 sort, 2 range,
    // 3 attribute filters, 5 evaluations; -1 all five.
    virtual void UncheckFilterMenus(int kind) = 0;
    // Reads the stored settings of every kind again and rebuilds their submenus.
    virtual void ReloadFilterMenus() = 0;
    // Applies the stored layout of that owner and name to the list, as choosing it in the
    // layout menu does; nothing when the document's layout list does not hold it.
    virtual void ApplyStoredLayout(int32_t owner, const QString& name) = 0;

    // --- The address list's columns (the column settings) ---------------------------------
    // The current layout's column slots ("%03d%03d") and pixel widths (-1 the default width).
    virtual std::array<QString, kColumnSlots>& ColumnSlots() = 0;
    virtual std::array<int, kColumnSlots>& ColumnWidths() = 0;
    // How many columns the list shows, the one whose header was right-clicked (1-based) and
    // the one sorted by the header menu (0 none).
    virtual int ColumnCount() const = 0;
    virtual int ClickedColumn() const = 0;
    virtual int SortedColumn() const = 0;
    // The sorted column's header loses its sort style; no column counts as sorted any more.
    virtual void ClearSortedColumn() = 0;
    // Removes the clicked column (at least two stay).
    virtual void OnSpalteEntfernen() = 0;
    // Captions and usage codes of the fields by field code, in the user's language.
    virtual const QStringList& FieldCaptions() const = 0;
    virtual const QStringList& FieldUsages() const = 0;
};
