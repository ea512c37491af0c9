// zv-fixtures <folder>: writes the synthetic game files (rom0.sfc, rom1.sfc,
// rom2.sfc, dsp4.bin) into a folder, for end-to-end tests and benchmarks.
#include <stdio.h>

#include "fixtures.h"

int main(int argc, char **argv)
{
    if (argc != 2) {
        fprintf(stderr, "usage: zv-fixtures <folder>\n");
        return 2;
    }
    for (int k = 0; k < FIXTURE_COUNT; k++) {
        char path[4096];
        snprintf(path, sizeof path, "%s/%s", argv[1], kFixtures[k].name);
        if (!writeFixture(path, (FixtureKind)k)) {
            fprintf(stderr, "zv-fixtures: cannot write %s\n", path);
            return 1;
        }
    }
    return 0;
}
