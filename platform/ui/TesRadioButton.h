#pragma once
// A radio button of a template group. Its dialog unchecks the other automatic buttons of the
// group; a button that is not automatic changes only when the dialog checks it.

#include <QRadioButton>

class CTesRadioButton : public QRadioButton {
    Q_OBJECT
public:
    CTesRadioButton(bool automatic, QWidget* parent)
        : QRadioButton(parent), m_automatic(automatic) {
        // Groups follow the template, not the widget parent.
        setAutoExclusive(false);
    }

    bool IsAutomatic() const { return m_automatic; }

protected:
    void nextCheckState() override {
        if (m_automatic)
            setChecked(true);
    }

private:
    bool m_automatic;
};
