#pragma once
// The view of a program that shows no list of its own: the company picture centred on white.
// Its first update starts the logon.

#include <QPixmap>
#include <QWidget>

class CProgramDoc;

class CCompanyPictureView : public QWidget {
    Q_OBJECT
public:
    explicit CCompanyPictureView(QWidget* parent = nullptr);

    // Takes the picture unless it has one, and runs the document's logon.
    void OnInitialUpdate(const QPixmap& picture, CProgramDoc* doc);
    bool HasPicture() const { return !m_picture.isNull(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap m_picture;
};
