// The start-up scan: which files fill which slots, which folders are looked
// at, that remembered files keep their slots, and that files whose size
// cannot match are never opened.
#include <gtest/gtest.h>

#include "core/state.h"
#include "fixtures.h"
#include "gamefiles/gamefiles.h"
#include "gamefiles/import.h"
#include "gamefiles/startup.h"
#include "platform/platform.h"
#include "store/launcherfile.h"
#include "testutil.h"

#include <functional>
#include <map>
#include <string>

// identify_test.cpp: counts the opens of the files in a folder during action.
bool countOpens(const std::string &folder, const std::function<void()> &action, std::map<std::string, int> *opens);

namespace {

class Scan : public ::testing::Test {
protected:
    void SetUp() override { resetState(); }
    void TearDown() override { resetState(); }
    TempDir base;
};

// The entries of `folder` in the order the platform lists them.
std::vector<std::string> listed(const std::string &folder)
{
    std::vector<std::string> names;
    int count = 0;
    char **list = SDL_GlobDirectory(folder.c_str(), "*", SDL_GLOB_CASEINSENSITIVE, &count);
    for (int i = 0; i < count; i++) names.push_back(list[i]);
    SDL_free(list);
    return names;
}

// Of the names a and b, the one the platform lists first in `folder`.
std::string firstListed(const std::string &folder, const std::string &a, const std::string &b)
{
    for (const std::string &name : listed(folder))
        if (name == a || name == b) return name;
    return "";
}

} // namespace

TEST_F(Scan, FileListedFirstWinsItsSlot)
{
    ASSERT_TRUE(writeFixture((base / "a.sfc").c_str(), FIXTURE_ROM0));
    ASSERT_TRUE(writeFixture((base / "b.smc").c_str(), FIXTURE_ROM0, true));
    ASSERT_TRUE(writeFixture((base / "x.bin").c_str(), FIXTURE_DSP4));
    ASSERT_TRUE(writeFixture((base / "y.bin").c_str(), FIXTURE_DSP4));
    scanFoldersIn(base.path().c_str());
    EXPECT_TRUE(app.haveRom[0]);
    EXPECT_EQ(std::string(app.romPath[0]), base / firstListed(base.path(), "a.sfc", "b.smc"));
    EXPECT_TRUE(app.haveDsp);
    EXPECT_EQ(std::string(app.dspPath), base / firstListed(base.path(), "x.bin", "y.bin"));
    EXPECT_FALSE(app.haveRom[1]);
    EXPECT_FALSE(app.haveRom[2]);
}

// "roms" in any letter case directly in the program folder is looked at,
// with its subfolders two levels down (a player's "roms/zarvel nova/"); a
// name that only begins with "roms" is not, nor is a third level.
// Headered images (524800 and 1049088 bytes) are candidates like bare ones.
// Where letter case does not tell names apart (Windows), the three spellings
// are one folder, named "ROMS" as it was made first.
TEST_F(Scan, RomsFoldersOfAnyCaseAndTwoLevelsBelow)
{
    for (const char *folder : {"ROMS", "Roms", "roms", "roms/nova", "roms/nova/chip", "roms/nova/chip/old", "roms2"})
        ASSERT_TRUE(SDL_CreateDirectory((base / folder).c_str()));
    const bool oneFolder = listFolder(base.path()).size() == 2;
    ASSERT_TRUE(writeFixture((base / "ROMS/one.sfc").c_str(), FIXTURE_ROM1, true));
    ASSERT_TRUE(writeFixture((base / "Roms/nova.sfc").c_str(), FIXTURE_ROM2));
    ASSERT_TRUE(writeFixture((base / "roms/nova/chip/dsp4.bin").c_str(), FIXTURE_DSP4));
    ASSERT_TRUE(writeFixture((base / "roms/nova/chip/old/zero.sfc").c_str(), FIXTURE_ROM0));
    ASSERT_TRUE(writeFixture((base / "roms2/zero.sfc").c_str(), FIXTURE_ROM0));
    scanFoldersIn(base.path().c_str());
    // A "roms" folder is joined to its files with the platform's separator.
    const std::string sep(1, kZvPathSeparator);
    EXPECT_EQ(std::string(app.romPath[1]), base / ("ROMS" + sep + "one.sfc"));
    EXPECT_EQ(std::string(app.romPath[2]), base / ((oneFolder ? "ROMS" : "Roms") + sep + "nova.sfc"));
    EXPECT_EQ(std::string(app.dspPath),
              base / ((oneFolder ? "ROMS" : "roms") + sep + "nova" + sep + "chip" + sep + "dsp4.bin"));
    EXPECT_FALSE(app.haveRom[0]);

    resetState();
    ASSERT_TRUE(writeFixture((base / "zero.sfc").c_str(), FIXTURE_ROM0, true));
    scanFoldersIn(base.path().c_str());
    EXPECT_EQ(std::string(app.romPath[0]), base / "zero.sfc");
}

// Files named in launcher.txt are adopted before the scan, which only fills
// empty slots: they win over copies lying in the program folder.
TEST_F(Scan, RememberedFilesKeepTheirSlots)
{
    TempDir elsewhere;
    ASSERT_TRUE(writeFixture((elsewhere / "kept.sfc").c_str(), FIXTURE_ROM2));
    ASSERT_TRUE(writeFixture((base / "copy1.sfc").c_str(), FIXTURE_ROM2));
    ASSERT_TRUE(writeFixture((base / "copy2.sfc").c_str(), FIXTURE_ROM2, true));
    ASSERT_TRUE(writeFixture((base / "dsp4.bin").c_str(), FIXTURE_DSP4));
    std::string text = "game 2\nrom3 " + (elsewhere / "kept.sfc") + "\n";
    parseLauncher(text.data(), text.size(), base.path().c_str(), [](const char *path, int) { adoptFile(path); });
    scanFoldersIn(base.path().c_str());
    EXPECT_EQ(std::string(app.romPath[2]), elsewhere / "kept.sfc");
    EXPECT_EQ(std::string(app.dspPath), base / "dsp4.bin");
}

// Only sizes a game file can have are opened: 524288, 524800, 1048576,
// 1049088 and 8192 bytes. Everything else, however close, is never read,
// and neither is anything once all four slots are filled.
TEST_F(Scan, OpensOnlyFilesOfPossibleSizes)
{
    struct Entry {
        const char *name;
        size_t size;
        bool opened;
    };
    static const Entry kEntries[] = {
        {"r512.sfc", 524288, true},     {"r512h.smc", 524800, true}, {"r1m.sfc", 1048576, true},
        {"r1mh.smc", 1049088, true},    {"dsp.bin", 8192, true},     {"small.bin", 8191, false},
        {"big.bin", 8193, false},       {"a.sfc", 524287, false},    {"b.sfc", 524289, false},
        {"c.sfc", 524799, false},       {"d.sfc", 1048575, false},   {"e.sfc", 1049089, false},
        {"f.sfc", 1049600, false},      {"empty.sfc", 0, false},     {"huge.sfc", 16u << 20, false},
    };
    ASSERT_TRUE(SDL_CreateDirectory((base / "roms").c_str()));
    uint64_t seed = 77;
    for (const Entry &e : kEntries) {
        ASSERT_TRUE(writeNoise((base / e.name).c_str(), e.size, seed++));
        ASSERT_TRUE(writeNoise((base / "roms/" + e.name).c_str(), e.size, seed++));
    }
    std::map<std::string, int> top, roms;
    bool counted = countOpens(base.path(), [&] {
        countOpens(base / "roms", [&] { scanFoldersIn(base.path().c_str()); }, &roms);
    }, &top);
    if (!counted) GTEST_SKIP() << "no way to count file opens on this platform";
    for (const Entry &e : kEntries) {
        EXPECT_EQ(top[e.name] > 0, e.opened) << e.name << ", " << e.size << " bytes";
        EXPECT_EQ(roms[e.name] > 0, e.opened) << "roms/" << e.name << ", " << e.size << " bytes";
    }
    EXPECT_FALSE(app.haveRom[0] || app.haveRom[1] || app.haveRom[2] || app.haveDsp);

    for (int g = 0; g < GAME_COUNT; g++) app.haveRom[g] = true;
    app.haveDsp = true;
    countOpens(base.path(), [&] {
        countOpens(base / "roms", [&] { scanFoldersIn(base.path().c_str()); }, &roms);
    }, &top);
    for (const Entry &e : kEntries) EXPECT_EQ(top[e.name] + roms[e.name], 0) << e.name;
}
