// --verify's output for one file, read back whole, and its exit code: the
// unit tests of archives compare it with what the import says.
#pragma once
#include <stdio.h>

#include <string>

#include "app/cmdline.h"

inline std::string verifyOutput(const std::string &path, int *code)
{
    FILE *out = tmpfile();
    if (!out) return "";
    char *argv[] = {(char *)path.c_str()};
    *code = verifyFiles(1, argv, out);
    std::string text;
    rewind(out);
    char chunk[4096];
    size_t got;
    while ((got = fread(chunk, 1, sizeof chunk, out)) > 0) text.append(chunk, got);
    fclose(out);
    return text;
}
