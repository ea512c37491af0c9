// Small helpers shared by the tests: temporary folders, whole-file I/O, and
// running a program with extra environment variables.
#pragma once
#include <SDL3/SDL.h>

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

using EnvList = std::vector<std::pair<std::string, std::string>>;

// Runs `argv` with the current environment plus `env` (an empty value sets
// the variable to ""), waits for it and returns its exit code, or -1 when it
// could not be started. Standard output and error are inherited.
int runProgram(const std::vector<std::string> &argv, const EnvList &env);

// The same, but capturing what the program writes: its exit code (-1 when it
// could not be started), standard output and standard error.
struct ProgramOutput {
    int code;
    std::string out;
    std::string err;
};
ProgramOutput runCaptured(const std::vector<std::string> &argv, const EnvList &env);

// Copies the launcher built against the test catalogue into `folder`, which
// becomes its program folder, and returns the copy's path.
std::string installLauncher(const std::string &folder);

// The environment every headless launcher run gets: offscreen video, software
// rendering presented without OpenGL, no gamepad backends, and the language
// pinned to English.
EnvList headlessEnv();

#ifndef _WIN32
// A stand-in for the game executable: a shell script named zarvel.exe in
// `folder` that writes its arguments, its own path first, one per line, to
// args.txt next to it. (POSIX only: Windows runs no shell scripts.)
bool installFakeGame(const TempDir &folder);
// What the stand-in game wrote; it runs in the background, so this waits for
// the file (at most 20 s). Empty when it never ran.
std::vector<std::string> argumentsSeen(const TempDir &folder);
#endif

// Pixels of colour `rgb` in the footer line of a screenshot, where the
// status message shows (text top at y 696, 16 pixels high, from x 40); -1
// when the file cannot be read.
int footerPixels(const std::string &shot, Uint32 rgb);
const Uint32 kStatusGreen = 0x60D68C; // a success message
const Uint32 kStatusRed = 0xFF6E6E;   // a failure message

// Pixel (x, y) of a BMP file as 0xRRGGBB, or -1 when it cannot be read.
long bmpPixel(const std::string &path, int x, int y);
