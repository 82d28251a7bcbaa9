#pragma once
// The path helpers of the custom actions, on zero-terminated texts in fixed buffers. "/" is
// the separator and the root. Every helper is told the size of the buffer it writes into and
// refuses, leaving a terminated text, what would not fit.

#include <cstddef>

// Walks to the last character (by UTF-8 character steps) and appends "/" unless it already
// is one or the whole text is a root; an empty text becomes "/". False when the separator did
// not fit; the text is then unchanged.
bool AppendBackslash(char* text, size_t size);

// True for the root "/" alone.
bool IsRootDir(const char* text);

// Folder, a separator as AppendBackslash adds it, then the file name. The destination may be
// the folder's own buffer. False when the joined path does not fit; the destination then
// holds an empty text.
bool JoinPath(char* destination, size_t size, const char* folder, const char* fileName);

// The part of a stored file value after its last separator, "/" or a stored "\" of older
// deployments; the whole value when it holds neither.
const char* FileNamePart(const char* value);

// Cuts the path at its last "/", which leaves the folder of a file ("" for a file in the
// root). A path without "/" is left as it is.
void CutAtLastSeparator(char* path);
