// zv-gamefiles-peak <program> [NAME=value]...: runs the program headless with
// the given extra environment, waits for it, and prints its peak resident
// memory in KiB (the kernel's high-water mark of the process), or fails.
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

int main(int argc, char **argv)
{
    if (argc < 2) {
        fprintf(stderr, "usage: zv-gamefiles-peak <program> [NAME=value]...\n");
        return 2;
    }
    pid_t pid = fork();
    if (pid == 0) {
        setenv("SDL_VIDEO_DRIVER", "offscreen", 1);
        setenv("SDL_RENDER_DRIVER", "software", 1);
        for (int i = 2; i < argc; i++) putenv(argv[i]);
        execl(argv[1], argv[1], (char *)nullptr);
        _exit(127);
    }
    int status = 0;
    struct rusage usage;
    if (pid < 0 || wait4(pid, &status, 0, &usage) < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        fprintf(stderr, "zv-gamefiles-peak: %s did not run to a normal end\n", argv[1]);
        return 1;
    }
    printf("%ld\n", usage.ru_maxrss);
    return 0;
}
