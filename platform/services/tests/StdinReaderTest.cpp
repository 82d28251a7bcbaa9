// The password line on standard input: read from a pipe, with or without a line feed, never
// from anything that is not a pipe, and never waiting past the timeout.

#include "StdinReader.h"

#include <QTemporaryFile>

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

// A pipe with the given text written into it; the write end stays open unless closed.
struct Pipe {
    int fds[2] = {-1, -1};
    explicit Pipe(const QByteArray& text, bool close) {
        EXPECT_EQ(pipe(fds), 0);
        EXPECT_EQ(write(fds[1], text.constData(), text.size()), text.size());
        if (close)
            CloseWrite();
    }
    ~Pipe() {
        CloseWrite();
        ::close(fds[0]);
    }
    void CloseWrite() {
        if (fds[1] >= 0)
            ::close(fds[1]);
        fds[1] = -1;
    }
};

} // namespace

TEST(StdinReaderTest, ReadsOneLineFromAPipe) {
    struct Case {
        QByteArray written;
        bool closed;
        QString line;
    };
    const Case cases[] = {
        {"geheim\n", true, "geheim"},
        {"geheim\r\nmehr\n", true, "geheim"},
        {"geheim\n", false, "geheim"},    // the line is complete, the open end does not matter
        {"Straße\\d", true, "Straße\\d"}, // no line feed: up to the end of the pipe
        {"", true, ""},
        {"halb", false, ""}, // a pipe that stays open times out
    };
    for (const Case& c : cases) {
        Pipe pipe(c.written, c.closed);
        CStdinReader reader(pipe.fds[0]);
        EXPECT_TRUE(reader.IsPipe());
        EXPECT_EQ(reader.ReadLine(200), c.line) << c.written.constData();
    }
}

TEST(StdinReaderTest, NothingIsReadFromAFile) {
    QTemporaryFile file;
    ASSERT_TRUE(file.open());
    file.write("geheim\n");
    file.flush();
    const int fd = open(file.fileName().toLocal8Bit().constData(), O_RDONLY);
    ASSERT_GE(fd, 0);
    CStdinReader reader(fd);
    EXPECT_FALSE(reader.IsPipe());
    EXPECT_EQ(reader.ReadLine(200), QString());
    close(fd);
    EXPECT_FALSE(CStdinReader(-1).IsPipe());
}

TEST(StdinReaderTest, ReadsStandardInputByDefault) {
    // The test may run with standard input closed; it is then closed again afterwards.
    const int saved = dup(STDIN_FILENO);
    Pipe pipe("aus der Pipe\n", true);
    ASSERT_EQ(dup2(pipe.fds[0], STDIN_FILENO), STDIN_FILENO);
    const QString line = CStdinReader().ReadLine(200);
    if (saved >= 0) {
        dup2(saved, STDIN_FILENO);
        close(saved);
    } else if (pipe.fds[0] != STDIN_FILENO) {
        close(STDIN_FILENO);
    }
    EXPECT_EQ(line, QString("aus der Pipe"));
}
