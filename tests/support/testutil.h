// Small helpers shared by the tests: temporary folders, whole-file I/O, and
// running a program with extra environment variables.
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
bool fileExists(const std::string &path);
// A file of `size` bytes that takes no disk space (all zero); true on success.
bool writeSparse(const std::string &path, uint64_t size);
std::vector<std::string> listFolder(const std::string &folder); // names, sorted
// Creates nested folders under `root` (ends with a separator) whose path,
// with its final separator, is exactly `length` bytes long; returns it, or ""
// when that cannot be made (`length` too short for `root`).
std::string makeFolderOfLength(const std::string &root, size_t length);

using EnvList = std::vector<std::pair<std::string, std::string>>;

// Runs `argv` with the current environment plus `env` (an empty value sets
// the variable to ""), waits for it and returns its exit code, or -1 when it
// could not be started. Standard output and error are inherited.
int runProgram(const std::vector<std::string> &argv, const EnvList &env);

// Copies the launcher built against the test catalogue into `folder`, which
// becomes its program folder, and returns the copy's path.
std::string installLauncher(const std::string &folder);

// The environment every headless launcher run gets: offscreen video, software
// rendering presented without OpenGL, no gamepad backends, and the language
// pinned to English.
EnvList headlessEnv();

// Pixel (x, y) of a BMP file as 0xRRGGBB, or -1 when it cannot be read.
long bmpPixel(const std::string &path, int x, int y);

// [SECTION] HOSTILE FILES
// Helpers for the tests of odd and hostile files. FIFOs, child processes and
// capabilities are POSIX things: on Windows these report that they cannot
// (false, CHILD_UNSUPPORTED, an empty prefix) and the tests that need them
// skip, saying why.

// Creates a FIFO (named pipe) at `path`; false where there is none.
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
