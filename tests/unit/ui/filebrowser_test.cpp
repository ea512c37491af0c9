// The file browser's model without a window: what a folder lists and in
// which order, what hostile entries do, the places row, moving by keys, pad
// and pointer, and the identification of listed files a few per frame.
#include <gtest/gtest.h>

#include "archives.h"
#include "core/state.h"
#include "fixtures.h"
#include "gamefiles/folderlisting.h"
#include "platform/platform.h"
#include "testutil.h"
#include "ui/filebrowser.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

struct BrowserDeleter {
    void operator()(FileBrowser *b) const { SDL_free(b); }
};
using BrowserPtr = std::unique_ptr<FileBrowser, BrowserDeleter>;

BrowserPtr newBrowser()
{
    BrowserPtr b(browserCreate());
    EXPECT_TRUE(b != nullptr);
    return b;
}

// The rows shown, as "name:kind" (kind letters: d folder, c candidate, f
// other file, o other), and ".." for the folder above.
std::string rowsOf(const FileBrowser *b)
{
    static const char kKinds[] = "-dcfo";
    std::string out;
    for (int r = 0; r < b->rowCount; r++) {
        const BrowserEntry *e = browserRowEntry(b, r);
        out += out.empty() ? "" : " ";
        out += e ? std::string(browserRowName(b, r)) + ":" + kKinds[e->kind] : "..";
    }
    return out;
}

int rowNamed(const FileBrowser *b, const std::string &name)
{
    for (int r = 0; r < b->rowCount; r++)
        if (name == browserRowName(b, r)) return r;
    return -1;
}

bool makeFolder(const std::string &path) { return SDL_CreateDirectory(path.c_str()); }

std::string withSlash(std::string path)
{
    if (!path.empty() && path.back() != '/' && path.back() != kZvPathSeparator) path += kZvPathSeparator;
    return path;
}

} // namespace

// [SECTION] LISTING

// Folders first, then the files that could be game files (a game file's
// size, or an archive's name); the rest, hidden names and what cannot be
// read only with "show all files". Names sort in any letter case, accented
// ones too, and ".." leads.
TEST(FileBrowser, ListsFoldersThenCandidatesSorted)
{
    TempDir dir;
    for (const char *f : {"Zeta", "alpha", ".config"}) ASSERT_TRUE(makeFolder(dir / f));
    ASSERT_TRUE(writeFixture((dir / "b.sfc").c_str(), FIXTURE_ROM0));
    ASSERT_TRUE(writeFixture((dir / "A.SMC").c_str(), FIXTURE_ROM1, true));
    ASSERT_TRUE(writeNoise((dir / "\xC3\x89" "b.bin").c_str(), 8192, 1));  // "Éb.bin"
    ASSERT_TRUE(writeNoise((dir / "\xC3\xA9" "a.bin").c_str(), 8192, 2));  // "éa.bin"
    ASSERT_TRUE(writeFile(dir / "games.ZIP", "not really"));
    ASSERT_TRUE(writeFile(dir / "readme.txt", "hello"));
    ASSERT_TRUE(writeNoise((dir / "near.sfc").c_str(), 524289, 3)); // one byte too many
    ASSERT_TRUE(writeFixture((dir / ".hidden.sfc").c_str(), FIXTURE_ROM2));
    BrowserPtr b = newBrowser();
    ASSERT_TRUE(browserList(b.get(), dir.path().c_str()));
    EXPECT_FALSE(b->cut);
    EXPECT_EQ(rowsOf(b.get()), ".. alpha:d Zeta:d A.SMC:c b.sfc:c games.ZIP:c "
                               "\xC3\xA9" "a.bin:c \xC3\x89" "b.bin:c");
    EXPECT_EQ(b->selected, 0);
    browserShowAll(b.get(), true);
    EXPECT_EQ(rowsOf(b.get()), ".. .config:d alpha:d Zeta:d .hidden.sfc:c A.SMC:c b.sfc:c games.ZIP:c near.sfc:f "
                               "readme.txt:f \xC3\xA9" "a.bin:c \xC3\x89" "b.bin:c");
    // A file no game file's size can have is known without being read.
    EXPECT_EQ(browserRowEntry(b.get(), rowNamed(b.get(), "readme.txt"))->verdict, VERDICT_NOT_GAME);
}

// The cursor stays on its entry when "show all files" changes the rows, and
// lands on the first row when its entry goes.
TEST(FileBrowser, ShowAllKeepsTheCursorOnItsEntry)
{
    TempDir dir;
    ASSERT_TRUE(writeFile(dir / "a.txt", "x"));
    ASSERT_TRUE(writeFixture((dir / "b.sfc").c_str(), FIXTURE_DSP4));
    BrowserPtr b = newBrowser();
    ASSERT_TRUE(browserList(b.get(), dir.path().c_str(), "b.sfc"));
    EXPECT_EQ(std::string(browserRowName(b.get(), b->selected)), "b.sfc");
    EXPECT_EQ(browserAct(b.get(), BROWSE_TOGGLE_ALL, nullptr, 0), BROWSED_MOVED);
    EXPECT_EQ(std::string(browserRowName(b.get(), b->selected)), "b.sfc");
    ASSERT_TRUE(browserAct(b.get(), BROWSE_UP, nullptr, 0) == BROWSED_MOVED);
    EXPECT_EQ(std::string(browserRowName(b.get(), b->selected)), "a.txt");
    browserShowAll(b.get(), false);
    EXPECT_EQ(b->selected, 0);
}

// Links are followed as stat follows them: a link to a folder is a folder
// (entering a link to the folder itself just lists it again), a link loop
// and a broken link are "other" and never opened, and so is a FIFO, even
// with a game file's name and "show all files".
TEST(FileBrowser, HostileEntriesAreListedSafely)
{
#ifdef _WIN32
    GTEST_SKIP() << "links and FIFOs are POSIX things";
#else
    TempDir dir;
    ASSERT_EQ(symlink("loop.sfc", (dir / "loop.sfc").c_str()), 0);
    ASSERT_EQ(symlink(dir.path().c_str(), (dir / "again").c_str()), 0);
    ASSERT_EQ(symlink((dir / "nowhere").c_str(), (dir / "gone.sfc").c_str()), 0);
    ASSERT_TRUE(makeFifo(dir / "pipe.sfc"));
    BrowserPtr b = newBrowser();
    ASSERT_TRUE(browserList(b.get(), dir.path().c_str()));
    EXPECT_EQ(rowsOf(b.get()), ".. again:d");
    browserShowAll(b.get(), true);
    EXPECT_EQ(rowsOf(b.get()), ".. again:d gone.sfc:o loop.sfc:o pipe.sfc:o");
    char chosen[PATH_CAP] = "";
    for (const char *name : {"gone.sfc", "loop.sfc", "pipe.sfc"}) {
        SCOPED_TRACE(name);
        b->selected = rowNamed(b.get(), name);
        EXPECT_EQ(browserAct(b.get(), BROWSE_ENTER, chosen, sizeof chosen), BROWSED_NOTHING);
        EXPECT_STREQ(chosen, "");
    }
    EXPECT_EQ(browserIdentifyStep(b.get(), 1000), 0); // none of them is a candidate
    b->selected = rowNamed(b.get(), "again");
    EXPECT_EQ(browserAct(b.get(), BROWSE_ENTER, chosen, sizeof chosen), BROWSED_FOLDER);
    EXPECT_EQ(std::string(b->folder), dir / "again/");
    EXPECT_EQ(rowsOf(b.get()), ".. again:d gone.sfc:o loop.sfc:o pipe.sfc:o");
#endif
}

// A folder that cannot be listed (missing, a file, unreadable) leaves the
// one shown as it was, and entering it says so.
TEST(FileBrowser, UnreadableFolderKeepsTheOneShown)
{
    TempDir dir;
    ASSERT_TRUE(makeFolder(dir / "locked"));
    ASSERT_TRUE(writeFixture((dir / "rom.sfc").c_str(), FIXTURE_ROM0));
    BrowserPtr b = newBrowser();
    ASSERT_TRUE(browserList(b.get(), dir.path().c_str()));
    const std::string before = rowsOf(b.get());
    for (const std::string &bad : {dir / "missing/", dir / "rom.sfc"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(browserList(b.get(), bad.c_str()));
        EXPECT_EQ(std::string(b->folder), dir.path());
        EXPECT_EQ(rowsOf(b.get()), before);
    }
#ifndef _WIN32
    ASSERT_EQ(chmod((dir / "locked").c_str(), 0), 0);
    ChildLimits limits;
    limits.unprivileged = true;
    limits.timeoutMs = 5000;
    int code = runInChild(
        [&] {
            b->selected = rowNamed(b.get(), "locked");
            char chosen[PATH_CAP] = "";
            int result = browserAct(b.get(), BROWSE_ENTER, chosen, sizeof chosen);
            return result == BROWSED_UNREADABLE && std::string(b->folder) == dir.path() && rowsOf(b.get()) == before
                       ? 0 : 1;
        },
        limits);
    chmod((dir / "locked").c_str(), 0755);
    EXPECT_EQ(code, 0);
#endif
}

// A listing keeps what it is asked to (folders and candidates, or
// everything) within its room, counting what it read but could not keep;
// reading stops at the caller's count and at its deadline.
TEST(FolderListing, KeepsWithinItsBounds)
{
    TempDir dir;
    ASSERT_TRUE(makeFolder(dir / "sub"));
    for (int i = 0; i < 6; i++) ASSERT_TRUE(writeFile(dir / ("note" + std::to_string(i) + ".txt"), "x"));
    ASSERT_TRUE(writeFixture((dir / "rom.sfc").c_str(), FIXTURE_ROM0));
    ASSERT_TRUE(writeFile(dir / "pack.zip", "zip"));
    struct Case {
        const char *what;
        int keep, cap, maxRead;
        Uint64 deadline; // 0: none
        int count, read, passed, left, bound;
    };
    const Case cases[] = {
        {"candidates", LIST_CANDIDATES, 16, 100, 0, 3, 9, 6, 0, LISTING_WHOLE},
        {"everything", LIST_EVERYTHING, 16, 100, 0, 9, 9, 0, 0, LISTING_WHOLE},
        {"room", LIST_EVERYTHING, 4, 100, 0, 4, 9, 0, 5, LISTING_ROOM},
        {"read", LIST_EVERYTHING, 16, 5, 0, 5, 5, 0, 0, LISTING_READ},
        {"time", LIST_EVERYTHING, 16, 100, 1, 0, 0, 0, 0, LISTING_TIME},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        FolderEntry entries[16];
        char names[4096];
        FolderListing l = {};
        l.entries = entries;
        l.cap = c.cap;
        l.names = names;
        l.namesCap = sizeof names;
        ASSERT_TRUE(listFolder(&l, dir.path().c_str(), c.keep, c.maxRead, c.deadline ? c.deadline : ~0ull));
        EXPECT_EQ(l.count, c.count);
        EXPECT_EQ(l.read, c.read);
        EXPECT_EQ(l.passed, c.passed);
        EXPECT_EQ(l.left, c.left);
        EXPECT_EQ(l.bound, c.bound);
        if (c.keep == LIST_CANDIDATES) {
            std::set<std::string> kept;
            for (int i = 0; i < l.count; i++) kept.insert(listedName(&l, &entries[i]));
            EXPECT_EQ(kept, (std::set<std::string>{"sub", "rom.sfc", "pack.zip"}));
        }
    }
    FolderEntry entries[4];
    char names[64];
    FolderListing l = {};
    l.entries = entries;
    l.cap = 4;
    l.names = names;
    l.namesCap = sizeof names;
    l.count = 7;
    EXPECT_FALSE(listFolder(&l, (dir / "missing").c_str(), LIST_EVERYTHING, 100, ~0ull));
    EXPECT_EQ(l.count, 7) << "a folder that cannot be read leaves the listing as it was";
}

// [SECTION] FOLDERS

TEST(FileBrowser, ParentFolders)
{
    const char sep = kZvPathSeparator;
    const std::string s(1, sep);
    struct Parent {
        std::string folder;
        bool has;
        std::string want;
    } parents[] = {
        {"/", false, ""},
        {"/home/", true, "/"},
        {"/home/ana/roms/", true, "/home/ana/"},
        {"/home/ana/roms", true, "/home/ana/"},
        {"", false, ""},
        {"C:" + s, false, ""},
        {"C:" + s + "Games" + s, true, "C:" + s},
    };
    for (const Parent &c : parents) {
        char out[PATH_CAP] = "";
        EXPECT_EQ(browserParentFolder(out, sizeof out, c.folder.c_str()), c.has) << c.folder;
        if (c.has) {
            EXPECT_EQ(std::string(out), c.want) << c.folder;
        }
    }
    if (sep == '\\') {
        char out[PATH_CAP];
        EXPECT_FALSE(browserParentFolder(out, sizeof out, "\\\\server\\share\\"));
        EXPECT_TRUE(browserParentFolder(out, sizeof out, "\\\\server\\share\\roms\\"));
        EXPECT_STREQ(out, "\\\\server\\share\\");
    }
}

// Opening tries the start folders in order and takes the first that lists.
TEST(FileBrowser, OpensOnTheFirstFolderThatLists)
{
    TempDir dir;
    ASSERT_TRUE(makeFolder(dir / "last"));
    BrowserPtr b = newBrowser();
    const std::string gone = dir / "card/rom.sfc", last = dir / "last/";
    ASSERT_TRUE(browserOpen(b.get(), gone.c_str(), last.c_str(), dir.path().c_str()));
    EXPECT_EQ(std::string(b->folder), last);
    ASSERT_TRUE(browserOpen(b.get(), gone.c_str(), (dir / "nor/").c_str(), dir.path().c_str()));
    EXPECT_EQ(std::string(b->folder), dir.path());
    EXPECT_FALSE(browserOpen(b.get(), nullptr, nullptr, (dir / "nor/").c_str()));
}

// [SECTION] PLACES

// Each place only when it is a folder, each folder once, media in name order
// and a root of media never a medium itself.
TEST(FileBrowser, PlacesThatExist)
{
    TempDir dir;
    for (const char *f : {"prog", "prog/ROMS", "home", "home/Downloads", "media", "media/usb", "media/ana",
                          "media/ana/SD card", "run"})
        ASSERT_TRUE(makeFolder(dir / f));
    ASSERT_TRUE(writeFile(dir / "home/Documents", "a file, not a folder"));
    ASSERT_TRUE(writeFile(dir / "media/notes.txt", ""));
    const std::string media = dir / "media", mine = dir / "media/ana/", run = dir / "run/ana/";
    const char *roots[] = {run.c_str(), mine.c_str(), media.c_str()};
    const std::string drive = dir / "drive/";
    ASSERT_TRUE(makeFolder(drive));
    const std::string noDrive = dir / "nodrive/";
    const char *drives[] = {drive.c_str(), noDrive.c_str()};
    const std::string prog = dir / "prog", home = dir / "home", downloads = dir / "home/Downloads",
                      desktop = dir / "home/Desktop", documents = dir / "home/Documents";
    PlaceSources src = {prog.c_str(), home.c_str(), downloads.c_str(), desktop.c_str(), documents.c_str(),
                        roots, 3, drives, 2};
    BrowserPlace places[BROWSER_PLACE_CAP];
    int n = collectPlaces(places, BROWSER_PLACE_CAP, &src);
    std::vector<std::string> got;
    for (int i = 0; i < n; i++) got.push_back(std::to_string(places[i].kind) + " " + places[i].label);
    const std::string driveLabel = drive.substr(0, drive.size() - 1);
    const std::vector<std::string> want = {
        "0 Launcher folder", "1 ROMS", "2 Home", "3 Downloads", "6 SD card", "6 usb", "7 " + driveLabel,
    };
    EXPECT_EQ(got, want);
    ASSERT_EQ(n, (int)want.size());
    EXPECT_EQ(std::string(places[1].path), withSlash(withSlash(prog) + "ROMS"));
    EXPECT_EQ(std::string(places[4].path), withSlash(mine + "SD card"));
    // Downloads missing from the system's answer, or the same as home: once.
    src.downloads = home.c_str();
    EXPECT_EQ(collectPlaces(places, BROWSER_PLACE_CAP, &src), (int)want.size() - 1);
    EXPECT_EQ(collectPlaces(places, 2, &src), 2);
    // This system's: the test program's folder first.
    BrowserPtr b = newBrowser();
    browserLoadPlaces(b.get());
    ASSERT_GE(b->placeCount, 1);
    EXPECT_EQ(b->places[0].kind, PLACE_PROGRAM);
    EXPECT_EQ(forwardSlashes(b->places[0].path), forwardSlashes(SDL_GetBasePath()));
    if (kZvPathSeparator == '\\') { // every drive letter, the system's own among them
        bool systemDrive = false;
        for (int i = 0; i < b->placeCount; i++)
            if (b->places[i].kind == PLACE_DRIVE && std::string(b->places[i].label) == "C:") systemDrive = true;
        EXPECT_TRUE(systemDrive);
    }
}

// The previous and next place wrap, skip a place that no longer lists, and
// opening a folder that is a place puts the row on it.
TEST(FileBrowser, StepsThroughPlaces)
{
    TempDir dir;
    for (const char *f : {"a", "b", "a/inner"}) ASSERT_TRUE(makeFolder(dir / f));
    BrowserPtr b = newBrowser();
    const std::string paths[] = {dir / "a/", dir / "gone/", dir / "b/"};
    for (int i = 0; i < 3; i++) copyText(b->places[i].path, PATH_CAP, paths[i].c_str());
    b->placeCount = 3;
    ASSERT_TRUE(browserList(b.get(), dir.path().c_str()));
    EXPECT_EQ(b->place, -1);
    struct Step {
        int action;
        int place;
    } steps[] = {
        {BROWSE_NEXT_PLACE, 0}, {BROWSE_NEXT_PLACE, 2}, {BROWSE_NEXT_PLACE, 0},
        {BROWSE_PREV_PLACE, 2}, {BROWSE_PREV_PLACE, 0},
    };
    for (const Step &s : steps) {
        EXPECT_EQ(browserAct(b.get(), s.action, nullptr, 0), BROWSED_FOLDER);
        EXPECT_EQ(b->place, s.place);
        EXPECT_EQ(std::string(b->folder), paths[s.place]);
    }
    b->selected = rowNamed(b.get(), "inner");
    char chosen[PATH_CAP];
    ASSERT_EQ(browserAct(b.get(), BROWSE_ENTER, chosen, sizeof chosen), BROWSED_FOLDER);
    EXPECT_EQ(b->place, -1);
    ASSERT_EQ(browserAct(b.get(), BROWSE_BACK, chosen, sizeof chosen), BROWSED_FOLDER);
    EXPECT_EQ(b->place, 0);
    EXPECT_EQ(std::string(browserRowName(b.get(), b->selected)), "inner"); // the folder just left
}

// [SECTION] KEYS AND PAD

// ".." and 20 folders, five rows in view.
class Browse : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (int i = 0; i < 20; i++) {
            char name[16];
            SDL_snprintf(name, sizeof name, "d%02d", i);
            ASSERT_TRUE(makeFolder(dir / name));
        }
        ASSERT_TRUE(writeFixture((dir / "d05/rom.sfc").c_str(), FIXTURE_ROM0));
        ASSERT_TRUE(browserList(b.get(), dir.path().c_str()));
        b->pageRows = 5;
    }
    TempDir dir;
    BrowserPtr b = newBrowser();
};

TEST_F(Browse, MovesAndPagesWithinTheRows)
{
    struct Case {
        int action;
        int result, selected, top;
    } cases[] = {
        {BROWSE_UP, BROWSED_NOTHING, 0, 0},        // already on the first row
        {BROWSE_DOWN, BROWSED_MOVED, 1, 0},
        {BROWSE_PAGE_DOWN, BROWSED_MOVED, 6, 2},   // the view follows, cursor on its last row
        {BROWSE_PAGE_DOWN, BROWSED_MOVED, 11, 7},
        {BROWSE_UP, BROWSED_MOVED, 10, 7},
        {BROWSE_PAGE_UP, BROWSED_MOVED, 5, 5},
        {BROWSE_END, BROWSED_MOVED, 20, 16},
        {BROWSE_DOWN, BROWSED_NOTHING, 20, 16},    // no wrap
        {BROWSE_PAGE_DOWN, BROWSED_NOTHING, 20, 16},
        {BROWSE_HOME, BROWSED_MOVED, 0, 0},
        {BROWSE_PAGE_UP, BROWSED_NOTHING, 0, 0},
    };
    int step = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(step++);
        EXPECT_EQ(browserAct(b.get(), c.action, nullptr, 0), c.result);
        EXPECT_EQ(b->selected, c.selected);
        EXPECT_EQ(b->top, c.top);
    }
}

// Enter opens a folder and chooses a file; back goes up with the cursor on
// the folder left, and at a root closes; ".." is back.
TEST_F(Browse, EntersChoosesAndGoesBack)
{
    char chosen[PATH_CAP] = "";
    b->selected = rowNamed(b.get(), "d05");
    ASSERT_EQ(browserAct(b.get(), BROWSE_ENTER, chosen, sizeof chosen), BROWSED_FOLDER);
    EXPECT_EQ(forwardSlashes(b->folder), forwardSlashes(dir / "d05/"));
    EXPECT_EQ(rowsOf(b.get()), ".. rom.sfc:c");
    ASSERT_EQ(browserAct(b.get(), BROWSE_DOWN, chosen, sizeof chosen), BROWSED_MOVED);
    ASSERT_EQ(browserAct(b.get(), BROWSE_ENTER, chosen, sizeof chosen), BROWSED_CHOSEN);
    EXPECT_EQ(forwardSlashes(chosen), forwardSlashes(dir / "d05/rom.sfc"));
    EXPECT_EQ(browserAct(b.get(), BROWSE_ENTER, chosen, 8), BROWSED_NOTHING); // a path that does not fit
    ASSERT_EQ(browserAct(b.get(), BROWSE_HOME, chosen, sizeof chosen), BROWSED_MOVED);
    ASSERT_EQ(browserAct(b.get(), BROWSE_ENTER, chosen, sizeof chosen), BROWSED_FOLDER); // ".."
    EXPECT_EQ(std::string(b->folder), dir.path());
    EXPECT_EQ(std::string(browserRowName(b.get(), b->selected)), "d05");
    EXPECT_GE(b->top + b->pageRows, b->selected + 1); // in view
    // Up to the root, where back closes.
    int guard = 0;
    while (browserAct(b.get(), BROWSE_BACK, chosen, sizeof chosen) == BROWSED_FOLDER && guard < 64) guard++;
    EXPECT_EQ(browserAct(b.get(), BROWSE_BACK, chosen, sizeof chosen), BROWSED_CLOSE);
    EXPECT_NE(rowsOf(b.get()).rfind("..", 0), 0u); // no ".." at a root
    EXPECT_EQ(browserAct(b.get(), BROWSE_CLOSE, chosen, sizeof chosen), BROWSED_CLOSE);
}

// Typing jumps to the first name beginning with what was typed (any case),
// the same letter again steps on, and a pause starts over.
TEST(FileBrowser, TypingJumpsToNames)
{
    TempDir dir;
    for (const char *f : {"apple", "Banana", "berry", "blue", "cherry", "\xC3\x89tude"}) // "Étude"
        ASSERT_TRUE(makeFolder(dir / f));
    BrowserPtr b = newBrowser();
    ASSERT_TRUE(browserList(b.get(), dir.path().c_str()));
    struct Case {
        const char *text;
        Uint64 at;
        const char *row;
    } cases[] = {
        {"b", 5000, "Banana"},
        {"b", 5100, "berry"},
        {"b", 5200, "blue"},
        {"b", 5300, "Banana"},            // wraps
        {"l", 5400, "blue"},              // "bl"
        {"x", 5500, "blue"},              // "blx": nothing, the cursor stays
        {"C", 7000, "cherry"},            // after a pause: a new prefix
        {"\xC3\xA9", 9000, "\xC3\x89tude"}, // "é" finds "Étude"
        {"A", 11000, "apple"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.at);
        browserType(b.get(), c.text, c.at);
        EXPECT_STREQ(browserRowName(b.get(), b->selected), c.row);
    }
}

TEST(FileBrowser, KeysAndPadButtonsMapToActions)
{
    struct Key {
        SDL_Keycode key;
        SDL_Keymod mod;
        int action;
    } keys[] = {
        {SDLK_UP, 0, BROWSE_UP},           {SDLK_DOWN, 0, BROWSE_DOWN},
        {SDLK_PAGEUP, 0, BROWSE_PAGE_UP},  {SDLK_PAGEDOWN, 0, BROWSE_PAGE_DOWN},
        {SDLK_HOME, 0, BROWSE_HOME},       {SDLK_END, 0, BROWSE_END},
        {SDLK_RETURN, 0, BROWSE_ENTER},    {SDLK_KP_ENTER, 0, BROWSE_ENTER},
        {SDLK_BACKSPACE, 0, BROWSE_BACK},  {SDLK_ESCAPE, 0, BROWSE_CLOSE},
        {SDLK_TAB, 0, BROWSE_NEXT_PLACE},  {SDLK_TAB, SDL_KMOD_LSHIFT, BROWSE_PREV_PLACE},
        {SDLK_H, SDL_KMOD_LCTRL, BROWSE_TOGGLE_ALL},
        {SDLK_H, 0, -1},                   // a letter is typed, not an action
        {SDLK_SPACE, 0, -1},
    };
    for (const Key &k : keys) EXPECT_EQ(browserKeyAction(k.key, k.mod), k.action) << SDL_GetKeyName(k.key);
    struct Button {
        Uint8 button;
        int action;
    } buttons[] = {
        {SDL_GAMEPAD_BUTTON_SOUTH, BROWSE_ENTER},
        {SDL_GAMEPAD_BUTTON_EAST, BROWSE_BACK},
        {SDL_GAMEPAD_BUTTON_NORTH, BROWSE_TOGGLE_ALL},
        {SDL_GAMEPAD_BUTTON_LEFT_SHOULDER, BROWSE_PREV_PLACE},
        {SDL_GAMEPAD_BUTTON_RIGHT_SHOULDER, BROWSE_NEXT_PLACE},
        {SDL_GAMEPAD_BUTTON_BACK, BROWSE_CLOSE},
        {SDL_GAMEPAD_BUTTON_START, -1},
    };
    for (const Button &p : buttons) EXPECT_EQ(browserPadAction(p.button), p.action) << (int)p.button;
}

// The option list's repeat: up and down at once, again after 380 ms, then
// every 110 ms; left and right page once per press.
TEST_F(Browse, HeldPadDirectionRepeats)
{
    struct Case {
        int dir;
        Uint64 at;
        int selected;
    } cases[] = {
        {DIR_DOWN, 1000, 1}, {DIR_DOWN, 1379, 1}, {DIR_DOWN, 1380, 2}, {DIR_DOWN, 1489, 2},
        {DIR_DOWN, 1490, 3}, {DIR_NONE, 1500, 3}, {DIR_DOWN, 1510, 4}, // a new press acts at once
        {DIR_UP, 1520, 3},                                              // so does a new direction
        {DIR_RIGHT, 1530, 8}, {DIR_RIGHT, 3000, 8},                     // a page, once
        {DIR_LEFT, 3010, 3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.at);
        browserPadHeld(b.get(), c.dir, c.at);
        EXPECT_EQ(b->selected, c.selected);
    }
}

// [SECTION] POINTER

// The list at (100, 100), 600 by 330: ten rows of 32 (the rest of a row is
// not one), the bar the right 16 pixels.
TEST_F(Browse, PointerFindsRowsAndTheBar)
{
    const SDL_FRect list = {100, 100, 600, 330};
    b->pageRows = browserRowsIn(&list);
    ASSERT_EQ(b->pageRows, 10);
    struct Hit {
        float x, y;
        int row;
    } hits[] = {
        {100, 100, 0}, {683.9f, 131.9f, 0}, {300, 132, 1}, {300, 419, 9},
        {300, 420, -1},           // the unused strip below the last whole row
        {684, 150, -1},           // the bar
        {99, 150, -1}, {300, 99, -1},
    };
    for (const Hit &h : hits) EXPECT_EQ(browserRowAt(b.get(), &list, h.x, h.y), h.row) << h.x << "," << h.y;
    // 21 rows, 10 in view: the thumb is 10/21 of the 320-pixel track.
    SDL_FRect thumb;
    ASSERT_TRUE(browserThumb(b.get(), &list, &thumb));
    EXPECT_FLOAT_EQ(thumb.x, 684);
    EXPECT_FLOAT_EQ(thumb.y, 100);
    EXPECT_NEAR(thumb.h, 320.0f * 10 / 21, 0.01);
    EXPECT_EQ(browserBarAt(b.get(), &list, 690, 110), BAR_THUMB);
    EXPECT_EQ(browserBarAt(b.get(), &list, 690, 400), BAR_BELOW);
    EXPECT_EQ(browserBarAt(b.get(), &list, 600, 400), BAR_NONE);
    // A click below the thumb pages down; the thumb follows to the end.
    char chosen[PATH_CAP];
    EXPECT_EQ(browserClick(b.get(), &list, 690, 400, chosen, sizeof chosen), BROWSED_MOVED);
    EXPECT_EQ(b->selected, 10);
    browserScrollToBar(b.get(), &list, 1000);
    EXPECT_EQ(b->top, 11);
    ASSERT_TRUE(browserThumb(b.get(), &list, &thumb));
    EXPECT_NEAR(thumb.y + thumb.h, 420, 0.01);
    EXPECT_EQ(browserBarAt(b.get(), &list, 690, 110), BAR_ABOVE);
    EXPECT_GE(b->selected, 11); // the cursor is kept in view
    browserScrollToBar(b.get(), &list, 0);
    EXPECT_EQ(b->top, 0);
    EXPECT_LE(b->selected, 9);
    // The wheel: three rows a notch, clamped at both ends.
    EXPECT_EQ(browserWheel(b.get(), -1.0f), BROWSED_MOVED);
    EXPECT_EQ(b->top, 3);
    EXPECT_GE(b->selected, 3);
    browserWheel(b.get(), -10.0f);
    EXPECT_EQ(b->top, 11);
    EXPECT_EQ(browserWheel(b.get(), -1.0f), BROWSED_NOTHING);
    browserWheel(b.get(), 10.0f);
    EXPECT_EQ(b->top, 0);
    // A click on a row enters it.
    EXPECT_EQ(browserClick(b.get(), &list, 300, 100 + 32 * 6 + 5, chosen, sizeof chosen), BROWSED_FOLDER);
    EXPECT_EQ(forwardSlashes(b->folder), forwardSlashes(dir / "d05/"));
    EXPECT_FALSE(browserThumb(b.get(), &list, &thumb)); // two rows: no bar
}

// [SECTION] IDENTIFICATION

// Every candidate gets its verdict: ROMs by game, bare or headered, the
// firmware, files of a game file's size that are none, archives by what
// they hold (or their password), and a file gone since the listing.
TEST(FileBrowser, IdentifiesCandidates)
{
    TempDir dir;
    ASSERT_TRUE(writeFixture((dir / "a.sfc").c_str(), FIXTURE_ROM0));
    ASSERT_TRUE(writeFixture((dir / "b.smc").c_str(), FIXTURE_ROM1, true));
    ASSERT_TRUE(writeFixture((dir / "c.sfc").c_str(), FIXTURE_ROM2));
    ASSERT_TRUE(writeFixture((dir / "d.bin").c_str(), FIXTURE_DSP4));
    ASSERT_TRUE(writeNoise((dir / "e.bin").c_str(), 8192, 7));
    ASSERT_TRUE(writeNoise((dir / "f.sfc").c_str(), 1048576, 8));
    ASSERT_TRUE(writeFile(dir / "g.zip", zipArchive({{"roms/nova.sfc", fixtureData(FIXTURE_ROM2)}})));
    ASSERT_TRUE(writeFile(dir / "h.zip", zipArchive({{"readme.txt", "hi"}})));
    std::string broken = zipArchive({{"a.sfc", fixtureData(FIXTURE_ROM0)}});
    ASSERT_TRUE(writeFile(dir / "i.zip", broken.substr(0, broken.size() / 2)));
    std::string big = zipArchive({{"x.txt", "x"}});
    big.resize(BROWSER_ARCHIVE_WALK_LIMIT + 1, '\0');
    ASSERT_TRUE(writeFile(dir / "j.zip", big));
    ASSERT_TRUE(writeFile(dir / "k.zip", "plain text named like an archive"));
    ASSERT_TRUE(writeFixture((dir / "l.sfc").c_str(), FIXTURE_ROM0));
    // Archives that ended libarchive's process, or kept it decompressing.
    ASSERT_TRUE(writeFile(dir / "m.rar", hostileArchive(HOSTILE_RAR5_NAME)));
    ASSERT_TRUE(writeFile(dir / "n.tar.gz", hostileArchive(HOSTILE_TAR_REALSIZE)));
    // A zip whose entry says it is encrypted (the flag in its local and
    // central headers): protected by a password.
    std::string locked = zipArchive({{"a.sfc", fixtureData(FIXTURE_ROM0)}});
    locked[6] |= 1;
    size_t central = locked.find(std::string("PK\x01\x02", 4));
    ASSERT_NE(central, std::string::npos);
    locked[central + 8] |= 1;
    ASSERT_TRUE(writeFile(dir / "o.zip", locked));
    BrowserPtr b = newBrowser();
    ASSERT_TRUE(browserList(b.get(), dir.path().c_str()));
    ASSERT_TRUE(SDL_RemovePath((dir / "l.sfc").c_str()));
    EXPECT_TRUE(browserIdentifyPending(b.get()));
    // Archives are looked into by the reader process: their verdicts come
    // in later steps, as frames would take them.
    Uint64 start = SDL_GetTicks();
    while (browserIdentifyPending(b.get()) && SDL_GetTicks() - start < 20000) {
        browserIdentifyStep(b.get(), 4);
        SDL_Delay(1);
    }
    EXPECT_FALSE(browserIdentifyPending(b.get()));
    struct Want {
        const char *name;
        int verdict;
    } wants[] = {
        {"a.sfc", VERDICT_ROM0},      {"b.smc", VERDICT_ROM1},       {"c.sfc", VERDICT_ROM2},
        {"d.bin", VERDICT_DSP4},      {"e.bin", VERDICT_NOT_GAME},   {"f.sfc", VERDICT_NOT_GAME},
        {"g.zip", VERDICT_ARCHIVE_GAMES}, {"h.zip", VERDICT_NOT_GAME}, {"i.zip", VERDICT_ARCHIVE_BAD},
        {"j.zip", VERDICT_ARCHIVE},   {"k.zip", VERDICT_NOT_GAME},   {"l.sfc", VERDICT_UNREADABLE},
        {"m.rar", VERDICT_ARCHIVE_BAD}, {"n.tar.gz", VERDICT_ARCHIVE_BAD},
        {"o.zip", VERDICT_ARCHIVE_LOCKED},
    };
    for (const Want &w : wants) {
        const BrowserEntry *e = browserRowEntry(b.get(), rowNamed(b.get(), w.name));
        ASSERT_TRUE(e) << w.name;
        EXPECT_EQ(e->verdict, w.verdict) << w.name;
        char words[64];
        browserVerdictWords(words, sizeof words, e->verdict);
        EXPECT_TRUE(words[0]) << w.name;
    }
}

// Budget 0 looks at exactly one file per call, the rows in view first, then
// the rest from the top; a new listing starts over.
TEST(FileBrowser, IdentifiesOneFilePerCallRowsInViewFirst)
{
    TempDir dir;
    for (int i = 0; i < 6; i++) {
        char name[16];
        SDL_snprintf(name, sizeof name, "r%d.bin", i);
        ASSERT_TRUE(writeNoise((dir / name).c_str(), 8192, (uint64_t)i + 1));
    }
    BrowserPtr b = newBrowser();
    ASSERT_TRUE(browserList(b.get(), dir.path().c_str()));
    b->pageRows = 2;
    b->top = 4; // rows 4 and 5 in view: r3.bin and r4.bin (".." is row 0)
    const char *order[] = {"r3.bin", "r4.bin", "r5.bin", "r0.bin", "r1.bin", "r2.bin"};
    for (int i = 0; i < 6; i++) {
        const char *name = order[i];
        SCOPED_TRACE(name);
        ASSERT_EQ(browserIdentifyStep(b.get(), 0), 1);
        int known = 0;
        for (int r = 0; r < b->rowCount; r++) {
            const BrowserEntry *e = browserRowEntry(b.get(), r);
            if (e && e->verdict != VERDICT_UNKNOWN) known++;
        }
        EXPECT_EQ(browserRowEntry(b.get(), rowNamed(b.get(), name))->verdict, VERDICT_NOT_GAME);
        EXPECT_EQ(known, i + 1);
    }
    EXPECT_EQ(browserIdentifyStep(b.get(), 0), 0);
    ASSERT_TRUE(browserList(b.get(), dir.path().c_str()));
    EXPECT_TRUE(browserIdentifyPending(b.get()));
}
