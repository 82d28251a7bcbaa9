#pragma once
// The process's resident memory from /proc: the current size, and the peak since the last
// reset, so that a benchmark can tell what one piece of work needed at its highest, driver
// buffers included.

#include <QByteArray>
#include <QFile>

namespace ProcessMemory {

// A line "Name:   1234 kB" of /proc/self/status, in bytes; 0 where it cannot be read.
inline double StatusBytes(const char* name) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray key = QByteArray(name) + ':';
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').value(0).toDouble() * 1024;
    }
    return 0;
}

inline double ResidentBytes() {
    return StatusBytes("VmRSS");
}
inline double PeakBytes() {
    return StatusBytes("VmHWM");
}

// Sets the peak back to the current size (Linux: "5" written to clear_refs).
inline void ResetPeak() {
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (refs.open(QIODevice::WriteOnly))
        refs.write("5");
}

} // namespace ProcessMemory
