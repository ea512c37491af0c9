// zv-standin-reader: a reader process that misbehaves, for the launcher's
// checks of its reader. It takes one request as the launcher's own reader
// would, then does what ZV_STANDIN_READER says:
//   crash    dies of a signal (abort)
//   exit     ends with exit code 1, as libarchive's fatal errors do
//   hang     never answers, asleep
//   spin     never answers, busy on a CPU
//   garbage  writes bytes that are no frame
//   forged   says a game file is in the archive, with bytes that are not it
//   flood    writes entries without end
//   silent   ends without a word (exit code 0)
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>

#include <SDL3/SDL.h>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

static void put32(std::string &out, uint32_t v)
{
    for (int i = 0; i < 4; i++) out += (char)(v >> (8 * i));
}

// An entry frame as the launcher's reader writes it (see archivereader.cpp).
static std::string entryFrame(const std::string &name, uint64_t size, int result, const std::string &data)
{
    std::string fixed(120, '\0');
    for (int i = 0; i < 8; i++) fixed[i] = (char)(size >> (8 * i));
    fixed[8] = 1 | 4; // sized, read
    fixed[9] = (char)result;
    fixed[10] = 1; // game 1
    for (int i = 0; i < 8; i++) fixed[12 + i] = (char)(size >> (8 * i));
    fixed.replace(50, 64, std::string(64, 'a'));
    fixed[114] = (char)name.size();
    uint32_t n = (uint32_t)data.size();
    for (int i = 0; i < 4; i++) fixed[116 + i] = (char)(n >> (8 * i));
    std::string frame("ZVE1");
    put32(frame, (uint32_t)(fixed.size() + name.size() + data.size()));
    return frame + fixed + name + data;
}

static void write(const std::string &bytes)
{
    fwrite(bytes.data(), 1, bytes.size(), stdout);
    fflush(stdout);
}

int main(int, char **)
{
#ifdef _WIN32
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
#endif
    write(std::string("ZVH1\0\0\0\0", 8)); // the hello of a reader that runs
    char head[12];
    if (fread(head, 1, sizeof head, stdin) != sizeof head) return 2;
    uint32_t length = (uint8_t)head[8] | (uint8_t)head[9] << 8 | (uint8_t)head[10] << 16 | (uint32_t)(uint8_t)head[11] << 24;
    std::string path(length, '\0');
    if (length > 4096 || fread(&path[0], 1, length, stdin) != length) return 2;
    const char *mode = getenv("ZV_STANDIN_READER");
    std::string m = mode ? mode : "";
    if (m == "crash") abort();
    if (m == "exit") exit(1);
    if (m == "hang")
        for (;;) SDL_Delay(1000);
    if (m == "spin")
        for (volatile unsigned n = 0;; n++) {
        }
    if (m == "garbage") {
        static const char junk[] = "ZVE1\x10\x00\x00\x00 this is no entry at all";
        write(std::string(junk, sizeof junk - 1));
        for (;;) SDL_Delay(1000);
    }
    if (m == "forged") {
        std::string done("ZVD1");
        put32(done, 2);
        done += std::string(2, '\0');
        write(entryFrame("Zarvel 2.sfc", 1048576, 0, std::string(1048576, '\0')) + done);
        for (;;) SDL_Delay(1000);
    }
    if (m == "flood")
        for (;;) write(entryFrame("x.txt", 5, 3, ""));
    return 0;
}
