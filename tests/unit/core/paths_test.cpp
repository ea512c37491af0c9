// Paths taken apart and shown: the folder and the name of a path, with this
// system's separators or any system's, and names cut on whole characters.
#include <gtest/gtest.h>

#include "core/paths.h"
#include "platform/platform.h"

#include <string>

TEST(Paths, FolderAndNameParts)
{
    const std::string s(1, kZvPathSeparator);
    struct Case {
        std::string path;
        bool hasFolder;
        std::string folder, name, lastFolder;
    };
    const Case kCases[] = {
        {"/home/ana/rom.sfc", true, "/home/ana/", "rom.sfc", "rom.sfc"},
        {"/home/ana/roms/", true, "/home/ana/roms/", "", "roms"},
        {"rom.sfc", false, "", "rom.sfc", "rom.sfc"},
        {"/rom.sfc", true, "/", "rom.sfc", "rom.sfc"},
        {"", false, "", "", ""},
        {"C:" + s + "Games" + s + "rom.sfc", true, "C:" + s + "Games" + s, "rom.sfc", "rom.sfc"},
    };
    for (const Case &c : kCases) {
        SCOPED_TRACE(c.path);
        char out[PATH_CAP] = "x";
        EXPECT_EQ(folderOf(out, sizeof out, c.path.c_str()), c.hasFolder);
        EXPECT_EQ(std::string(out), c.folder);
        EXPECT_EQ(std::string(fileNamePart(c.path.c_str())), c.name);
        lastFolderName(out, sizeof out, c.path.c_str());
        EXPECT_EQ(std::string(out), c.lastFolder);
    }
    // A name is cut off at either system's separator, for a path written on
    // another system; a folder only at this system's.
    EXPECT_STREQ(fileNamePart("E:\\roms\\Zarvel.sfc"), "Zarvel.sfc");
    char out[16];
    EXPECT_FALSE(folderOf(out, sizeof out, "/a-longer-folder/rom.sfc")) << "a folder cut by the room is none";
    EXPECT_STREQ(out, "");
}

// A cut that would fall inside a character falls before it.
TEST(Paths, WholeCharacters)
{
    struct Case {
        const char *text;
        size_t max, bytes;
    };
    const Case kCases[] = {
        {"abc", 10, 3},
        {"abc", 2, 2},
        {"a\xC3\xA7", 2, 1},                 // "ç" would be half in
        {"a\xC3\xA7", 3, 3},
        {"ab\xF0\x9F\x8E\xAEz", 5, 2},     // a 4-byte character
        {"ab\xF0\x9F\x8E\xAEz", 6, 6},
        {"\xC3\xA7", 0, 0},
    };
    for (const Case &c : kCases) EXPECT_EQ(wholeCharacters(c.text, c.max), c.bytes) << c.text << " / " << c.max;
}
