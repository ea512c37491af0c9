// Helpers shared by the tests.
#include "testutil.h"

#ifndef _WIN32
#include <unistd.h>
#endif

#include <filesystem>
#include <fstream>
#include <sstream>
#include <algorithm>

namespace fs = std::filesystem;

#ifndef ZV_FIXTURE_LAUNCHER
#error "ZV_FIXTURE_LAUNCHER must name the launcher built against the test catalogue"
#endif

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
            path_ = p.string() + "/";
            return;
        }
    }
}

TempDir::~TempDir()
{
    std::error_code ec;
    // Restore write permission first, so that read-only folders made by tests go too.
    for (auto it = fs::recursive_directory_iterator(path_, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec))
        fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(path_, ec);
}

bool writeFile(const std::string &path, const std::string &bytes)
{
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    if (!f) return false;
    f.write(bytes.data(), (std::streamsize)bytes.size());
    return (bool)f;
}

std::string readFile(const std::string &path)
{
    std::ifstream f(path, std::ios::binary);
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
    return fs::exists(path, ec);
}

bool writeSparse(const std::string &path, uint64_t size)
{
    if (!writeFile(path, "")) return false;
    std::error_code ec;
    fs::resize_file(path, size, ec);
    return !ec;
}

std::vector<std::string> listFolder(const std::string &folder)
{
    std::vector<std::string> names;
    std::error_code ec;
    for (auto it = fs::directory_iterator(folder, ec); !ec && it != fs::directory_iterator(); it.increment(ec))
        names.push_back(it->path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

#ifdef _WIN32
const bool kHaveDeviceLinks = false;
bool linkToDevice(const char *, const std::string &) { return false; }
#else
const bool kHaveDeviceLinks = true;
bool linkToDevice(const char *device, const std::string &path) { return symlink(device, path.c_str()) == 0; }
#endif

int runProgram(const std::vector<std::string> &argv, const EnvList &env)
{
    std::vector<const char *> args;
    for (const std::string &a : argv) args.push_back(a.c_str());
    args.push_back(nullptr);
    SDL_Environment *environment = SDL_CreateEnvironment(true);
    for (const auto &kv : env) SDL_SetEnvironmentVariable(environment, kv.first.c_str(), kv.second.c_str(), true);
    SDL_PropertiesID props = SDL_CreateProperties();
    SDL_SetPointerProperty(props, SDL_PROP_PROCESS_CREATE_ARGS_POINTER, (void *)args.data());
    SDL_SetPointerProperty(props, SDL_PROP_PROCESS_CREATE_ENVIRONMENT_POINTER, environment);
    SDL_SetNumberProperty(props, SDL_PROP_PROCESS_CREATE_STDIN_NUMBER, SDL_PROCESS_STDIO_NULL);
    SDL_SetNumberProperty(props, SDL_PROP_PROCESS_CREATE_STDOUT_NUMBER, SDL_PROCESS_STDIO_INHERITED);
    SDL_SetNumberProperty(props, SDL_PROP_PROCESS_CREATE_STDERR_NUMBER, SDL_PROCESS_STDIO_INHERITED);
    SDL_Process *process = SDL_CreateProcessWithProperties(props);
    SDL_DestroyProperties(props);
    SDL_DestroyEnvironment(environment);
    if (!process) return -1;
    int code = -1;
    SDL_WaitProcess(process, true, &code);
    SDL_DestroyProcess(process);
    return code;
}

std::string installLauncher(const std::string &folder)
{
    fs::path to = fs::path(folder) / fs::path(ZV_FIXTURE_LAUNCHER).filename();
    std::error_code ec;
    fs::copy_file(ZV_FIXTURE_LAUNCHER, to, fs::copy_options::overwrite_existing, ec);
    return to.string();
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
