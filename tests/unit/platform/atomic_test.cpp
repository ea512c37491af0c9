// Saving a file by writing a temporary file beside it and renaming it over
// the old one: a save that fails at any step leaves the old file as it was
// and no temporary file behind; a save never replaces what it may not read
// and write, keeps a link a link, and never writes through anything planted
// at a temporary name.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "testutil.h"

#ifndef _WIN32
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace {

const char kOld[] = "old contents\nsecond line\n";
const char kNew[] = "vsync 1\nvolume 7\n";

std::vector<std::string> onlyTheTarget() { return {"settings.txt"}; }

// The name of this process's `attempt`th temporary file for `target`.
std::string tempName(const std::string &target, unsigned attempt)
{
    char out[4096];
    zv_atomic_temp_path(out, sizeof out, target.c_str(), attempt);
    return out;
}

} // namespace

TEST(AtomicSave, ReplacesTheFileWhole)
{
    TempDir folder;
    std::string path = folder / "settings.txt";
    // Over an existing file, and where there was none.
    for (bool existed : {true, false}) {
        if (existed) ASSERT_TRUE(writeFile(path, kOld));
        else SDL_RemovePath(path.c_str());
        EXPECT_TRUE(zv_save_text_atomic(path.c_str(), kNew, sizeof kNew - 1));
        EXPECT_EQ(readText(path), kNew);
        EXPECT_EQ(listFolder(folder.path()), onlyTheTarget()) << "no temporary file remains";
    }
    // The length given counts, not the NUL.
    EXPECT_TRUE(zv_save_text_atomic(path.c_str(), "abcdef", 3));
    EXPECT_EQ(readText(path), "abc");
    // Bytes go out as they are: NULs, and line ends that text mode would
    // translate on Windows.
    const std::string bytes("\x00\x01\n\r\n\xff\x1a end", 11);
    EXPECT_TRUE(zv_save_bytes_atomic(path.c_str(), bytes.data(), bytes.size()));
    EXPECT_EQ(readFile(path), bytes);
    EXPECT_EQ(listFolder(folder.path()), onlyTheTarget());
}

// Each process and each attempt has a name of its own, beside the target.
TEST(AtomicSave, TemporaryNamesBesideTheTarget)
{
    std::string first = tempName("/data/settings.txt", 0);
    std::string prefix = "/data/settings.txt.zv-tmp-";
    ASSERT_EQ(first.rfind(prefix, 0), 0u) << first;
    EXPECT_EQ(first.substr(first.size() - 2), "-0");
    EXPECT_EQ(tempName("/data/settings.txt", 7), first.substr(0, first.size() - 1) + "7");
    EXPECT_NE(first, tempName("/data/launcher.txt", 0));
    EXPECT_EQ(tempName("", 0), "");
    // A name cut short could be the target itself: none is given instead.
    std::vector<char> out(first.size() + 1);
    zv_atomic_temp_path(out.data(), out.size(), "/data/settings.txt", 0);
    EXPECT_EQ(std::string(out.data()), first);
    zv_atomic_temp_path(out.data(), out.size() - 1, "/data/settings.txt", 0);
    EXPECT_STREQ(out.data(), "");
}

#ifndef _WIN32 // links, FIFOs, permission bits and child processes are POSIX

// Each way a save can fail: the old file is byte-identical afterwards and no
// temporary file of ours is left.
TEST(AtomicSave, FailureLeavesTheOldFile)
{
    enum Setup {
        WRITE_FAILS,      // the disk takes no more bytes (a file size limit)
        TARGET_IS_FOLDER, // a non-empty folder is in the way
        NO_SUCH_FOLDER,   // nothing can be created at all
    };
    struct Case {
        const char *name;
        Setup setup;
    };
    const Case cases[] = {
        {"write fails", WRITE_FAILS},
        {"target is a folder", TARGET_IS_FOLDER},
        {"folder missing", NO_SUCH_FOLDER},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TempDir folder;
        std::string path = folder / "settings.txt";
        switch (c.setup) {
        case WRITE_FAILS: ASSERT_TRUE(writeFile(path, kOld)); break;
        case TARGET_IS_FOLDER:
            ASSERT_TRUE(SDL_CreateDirectory(path.c_str()));
            ASSERT_TRUE(writeFile(path + "/inside", kOld));
            break;
        case NO_SUCH_FOLDER: path = folder / "missing/settings.txt"; break;
        }
        std::vector<std::string> before = listFolder(folder.path());
        std::string text(5000, 'n');
        ChildLimits limits;
        limits.maxFileSize = c.setup == WRITE_FAILS ? 1000 : 0;
        int saved = runInChild([&] { return zv_save_text_atomic(path.c_str(), text.data(), text.size()) ? 1 : 0; },
                               limits);
        EXPECT_EQ(saved, 0);
        EXPECT_EQ(listFolder(folder.path()), before);
        if (c.setup == WRITE_FAILS) {
            EXPECT_EQ(readFile(path), kOld);
        }
        if (c.setup == TARGET_IS_FOLDER) {
            EXPECT_EQ(readFile(path + "/inside"), kOld);
        }
    }
}

namespace {

mode_t modeOf(const std::string &path)
{
    struct stat st;
    return lstat(path.c_str(), &st) == 0 ? st.st_mode : 0;
}

std::string linkText(const std::string &path)
{
    char buffer[4096];
    ssize_t n = readlink(path.c_str(), buffer, sizeof buffer);
    return n < 0 ? "" : std::string(buffer, (size_t)n);
}

} // namespace

// What is already at the target decides whether it may be replaced at all.
// The saves run as a user without root's capabilities, for whom permission
// bits hold; each must come back at once (a FIFO is never opened).
TEST(AtomicSave, TargetsThatAreNotOursToReplace)
{
    enum Setup { MODE_000, MODE_444, MODE_200, FIFO, DANGLING_LINK };
    struct Case {
        const char *name;
        Setup setup;
    };
    const Case cases[] = {
        {"cannot be read or written (mode 000)", MODE_000},
        {"read-only (mode 0444)", MODE_444},
        {"write-only (mode 0200): never read, so not replaced", MODE_200},
        {"a FIFO", FIFO},
        {"a link that leads nowhere", DANGLING_LINK},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TempDir folder, elsewhere;
        std::string path = folder / "settings.txt";
        switch (c.setup) {
        case MODE_000:
        case MODE_444:
        case MODE_200:
            ASSERT_TRUE(writeFile(path, kOld));
            ASSERT_EQ(chmod(path.c_str(), c.setup == MODE_000 ? 0 : c.setup == MODE_444 ? 0444 : 0200), 0);
            break;
        case FIFO: ASSERT_TRUE(makeFifo(path)); break;
        case DANGLING_LINK: ASSERT_EQ(symlink((elsewhere / "made.txt").c_str(), path.c_str()), 0); break;
        }
        mode_t mode = modeOf(path);
        ChildLimits limits;
        limits.unprivileged = true;
        limits.timeoutMs = 5000;
        int saved =
            runInChild([&] { return zv_save_text_atomic(path.c_str(), kNew, sizeof kNew - 1) ? 1 : 0; }, limits);
        EXPECT_EQ(saved, 0);
        EXPECT_EQ(modeOf(path), mode);
        EXPECT_EQ(listFolder(folder.path()), onlyTheTarget());
        EXPECT_TRUE(listFolder(elsewhere.path()).empty());
        if (c.setup == MODE_000 || c.setup == MODE_444 || c.setup == MODE_200) {
            chmod(path.c_str(), 0644);
            EXPECT_EQ(readFile(path), kOld);
        }
    }
}

// A linked settings.txt stays a link: the file it points to is replaced,
// with its temporary file made in that file's folder. A replaced file keeps
// its permission bits.
TEST(AtomicSave, SavesThroughALinkAndKeepsPermissions)
{
    TempDir folder, real;
    std::string path = folder / "settings.txt";
    std::string target = real / "mine.txt";
    ASSERT_TRUE(writeFile(target, kOld));
    ASSERT_EQ(chmod(target.c_str(), 0600), 0);
    // A relative link, through a link to the folder as well.
    ASSERT_EQ(symlink(real.path().c_str(), (folder / "real").c_str()), 0);
    ASSERT_EQ(symlink("real/mine.txt", path.c_str()), 0);

    EXPECT_TRUE(zv_save_text_atomic(path.c_str(), kNew, sizeof kNew - 1));
    EXPECT_EQ(linkText(path), "real/mine.txt");
    EXPECT_EQ(readFile(target), kNew);
    EXPECT_EQ(modeOf(target) & 07777, 0600u);
    EXPECT_EQ(listFolder(folder.path()), (std::vector<std::string>{"real", "settings.txt"}));
    EXPECT_EQ(listFolder(real.path()), std::vector<std::string>{"mine.txt"});
}

// Whatever was planted at a temporary name (the one earlier versions used,
// and this process's first one) is neither written through, waited on nor
// removed: the save takes another name and succeeds.
TEST(AtomicSave, PlantedTemporaryNamesAreSteppedOver)
{
    enum Plant { LINK_OUTSIDE, FOLDER, FIFO_PLANT, OTHER_SAVE };
    struct Case {
        const char *name;
        Plant plant;
    };
    const Case cases[] = {
        {"dangling links to outside the folder", LINK_OUTSIDE},
        {"folders", FOLDER},
        {"FIFOs", FIFO_PLANT},
        {"other launchers' temporary files, being written", OTHER_SAVE},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TempDir folder, outside;
        std::string path = folder / "settings.txt";
        ASSERT_TRUE(writeFile(path, kOld));
        const std::string planted[] = {path + ".zv-tmp", tempName(path, 0)};
        for (const std::string &name : planted) {
            std::string stem = name.substr(folder.path().size());
            switch (c.plant) {
            case LINK_OUTSIDE: ASSERT_EQ(symlink((outside / stem).c_str(), name.c_str()), 0); break;
            case FOLDER: ASSERT_TRUE(SDL_CreateDirectory(name.c_str())); break;
            case FIFO_PLANT: ASSERT_TRUE(makeFifo(name)); break;
            case OTHER_SAVE: ASSERT_TRUE(writeFile(name, "half")); break;
            }
        }
        std::vector<std::string> before = listFolder(folder.path());
        ChildLimits limits;
        limits.timeoutMs = 5000;
        int saved =
            runInChild([&] { return zv_save_text_atomic(path.c_str(), kNew, sizeof kNew - 1) ? 1 : 0; }, limits);
        EXPECT_EQ(saved, 1);
        EXPECT_EQ(readFile(path), kNew);
        EXPECT_EQ(listFolder(folder.path()), before);
        EXPECT_TRUE(listFolder(outside.path()).empty());
        if (c.plant == OTHER_SAVE)
            for (const std::string &name : planted) {
                EXPECT_EQ(readFile(name), "half");
            }
    }
}

// At start-up: temporary files of saves whose process has ended go; those of
// a process that still runs, and anything that is not a plain file, stay.
TEST(AtomicSave, StaleTemporaryFilesRemovedAtStartUp)
{
    pid_t ended = fork();
    if (ended == 0) _exit(0);
    ASSERT_GT(ended, 0);
    waitpid(ended, NULL, 0);
    const std::string endedPid = std::to_string(ended), runningPid = std::to_string(getppid());

    TempDir folder;
    std::string path = folder / "settings.txt";
    ASSERT_TRUE(writeFile(path, kOld));
    struct Entry {
        std::string name;
        bool folder;
        bool stays;
    };
    const Entry entries[] = {
        {"settings.txt.zv-tmp", false, false},                      // the name earlier versions used
        {"settings.txt.zv-tmp-" + endedPid + "-0", false, false},   // its process has ended
        {"settings.txt.zv-tmp-" + endedPid + "-12", false, false},
        {"settings.txt.zv-tmp-" + runningPid + "-0", false, true},  // another launcher, saving now
        {"settings.txt.zv-tmp-" + endedPid + "-1", true, true},     // a folder is not ours
        {"settings.txt.zv-tmp-" + endedPid + "-x", false, true},    // not a name we make
        {"launcher.txt.zv-tmp-" + endedPid + "-0", false, true},    // another file's
    };
    std::vector<std::string> expected = {"settings.txt"};
    for (const Entry &e : entries) {
        if (e.folder) ASSERT_TRUE(SDL_CreateDirectory((folder / e.name).c_str()));
        else ASSERT_TRUE(writeFile(folder / e.name, "half a fi"));
        if (e.stays) expected.push_back(e.name);
    }
    std::sort(expected.begin(), expected.end());
    zv_remove_stale_temp(path.c_str());
    zv_remove_stale_temp("");
    EXPECT_EQ(listFolder(folder.path()), expected);
    EXPECT_EQ(readFile(path), kOld);
}

#endif
