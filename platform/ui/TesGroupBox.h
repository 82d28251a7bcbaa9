#pragma once
// Group box as the dialog templates mean it: the widget is the template's outer rectangle, the
// frame's top line runs through the vertical middle of the title, and the title interrupts it.
// Nothing inside is reserved for the title, so the controls the template places over the box
// keep their distance from its top. (QGroupBox's styles put the title above a frame drawn below
// it, which pushes the frame onto the first line of the contents.)

#include <QGroupBox>

class CTesGroupBox : public QGroupBox {
    Q_OBJECT
public:
    CTesGroupBox(const QString& title, QWidget* parent) : QGroupBox(title, parent) {}

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The y of the frame's top line in the box, and the part of the line the title takes, from
    // the font.
    int FrameTop() const;
    QRect TitleRect() const;
};
