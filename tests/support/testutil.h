// Small helpers shared by the tests: temporary folders, whole-file I/O, and
// running a program with extra environment variables. Paths are UTF-8
// everywhere, on Windows too.
#pragma once
#include <SDL3/SDL.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

// A fresh folder under the system's temporary folder, removed with its
// contents when the object goes. path() ends with a separator.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir &) = delete;
    TempDir &operator=(const TempDir &) = delete;
    const std::string &path() const { return path_; }
    std::string operator/(const std::string &name) const { return path_ + name; }

private:
    std::string path_;
};

bool writeFile(const std::string &path, const std::string &bytes);
std::string readFile(const std::string &path); // "" when missing
// A text file the launcher wrote through a text-mode stream, with the
// platform's line ends (CR LF on Windows) read back as LF. "" when missing.
std::string readText(const std::string &path);
bool fileExists(const std::string &path);
// Whether `text` is the sentence `first` alone, or `first` and what follows
// it after a blank: a message whose first sentence is fixed and whose
// reason comes after.
bool beginsWithSentence(const std::string &text, const std::string &first);
// A file of `size` bytes that takes no disk space (all zero); true on success.
bool writeSparse(const std::string &path, uint64_t size);
std::vector<std::string> listFolder(const std::string &folder); // names, sorted
// Creates nested folders under `root` (ends with a separator) whose path,
// with its final separator, is exactly `length` bytes long; returns it, or ""
// when that cannot be made (`length` too short for `root`).
std::string makeFolderOfLength(const std::string &root, size_t length);

// Links `path` to the POSIX device `device` ("/dev/null" swallows writes,
// "/dev/full" fails them as a full disk does). Windows has neither device
// (its NUL swallows writes but cannot be linked to by a file name): there
// kHaveDeviceLinks is false, linkToDevice fails, and the cases that need it
// are left out.
extern const bool kHaveDeviceLinks;
bool linkToDevice(const char *device, const std::string &path);

using EnvList = std::vector<std::pair<std::string, std::string>>;

// Runs `argv` with the current environment plus `env` (an empty value sets
// the variable to ""), waits for it and returns its exit code, or -1 when it
// could not be started. Standard output and error are inherited. With
// `workingFolder` the program starts there (the test's own current folder is
// moved for the moment of the start, so tests must not start programs from
// several threads).
int runProgram(const std::vector<std::string> &argv, const EnvList &env, const std::string &workingFolder = "");

// The same, but capturing what the program writes: its exit code (-1 when it
// could not be started), standard output and standard error.
struct ProgramOutput {
    int code;
    std::string out;
    std::string err;
};
ProgramOutput runCaptured(const std::vector<std::string> &argv, const EnvList &env);

// The per-user folder the launcher falls back to: under `dataHome` (what
// XDG_DATA_HOME is set to) on Linux; on Windows the profile's AppData
// folder, which Windows gives SDL whatever the environment says, so that
// there kPerUserFolderFollowsEnv is false and `dataHome` plays no part.
extern const bool kPerUserFolderFollowsEnv;
std::string perUserFolder(const std::string &dataHome);

// Puts a stand-in for the game executable, zarvel.exe, into `folder`. When
// started, it writes down in `folder` what it received: args.txt, its
// arguments one per line (its own path first) as the game's C runtime splits
// them, and cwd.txt, the folder it was started in; on Windows also
// cmdline.txt, the command line as one text. All UTF-8, LF line ends.
bool installStandInGame(const std::string &folder);
// The lines of `folder`/args.txt, waiting (at most 20 s) for the stand-in
// game, which runs in the background, to write it.
std::vector<std::string> standInArguments(const std::string &folder);

// `text` with every '\' turned into '/', and the same for each of `texts`:
// paths the launcher composes from its program folder have Windows'
// backslashes there, the tests' own paths have slashes.
std::string forwardSlashes(std::string text);
std::vector<std::string> forwardSlashes(std::vector<std::string> texts);

// Copies the launcher built against the test catalogue into `folder`, which
// becomes its program folder, and returns the copy's path.
std::string installLauncher(const std::string &folder);
// The launcher built against the test catalogue, where the build left it.
std::string fixtureLauncher();

// The environment every headless launcher run gets: offscreen video, software
// rendering presented without OpenGL, no gamepad backends, and the language
// pinned to English.
EnvList headlessEnv();

// Pixels of colour `rgb` in the footer line of a screenshot, where the
// status message shows (text top at y 696, 16 pixels high, from x 40); -1
// when the file cannot be read.
int footerPixels(const std::string &shot, Uint32 rgb);
const Uint32 kFooterGreen = 0x60D68C; // footer: a success message
const Uint32 kFooterRed = 0xFF6E6E;   // footer: a failure message

// Pixel (x, y) of a BMP file as 0xRRGGBB, or -1 when it cannot be read.
long bmpPixel(const std::string &path, int x, int y);

// [SECTION] HOSTILE FILES
// Helpers for the tests of odd and hostile files. FIFOs, child processes and
// capabilities are POSIX things: on Windows these report that they cannot
// (false, CHILD_UNSUPPORTED, an empty prefix) and the tests that need them
// skip, saying why.

// Creates a FIFO (named pipe) at `path`; false where there is none
// (kHaveFifos is false).
extern const bool kHaveFifos;
bool makeFifo(const std::string &path);

enum { CHILD_CRASHED = -1, CHILD_HUNG = -2, CHILD_UNSUPPORTED = -3 };

struct ChildLimits {
    bool unprivileged = false;  // without the capabilities that let root read
                                // and write any file: permission bits hold
    uint64_t maxFileSize = 0;   // > 0: writing past this many bytes fails
    int timeoutMs = 10000;      // then the child is killed: CHILD_HUNG
};

// Runs `body` in a child process and returns its exit code (0..255), or one
// of the CHILD_* codes.
int runInChild(const std::function<int()> &body, const ChildLimits &limits);

// The command that runs a program without root's file capabilities (setpriv),
// to be put in front of its argument vector; empty when not running as root,
// or when setpriv is missing (then `available` is false).
std::vector<std::string> unprivilegedPrefix(bool *available);
