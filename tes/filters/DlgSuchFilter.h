#pragma once
// "Suchfilter erstellen": the working search filter's entries, each a field with a criterion
// and a way of comparing. "Filtern" makes it the only filter of the current evaluation.

#include "FilterEntryDialog.h"

#include <memory>

class CIOSuchFilter;
class CSuchFilter;

class CDlgSuchFilter : public CFilterEntryDialog {
    Q_OBJECT
public:
    explicit CDlgSuchFilter(QWidget* parent = nullptr);
    ~CDlgSuchFilter() override;

    CSuchFilter* m_pSuchFilter = nullptr;

protected:
    bool OnInitDialog() override;
    Slots RecordSlots() override;
    void SetTexts(CTextTable* texts) override;
    QList<QPair<QString, int>> Columns(CTextTable* texts) const override;
    QString SecondText(const Entry& entry) const override;
    Entry NewEntry(int field) const override;
    void ShowEntry(const Entry& entry) override;
    bool EntryFromBoxes(Entry& entry) override;
    bool MayApply() override;
    int RunArchive() override;

private:
    // The database has a sound-alike function: "S" is offered.
    bool HasSoundex() const;
    QString Msg(int number) const;

    std::unique_ptr<CIOSuchFilter> m_pIO;
    std::unique_ptr<CSuchFilter> m_pOwnRecord;
};
