#pragma once
// The protocol of an import: shows the settings and warnings, and runs the test run and the
// import (the checks, then the engine of the source kind) with their lines in the list. Holding
// Ctrl, or "Abbrechen" of an engine's progress window, stops the engine before its next record.

#include "ImportDialog.h"
#include "import/ImportProtocol.h"

#include <QElapsedTimer>
#include <QMap>
#include <memory>

class CImportEngine;
class CImportRun;

class CDlgImportProtokoll : public CImportDialog, public IImportProtocolView {
    Q_OBJECT
public:
    explicit CDlgImportProtokoll(QWidget* parent = nullptr);
    ~CDlgImportProtokoll() override;

    // The folder of the protocol files; none without it.
    QString m_strProtokollOrdner;

    // The engine of a source kind (|TYP|), not owned; set before the dialog opens.
    void SetEngine(int kind, CImportEngine* engine) { m_engines.insert(kind, engine); }

    CImportProtocol& Protocol() { return m_protocol; }

    void OnPrueflauf();
    void OnImportieren();

    bool IsBusy() const override { return m_running; }

    // IImportProtocolView
    void LineAdded(int index) override;
    void LineChanged(int index) override;
    void Pump() override;

protected:
    bool OnInitDialog() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SetTexts();
    void ShowLine(int row, int index);

    CImportProtocol m_protocol;
    std::unique_ptr<CImportRun> m_run;
    QMap<int, CImportEngine*> m_engines;
    bool m_running = false;
    QElapsedTimer m_pumpClock;
};
