// The clipboard: text round trip, appending, and keeping other formats when asked not to
// empty it first.

#include "MemoryClipboard.h"
#include "QtClipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <gtest/gtest.h>

TEST(ClipboardTest, QtClipboardRoundTrip) {
    QtClipboard clipboard;
    clipboard.SetText("Müller\tStraße\n");
    EXPECT_EQ(clipboard.Text(), QString("Müller\tStraße\n"));
    clipboard.AppendText("Zeile 2");
    EXPECT_EQ(clipboard.Text(), QString("Müller\tStraße\nZeile 2"));
}

TEST(ClipboardTest, QtClipboardKeepsOtherFormatsOnlyWithoutEmptying) {
    auto* data = new QMimeData;
    data->setHtml("<b>alt</b>");
    QGuiApplication::clipboard()->setMimeData(data);

    QtClipboard clipboard;
    clipboard.SetText("neu", false);
    EXPECT_EQ(clipboard.Text(), QString("neu"));
    EXPECT_TRUE(QGuiApplication::clipboard()->mimeData()->hasHtml());

    clipboard.SetText("leer zuerst", true);
    EXPECT_FALSE(QGuiApplication::clipboard()->mimeData()->hasHtml());
    EXPECT_EQ(clipboard.Text(), QString("leer zuerst"));
}

TEST(ClipboardTest, MemoryClipboardCountsEmptying) {
    MemoryClipboard clipboard;
    clipboard.SetText("a");
    clipboard.SetText("b", false);
    clipboard.AppendText("c");
    EXPECT_EQ(clipboard.Text(), QString("bc"));
    EXPECT_EQ(clipboard.EmptiedCount(), 1);
}
