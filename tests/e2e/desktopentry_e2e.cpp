// --install-desktop-entry and --remove-desktop-entry through the whole
// launcher, run from a folder whose path has spaces and non-ASCII letters,
// into a temporary XDG data home: the entry and its icons, what a second
// install and a removal do, failures, and that nothing outside the data
// home changes. Windows has no menu entries: both commands exit with 2.
#include <gtest/gtest.h>

#include "testutil.h"

#include <stdint.h>
#include <stdlib.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

#ifdef _WIN32
const bool kLinuxDesktop = false;
#else
const bool kLinuxDesktop = true;
#endif

const int kSizes[] = {16, 24, 32, 48, 64, 128, 256};

struct Desktop {
    TempDir root;
    std::string program; // the launcher, in "root/Jogos de corrida ção/"
    std::string home;    // HOME
    std::string data;    // XDG_DATA_HOME, not there before the first install

    Desktop()
    {
        std::string folder = root / "Jogos de corrida \xc3\xa7\xc3\xa3o/";
        SDL_CreateDirectory(folder.c_str());
        program = installLauncher(folder);
        home = root / "home";
        SDL_CreateDirectory(home.c_str());
        data = home + "/data";
    }
    std::string entry() const { return data + "/applications/zarvel-pc.desktop"; }
    std::string icon(int size) const
    {
        return data + "/icons/hicolor/" + std::to_string(size) + "x" + std::to_string(size) + "/apps/zarvel-pc.png";
    }
    ProgramOutput run(const char *option, const EnvList &extra = {}) const
    {
        EnvList env = headlessEnv();
        env.push_back({"HOME", home});
        env.push_back({"XDG_DATA_HOME", data});
        env.insert(env.end(), extra.begin(), extra.end());
        return runCaptured({program, option}, env);
    }
};

// Width and height from a PNG file's header; 0 when it is not a PNG file.
uint32_t pngSide(const std::string &bytes, int which)
{
    if (bytes.size() < 24 || bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 || bytes.compare(12, 4, "IHDR") != 0)
        return 0;
    const unsigned char *p = (const unsigned char *)bytes.data() + 16 + 4 * which;
    return (uint32_t)p[0] << 24 | (uint32_t)p[1] << 16 | (uint32_t)p[2] << 8 | p[3];
}

// Every file and folder under `folder`, as paths relative to it, sorted.
std::vector<std::string> tree(const std::string &folder)
{
    std::vector<std::string> all;
    for (const std::string &name : listFolder(folder)) {
        all.push_back(name);
        SDL_PathInfo info;
        if (SDL_GetPathInfo((folder + "/" + name).c_str(), &info) && info.type == SDL_PATHTYPE_DIRECTORY)
            for (const std::string &below : tree(folder + "/" + name)) all.push_back(name + "/" + below);
    }
    return all;
}

std::string valueOf(const std::string &text, const std::string &key)
{
    size_t at = text.find("\n" + key + "=");
    if (at == std::string::npos) return "";
    at += key.size() + 2;
    return text.substr(at, text.find('\n', at) - at);
}

} // namespace

TEST(DesktopEntry, InstallReinstallAndRemove)
{
    if (!kLinuxDesktop) GTEST_SKIP() << "menu entries are for Linux";
    Desktop d;
    std::vector<std::string> homeBefore = tree(d.home);

    ProgramOutput first = d.run("--install-desktop-entry");
    ASSERT_EQ(first.code, 0) << first.err;
    EXPECT_EQ(first.out, "Zarvel Launcher is now in your applications menu (" + d.entry() + ").\n");
    EXPECT_EQ(first.err, "");

    std::string text = readFile(d.entry());
    EXPECT_EQ(valueOf(text, "Exec"), "\"" + d.program + "\""); // spaces and UTF-8 need no escape
    EXPECT_EQ(valueOf(text, "Icon"), "zarvel-pc");
    EXPECT_EQ(valueOf(text, "StartupWMClass"), "zarvel-pc");
    EXPECT_EQ(valueOf(text, "Categories"), "Game;");
    for (int size : kSizes) {
        SCOPED_TRACE(size);
        std::string png = readFile(d.icon(size));
        EXPECT_EQ(pngSide(png, 0), (uint32_t)size);
        EXPECT_EQ(pngSide(png, 1), (uint32_t)size);
    }
    // Only the entry, the icons and the folders they need, and nothing
    // outside the data home.
    std::vector<std::string> expected = {"applications", "applications/zarvel-pc.desktop", "icons", "icons/hicolor"};
    for (int size : kSizes) {
        std::string dir = "icons/hicolor/" + std::to_string(size) + "x" + std::to_string(size);
        expected.insert(expected.end(), {dir, dir + "/apps", dir + "/apps/zarvel-pc.png"});
    }
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(tree(d.data), expected);
    std::vector<std::string> homeAfter = homeBefore;
    homeAfter.push_back("data");
    for (const std::string &p : expected) homeAfter.push_back("data/" + p);
    std::sort(homeAfter.begin(), homeAfter.end());
    EXPECT_EQ(tree(d.home), homeAfter);
    EXPECT_EQ(tree(d.root.path() + "Jogos de corrida \xc3\xa7\xc3\xa3o"), std::vector<std::string>{"zarvel-launcher"});

    // Debian's validator accepts the entry.
    const char *validator = "/usr/bin/desktop-file-validate";
    if (fileExists(validator)) {
        ProgramOutput check = runCaptured({validator, d.entry()}, {});
        EXPECT_EQ(check.code, 0) << check.out << check.err;
        EXPECT_EQ(check.out + check.err, "");
    } else {
        ADD_FAILURE() << validator << " is missing (desktop-file-utils; scripts/deps installs it)";
    }

    // A second install replaces what the first wrote, whatever became of it.
    ASSERT_TRUE(writeFile(d.entry(), "[Desktop Entry]\nName=Old\n"));
    ASSERT_TRUE(writeFile(d.icon(48), "not a picture"));
    ProgramOutput second = d.run("--install-desktop-entry");
    EXPECT_EQ(second.code, 0) << second.err;
    EXPECT_EQ(readFile(d.entry()), text);
    EXPECT_EQ(pngSide(readFile(d.icon(48)), 0), 48u);
    EXPECT_EQ(tree(d.data), expected); // no temporary file left

    ProgramOutput removed = d.run("--remove-desktop-entry");
    EXPECT_EQ(removed.code, 0) << removed.err;
    EXPECT_EQ(removed.out, "Zarvel Launcher is no longer in your applications menu.\n");
    EXPECT_FALSE(fileExists(d.entry()));
    for (int size : kSizes) EXPECT_FALSE(fileExists(d.icon(size))) << size;
    ASSERT_TRUE(fileExists(d.data + "/applications")); // the shared folders stay

    ProgramOutput again = d.run("--remove-desktop-entry", {{"ZV_LAUNCHER_LANG", "pt"}});
    EXPECT_EQ(again.code, 0) << again.err;
    EXPECT_EQ(again.out, "O Zarvel Launcher n\xc3\xa3o estava no seu menu de aplicativos: nada a remover.\n");
}

// A relative XDG_DATA_HOME counts as unset: HOME's .local/share is used, and
// nothing appears in the working folder.
TEST(DesktopEntry, RelativeDataHomeFallsBackToHome)
{
    if (!kLinuxDesktop) GTEST_SKIP() << "menu entries are for Linux";
    Desktop d;
    TempDir cwd;
    EnvList env = headlessEnv();
    env.push_back({"HOME", d.home});
    env.push_back({"XDG_DATA_HOME", "data"});
    int code = runProgram({d.program, "--install-desktop-entry"}, env, cwd.path());
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(fileExists(d.home + "/.local/share/applications/zarvel-pc.desktop"));
    EXPECT_TRUE(fileExists(d.home + "/.local/share/icons/hicolor/256x256/apps/zarvel-pc.png"));
    EXPECT_TRUE(listFolder(cwd.path()).empty());
    EXPECT_FALSE(fileExists(d.data));
}

TEST(DesktopEntry, FailuresSaySoAndExitWithOne)
{
    if (!kLinuxDesktop) GTEST_SKIP() << "menu entries are for Linux";
    Desktop d;
    // The data home lies below a file: nothing can be written.
    ASSERT_TRUE(writeFile(d.home + "/file", "x"));
    d.data = d.home + "/file/data";
    ProgramOutput blocked = d.run("--install-desktop-entry");
    EXPECT_EQ(blocked.code, 1);
    EXPECT_EQ(blocked.out, "");
    EXPECT_NE(blocked.err.find(" could not be written: check that you may write in that folder and try again.\n"),
              std::string::npos)
        << blocked.err;
    EXPECT_EQ(readFile(d.home + "/file"), "x");

    // A folder where the entry would be is not the launcher's to remove.
    d.data = d.home + "/data";
    ASSERT_EQ(d.run("--install-desktop-entry").code, 0);
    ASSERT_EQ(SDL_RemovePath(d.entry().c_str()), true);
    ASSERT_TRUE(SDL_CreateDirectory(d.entry().c_str()));
    ProgramOutput kept = d.run("--remove-desktop-entry");
    EXPECT_EQ(kept.code, 1);
    EXPECT_EQ(kept.err, d.entry() + " could not be removed: check that you may change that folder and try again.\n");
    SDL_PathInfo info;
    EXPECT_TRUE(SDL_GetPathInfo(d.entry().c_str(), &info) && info.type == SDL_PATHTYPE_DIRECTORY);
    // and it is no file to write the entry over either
    ProgramOutput over = d.run("--install-desktop-entry");
    EXPECT_EQ(over.code, 1);
    EXPECT_EQ(over.err, d.entry() + " could not be written: check that you may write in that folder and try again.\n");

    // Neither HOME nor XDG_DATA_HOME gives a folder.
    d.home = "";
    d.data = "";
    ProgramOutput homeless = d.run("--install-desktop-entry");
    EXPECT_EQ(homeless.code, 1);
    EXPECT_EQ(homeless.err, "Your home folder is not known: set HOME (or XDG_DATA_HOME) to it and try again.\n");
}

TEST(DesktopEntry, WindowsSaysItIsForLinux)
{
    if (kLinuxDesktop) GTEST_SKIP() << "Windows only";
    Desktop d;
    for (const char *option : {"--install-desktop-entry", "--remove-desktop-entry"}) {
        SCOPED_TRACE(option);
        ProgramOutput run = d.run(option);
        EXPECT_EQ(run.code, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find("Menu entries are for Linux: on Windows, make a shortcut to zarvel-launcher.exe instead."),
                  std::string::npos)
            << run.err;
        EXPECT_FALSE(fileExists(d.data));
    }
}
