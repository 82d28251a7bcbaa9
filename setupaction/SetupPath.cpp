#include "SetupPath.h"

#include <cstring>

namespace {

// A UTF-8 continuation byte belongs to the character before it.
bool IsContinuation(unsigned char c) {
    return (c & 0xc0) == 0x80;
}

} // namespace

bool IsRootDir(const char* text) {
    return text[0] == '/' && text[1] == '\0';
}

bool AppendBackslash(char* text, size_t size) {
    const size_t length = strnlen(text, size);
    if (length == size)
        return false; // not terminated inside its buffer
    // The last character, stepping over the continuation bytes of a multi-byte one.
    size_t last = length;
    while (last > 0) {
        --last;
        if (!IsContinuation(static_cast<unsigned char>(text[last])))
            break;
    }
    if (length > 0 && (text[last] == '/' || IsRootDir(text)))
        return true;
    if (length + 2 > size)
        return false;
    text[length] = '/';
    text[length + 1] = '\0';
    return true;
}

bool JoinPath(char* destination, size_t size, const char* folder, const char* fileName) {
    if (size == 0)
        return false;
    const size_t folderLength = strlen(folder);
    const size_t nameLength = strlen(fileName);
    // Folder, one separator at most, name and the terminating zero.
    if (folderLength + 1 + nameLength + 1 > size) {
        destination[0] = '\0';
        return false;
    }
    if (destination != folder)
        memmove(destination, folder, folderLength + 1);
    if (!AppendBackslash(destination, size)) {
        destination[0] = '\0';
        return false;
    }
    strcat(destination, fileName);
    return true;
}

const char* FileNamePart(const char* value) {
    const char* name = value;
    for (const char* c = value; *c != '\0'; ++c) {
        if (*c == '/' || *c == '\\')
            name = c + 1;
    }
    return name;
}

void CutAtLastSeparator(char* path) {
    char* last = strrchr(path, '/');
    if (last != nullptr)
        *last = '\0';
}
