// The company picture of a deployment comes from the programs' data folder, never from the
// working folder of whoever starts the program.

#include "AboutDlg.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

void WritePicture(const QString& path, Qt::GlobalColor colour) {
    QImage image(8, 4, QImage::Format_RGB32);
    image.fill(colour);
    ASSERT_TRUE(image.save(path, "BMP")) << path.toStdString();
}

} // namespace

TEST(CompanyPictureTest, TheDataFolderIsReadAndTheWorkingFolderIsNot) {
    // The tests' own data folder (test mode of the standard paths).
    const QDir data(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
    const QString installed = data.filePath(QStringLiteral("tes/firma.bmp"));
    QFile::remove(installed);
    QTemporaryDir work;
    const QString oldWork = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(work.path()));
    WritePicture(work.filePath(QStringLiteral("firma.bmp")), Qt::red);

    // Only the working folder has one: the shipped picture stands.
    EXPECT_NE(CAboutDlg::CompanyPictureFile(), work.filePath(QStringLiteral("firma.bmp")));
    const QPixmap shipped = CAboutDlg::CompanyPicture();
    EXPECT_FALSE(shipped.isNull());
    EXPECT_NE(shipped.size(), QSize(8, 4));

    ASSERT_TRUE(data.mkpath(QStringLiteral("tes")));
    WritePicture(installed, Qt::blue);
    EXPECT_EQ(CAboutDlg::CompanyPictureFile(), installed);
    const QImage picture = CAboutDlg::CompanyPicture().toImage();
    EXPECT_EQ(picture.size(), QSize(8, 4));
    EXPECT_EQ(picture.pixelColor(0, 0), QColor(Qt::blue));

    QFile::remove(installed);
    QDir::setCurrent(oldWork);
}
