// zv-first-frame [--runs N] [--wine] <program>...: for each program, the
// median time from process start to its first presented frame, with the
// programs' runs interleaved so that they share the machine's state. Each
// program runs headless (offscreen video, software renderer) from where it
// lies, so a copy of the launcher in a prepared folder measures that
// folder's start-up. The first program is the reference: the others are also
// given as ratios.
//
// With --wine the programs are Windows executables, started with `wine` (the
// Wine prefix and settings come from the environment, see bench/startup.sh).
// Their SDL is linked in, so no hook can be preloaded: SDL's offscreen
// driver saves every presented frame as a BMP file in the current folder
// instead, and the first frame is the moment the first such file appears.
// The program is then stopped. Both programs pay the same for the saving.
#include <algorithm>
#include <dirent.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <string>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <vector>

static long long nowNs()
{
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return (long long)ts.tv_sec * 1000000000LL + ts.tv_nsec;
}

// One run: the nanoseconds from fork to the first present, or -1.
static long long measure(const char *program, const char *stampFile)
{
    unlink(stampFile);
    long long start = nowNs();
    pid_t pid = fork();
    if (pid == 0) {
        setenv("LD_PRELOAD", ZV_FIRST_FRAME_HOOK, 1);
        setenv("ZV_FIRST_FRAME_FILE", stampFile, 1);
        setenv("SDL_VIDEO_DRIVER", "offscreen", 1);
        setenv("SDL_RENDER_DRIVER", "software", 1);
        execl(program, program, (char *)nullptr);
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    FILE *f = fopen(stampFile, "r");
    if (!f) return -1;
    long long stamp = -1;
    if (fscanf(f, "%lld", &stamp) != 1) stamp = -1;
    fclose(f);
    return stamp < 0 ? -1 : stamp - start;
}

// Whether `folder` holds a frame saved by SDL's offscreen driver.
static bool frameSaved(const char *folder)
{
    DIR *d = opendir(folder);
    if (!d) return false;
    bool found = false;
    while (dirent *e = readdir(d))
        if (!strncmp(e->d_name, "SDL_window", 10)) found = true;
    closedir(d);
    return found;
}

// One run under Wine: the nanoseconds from fork to the first saved frame, or
// -1. `folder` is the (empty) working folder the frames go to.
static long long measureWine(const char *program, const char *folder)
{
    long long start = nowNs();
    pid_t pid = fork();
    if (pid == 0) {
        if (chdir(folder) != 0) _exit(127);
        setenv("SDL_VIDEO_DRIVER", "offscreen", 1);
        setenv("SDL_RENDER_DRIVER", "software", 1);
        setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
        setenv("SDL_VIDEO_OFFSCREEN_SAVE_FRAMES", "1", 1);
        // Output to /dev/null: Wine's helper processes would hold pipes open.
        if (!freopen("/dev/null", "w", stdout) || !freopen("/dev/null", "w", stderr)) _exit(127);
        execlp("wine", "wine", program, (char *)nullptr);
        _exit(127);
    }
    long long stamp = -1;
    for (;;) {
        if (frameSaved(folder)) {
            stamp = nowNs();
            break;
        }
        int status;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            pid = -1;
            break;
        }
        if (nowNs() - start > 60000000000LL) break; // a minute: no frame will come
        usleep(200);
    }
    if (pid > 0) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
    // Empty the folder for the next run (Wine may still be closing a file).
    for (int tries = 0; tries < 100 && frameSaved(folder); tries++) {
        if (DIR *d = opendir(folder)) {
            while (dirent *e = readdir(d))
                if (e->d_name[0] != '.') unlink((std::string(folder) + "/" + e->d_name).c_str());
            closedir(d);
        }
        usleep(10000);
    }
    return stamp < 0 ? -1 : stamp - start;
}

int main(int argc, char **argv)
{
    int runs = 30;
    bool wine = false;
    std::vector<const char *> programs;
    for (int i = 1; i < argc; i++) {
        if (!strcmp(argv[i], "--runs") && i + 1 < argc) runs = atoi(argv[++i]);
        else if (!strcmp(argv[i], "--wine")) wine = true;
        else programs.push_back(argv[i]);
    }
    if (programs.empty()) {
        fprintf(stderr, "usage: zv-first-frame [--runs N] [--wine] <program>...\n");
        return 2;
    }
    char stamp[] = "/tmp/zv-first-frame-XXXXXX";
    int fd = mkstemp(stamp);
    if (fd < 0) return 1;
    close(fd);
    char frames[] = "/tmp/zv-first-frame-wine-XXXXXX";
    if (wine && !mkdtemp(frames)) return 1;
    std::vector<std::vector<long long>> times(programs.size());
    for (int r = 0; r < runs + 1; r++) {
        for (size_t p = 0; p < programs.size(); p++) {
            long long t = wine ? measureWine(programs[p], frames) : measure(programs[p], stamp);
            if (t < 0) {
                fprintf(stderr, "zv-first-frame: %s presented no frame\n", programs[p]);
                return 1;
            }
            if (r > 0) times[p].push_back(t); // the first round only warms the caches
        }
    }
    unlink(stamp);
    if (wine) rmdir(frames);
    double reference = 0;
    for (size_t p = 0; p < programs.size(); p++) {
        std::sort(times[p].begin(), times[p].end());
        double median = times[p][times[p].size() / 2] / 1e6;
        double best = times[p].front() / 1e6;
        if (p == 0) reference = median;
        printf("%-60s median %8.2f ms  best %8.2f ms  ratio %.3f\n", programs[p], median, best, median / reference);
    }
    return 0;
}
