// The confined helper process (the archive reader): started bounded in
// memory and CPU time (Linux: resource limits; Windows: a job object), its
// pipes, and its own side of them.
#include "platform/platform.h"

#include <SDL3/SDL.h>

#include <errno.h>
#include <stdlib.h>

#include "platform/system.h"

// [SECTION] CONFINED HELPER

// Under AddressSanitizer a process reserves terabytes of address space for
// its shadow memory, so an address-space bound would stop it at once: the
// sanitizer builds bound the helper's CPU and wall time only.
#if defined(__SANITIZE_ADDRESS__)
#define ZV_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZV_ADDRESS_SANITIZER 1
#endif
#endif

static const char kJobProperty[] = "zv.helper.job";

static SDL_IOStream *helperOutput(SDL_Process *process) { return SDL_GetProcessOutput(process); }
static SDL_IOStream *helperInput(SDL_Process *process) { return SDL_GetProcessInput(process); }

#ifdef _WIN32
static HANDLE streamHandle(SDL_IOStream *io)
{
    if (!io) return INVALID_HANDLE_VALUE;
    void *h = SDL_GetPointerProperty(SDL_GetIOProperties(io), SDL_PROP_IOSTREAM_WINDOWS_HANDLE_POINTER, NULL);
    return h ? (HANDLE)h : INVALID_HANDLE_VALUE;
}

// A job that holds the helper: its memory bounded, and the helper killed
// when the job's last handle closes (when the launcher ends, in any way).
static bool confine(SDL_Process *process, const ZvConfinement *limits)
{
    DWORD pid = (DWORD)SDL_GetNumberProperty(SDL_GetProcessProperties(process), SDL_PROP_PROCESS_PID_NUMBER, 0);
    HANDLE job = CreateJobObjectW(NULL, NULL);
    if (!job) return false;
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION info;
    SDL_zero(info);
    info.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_PROCESS_MEMORY | JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE |
                                            JOB_OBJECT_LIMIT_DIE_ON_UNHANDLED_EXCEPTION;
    info.ProcessMemoryLimit = (SIZE_T)limits->memoryBytes;
    HANDLE handle = OpenProcess(PROCESS_SET_QUOTA | PROCESS_TERMINATE, FALSE, pid);
    bool ok = handle && SetInformationJobObject(job, JobObjectExtendedLimitInformation, &info, sizeof info) &&
              AssignProcessToJobObject(job, handle);
    if (handle) CloseHandle(handle);
    if (!ok) {
        CloseHandle(job);
        return false;
    }
    SDL_SetPointerProperty(SDL_GetProcessProperties(process), kJobProperty, job);
    return true;
}

long zv_helper_read(SDL_Process *process, void *buffer, size_t cap)
{
    HANDLE h = streamHandle(helperOutput(process));
    if (h == INVALID_HANDLE_VALUE) return -1;
    DWORD got = 0;
    if (ReadFile(h, buffer, (DWORD)(cap > 0x10000000 ? 0x10000000 : cap), &got, NULL)) return got > 0 ? (long)got : 0;
    return GetLastError() == ERROR_NO_DATA ? 0 : -1;
}

// A pipe cannot be waited on here: it is looked at again and again, at
// first without sleeping (the pipe holds only a few KiB, and a helper handing
// over a game file refills it at once), then every millisecond.
void zv_helper_wait(SDL_Process *process, int ms)
{
    HANDLE h = streamHandle(helperOutput(process));
    Uint64 start = SDL_GetTicksNS();
    Uint64 until = start + (Uint64)(ms > 0 ? ms : 0) * SDL_NS_PER_MS;
    for (;;) {
        DWORD available = 0;
        if (h == INVALID_HANDLE_VALUE || !PeekNamedPipe(h, NULL, 0, NULL, &available, NULL) || available > 0) return;
        Uint64 now = SDL_GetTicksNS();
        if (now >= until) return;
        if (now - start < SDL_NS_PER_MS) SwitchToThread();
        else Sleep(1);
    }
}

bool zv_helper_write(SDL_Process *process, const void *data, size_t length, int ms)
{
    HANDLE h = streamHandle(helperInput(process));
    if (h == INVALID_HANDLE_VALUE) return false;
    Uint64 until = SDL_GetTicks() + (Uint64)(ms > 0 ? ms : 0);
    const char *at = (const char *)data;
    while (length > 0) {
        DWORD put = 0;
        if (!WriteFile(h, at, (DWORD)(length > 65536 ? 65536 : length), &put, NULL)) return false;
        at += put;
        length -= put;
        if (length > 0 && put == 0) {
            if (SDL_GetTicks() >= until) return false;
            Sleep(1);
        }
    }
    return true;
}

bool zv_helper_hit_bound(int exitCode) { return false; }

long long zv_helper_cpu_ms(SDL_Process *process)
{
    DWORD pid = (DWORD)SDL_GetNumberProperty(SDL_GetProcessProperties(process), SDL_PROP_PROCESS_PID_NUMBER, 0);
    HANDLE h = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid);
    if (!h) return -1;
    FILETIME created, ended, kernel, user;
    bool ok = GetProcessTimes(h, &created, &ended, &kernel, &user);
    CloseHandle(h);
    if (!ok) return -1;
    ULONGLONG k = (ULONGLONG)kernel.dwHighDateTime << 32 | kernel.dwLowDateTime;
    ULONGLONG u = (ULONGLONG)user.dwHighDateTime << 32 | user.dwLowDateTime;
    return (long long)((k + u) / 10000); // 100-ns units
}

bool zv_own_executable(char *out, size_t cap)
{
    wchar_t wide[32768];
    DWORD n = GetModuleFileNameW(NULL, wide, (DWORD)(sizeof wide / sizeof wide[0]));
    if (cap) out[0] = 0;
    if (n == 0 || n >= sizeof wide / sizeof wide[0]) return false;
    int w = WideCharToMultiByte(CP_UTF8, 0, wide, (int)n, out, (int)cap - 1, NULL, NULL);
    if (w <= 0 || (size_t)w >= cap) {
        if (cap) out[0] = 0;
        return false;
    }
    out[w] = 0;
    return true;
}

long zv_stdin_read(void *buffer, size_t cap)
{
    HANDLE h = GetStdHandle(STD_INPUT_HANDLE);
    for (;;) {
        DWORD got = 0;
        if (ReadFile(h, buffer, (DWORD)(cap > 0x10000000 ? 0x10000000 : cap), &got, NULL)) {
            if (got > 0 || cap == 0) return (long)got;
            continue;
        }
        DWORD error = GetLastError();
        if (error == ERROR_BROKEN_PIPE || error == ERROR_HANDLE_EOF) return 0;
        if (error != ERROR_NO_DATA) return -1;
        Sleep(1);
    }
}

bool zv_stdout_write(const void *data, size_t length)
{
    HANDLE h = GetStdHandle(STD_OUTPUT_HANDLE);
    const char *at = (const char *)data;
    while (length > 0) {
        DWORD put = 0;
        if (!WriteFile(h, at, (DWORD)(length > 65536 ? 65536 : length), &put, NULL)) return false;
        if (put == 0) Sleep(1);
        at += put;
        length -= put;
    }
    return true;
}

void zv_bound_cpu_from_now(int) {}

void zv_keep_freed_memory() {}

// A helper whose input was closed ends by itself: looked at again every
// millisecond.
static void awaitEnd(SDL_Process *, int) { Sleep(1); }
#else
static int streamFd(SDL_IOStream *io)
{
    return io ? (int)SDL_GetNumberProperty(SDL_GetIOProperties(io), SDL_PROP_IOSTREAM_FILE_DESCRIPTOR_NUMBER, -1) : -1;
}

// Limits set on the helper before it is handed any work (it reads nothing
// but its input until then); they hold across its exec as well.
static bool confine(SDL_Process *process, const ZvConfinement *limits)
{
    pid_t pid = (pid_t)SDL_GetNumberProperty(SDL_GetProcessProperties(process), SDL_PROP_PROCESS_PID_NUMBER, 0);
    if (pid <= 0) return false;
    struct rlimit cpu = {(rlim_t)limits->cpuSeconds, (rlim_t)limits->cpuSeconds + 1};
    if (prlimit(pid, RLIMIT_CPU, &cpu, NULL) != 0) return false;
#ifndef ZV_ADDRESS_SANITIZER
    struct rlimit space = {(rlim_t)limits->memoryBytes, (rlim_t)limits->memoryBytes};
    if (prlimit(pid, RLIMIT_AS, &space, NULL) != 0) return false;
#endif
    // Room in the pipe for a whole game file, so that the helper hands one
    // over without waiting on the launcher 64 KiB at a time (best effort).
    fcntl(streamFd(helperOutput(process)), F_SETPIPE_SZ, 1 << 20);
    return true;
}

long zv_helper_read(SDL_Process *process, void *buffer, size_t cap)
{
    int fd = streamFd(helperOutput(process));
    if (fd < 0) return -1;
    for (;;) {
        ssize_t got = read(fd, buffer, cap);
        if (got > 0) return (long)got;
        if (got == 0) return -1;
        if (errno == EINTR) continue;
        return errno == EAGAIN || errno == EWOULDBLOCK ? 0 : -1;
    }
}

void zv_helper_wait(SDL_Process *process, int ms)
{
    struct pollfd p = {streamFd(helperOutput(process)), POLLIN, 0};
    if (p.fd >= 0) poll(&p, 1, ms);
}

bool zv_helper_write(SDL_Process *process, const void *data, size_t length, int ms)
{
    int fd = streamFd(helperInput(process));
    if (fd < 0) return false;
    Uint64 until = SDL_GetTicks() + (Uint64)(ms > 0 ? ms : 0);
    const char *at = (const char *)data;
    while (length > 0) {
        ssize_t put = write(fd, at, length);
        if (put > 0) {
            at += put;
            length -= (size_t)put;
            continue;
        }
        if (put < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) return false;
        Uint64 now = SDL_GetTicks();
        if (now >= until) return false;
        struct pollfd p = {fd, POLLOUT, 0};
        poll(&p, 1, (int)(until - now));
    }
    return true;
}

bool zv_helper_hit_bound(int exitCode)
{
    return exitCode == ZV_HELPER_SIGNAL - SIGXCPU || exitCode == ZV_HELPER_SIGNAL - SIGKILL;
}

bool zv_own_executable(char *out, size_t cap) { return zv_program_file(out, cap); }

// From /proc/<pid>/stat: user and system time, in clock ticks, the 14th and
// 15th fields (counted after the command name, which may hold blanks).
long long zv_helper_cpu_ms(SDL_Process *process)
{
    long pid = (long)SDL_GetNumberProperty(SDL_GetProcessProperties(process), SDL_PROP_PROCESS_PID_NUMBER, 0);
    char path[64], text[1024];
    SDL_snprintf(path, sizeof path, "/proc/%ld/stat", pid);
    int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return -1;
    ssize_t n = read(fd, text, sizeof text - 1);
    close(fd);
    if (n <= 0) return -1;
    text[n] = 0;
    const char *p = SDL_strrchr(text, ')');
    if (!p) return -1;
    unsigned long long utime = 0, stime = 0;
    // After ")": state (3rd field) ... utime is the 14th, stime the 15th.
    if (SDL_sscanf(p + 1, " %*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %llu %llu", &utime, &stime) != 2) return -1;
    long ticks = sysconf(_SC_CLK_TCK);
    return ticks > 0 ? (long long)((utime + stime) * 1000 / (unsigned long long)ticks) : -1;
}

long zv_stdin_read(void *buffer, size_t cap)
{
    for (;;) {
        ssize_t got = read(0, buffer, cap);
        if (got >= 0) return (long)got;
        if (errno != EINTR) return -1;
    }
}

bool zv_stdout_write(const void *data, size_t length)
{
    const char *at = (const char *)data;
    while (length > 0) {
        ssize_t put = write(1, at, length);
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) return false;
        at += put;
        length -= (size_t)put;
    }
    return true;
}

void zv_bound_cpu_from_now(int seconds)
{
    struct rusage used;
    struct rlimit cpu;
    if (getrusage(RUSAGE_SELF, &used) != 0 || getrlimit(RLIMIT_CPU, &cpu) != 0) return;
    rlim_t soft = (rlim_t)(used.ru_utime.tv_sec + used.ru_stime.tv_sec + 1 + seconds);
    if (cpu.rlim_max != RLIM_INFINITY && soft > cpu.rlim_max) soft = cpu.rlim_max;
    cpu.rlim_cur = soft;
    setrlimit(RLIMIT_CPU, &cpu);
}

// A helper whose input was closed ends by itself: waited for on its output,
// which ends when it does (what it still writes is read and dropped, so
// that it is never held up writing), then looked at again every 100 us
// until its end is told.
static void awaitEnd(SDL_Process *process, int ms)
{
    int fd = streamFd(helperOutput(process));
    struct pollfd p = {fd, POLLIN, 0};
    if (fd >= 0 && poll(&p, 1, ms) == 1) {
        char scrap[4096];
        if ((p.revents & POLLIN) && read(fd, scrap, sizeof scrap) > 0) return;
    }
    SDL_DelayNS(100000);
}

void zv_keep_freed_memory()
{
#ifdef __GLIBC__
    mallopt(M_MMAP_THRESHOLD, 256 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 512 * 1024 * 1024);
#endif
}
#endif

SDL_Process *zv_start_confined(const char *const *args, const ZvConfinement *limits)
{
    SDL_PropertiesID props = SDL_CreateProperties();
    if (!props) return NULL;
    SDL_SetPointerProperty(props, SDL_PROP_PROCESS_CREATE_ARGS_POINTER, (void *)args);
    SDL_SetNumberProperty(props, SDL_PROP_PROCESS_CREATE_STDIN_NUMBER, SDL_PROCESS_STDIO_APP);
    SDL_SetNumberProperty(props, SDL_PROP_PROCESS_CREATE_STDOUT_NUMBER, SDL_PROCESS_STDIO_APP);
    SDL_SetNumberProperty(props, SDL_PROP_PROCESS_CREATE_STDERR_NUMBER, SDL_PROCESS_STDIO_NULL);
    SDL_Process *process = SDL_CreateProcessWithProperties(props);
    SDL_DestroyProperties(props);
    if (!process) return NULL;
    if (!confine(process, limits)) {
        zv_end_helper(process, true, 0);
        return NULL;
    }
    return process;
}

int zv_end_helper(SDL_Process *process, bool kill, int ms)
{
    if (!process) return ZV_HELPER_UNKNOWN;
    int code = ZV_HELPER_UNKNOWN;
    bool ended = false;
    if (!kill) {
        SDL_IOStream *input = helperInput(process);
        if (input) SDL_CloseIO(input);
        Uint64 until = SDL_GetTicks() + (Uint64)(ms > 0 ? ms : 0);
        for (;;) {
            if ((ended = SDL_WaitProcess(process, false, &code))) break;
            Uint64 now = SDL_GetTicks();
            if (now >= until) break;
            awaitEnd(process, (int)(until - now));
        }
    }
    if (!ended) {
        SDL_KillProcess(process, true);
        ended = SDL_WaitProcess(process, true, &code);
    }
#ifdef _WIN32
    HANDLE job = (HANDLE)SDL_GetPointerProperty(SDL_GetProcessProperties(process), kJobProperty, NULL);
    if (job) CloseHandle(job);
#else
    // SDL gives a signal's end as the signal's negative number.
    if (ended && code < 0 && code > -128) code = ZV_HELPER_SIGNAL + code;
#endif
    SDL_DestroyProcess(process);
    return ended ? code : ZV_HELPER_UNKNOWN;
}

