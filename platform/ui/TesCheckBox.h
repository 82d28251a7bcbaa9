#pragma once
// A check box that toggles itself on a click only when it is automatic; otherwise the click is
// only reported and the dialog sets the state.

#include <QCheckBox>

class CTesCheckBox : public QCheckBox {
    Q_OBJECT
public:
    CTesCheckBox(bool automatic, QWidget* parent) : QCheckBox(parent), m_automatic(automatic) {}

    bool IsAutomatic() const { return m_automatic; }

protected:
    void nextCheckState() override {
        if (m_automatic)
            QCheckBox::nextCheckState();
    }

private:
    bool m_automatic;
};
