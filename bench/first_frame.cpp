// zv-first-frame [--runs N] <program>...: for each program, the median time
// from process start to its first presented frame, with the programs' runs
// interleaved so that they share the machine's state. Each program runs
// headless (offscreen video, software renderer) from where it lies, so a
// copy of the launcher in a prepared folder measures that folder's start-up.
// The first program is the reference: the others are also given as ratios.
#include <algorithm>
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

int main(int argc, char **argv)
{
    int runs = 30;
    std::vector<const char *> programs;
    for (int i = 1; i < argc; i++) {
        if (!strcmp(argv[i], "--runs") && i + 1 < argc) runs = atoi(argv[++i]);
        else programs.push_back(argv[i]);
    }
    if (programs.empty()) {
        fprintf(stderr, "usage: zv-first-frame [--runs N] <program>...\n");
        return 2;
    }
    char stamp[] = "/tmp/zv-first-frame-XXXXXX";
    int fd = mkstemp(stamp);
    if (fd < 0) return 1;
    close(fd);
    std::vector<std::vector<long long>> times(programs.size());
    for (int r = 0; r < runs + 1; r++) {
        for (size_t p = 0; p < programs.size(); p++) {
            long long t = measure(programs[p], stamp);
            if (t < 0) {
                fprintf(stderr, "zv-first-frame: %s presented no frame\n", programs[p]);
                return 1;
            }
            if (r > 0) times[p].push_back(t); // the first round only warms the caches
        }
    }
    unlink(stamp);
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
