#pragma once
// Whole reads and writes on a file descriptor, resumed after a signal.

#include <cstddef>

class FileDescriptor {
public:
    // All size bytes, or false at an error or a premature end.
    static bool ReadAll(int fd, void* data, size_t size);
    static bool WriteAll(int fd, const void* data, size_t size);
};
