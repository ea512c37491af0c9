// Saving a text file by writing a temporary file beside it and renaming it
// over the old one: a save that fails at any step leaves the old file as it
// was and no temporary file behind.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform.h"
#include "testutil.h"

namespace {

const char kOld[] = "old contents\nsecond line\n";

std::vector<std::string> onlyTheTarget() { return {"settings.txt"}; }

} // namespace

TEST(AtomicSave, ReplacesTheFileWhole)
{
    TempDir folder;
    std::string path = folder / "settings.txt";
    const char text[] = "vsync 1\nvolume 7\n";
    // Over an existing file, and where there was none.
    for (bool existed : {true, false}) {
        if (existed) ASSERT_TRUE(writeFile(path, kOld));
        else SDL_RemovePath(path.c_str());
        EXPECT_TRUE(zv_save_text_atomic(path.c_str(), text, sizeof text - 1));
        EXPECT_EQ(readText(path), text);
        EXPECT_EQ(listFolder(folder.path()), onlyTheTarget()) << "no temporary file remains";
    }
    // The length given counts, not the NUL.
    EXPECT_TRUE(zv_save_text_atomic(path.c_str(), "abcdef", 3));
    EXPECT_EQ(readText(path), "abc");
}

TEST(AtomicSave, TemporaryNameBesideTheTarget)
{
    char out[64];
    zv_atomic_temp_path(out, sizeof out, "/data/settings.txt");
    EXPECT_STREQ(out, "/data/settings.txt.zv-tmp");
    zv_atomic_temp_path(out, sizeof out, "");
    EXPECT_STREQ(out, "");
    // A name cut short could be the target itself: none is given instead.
    zv_atomic_temp_path(out, 20, "/data/settings.txt");
    EXPECT_STREQ(out, "");
}

// Each way a save can fail: the old file is byte-identical afterwards and no
// temporary file of ours is left.
TEST(AtomicSave, FailureLeavesTheOldFile)
{
    enum Setup {
        TEMP_IS_FOLDER,   // the temporary file cannot be created
        TEMP_ON_FULL_DISK,// writing it fails: /dev/full reports a full disk
        TARGET_IS_FOLDER, // the rename fails: a non-empty folder is in the way
        NO_SUCH_FOLDER,   // nothing can be created at all
    };
    struct Case {
        const char *name;
        Setup setup;
    };
    const Case cases[] = {
        {"temporary file cannot be created", TEMP_IS_FOLDER},
        {"write fails", TEMP_ON_FULL_DISK},
        {"rename fails", TARGET_IS_FOLDER},
        {"folder missing", NO_SUCH_FOLDER},
    };
    for (const Case &c : cases) {
        if (c.setup == TEMP_ON_FULL_DISK && !kHaveDeviceLinks) continue; // no full-disk device to write to
        TempDir folder;
        std::string path = folder / "settings.txt";
        std::string temp = path + ".zv-tmp";
        std::vector<std::string> before;
        switch (c.setup) {
        case TEMP_IS_FOLDER:
            ASSERT_TRUE(writeFile(path, kOld));
            ASSERT_TRUE(SDL_CreateDirectory(temp.c_str()));
            ASSERT_TRUE(writeFile(temp + "/inside", "x"));
            break;
        case TEMP_ON_FULL_DISK:
            ASSERT_TRUE(writeFile(path, kOld));
            ASSERT_TRUE(linkToDevice("/dev/full", temp));
            break;
        case TARGET_IS_FOLDER:
            ASSERT_TRUE(SDL_CreateDirectory(path.c_str()));
            ASSERT_TRUE(writeFile(path + "/inside", kOld));
            break;
        case NO_SUCH_FOLDER:
            path = folder / "missing/settings.txt";
            break;
        }
        before = listFolder(folder.path());
        std::string text(5000, 'n');
        EXPECT_FALSE(zv_save_text_atomic(path.c_str(), text.data(), text.size())) << c.name;
        switch (c.setup) {
        case TEMP_IS_FOLDER:
            EXPECT_EQ(readFile(path), kOld) << c.name;
            EXPECT_EQ(readFile(temp + "/inside"), "x") << c.name << ": a folder is not ours to remove";
            EXPECT_EQ(listFolder(folder.path()), before) << c.name;
            break;
        case TEMP_ON_FULL_DISK:
            EXPECT_EQ(readFile(path), kOld) << c.name;
            EXPECT_EQ(listFolder(folder.path()), onlyTheTarget()) << c.name;
            break;
        case TARGET_IS_FOLDER:
            EXPECT_EQ(readFile(path + "/inside"), kOld) << c.name;
            EXPECT_EQ(listFolder(folder.path()), onlyTheTarget()) << c.name;
            break;
        case NO_SUCH_FOLDER:
            EXPECT_EQ(listFolder(folder.path()), before) << c.name;
            break;
        }
    }
}

TEST(AtomicSave, StaleTemporaryFileRemovedAtStartUp)
{
    TempDir folder;
    std::string path = folder / "settings.txt";
    ASSERT_TRUE(writeFile(path, kOld));
    ASSERT_TRUE(writeFile(path + ".zv-tmp", "half a fi"));
    zv_remove_stale_temp(path.c_str());
    EXPECT_EQ(listFolder(folder.path()), onlyTheTarget());
    EXPECT_EQ(readFile(path), kOld);

    // Only a file counts as our leftover; nothing at all is looked at for an
    // empty path.
    ASSERT_TRUE(SDL_CreateDirectory((path + ".zv-tmp").c_str()));
    zv_remove_stale_temp(path.c_str());
    zv_remove_stale_temp("");
    EXPECT_EQ(listFolder(folder.path()), (std::vector<std::string>{"settings.txt", "settings.txt.zv-tmp"}));
}
