#pragma once
// The view of the user-management program: the company picture centred on white. Its first
// update starts the logon.

#include <QPixmap>
#include <QWidget>

class CUserdeskDoc;

class CUserdeskView : public QWidget {
    Q_OBJECT
public:
    explicit CUserdeskView(QWidget* parent = nullptr);

    // Loads the picture and runs the document's logon.
    void OnInitialUpdate(CUserdeskDoc* doc);
    // "firma.bmp" of the working folder where there is one, else the shipped picture.
    static QPixmap CompanyPicture();
    bool HasPicture() const { return !m_picture.isNull(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap m_picture;
};
