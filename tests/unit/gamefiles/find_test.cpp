// Searching a player's folders: --find over a tree with game files, decoys,
// an archive, links that loop, a FIFO and an unreadable folder; its lines,
// launcher.txt and exit code; and the search in steps (its budget, its
// progress, cancelling it) and its limits.
#include <gtest/gtest.h>

#include "app/cmdline.h"
#include "archives.h"
#include "core/state.h"
#include "fixtures.h"
#include "gamefiles/import.h"
#include "platform/platform.h"
#include "program_folder.h"
#include "rom/catalogue.h"
#include "store/datafolder.h"
#include "testutil.h"
#include "ui/filebrowser.h"

#include <algorithm>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

using Find = InProgramFolder;

bool makeDir(const std::string &path) { return SDL_CreateDirectory(path.c_str()); }

// A path below `root` written with the platform's separator.
std::string native(const std::string &root, std::string relative)
{
    std::replace(relative.begin(), relative.end(), '/', kZvPathSeparator);
    return root + relative;
}

std::vector<std::string> sortedLines(const std::string &text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    std::sort(lines.begin(), lines.end());
    return lines;
}

// Runs findFiles over `folders`, its two streams going to files in `dir`.
int runFind(const TempDir &dir, const std::vector<std::string> &folders, std::string *out, std::string *err)
{
    std::vector<char *> argv;
    for (const std::string &f : folders) argv.push_back(const_cast<char *>(f.c_str()));
    FILE *o = fopen((dir / "out.txt").c_str(), "wb"), *e = fopen((dir / "err.txt").c_str(), "wb");
    if (!o || !e) return -1;
    int code = findFiles((int)argv.size(), argv.data(), o, e);
    fclose(o);
    fclose(e);
    *out = readFile(dir / "out.txt");
    *err = readFile(dir / "err.txt");
    return code;
}

struct Visits {
    std::vector<std::string> paths;
    FolderSearch *cancelFrom = nullptr; // cancel the search at the first visit
};

bool recordVisit(const char *path, void *user)
{
    Visits *v = (Visits *)user;
    v->paths.push_back(path);
    if (v->cancelFrom) cancelSearch(v->cancelFrom);
    return true;
}

// Fills `folder` with `count` empty files, then puts each of `games` in the
// place of one of the last entries in the folder's listing order, so that
// whoever reads the folder meets them last. Their paths, in `paths`.
bool fillFolderGamesLast(const std::string &folder, int count, const std::vector<FixtureKind> &games,
                         std::vector<std::string> *paths)
{
    if (!makeDir(folder)) return false;
    for (int i = 0; i < count; i++)
        if (!writeFile(folder + kZvPathSeparator + "photo" + std::to_string(i) + ".jpg", "")) return false;
    std::vector<std::string> order;
    auto keep = [](const char *name, int, Uint64, void *user) {
        ((std::vector<std::string> *)user)->push_back(name);
        return true;
    };
    if (!zv_list_folder(folder.c_str(), keep, &order) || order.size() < games.size()) return false;
    for (size_t i = 0; i < games.size(); i++) {
        std::string path = folder + kZvPathSeparator + order[order.size() - 1 - i];
        if (!writeFixture(path.c_str(), games[i])) return false; // the same name keeps its place
        paths->push_back(path);
    }
    return true;
}

} // namespace

// A Downloads-like folder of 50,000 files (5,000 on Windows, where making
// files under Wine is slow) with the game files last in its order: the
// browser lists them, the search finds them (each folder is read once, so
// this is quick), and a search of the home folder above it finds them and
// those in the Downloads folder beside it.
TEST(FolderSearchSteps, HugeFolderBesideDownloads)
{
    TempDir home;
    std::vector<std::string> inBig, inDownloads;
    const std::string big = native(home.path(), "photos"), downloads = native(home.path(), "Downloads");
    const int count = kZvPathSeparator == '\\' ? 5000 : 50000;
    ASSERT_TRUE(fillFolderGamesLast(big, count, {FIXTURE_ROM0, FIXTURE_DSP4}, &inBig));
    ASSERT_TRUE(makeDir(downloads));
    inDownloads.push_back(native(home.path(), "Downloads/two.sfc"));
    ASSERT_TRUE(writeFixture(inDownloads[0].c_str(), FIXTURE_ROM1));

    FileBrowser *b = browserCreate();
    ASSERT_TRUE(b != nullptr);
    ASSERT_TRUE(browserList(b, big.c_str()));
    EXPECT_FALSE(b->cut);
    std::set<std::string> rows;
    for (int r = 0; r < b->rowCount; r++) rows.insert(browserRowName(b, r));
    std::set<std::string> names;
    for (const std::string &p : inBig) names.insert(p.substr(big.size() + 1));
    names.insert("..");
    EXPECT_EQ(rows, names);
    browserShowAll(b, true);
    EXPECT_FALSE(b->cut);
    EXPECT_EQ(b->entryCount, count);
    SDL_free(b);

    Visits inside, above;
    EXPECT_EQ(searchFolder(big.c_str(), &kFindSearch, recordVisit, &inside), SEARCH_DONE);
    EXPECT_EQ(std::set<std::string>(inside.paths.begin(), inside.paths.end()),
              std::set<std::string>(inBig.begin(), inBig.end()));
    EXPECT_EQ(searchFolder(home.path().c_str(), &kFindSearch, recordVisit, &above), SEARCH_DONE);
    std::set<std::string> all(inBig.begin(), inBig.end());
    all.insert(inDownloads[0]);
    EXPECT_EQ(std::set<std::string>(above.paths.begin(), above.paths.end()), all);
}

// Everything found is imported and printed once (the shallowest copy wins
// its slot); decoys, sizes no game file has, a fifth level, a FIFO and a
// folder that cannot be read are passed by; a link that loops back adds
// nothing and ends.
TEST_F(Find, TreeWithDecoysArchivesLinksAndTraps)
{
    TempDir top, logs;
    for (const char *f : {"a", "a/b", "a/b/c", "a/b/c/d", "a/b/c/d/e", "pack"})
        ASSERT_TRUE(makeDir(native(top.path(), f)));
    ASSERT_TRUE(writeFixture(native(top.path(), "zero.sfc").c_str(), FIXTURE_ROM0, true));
    ASSERT_TRUE(writeFixture(native(top.path(), "a/b/c/d/nova.sfc").c_str(), FIXTURE_ROM2)); // four levels down
    ASSERT_TRUE(writeFixture(native(top.path(), "a/b/c/d/e/two.sfc").c_str(), FIXTURE_ROM1)); // five: too deep
    ASSERT_TRUE(writeFixture(native(top.path(), "a/b/zero-copy.smc").c_str(), FIXTURE_ROM0));
    ASSERT_TRUE(writeFile(native(top.path(), "pack/games.zip"), zipArchive({{"readme.txt", "hello"},
                                                                            {"dsp4.bin", fixtureData(FIXTURE_DSP4)}})));
    ASSERT_TRUE(writeFile(native(top.path(), "a/decoy.sfc"), noiseData(1048576, 3)));   // right size, other bytes
    ASSERT_TRUE(writeFile(native(top.path(), "a/decoy.bin"), noiseData(8192, 4)));
    ASSERT_TRUE(writeFile(native(top.path(), "a/long.sfc"), noiseData(524289, 5)));     // sizes no game file has
    ASSERT_TRUE(writeFile(native(top.path(), "a/notes.zip.txt"), "not an archive"));
    ASSERT_TRUE(writeFile(native(top.path(), "a/broken.7z"), "7z but not really"));
#ifndef _WIN32
    ASSERT_TRUE(makeDir(top / "locked"));
    ASSERT_TRUE(writeFixture((top / "locked/one.sfc").c_str(), FIXTURE_ROM1));
    ASSERT_EQ(symlink(top.path().c_str(), (top / "a/loop").c_str()), 0);
    ASSERT_EQ(symlink("self", (top / "a/self").c_str()), 0);
    ASSERT_TRUE(makeFifo(top / "a/b/fifo.sfc"));
    ASSERT_EQ(chmod((top / "locked").c_str(), 0), 0);
#endif
    std::string out, err;
    auto find = [&] { return runFind(logs, {top.path()}, &out, &err); };
#ifndef _WIN32
    // Unprivileged, so that the folder without permissions cannot be read
    // even when the tests run as root.
    ChildLimits limits;
    limits.unprivileged = true;
    limits.timeoutMs = 20000;
    int code = runInChild(find, limits);
    chmod((top / "locked").c_str(), 0755);
    out = readFile(logs / "out.txt");
    err = readFile(logs / "err.txt");
#else
    int code = find();
#endif
    EXPECT_EQ(code, 0);
    EXPECT_EQ(err, "");
    const std::string dsp = "\t8192\t" + std::string(kDsp4Sha256) + "\tDSP-4 firmware";
    std::vector<std::string> expected = {
        native(top.path(), "zero.sfc") + "\t524800\t" + kZvRomDigest[0] + "\tZarvel ROM",
        native(top.path(), "pack/games.zip") + "/dsp4.bin" + dsp,
        native(top.path(), "a/b/c/d/nova.sfc") + "\t1048576\t" + kZvRomDigest[2] + "\tZarvel Nova ROM",
    };
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(sortedLines(out), expected) << out;
    // Recorded as dropped files are; the archive's firmware saved in roms.
    const std::string roms = native(program.path(), "roms/");
    EXPECT_EQ(readText(program / "launcher.txt"), "game 2\nrom " + native(top.path(), "zero.sfc") + "\nrom3 " +
                                                     native(top.path(), "a/b/c/d/nova.sfc") + "\ndsp4 " + roms +
                                                     "dsp4.bin\n");
    EXPECT_EQ(readFile(roms + "dsp4.bin"), fixtureData(FIXTURE_DSP4));
}

// Nothing found: exit code 1 and no line, launcher.txt left as it was (a
// file remembered before stays); a FOLDER that is not one is said on the
// error stream.
TEST_F(Find, NothingFoundChangesNothing)
{
    TempDir top, logs;
    ASSERT_TRUE(writeFile(top / "decoy.sfc", noiseData(524288, 7)));
    const std::string remembered = "game 1\nrom2 " + (logs / "kept.sfc") + "\n";
    ASSERT_TRUE(writeFile(program / "launcher.txt", remembered));
    std::string out, err;
    EXPECT_EQ(runFind(logs, {top / "decoy.sfc", top / "missing"}, &out, &err), 1);
    EXPECT_EQ(out, "");
    EXPECT_EQ(err, "zarvel-launcher: not a folder: " + (top / "decoy.sfc") + "\nzarvel-launcher: not a folder: " +
                       (top / "missing") + "\n");
    EXPECT_EQ(runFind(logs, {top.path()}, &out, &err), 1);
    EXPECT_EQ(out, "");
    EXPECT_EQ(readFile(program / "launcher.txt"), remembered);
}

// A file found but not recorded is no success.
TEST_F(Find, UnwritableLauncherFileFails)
{
    TempDir top, logs;
    ASSERT_TRUE(writeFixture((top / "zero.sfc").c_str(), FIXTURE_ROM0));
    copyText(app.launcherPath, sizeof app.launcherPath, (program / "no-such-folder/launcher.txt").c_str());
    std::string out, err;
    EXPECT_EQ(runFind(logs, {top.path()}, &out, &err), 1);
    EXPECT_NE(err.find("could not be recorded"), std::string::npos) << err;
}

// The search in steps: a step of no budget still looks at an entry, a
// search resumed inside a folder visits each file exactly once, like the
// search made at once; the progress counts; cancelling ends it, also from
// inside a visit.
TEST(FolderSearchSteps, BudgetProgressAndCancel)
{
    TempDir top;
    std::set<std::string> all;
    for (const char *f : {"x", "x/y"}) ASSERT_TRUE(makeDir(native(top.path(), f)));
    for (int i = 0; i < 30; i++) {
        for (const char *folder : {"", "x/", "x/y/"}) {
            std::string path = native(top.path(), std::string(folder) + "f" + std::to_string(i) + ".bin");
            ASSERT_TRUE(writeSparse(path, i % 2 ? 8192 : 100)); // half of them of the firmware's size
            if (i % 2) all.insert(path);
        }
    }
    Visits once;
    ASSERT_EQ(searchFolder(top.path().c_str(), &kFindSearch, recordVisit, &once), SEARCH_DONE);
    EXPECT_EQ(std::set<std::string>(once.paths.begin(), once.paths.end()), all);
    EXPECT_EQ(once.paths.size(), all.size());

    Visits stepped;
    FolderSearch s;
    ASSERT_TRUE(beginSearch(&s, top.path().c_str(), &kFindSearch, recordVisit, &stepped));
    int steps = 0, outcome, lastEntries = 0;
    while ((outcome = stepSearch(&s, 0)) == SEARCH_RUNNING) {
        steps++;
        EXPECT_GT(s.entries, lastEntries) << "a step without progress";
        lastEntries = s.entries;
    }
    EXPECT_EQ(outcome, SEARCH_DONE);
    EXPECT_GE(steps, 45) << "a step of no budget goes through about one entry of a folder's listing";
    EXPECT_EQ(stepped.paths, once.paths);
    EXPECT_EQ(s.folders, 3);
    EXPECT_EQ(s.files, 90);
    EXPECT_EQ(s.found, 45);
    EXPECT_EQ(stepSearch(&s, 1000), SEARCH_DONE); // once ended, it stays so
    endSearch(&s);

    // Cancelled between steps, and from inside the first visit.
    Visits between;
    ASSERT_TRUE(beginSearch(&s, top.path().c_str(), &kFindSearch, recordVisit, &between));
    for (int i = 0; i < 5; i++) stepSearch(&s, 0);
    cancelSearch(&s);
    size_t seen = between.paths.size();
    EXPECT_EQ(stepSearch(&s, 1000), SEARCH_STOPPED);
    EXPECT_EQ(between.paths.size(), seen);
    endSearch(&s);
    Visits inside;
    ASSERT_TRUE(beginSearch(&s, top.path().c_str(), &kFindSearch, recordVisit, &inside));
    inside.cancelFrom = &s;
    EXPECT_EQ(stepSearch(&s, 1000), SEARCH_STOPPED);
    EXPECT_EQ(inside.paths.size(), 1u);
    endSearch(&s);
}

// Each limit ends a search as SEARCH_LIMITED; what was visited before the
// limit stays visited, and a folder left out for want of room does not stop
// the folders already listed from being searched.
TEST(FolderSearchSteps, Limits)
{
    TempDir top;
    for (const char *f : {"a", "b", "a/c"}) ASSERT_TRUE(makeDir(native(top.path(), f)));
    for (const char *f : {"top.bin", "a/one.bin", "b/two.bin", "a/c/three.bin"})
        ASSERT_TRUE(writeSparse(native(top.path(), f), 8192));
    struct Case {
        const char *what;
        SearchLimits limits;
        int outcome;
        size_t visits;
    };
    const Case cases[] = {
        {"whole", {4, 100, 10, 10000, false}, SEARCH_DONE, 4},
        {"depth 1", {1, 100, 10, 10000, false}, SEARCH_DONE, 3},
        {"depth 0", {0, 100, 10, 10000, false}, SEARCH_DONE, 1},
        {"entries", {4, 2, 10, 10000, false}, SEARCH_LIMITED, 1}, // the top folder's three entries in any order
        {"folders", {4, 100, 3, 10000, false}, SEARCH_LIMITED, 3},
        {"time", {4, 100, 10, 0, false}, SEARCH_LIMITED, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Visits v;
        EXPECT_EQ(searchFolder(top.path().c_str(), &c.limits, recordVisit, &v), c.outcome);
        if (c.outcome == SEARCH_LIMITED && c.limits.entries == 2) EXPECT_LE(v.paths.size(), c.visits);
        else EXPECT_EQ(v.paths.size(), c.visits);
    }
}

// The browser search's share of a frame: it grows into frames of up to
// SEARCH_PACE_FRAME_MS (four periods of a 60 Hz display) and fills them, a
// frame made late by it lowers it for good, and a frame made late by one
// long visit (the step overran its budget) does not.
TEST(FolderSearchSteps, PacingFillsFramesWithoutMakingThemLate)
{
    const Uint64 ms = SDL_NS_PER_MS, period = 16666667, target = 4 * period;
    SearchPacing p = {};
    searchPaceReset(&p);
    // Frames of `draw` ms besides the step, presented at a vertical blank.
    Uint64 now = 1000 * ms, vblank = now;
    auto frame = [&](Uint64 draw, Uint64 visit) {
        Uint32 budget = searchPaceBegin(&p, now);
        now += budget * ms + visit;
        searchPaceEnd(&p, now);
        now += draw;
        while (vblank <= now) vblank += period;
        now = vblank;
        return budget;
    };
    Uint32 budget = 0;
    for (int i = 0; i < 30; i++) budget = frame(3 * ms, 0);
    EXPECT_GE(budget * ms, target * 8 / 10) << "most of the frame aimed at";
    EXPECT_LE(budget * ms + 3 * ms, target) << "without making frames late";
    Uint32 settled = budget;
    frame(3 * ms, 80 * ms); // an archive's visit of 80 ms: late, but not for the budget
    for (int i = 0; i < 10; i++) budget = frame(3 * ms, 0);
    EXPECT_EQ(budget, settled);
    for (int i = 0; i < 10; i++) budget = frame(20 * ms, 0); // the drawing takes longer now
    EXPECT_LE(budget * ms + 20 * ms, target);
    EXPECT_GE(budget, (Uint32)SEARCH_PACE_MIN_MS);
}
