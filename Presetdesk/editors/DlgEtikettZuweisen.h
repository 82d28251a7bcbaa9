#pragma once
// The choice of the label an output format prints on: every label definition with its kind,
// size, columns and rows and name, the format's label preselected. However the dialog ends, a
// selected row becomes the caller's label; without one the caller keeps what it had.

#include "PresetdeskDialog.h"

#include <QList>
#include <QString>
#include <cstdint>
#include <memory>

class CIOEtiketten;

// What the dialog needs of the editor that opens it.
class CLabelChoiceCaller {
public:
    virtual ~CLabelChoiceCaller() = default;
    // The number of the format's label now.
    virtual int CurrentLabel() const = 0;
    // The chosen label and the text of its size (at most 100 characters).
    virtual void LabelChosen(int labelNr, const QString& text) = 0;
};

class CDlgEtikettZuweisen : public CPresetdeskDialog {
    Q_OBJECT
public:
    explicit CDlgEtikettZuweisen(QWidget* parent = nullptr);
    ~CDlgEtikettZuweisen() override;

    // Set by the caller before DoModal.
    CLabelChoiceCaller* m_pCaller = nullptr;

    // The label numbers in list order.
    const QList<uint32_t>& Labels() const { return m_labels; }

public slots:
    void done(int result) override;

protected:
    bool OnInitDialog() override;

private:
    void SetTexts();
    void FillList();

    std::unique_ptr<CIOEtiketten> m_io;
    QList<uint32_t> m_labels;
};
