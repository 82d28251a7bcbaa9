/* Calls one export of libtesremote.so, named on the command line, and prints its text on a
   line of its own. Messages of the library go to standard error. */

#include <tesremote.h>

#include <stdio.h>
#include <string.h>

int main(int argc, char** argv) {
    const char* text = NULL;
    if (argc == 2 && strcmp(argv[1], "copy") == 0)
        text = TessaroCopy();
    else if (argc == 2 && strcmp(argv[1], "liste") == 0)
        text = TessaroListe();
    else if (argc == 2 && strcmp(argv[1], "suche") == 0)
        text = TessaroSuche();
    else {
        fprintf(stderr, "usage: %s copy|liste|suche\n", argv[0]);
        return 2;
    }
    if (!text) {
        fprintf(stderr, "%s: no text\n", argv[0]);
        return 1;
    }
    printf("%s\n", text);
    return fflush(stdout) == 0 ? 0 : 1;
}
