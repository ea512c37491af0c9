// settings.txt: the parser and the writer over memory, the kept foreign
// lines, cycling an option with its locks and couplings, and the file
// functions around them.
#include <gtest/gtest.h>

#include <string.h>

#include <algorithm>

#include <string>
#include <utility>
#include <vector>

#include "core/state.h"
#include "store/settingsfile.h"
#include "testutil.h"

namespace {

using Values = std::vector<std::pair<int, int>>; // (option, value)

// The record as start-up leaves it before the file is read.
void startUpDefaults()
{
    resetState();
    setOptionDefaults();
}

void parse(const std::string &text)
{
    std::vector<char> buffer(text.begin(), text.end());
    buffer.push_back('#'); // the parser must put its own NUL here
    parseSettings(buffer.data(), text.size());
}

std::string format()
{
    static char out[SETTINGS_TEXT_CAP];
    size_t n = formatSettings(out, sizeof out);
    return std::string(out, n);
}

// Every option: the start-up value unless `changed` names it.
void expectValues(const Values &changed, const std::string &label)
{
    for (int i = 0; i < OPTION_COUNT; i++) {
        int expected = i == OPT_VSYNC ? 1 : 0;
        for (const auto &c : changed)
            if (c.first == i) expected = c.second;
        EXPECT_EQ(app.settings[i], expected) << label << ": option " << kOptions[i].key;
    }
}

// A foreign line of exactly `length` bytes (without its line end).
std::string foreignLine(const std::string &word, size_t length)
{
    std::string line = word + " 1 ";
    line.resize(length, 'z');
    return line;
}

const char kDefaultsText[] = "fullscreen 0\nvsync 1\naspect 0\nfilter 0\ninteger_scale 0\ntv_colour 0\n"
                             "wide 0\nside_by_side 0\ntall_road2 0\nfull_view 0\ntall_road 0\nrival_view 0\n"
                             "map_top 0\nspeed_bottom 0\nsmooth 0\nhigh_fps 0\nghost 0\nauto_save 0\n"
                             "rumble 0\nkeep_music 0\nwheel 0\nanalog_steer 0\ninfinite_fuel 0\n";

} // namespace

// [SECTION] PARSER

TEST(SettingsParser, ReadsClampsFoldsAndKeeps)
{
    struct Case {
        const char *name;
        std::string text;
        Values values;
        std::string kept;
    };
    const Case cases[] = {
        {"empty file", "", {}, ""},
        {"values", "fullscreen 1\nvsync 0\nfilter 2\nkeep_music 1\n",
         {{OPT_FULLSCREEN, 1}, {OPT_VSYNC, 0}, {OPT_FILTER, 2}, {OPT_KEEP_MUSIC, 1}}, ""},
        {"negative value clamps to 0", "vsync -5\n", {{OPT_VSYNC, 0}}, ""},
        {"value above the last clamps to it", "filter 9\n", {{OPT_FILTER, 2}}, ""},
        {"full view above the last, no flag lines", "full_view 7\n", {{OPT_FULL_VIEW, 3}}, ""},
        {"all three view keys on: rival wins", "full_view 1\ntall_road 1\nrival_view 1\n", {{OPT_FULL_VIEW, 3}}, ""},
        {"tall road", "full_view 1\ntall_road 1\nrival_view 0\n", {{OPT_FULL_VIEW, 2}}, ""},
        {"flag lines before the view line", "rival_view 1\ntall_road 1\nfull_view 1\n", {{OPT_FULL_VIEW, 3}}, ""},
        {"flags ignored while the view is off", "full_view 0\ntall_road 1\nrival_view 1\n", {}, ""},
        {"later flag line wins", "full_view 1\ntall_road 1\ntall_road 0\n", {{OPT_FULL_VIEW, 1}}, ""},
        {"tall_road is not tall_road2", "tall_road 1\n", {}, ""},
        {"duplicate key: the last wins", "filter 1\nfilter 2\nfilter 1\n", {{OPT_FILTER, 1}}, ""},
        {"text after the number ignored", "filter 1abc\nwide 1 side_by_side 1\n", {{OPT_FILTER, 1}, {OPT_WIDE, 1}},
         ""},
        {"blanks and tabs around the fields", "  \tghost\t \t1\n", {{OPT_GHOST, 1}}, ""},
        {"keys are case-sensitive", "VSync 0\n", {}, "VSync 0\n"},
        {"foreign line kept", "volume 7\nsmooth 1\nextra 3\n", {{OPT_SMOOTH, 1}}, "volume 7\nextra 3\n"},
        {"kept line keeps leading blanks and its tail", "   volume 7 loud # x\n", {}, "   volume 7 loud # x\n"},
        {"malformed lines dropped", "volume loud\nlonely\n\n   \n7 8\nwide 1\n", {{OPT_WIDE, 1}}, "7 8\n"},
        {"unterminated last line read", "ghost 1\nrumble 1", {{OPT_GHOST, 1}, {OPT_RUMBLE, 1}}, ""},
        {"unterminated last line malformed", "ghost 1\nrumble", {{OPT_GHOST, 1}}, ""},
        {"CR LF line ends", "vsync 0\r\nfilter 2\r\nvolume 7\r\n", {{OPT_VSYNC, 0}, {OPT_FILTER, 2}}, "volume 7\n"},
        {"kept line loses every trailing CR", "volume 7\r\r\r\n", {}, "volume 7\n"},
        // Line ends of every kind, and what the reader met in files others wrote.
        {"CR-only line ends", "vsync 0\rfilter 2\rvolume 7\rghost 1", {{OPT_VSYNC, 0}, {OPT_FILTER, 2}, {OPT_GHOST, 1}},
         "volume 7\n"},
        {"a lone CR ends a kept line", "volume 7\rx 1\r\n", {}, "volume 7\nx 1\n"},
        {"lines after a NUL byte still read", std::string("vsync 0\nfoo 1\0filter 2\nbar 3\n", 29),
         {{OPT_VSYNC, 0}, {OPT_FILTER, 2}}, "foo 1\nbar 3\n"},
        {"NUL bytes alone", std::string("\0\0ghost 1\0", 11), {{OPT_GHOST, 1}}, ""},
        {"byte-order mark skipped and not kept", "\xEF\xBB\xBFvsync 0\nvolume 7\n", {{OPT_VSYNC, 0}}, "volume 7\n"},
        {"byte-order mark before a foreign line", "\xEF\xBB\xBFvolume 7\n", {}, "volume 7\n"},
        {"only the leading mark is skipped", "\xEF\xBB\xBF\xEF\xBB\xBFvsync 0\n", {}, "\xEF\xBB\xBFvsync 0\n"},
        // Numbers beyond the int range clamp like other values out of range.
        {"2^32 + 1 is above the last value", "full_view 4294967297\n", {{OPT_FULL_VIEW, 3}}, ""},
        {"2^32 is above the last value too", "fullscreen 4294967296\n", {{OPT_FULLSCREEN, 1}}, ""},
        {"below the int range clamps to 0", "aspect -2147483649\nvsync -99999999999999999999\n", {{OPT_VSYNC, 0}}, ""},
        {"huge flag value is non-zero", "full_view 1\ntall_road 4294967296\n", {{OPT_FULL_VIEW, 2}}, ""},
        {"plus sign", "filter +1\n", {{OPT_FILTER, 1}}, ""},
        {"a sign alone is no number", "filter -\nvolume +\n", {}, ""},
        {"word of 31 bytes, then the number", std::string(31, 'w') + " 5\n", {}, std::string(31, 'w') + " 5\n"},
        {"longer word: its rest is taken for the number", "fullscreen" + std::string(21, 'x') + "7 1\n", {},
         "fullscreen" + std::string(21, 'x') + "7 1\n"},
    };
    for (const Case &c : cases) {
        startUpDefaults();
        parse(c.text);
        expectValues(c.values, c.name);
        EXPECT_EQ(std::string(app.extraLines), c.kept) << c.name;
    }
}

// The kept lines fill a 4096-byte buffer: a line of L bytes joins K bytes
// already kept only while K + L + 2 <= 4095, and a line that does not fit does
// not stop later, shorter ones.
TEST(SettingsParser, KeptLinesBufferLimit)
{
    std::string filler;
    for (int i = 0; i < 40; i++) filler += foreignLine("k" + std::to_string(i), 99) + "\n";
    ASSERT_EQ(filler.size(), 4000u);
    struct Case {
        const char *name;
        std::string line;
        bool kept;
    };
    const Case cases[] = {
        {"93 bytes: 4000 + 93 + 2 = 4095", foreignLine("a", 93), true},
        {"94 bytes: one too many", foreignLine("b", 94), false},
        {"93 bytes and a CR, which is not kept", foreignLine("c", 93) + "\r", true},
    };
    const std::string after = foreignLine("after", 10);
    for (const Case &c : cases) {
        startUpDefaults();
        parse(filler + c.line + "\n" + after + "\n");
        std::string expected = filler;
        if (c.kept) expected += c.line.substr(0, 93) + "\n";
        else expected += after + "\n";
        EXPECT_EQ(std::string(app.extraLines), expected) << c.name;
    }
}

// [SECTION] WRITER

TEST(SettingsWriter, TwentyThreeLinesInOrderThenKeptLines)
{
    startUpDefaults();
    EXPECT_EQ(format(), kDefaultsText);

    copyText(app.extraLines, sizeof app.extraLines, "volume 7\n  other 1 x\n");
    EXPECT_EQ(format(), std::string(kDefaultsText) + "volume 7\n  other 1 x\n");
}

TEST(SettingsWriter, FullViewAsThreeKeys)
{
    const char *const expected[4] = {
        "full_view 0\ntall_road 0\nrival_view 0\n", // Off
        "full_view 1\ntall_road 0\nrival_view 0\n", // On
        "full_view 1\ntall_road 1\nrival_view 0\n", // Tall road
        "full_view 1\ntall_road 0\nrival_view 1\n", // With rival
    };
    for (int v = 0; v < 4; v++) {
        startUpDefaults();
        app.settings[OPT_FULL_VIEW] = v;
        std::string text = format();
        EXPECT_NE(text.find(std::string("tall_road2 0\n") + expected[v] + "map_top 0\n"), std::string::npos)
            << "value " << v << "\n" << text;
    }
}

TEST(SettingsWriter, CutsAtTheBufferWithoutOverflow)
{
    startUpDefaults();
    char out[17];
    memset(out, '#', sizeof out);
    size_t n = formatSettings(out, 16);
    EXPECT_EQ(n, 15u);
    EXPECT_STREQ(out, "fullscreen 0\nvs");
    EXPECT_EQ(out[16], '#');
}

// Every value of every option, the view in each of its modes, and foreign
// lines survive a write and a read unchanged.
TEST(SettingsFile, RoundTrip)
{
    for (int mode = 0; mode < 4; mode++) {
        startUpDefaults();
        for (int i = 0; i < OPTION_COUNT; i++) app.settings[i] = (i + mode) % kOptions[i].count;
        app.settings[OPT_FULL_VIEW] = mode;
        copyText(app.extraLines, sizeof app.extraLines, "volume 7\n  name 3 with blanks\n");
        int written[OPTION_COUNT];
        memcpy(written, app.settings, sizeof written);
        std::string text = format();

        resetState();
        parse(text);
        for (int i = 0; i < OPTION_COUNT; i++) EXPECT_EQ(app.settings[i], written[i]) << kOptions[i].key;
        EXPECT_STREQ(app.extraLines, "volume 7\n  name 3 with blanks\n");
        EXPECT_EQ(format(), text);
    }
}

// [SECTION] CYCLING

namespace {

// A settings.txt path in a folder of its own, so that saves can be seen.
struct SettingsOnDisk {
    TempDir folder;
    std::string path;
    SettingsOnDisk() : path(folder / "settings.txt")
    {
        startUpDefaults();
        copyText(app.settingsPath, sizeof app.settingsPath, path.c_str());
    }
};

} // namespace

TEST(SettingsChange, StepsCyclically)
{
    struct Case {
        int option;
        int dir;
        std::vector<int> values; // after each step, from the start-up value
    };
    const Case cases[] = {
        {OPT_FILTER, 1, {1, 2, 0}},
        {OPT_FILTER, -1, {2, 1, 0}},
        {OPT_FULL_VIEW, 1, {1, 2, 3, 0}},
        {OPT_FULL_VIEW, -1, {3, 2, 1, 0}},
        {OPT_FULLSCREEN, 1, {1, 0}},
        {OPT_FULLSCREEN, -1, {1, 0}},
        {OPT_VSYNC, 7, {0, 1}}, // any dir but -1 is forward
    };
    for (const Case &c : cases) {
        SettingsOnDisk disk;
        for (int v : c.values) {
            change(c.option, c.dir);
            EXPECT_EQ(app.settings[c.option], v) << kOptions[c.option].key << " dir " << c.dir;
        }
    }
}

TEST(SettingsChange, LocksAndCouplings)
{
    struct Case {
        const char *name;
        Values before;
        int option;
        Values after; // the options that differ from the start-up values afterwards
        bool saved;
    };
    const Case cases[] = {
        {"side by side locked while widescreen is off", {}, OPT_SIDE_BY_SIDE, {}, false},
        {"side by side moves with widescreen on", {{OPT_WIDE, 1}}, OPT_SIDE_BY_SIDE,
         {{OPT_WIDE, 1}, {OPT_SIDE_BY_SIDE, 1}}, true},
        {"map locked while the full view is off", {}, OPT_MAP_TOP, {}, false},
        {"speed locked while the full view is off", {{OPT_SPEED_BOTTOM, 1}}, OPT_SPEED_BOTTOM,
         {{OPT_SPEED_BOTTOM, 1}}, false},
        {"map moves in any full view mode", {{OPT_FULL_VIEW, 2}}, OPT_MAP_TOP, {{OPT_FULL_VIEW, 2}, {OPT_MAP_TOP, 1}},
         true},
        {"high frame rate on turns smooth motion on", {}, OPT_HIGH_FPS, {{OPT_HIGH_FPS, 1}, {OPT_SMOOTH, 1}}, true},
        {"smooth motion off turns high frame rate off", {{OPT_SMOOTH, 1}, {OPT_HIGH_FPS, 1}}, OPT_SMOOTH, {}, true},
        {"high frame rate off leaves smooth motion on", {{OPT_SMOOTH, 1}, {OPT_HIGH_FPS, 1}}, OPT_HIGH_FPS,
         {{OPT_SMOOTH, 1}}, true},
        {"widescreen off leaves side by side", {{OPT_WIDE, 1}, {OPT_SIDE_BY_SIDE, 1}}, OPT_WIDE,
         {{OPT_SIDE_BY_SIDE, 1}}, true},
        {"full view off leaves map and speed", {{OPT_FULL_VIEW, 3}, {OPT_MAP_TOP, 1}, {OPT_SPEED_BOTTOM, 1}},
         OPT_FULL_VIEW, {{OPT_MAP_TOP, 1}, {OPT_SPEED_BOTTOM, 1}}, true},
        {"option index out of range", {}, OPTION_COUNT, {}, false},
    };
    for (const Case &c : cases) {
        SettingsOnDisk disk;
        for (const auto &b : c.before) app.settings[b.first] = b.second;
        change(c.option, 1);
        expectValues(c.after, c.name);
        EXPECT_EQ(fileExists(disk.path), c.saved) << c.name;
        if (c.saved) {
            EXPECT_EQ(readText(disk.path), format()) << c.name;
        }
    }
}

// [SECTION] FILE

TEST(SettingsFile, FirstChangeWritesAllLines)
{
    SettingsOnDisk disk;
    change(OPT_GHOST, 1);
    std::string expected = kDefaultsText;
    expected.replace(expected.find("ghost 0"), 7, "ghost 1");
    EXPECT_EQ(readText(disk.path), expected);
    EXPECT_EQ(listFolder(disk.folder.path()), std::vector<std::string>{"settings.txt"});
}

TEST(SettingsFile, LoadReadsTheFileAndKeepsForeignLines)
{
    SettingsOnDisk disk;
    ASSERT_TRUE(writeFile(disk.path, "volume 7\r\nfilter 1\r\nfull_view 1\r\nrival_view 1\r\n"));
    loadSettingsFrom(app.settingsPath);
    expectValues({{OPT_FILTER, 1}, {OPT_FULL_VIEW, 3}}, "loaded");
    change(OPT_GHOST, 1);
    std::string text = readText(disk.path);
    EXPECT_NE(text.find("ghost 1\n"), std::string::npos);
    const std::string tail = "infinite_fuel 0\nvolume 7\n";
    EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
}

#ifndef _WIN32 // FIFOs and child processes are POSIX
// What start-up makes of a settings.txt that is not a small plain file: a
// FIFO is a file that cannot be read (the defaults, at once); of a long file
// only the whole lines within its first 64 KiB are read (its first line,
// "ghost 1", shows that those are).
TEST(SettingsFile, OddFilesReadWithoutWaiting)
{
    enum Kind { FIFO, LINE_PAST_THE_CAP, LINE_ACROSS_THE_CAP };
    struct Case {
        const char *name;
        Kind kind;
        int ghost, filter; // the two options afterwards
    };
    const Case cases[] = {
        {"a FIFO", FIFO, 0, 0},
        {"a line past the first 64 KiB", LINE_PAST_THE_CAP, 1, 0},
        {"a line across the 64 KiB mark is not read cut", LINE_ACROSS_THE_CAP, 1, 0},
    };
    auto padding = [](size_t length) { // comment-like lines, all dropped
        std::string text;
        while (text.size() < length) text += std::string(std::min<size_t>(99, length - text.size() - 1), '#') + "\n";
        return text;
    };
    const std::string first = "ghost 1\n";
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SettingsOnDisk disk;
        switch (c.kind) {
        case FIFO: ASSERT_TRUE(makeFifo(disk.path)); break;
        case LINE_PAST_THE_CAP: ASSERT_TRUE(writeFile(disk.path, first + padding(65536) + "filter 1\n")); break;
        case LINE_ACROSS_THE_CAP: // "filter 1" ends at the mark, "0" follows it
            ASSERT_TRUE(writeFile(disk.path, first + padding(65536 - 8 - first.size()) + "filter 10\n"));
            break;
        }
        ChildLimits limits;
        limits.timeoutMs = 5000;
        EXPECT_EQ(runInChild(
                      [] {
                          loadSettingsFrom(app.settingsPath);
                          return app.settings[OPT_GHOST] * 4 + app.settings[OPT_FILTER];
                      },
                      limits),
                  c.ghost * 4 + c.filter);
    }
}
#endif

TEST(SettingsFile, MissingFileOrNoPathKeepsDefaults)
{
    SettingsOnDisk disk;
    loadSettingsFrom(app.settingsPath);
    expectValues({}, "missing file");
    EXPECT_STREQ(app.extraLines, "");

    // No data folder: nothing is read or written, changes stay in memory.
    startUpDefaults();
    change(OPT_FILTER, 1);
    saveSettings();
    EXPECT_EQ(app.settings[OPT_FILTER], 1);
    EXPECT_FALSE(fileExists(".zv-tmp"));
    EXPECT_FALSE(fileExists(disk.path));
}
