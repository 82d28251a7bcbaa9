#pragma once
// The drop button of the date field: a down arrow, or a picture the owner gives it.

#include <QToolButton>

class CDateTimeButton : public QToolButton {
    Q_OBJECT
public:
    explicit CDateTimeButton(QWidget* parent = nullptr);

    // An empty path brings the arrow back; false (and no change) when the picture cannot be
    // loaded.
    bool SetBitmap(const QString& path);
};
