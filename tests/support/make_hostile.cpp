// zv-hostile-archives <folder>: writes the hostile archives of the test
// support (<name>.<extension> each) into a folder, for the archive benchmark.
#include <stdio.h>

#include "archives.h"
#include "testutil.h"

int main(int argc, char **argv)
{
    if (argc != 2) {
        fprintf(stderr, "usage: zv-hostile-archives <folder>\n");
        return 2;
    }
    for (int i = 0; i < HOSTILE_COUNT; i++) {
        std::string path = std::string(argv[1]) + "/" + kHostileArchives[i].name + "." + kHostileArchives[i].extension;
        if (!writeFile(path, hostileArchive(i))) {
            fprintf(stderr, "zv-hostile-archives: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
