// Replays saved fuzz inputs without libFuzzer: every file named on the command
// line, or found in a folder named there, is handed to LLVMFuzzerTestOneInput
// once. A crash or a sanitizer report fails the test; so does finding no input
// at all, which would mean the corpus went missing.
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);

namespace fs = std::filesystem;

// The input lives in a buffer of exactly its size, so that a read past its end
// is caught by AddressSanitizer as it would be under libFuzzer.
static bool replay(const fs::path &file)
{
    FILE *f = fopen(file.string().c_str(), "rb");
    if (!f) return false;
    std::vector<uint8_t> bytes;
    uint8_t chunk[4096];
    size_t n;
    while ((n = fread(chunk, 1, sizeof chunk, f)) > 0) bytes.insert(bytes.end(), chunk, chunk + n);
    fclose(f);
    uint8_t *data = (uint8_t *)malloc(bytes.size() ? bytes.size() : 1);
    if (!bytes.empty()) memcpy(data, bytes.data(), bytes.size());
    LLVMFuzzerTestOneInput(data, bytes.size());
    free(data);
    return true;
}

int main(int argc, char **argv)
{
    std::vector<fs::path> files;
    for (int i = 1; i < argc; i++) {
        std::error_code ec;
        if (fs::is_directory(argv[i], ec)) {
            for (const auto &entry : fs::directory_iterator(argv[i], ec))
                if (entry.is_regular_file()) files.push_back(entry.path());
        } else {
            files.push_back(argv[i]);
        }
    }
    std::sort(files.begin(), files.end());
    if (files.empty()) {
        fprintf(stderr, "replay: no inputs found\n");
        return 1;
    }
    for (const fs::path &file : files) {
        if (!replay(file)) {
            fprintf(stderr, "replay: cannot read %s\n", file.string().c_str());
            return 1;
        }
    }
    printf("replay: %zu inputs\n", files.size());
    return 0;
}
