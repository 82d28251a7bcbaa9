#pragma once
// "Bereichsfilter erstellen": the working range filter's entries, each a field between a
// lower and an upper bound. "Filtern" makes it the only filter of the current evaluation.

#include "FilterEntryDialog.h"

#include <memory>

class CBerFilter;
class CIOBerFilter;

class CDlgBerFilter : public CFilterEntryDialog {
    Q_OBJECT
public:
    explicit CDlgBerFilter(QWidget* parent = nullptr);
    ~CDlgBerFilter() override;

    CBerFilter* m_pBerFilter = nullptr;

protected:
    bool OnInitDialog() override;
    Slots RecordSlots() override;
    void SetTexts(CTextTable* texts) override;
    QList<QPair<QString, int>> Columns(CTextTable* texts) const override;
    QString SecondText(const Entry& entry) const override { return entry.second; }
    Entry NewEntry(int field) const override;
    void ShowEntry(const Entry& entry) override;
    bool EntryFromBoxes(Entry& entry) override;
    int RunArchive() override;

private:
    std::unique_ptr<CIOBerFilter> m_pIO;
    std::unique_ptr<CBerFilter> m_pOwnRecord;
};
