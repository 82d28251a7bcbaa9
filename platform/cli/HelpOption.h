#pragma once
// "--help" and "--version" on the command line of a program or helper of the system: the
// answer goes to standard output and the program ends at once, before it opens a window,
// writes a file or registers a data source. Plain C++, so that the smallest build tool can
// answer too; the version is the project's (HelpVersion.h, from the build).

#include "HelpVersion.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace HelpOption {

// True when one of the first `considered` arguments (argv[1] on; all of them when negative)
// is "--help" or "--version": the usage text, or the name and version, is written and the
// caller returns 0. The programs look at their first argument alone, since the later ones of
// their start string are a user's name and password, which may read like an option.
inline bool Answered(int argc, char** argv, const char* name, const char* usage,
                     int considered = -1) {
    const int last = considered < 0 ? argc - 1 : std::min(argc - 1, considered);
    for (int i = 1; i <= last; ++i) {
        if (std::strcmp(argv[i], "--help") == 0) {
            std::fputs(usage, stdout);
            std::fputs("  --help     this text\n  --version  the version\n", stdout);
        } else if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("%s %s\n", name, TES_VERSION_TEXT);
        } else {
            continue;
        }
        std::fflush(stdout);
        return true;
    }
    return false;
}

} // namespace HelpOption
