// Helpers shared by the tests.
#include "testutil.h"

#ifdef _WIN32
#include <windows.h>
#include <shlobj.h>
#else
#include <unistd.h>
#endif

#include <filesystem>
#include <fstream>
#include <sstream>
#include <algorithm>

#ifndef _WIN32
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#ifdef __linux__
#include <linux/capability.h>
#endif
#endif

namespace fs = std::filesystem;

#ifndef ZV_FIXTURE_LAUNCHER
#error "ZV_FIXTURE_LAUNCHER must name the launcher built against the test catalogue"
#endif

// UTF-8 text to a path and back: a plain std::string would be read in the
// ANSI code page on Windows.
static fs::path u8(const std::string &path) { return fs::u8path(path); }

TempDir::TempDir()
{
    static int counter = 0;
    fs::path base = fs::temp_directory_path();
    for (;;) {
        char name[96];
        SDL_snprintf(name, sizeof name, "zv-test-%llu-%d-%llu", (unsigned long long)SDL_GetCurrentThreadID(),
                     counter++, (unsigned long long)SDL_GetTicksNS());
        fs::path p = base / name;
        std::error_code ec;
        if (fs::create_directory(p, ec)) {
            path_ = p.u8string() + "/";
            return;
        }
    }
}

TempDir::~TempDir()
{
    std::error_code ec;
    fs::path root = u8(path_);
    // Restore write permission first, so that read-only folders and files made by tests go too.
    for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec))
        fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
    fs::permissions(root, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(root, ec);
}

bool writeFile(const std::string &path, const std::string &bytes)
{
    std::ofstream f(u8(path), std::ios::binary | std::ios::trunc);
    if (!f) return false;
    f.write(bytes.data(), (std::streamsize)bytes.size());
    return (bool)f;
}

std::string readFile(const std::string &path)
{
    std::ifstream f(u8(path), std::ios::binary);
    if (!f) return "";
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

std::string readText(const std::string &path)
{
    std::string text = readFile(path);
#ifdef _WIN32
    std::string lf;
    lf.reserve(text.size());
    for (size_t i = 0; i < text.size(); i++)
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) lf += text[i];
    return lf;
#else
    return text;
#endif
}

bool fileExists(const std::string &path)
{
    std::error_code ec;
    return fs::exists(u8(path), ec);
}

bool writeSparse(const std::string &path, uint64_t size)
{
    if (!writeFile(path, "")) return false;
    std::error_code ec;
    fs::resize_file(u8(path), size, ec);
    return !ec;
}

// Through SDL: MinGW's directory iterator cuts paths longer than MAX_PATH
// (260 characters) and would list an ancestor folder instead.
static SDL_EnumerationResult SDLCALL addName(void *names, const char *, const char *name)
{
    ((std::vector<std::string> *)names)->push_back(name);
    return SDL_ENUM_CONTINUE;
}

std::vector<std::string> listFolder(const std::string &folder)
{
    std::vector<std::string> names;
    if (!SDL_EnumerateDirectory(folder.c_str(), addName, &names)) names.clear();
    std::sort(names.begin(), names.end());
    return names;
}

std::string makeFolderOfLength(const std::string &root, size_t length)
{
    std::string folder = root + "L/";
    if (folder.size() + 2 > length) return "";
    while (folder.size() < length) {
        size_t room = length - folder.size(); // never left at 1: a name needs 2
        size_t name = std::min<size_t>(200, room - 1);
        if (room - name - 1 == 1) name--;
        folder += std::string(name, 'd') + "/";
    }
    std::error_code ec;
    fs::create_directories(u8(folder), ec);
    return ec ? "" : folder;
}

#ifdef _WIN32
const bool kHaveDeviceLinks = false;
bool linkToDevice(const char *, const std::string &) { return false; }
#else
const bool kHaveDeviceLinks = true;
bool linkToDevice(const char *device, const std::string &path) { return symlink(device, path.c_str()) == 0; }
#endif

// Starts `argv` with the current environment plus `env`, in `workingFolder`
// when one is given; standard output and error inherited, or handed to the
// caller when `capture` is set.
static SDL_Process *startProgram(const std::vector<std::string> &argv, const EnvList &env,
                                 const std::string &workingFolder, bool capture)
{
    std::vector<const char *> args;
    for (const std::string &a : argv) args.push_back(a.c_str());
    args.push_back(nullptr);
    SDL_Environment *environment = SDL_CreateEnvironment(true);
    for (const auto &kv : env) SDL_SetEnvironmentVariable(environment, kv.first.c_str(), kv.second.c_str(), true);
    SDL_ProcessIO output = capture ? SDL_PROCESS_STDIO_APP : SDL_PROCESS_STDIO_INHERITED;
    SDL_PropertiesID props = SDL_CreateProperties();
    SDL_SetPointerProperty(props, SDL_PROP_PROCESS_CREATE_ARGS_POINTER, (void *)args.data());
    SDL_SetPointerProperty(props, SDL_PROP_PROCESS_CREATE_ENVIRONMENT_POINTER, environment);
    SDL_SetNumberProperty(props, SDL_PROP_PROCESS_CREATE_STDIN_NUMBER, SDL_PROCESS_STDIO_NULL);
    SDL_SetNumberProperty(props, SDL_PROP_PROCESS_CREATE_STDOUT_NUMBER, output);
    SDL_SetNumberProperty(props, SDL_PROP_PROCESS_CREATE_STDERR_NUMBER, output);
    // SDL 3.2 cannot give a new process a folder of its own: it inherits ours.
    std::error_code ec;
    fs::path ours = fs::current_path(ec);
    bool moved = !workingFolder.empty() && !ec;
    if (moved) fs::current_path(u8(workingFolder), ec);
    SDL_Process *process = moved && ec ? nullptr : SDL_CreateProcessWithProperties(props);
    if (moved) fs::current_path(ours, ec);
    SDL_DestroyProperties(props);
    SDL_DestroyEnvironment(environment);
    return process;
}

int runProgram(const std::vector<std::string> &argv, const EnvList &env, const std::string &workingFolder)
{
    SDL_Process *process = startProgram(argv, env, workingFolder, false);
    if (!process) return -1;
    int code = -1;
    SDL_WaitProcess(process, true, &code);
    SDL_DestroyProcess(process);
    return code;
}

// Standard output is read to its end first; standard error is read after,
// which is safe for the little the launcher writes there (a pipe holds it).
ProgramOutput runCaptured(const std::vector<std::string> &argv, const EnvList &env)
{
    ProgramOutput result = {-1, "", ""};
    SDL_Process *process = startProgram(argv, env, "", true);
    if (!process) return result;
    size_t size = 0;
    void *out = SDL_ReadProcess(process, &size, &result.code);
    if (out) result.out.assign((const char *)out, size);
    SDL_free(out);
    SDL_IOStream *err =
        (SDL_IOStream *)SDL_GetPointerProperty(SDL_GetProcessProperties(process), SDL_PROP_PROCESS_STDERR_POINTER, NULL);
    char chunk[4096];
    size_t got;
    while (err && (got = SDL_ReadIO(err, chunk, sizeof chunk)) > 0) result.err.append(chunk, got);
    SDL_DestroyProcess(process);
    return result;
}

std::string forwardSlashes(std::string text)
{
    for (char &c : text)
        if (c == '\\') c = '/';
    return text;
}

std::vector<std::string> forwardSlashes(std::vector<std::string> texts)
{
    for (std::string &t : texts) t = forwardSlashes(t);
    return texts;
}

std::string fixtureLauncher() { return ZV_FIXTURE_LAUNCHER; }

std::string installLauncher(const std::string &folder)
{
    fs::path to = u8(folder) / u8(ZV_FIXTURE_LAUNCHER).filename();
    std::error_code ec;
    fs::copy_file(u8(ZV_FIXTURE_LAUNCHER), to, fs::copy_options::overwrite_existing, ec);
    return to.u8string();
}

EnvList headlessEnv()
{
    return {
        {"SDL_VIDEO_DRIVER", "offscreen"},
        {"SDL_RENDER_DRIVER", "software"},
        // Present straight from the software renderer's surface instead of
        // through Mesa's software OpenGL, which costs a core and a half and
        // leaks a few bytes at exit that LeakSanitizer reports.
        {"SDL_FRAMEBUFFER_ACCELERATION", "0"},
        {"SDL_AUDIO_DRIVER", "dummy"},
        {"SDL_JOYSTICK_HIDAPI", "0"},
        {"LANG", "en_US.UTF-8"},
        {"LC_ALL", "en_US.UTF-8"},
        {"APPDATA", ""},
    };
}

#ifdef _WIN32
const bool kPerUserFolderFollowsEnv = false;

std::string perUserFolder(const std::string &)
{
    // The folder SDL_GetPrefPath names, without creating it.
    wchar_t wide[MAX_PATH];
    if (SHGetFolderPathW(NULL, CSIDL_APPDATA, NULL, SHGFP_TYPE_CURRENT, wide) != S_OK) return "";
    return fs::path(wide).u8string() + "\\zarvel-pc\\Zarvel\\";
}
#else
const bool kPerUserFolderFollowsEnv = true;

std::string perUserFolder(const std::string &dataHome) { return dataHome + "/zarvel-pc/Zarvel/"; }
#endif

#ifdef ZV_STANDIN_GAME
// A small Windows program built with the tests (tests/windows/standin_game.c).
bool installStandInGame(const std::string &folder)
{
    std::error_code ec;
    fs::copy_file(u8(ZV_STANDIN_GAME), u8(folder) / "zarvel.exe", fs::copy_options::overwrite_existing, ec);
    return !ec;
}
#else
// A shell script; it publishes args.txt last, whole, by a rename.
static const char kStandInGame[] = "#!/bin/sh\n"
                                   "here=\"$(dirname \"$0\")\"\n"
                                   "pwd > \"$here/cwd.txt\"\n"
                                   "{ printf '%s\\n' \"$0\"; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; } "
                                   "> \"$here/args.tmp\"\n"
                                   "mv \"$here/args.tmp\" \"$here/args.txt\"\n";

bool installStandInGame(const std::string &folder)
{
    fs::path path = u8(folder) / "zarvel.exe";
    std::error_code ec;
    if (!writeFile(path.u8string(), kStandInGame)) return false;
    fs::permissions(path, fs::perms::owner_exec, fs::perm_options::add, ec);
    return !ec;
}
#endif

std::vector<std::string> standInArguments(const std::string &folder)
{
    // args.txt is never empty once published. On Windows it can exist and
    // still refuse a reader for a moment: the stand-in's rename holds it open
    // for deletion until the rename's handle closes, so wait for its text.
    std::string path = (u8(folder) / "args.txt").u8string();
    std::string text;
    for (int i = 0; i < 2000 && (text = readFile(path)).empty(); i++) SDL_Delay(10);
    std::vector<std::string> lines;
    for (size_t at = 0, end; (end = text.find('\n', at)) != std::string::npos; at = end + 1)
        lines.push_back(text.substr(at, end - at));
    return lines;
}

int footerPixels(const std::string &shot, Uint32 rgb)
{
    SDL_Surface *s = SDL_LoadBMP(shot.c_str());
    if (!s) return -1;
    int n = 0;
    for (int y = 694; y < 714 && y < s->h; y++)
        for (int x = 40; x < s->w - 40; x++) {
            Uint8 r, g, b, a;
            if (SDL_ReadSurfacePixel(s, x, y, &r, &g, &b, &a) && (Uint32)((r << 16) | (g << 8) | b) == rgb) n++;
        }
    SDL_DestroySurface(s);
    return n;
}

long bmpPixel(const std::string &path, int x, int y)
{
    SDL_Surface *s = SDL_LoadBMP(path.c_str());
    if (!s) return -1;
    long result = -1;
    Uint8 r, g, b, a;
    if (x >= 0 && y >= 0 && x < s->w && y < s->h && SDL_ReadSurfacePixel(s, x, y, &r, &g, &b, &a))
        result = ((long)r << 16) | ((long)g << 8) | b;
    SDL_DestroySurface(s);
    return result;
}

// [SECTION] HOSTILE FILES

#ifdef _WIN32

const bool kHaveFifos = false;
bool makeFifo(const std::string &) { return false; }
int runInChild(const std::function<int()> &, const ChildLimits &) { return CHILD_UNSUPPORTED; }
std::vector<std::string> unprivilegedPrefix(bool *available)
{
    *available = true; // no root to step down from
    return {};
}

#else

const bool kHaveFifos = true;
bool makeFifo(const std::string &path) { return mkfifo(path.c_str(), 0644) == 0; }

// Root keeps uid 0 but loses every capability, so that files are checked
// against their permission bits like anybody else's.
static bool dropCapabilities()
{
#ifdef __linux__
    __user_cap_header_struct header = {_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2] = {};
    return syscall(SYS_capset, &header, data) == 0;
#else
    return false;
#endif
}

int runInChild(const std::function<int()> &body, const ChildLimits &limits)
{
    fflush(NULL);
    pid_t pid = fork();
    if (pid < 0) return CHILD_UNSUPPORTED;
    if (pid == 0) {
        if (limits.unprivileged && geteuid() == 0 && !dropCapabilities()) _exit(126);
        if (limits.maxFileSize) {
            signal(SIGXFSZ, SIG_IGN); // a failed write, not a killed process
            rlimit r = {(rlim_t)limits.maxFileSize, (rlim_t)limits.maxFileSize};
            if (setrlimit(RLIMIT_FSIZE, &r) != 0) _exit(126);
        }
        _exit(body() & 255);
    }
    for (int waited = 0;; waited += 5) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : CHILD_CRASHED;
        if (waited >= limits.timeoutMs) break;
        SDL_Delay(5);
    }
    kill(pid, SIGKILL);
    waitpid(pid, NULL, 0);
    return CHILD_HUNG;
}

std::vector<std::string> unprivilegedPrefix(bool *available)
{
    *available = true;
    if (geteuid() != 0) return {};
    *available = fileExists("/usr/bin/setpriv");
    if (!*available) return {};
    return {"/usr/bin/setpriv", "--bounding-set=-all", "--inh-caps=-all", "--"};
}

#endif

bool beginsWithSentence(const std::string &text, const std::string &first)
{
    return text == first || text.rfind(first + " ", 0) == 0;
}
