#pragma once
// Test double of the progress windows: records every window's texts and positions, and can
// cancel a window at a chosen pump, as a user pressing Escape would.

#include "ProgressFactory.h"

#include <QList>
#include <QStringList>

class TestProgressFactory : public IProgressFactory {
public:
    struct Record {
        QString title;
        bool modal = false;
        QStringList texts;
        QList<int> positions; // each new position while shown
        int pumps = 0;
        bool cancelled = false;
        bool shown = false;
    };

    std::unique_ptr<CProgressWindow> Create(const QString& title, bool modal) override;

    // The next window created cancels at its n-th pump (counted from 1); 0: never.
    void CancelAtPump(int pump) { m_cancelAt = pump; }
    // One record per window created; a record outlives its window.
    const QList<Record>& Windows() const { return m_records; }

private:
    class Window;
    QList<Record> m_records;
    int m_cancelAt = 0;
};
