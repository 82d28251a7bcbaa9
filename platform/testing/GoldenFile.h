#pragma once
// Whole expected files for what the programs write: a test compares what it wrote with the file
// of the same name in its folder's tests/golden (TES_GOLDEN_DIR, its path below the checkout's
// top, set by the test target).
// TES_GOLDEN_UPDATE=1 in the environment writes the expected file instead, to be looked at and
// committed with the change that made it differ.

#include "SourceTree.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <gtest/gtest.h>

#ifndef TES_GOLDEN_DIR
#error "the test target defines TES_GOLDEN_DIR"
#endif

namespace GoldenFile {

inline QString PathOf(const QString& name) {
    return SourceTreePath(QStringLiteral(TES_GOLDEN_DIR "/") + name);
}

inline QByteArray Read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The bytes written, byte for byte as the expected file holds them.
inline void ExpectSame(const QByteArray& written, const QString& name) {
    const QString path = PathOf(name);
    if (qEnvironmentVariableIntValue("TES_GOLDEN_UPDATE") == 1) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
        file.write(written);
        return;
    }
    ASSERT_TRUE(QFile::exists(path)) << "no expected file " << path.toStdString();
    EXPECT_EQ(written.toStdString(), Read(path).toStdString())
        << "differs from " << path.toStdString();
}

inline void ExpectSameAsFile(const QString& writtenPath, const QString& name) {
    ASSERT_TRUE(QFile::exists(writtenPath)) << writtenPath.toStdString();
    ExpectSame(Read(writtenPath), name);
}

} // namespace GoldenFile
