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
// A text file the launcher wrote through a text-mode stream, with the
// platform's line ends (CR LF on Windows) read back as LF. "" when missing.
std::string readText(const std::string &path);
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

#ifndef _WIN32
// Puts a stand-in for the game executable, zarvel.exe, into `folder`: a
// shell script that writes its arguments, its own path first, one per line,
// to args.txt there. (A shell script: POSIX only.)
bool installStandInGame(const std::string &folder);
// The lines of `folder`/args.txt, waiting (at most 20 s) for the stand-in
// game, which runs in the background, to write it.
std::vector<std::string> standInArguments(const std::string &folder);
#endif

// Copies the launcher built against the test catalogue into `folder`, which
// becomes its program folder, and returns the copy's path.
std::string installLauncher(const std::string &folder);

// The environment every headless launcher run gets: offscreen video, software
// rendering presented without OpenGL, no gamepad backends, and the language
// pinned to English.
EnvList headlessEnv();

// Pixels of colour `rgb` in the footer line of a screenshot, where the
// status message shows (text top at y 696, 16 pixels high, from x 40); -1
// when the file cannot be read.
int footerPixels(const std::string &shot, Uint32 rgb);
const Uint32 kGreen = 0x60D68C; // footer: a success message
const Uint32 kRed = 0xFF6E6E;   // footer: a failure message

// Pixel (x, y) of a BMP file as 0xRRGGBB, or -1 when it cannot be read.
long bmpPixel(const std::string &path, int x, int y);
