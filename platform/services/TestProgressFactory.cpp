#include "TestProgressFactory.h"

class TestProgressFactory::Window : public CProgressWindow {
public:
    Window(const QString& title, bool modal, QList<Record>& records, qsizetype index, int cancelAt)
        : CProgressWindow(title, modal), m_records(records), m_index(index), m_cancelAt(cancelAt) {}

protected:
    void OnShow(bool visible) override {
        if (visible)
            Current().shown = true;
    }
    void OnStateChanged() override {
        Record& record = Current();
        if (record.texts.isEmpty() || record.texts.last() != Text())
            if (!Text().isEmpty())
                record.texts << Text();
        if (Visible() && (record.positions.isEmpty() || record.positions.last() != Pos()))
            record.positions << Pos();
    }
    void OnPump(bool) override {
        if (++Current().pumps == m_cancelAt)
            Cancel();
    }
    void OnCancelled() override { Current().cancelled = true; }

private:
    Record& Current() { return m_records[m_index]; }
    QList<Record>& m_records;
    qsizetype m_index;
    int m_cancelAt;
};

std::unique_ptr<CProgressWindow> TestProgressFactory::Create(const QString& title, bool modal) {
    Record record;
    record.title = title;
    record.modal = modal;
    m_records << record;
    const int cancelAt = m_cancelAt;
    m_cancelAt = 0;
    return std::make_unique<Window>(title, modal, m_records, m_records.size() - 1, cancelAt);
}
