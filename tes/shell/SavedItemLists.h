#pragma once
// The saved items the submenus of the filter and output menus and the layout combo offer: per
// kind (by the submenu's base id) the display names, each its owner's prefix and the name, with
// their owners, read at the logon and again after each management dialog; which one carries
// its submenu's check mark; and the layout combo's entries.

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <cstdint>

class CSavedItemLists {
public:
    struct Items {
        QList<uint32_t> owners;
        QStringList names;
    };

    // The list of a submenu's kind; null for any other base id.
    const Items* Of(int baseId) const;
    Items* Of(int baseId);
    // Its display names and their owners; empty for any other base id.
    const QStringList& Names(int baseId) const;
    const QList<uint32_t>& Owners(int baseId) const;
    // The owner and name of the saved item of command id in its list; false outside it.
    bool At(int baseId, int id, int32_t* owner, QString* name) const;
    // The name of a saved item's display name: the text behind its owner's prefix.
    static QString ItemName(const QString& displayName);

    // The display name that carries the check mark in a submenu; empty when none does.
    QString Checked(int baseId) const { return m_checked.value(baseId); }
    void SetChecked(int baseId, const QString& displayName) { m_checked[baseId] = displayName; }
    // The item of command id takes its submenu's check mark (nothing outside the list).
    void Check(int baseId, int id);
    void Uncheck(int baseId) { m_checked.remove(baseId); }

    Items& Evaluations() { return m_evaluations; }
    const Items& Evaluations() const { return m_evaluations; }
    Items& Layouts() { return m_layouts; }
    const Items& Layouts() const { return m_layouts; }
    // The layout combo's entries: the evaluations, a separator, the layouts.
    QStringList& ComboList() { return m_comboList; }
    const QStringList& ComboList() const { return m_comboList; }

private:
    Items m_evaluations;
    Items m_layouts;
    Items m_sortFilters;
    Items m_rangeFilters;
    Items m_attrFilters;
    Items m_searchFilters;
    Items m_outputFormats;
    Items m_labelFormats;
    Items m_fileFormats;
    Items m_clipboardFormats;
    QStringList m_comboList;
    QMap<int, QString> m_checked;
};
