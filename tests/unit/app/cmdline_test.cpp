// The command line: what each argument list asks for, and the lines and exit
// code of --verify for every kind of file a player may run it on.
#include <gtest/gtest.h>

#include "app/cmdline.h"
#include "archives.h"
#include "fixtures.h"
#include "gamefiles/gamearchive.h"
#include "rom/catalogue.h"
#include "sha256/sha256.h"
#include "testutil.h"

#include <stdio.h>

#include <string>
#include <vector>

namespace {

// One row of the parse table: the arguments after the program name, the action parseCommandLine
// must report, the zero-based game checked only for COMMAND_PLAY (so the -1 of other rows is never
// compared), and the argument a refused line must name.
struct ParseCase {
    std::vector<const char *> args; // after the program name
    int action;
    int game;
    const char *bad; // the argument a bad command line names
};

// --play takes a number from 1 to 3 and reports it less one, so "3" gives game 2, while "0", "4",
// "12" and "" are refused by name. After --verify's first file, every argument is a file, even
// "--help" or "-". --find accepts "-b" but refuses "--help". Names are matched exactly, so
// "--Play", "-play" and "--install-desktop" are refused.
const ParseCase kParses[] = {
    {{}, COMMAND_RUN, -1, nullptr},
    {{"--play"}, COMMAND_PLAY, -1, nullptr},
    {{"--play", "1"}, COMMAND_PLAY, 0, nullptr},
    {{"--play", "3"}, COMMAND_PLAY, 2, nullptr},
    {{"--play", "0"}, COMMAND_BAD, -1, "0"},
    {{"--play", "4"}, COMMAND_BAD, -1, "4"},
    {{"--play", "12"}, COMMAND_BAD, -1, "12"},
    {{"--play", ""}, COMMAND_BAD, -1, ""},
    {{"--play", "2", "x"}, COMMAND_BAD, -1, "x"},
    {{"--verify", "a.sfc"}, COMMAND_VERIFY, -1, nullptr},
    {{"--verify", "a.zip", "--help", "-"}, COMMAND_VERIFY, -1, nullptr},
    {{"--verify"}, COMMAND_BAD, -1, "--verify"},
    {{"--find"}, COMMAND_FIND, -1, nullptr},
    {{"--find", "a", "-b"}, COMMAND_FIND, -1, nullptr},
    {{"--find", "a", "--help"}, COMMAND_BAD, -1, "--help"},
    {{"--find", ""}, COMMAND_BAD, -1, ""},
    {{"--help"}, COMMAND_HELP, -1, nullptr},
    {{"-h"}, COMMAND_HELP, -1, nullptr},
    {{"--version"}, COMMAND_VERSION, -1, nullptr},
    {{"--version", "--help"}, COMMAND_BAD, -1, "--help"},
    {{"--install-desktop-entry"}, COMMAND_INSTALL_DESKTOP, -1, nullptr},
    {{"--remove-desktop-entry"}, COMMAND_REMOVE_DESKTOP, -1, nullptr},
    {{"--install-desktop-entry", "/tmp"}, COMMAND_BAD, -1, "/tmp"},
    {{"--install-desktop"}, COMMAND_BAD, -1, "--install-desktop"},
    {{"--Play"}, COMMAND_BAD, -1, "--Play"},
    {{"-play"}, COMMAND_BAD, -1, "-play"},
    {{"rom.sfc"}, COMMAND_BAD, -1, "rom.sfc"},
    {{""}, COMMAND_BAD, -1, ""},
};

// Runs verifyFiles on `paths` and returns its exit code and output.
int verify(const std::vector<std::string> &paths, std::string *output)
{
    // The pointers point into `paths`, which outlives the verifyFiles call. That call needs char *
    // rather than const char *.
    std::vector<char *> argv;
    for (const std::string &p : paths) argv.push_back(const_cast<char *>(p.c_str()));
    // A missing temporary stream gives -1, which matches neither 0 nor 1, so the comparing test
    // fails instead of passing by chance.
    FILE *out = tmpfile();
    if (!out) return -1;
    int code = verifyFiles((int)argv.size(), argv.data(), out);
    // Writing left the stream at its end, so without the rewind the reads below would return
    // nothing.
    rewind(out);
    // The string is emptied first so that text from an earlier call is not kept.
    output->clear();
    char chunk[4096];
    size_t got;
    while ((got = fread(chunk, 1, sizeof chunk, out)) > 0) output->append(chunk, got);
    fclose(out);
    return code;
}

// The SHA-256 of `bytes` as hex text, in the digest column's form, for the noise files whose
// digests no catalogue holds.
std::string digestOf(const std::string &bytes)
{
    uint8_t sum[32];
    char hex[ZV_SHA256_HEX_CAP];
    zv_sha256(bytes.data(), bytes.size(), sum);
    zv_sha256_hex(sum, hex);
    return hex;
}

// These are the fixed first sentences of the two refusals. The reason that follows the blank is
// appended per case.
const char kUnrecognised[] = "That isn't an unmodified Zarvel, Zarvel 2 or Zarvel Nova (USA) file.";
const char kUnreadable[] = "That file couldn't be read.";

} // namespace

TEST(CommandLine, WhatEachArgumentListAsksFor)
{
    for (const ParseCase &c : kParses) {
        // The program name comes first, as in a real run, so indices match: argv[0] is the
        // launcher, argv[1] is --verify, and argv[2] is the first file, hence firstFile 2.
        std::vector<char *> argv = {const_cast<char *>("zarvel-launcher")};
        std::string shown;
        for (const char *a : c.args) {
            argv.push_back(const_cast<char *>(a));
            // Each argument is quoted so an empty one shows in the trace as ''.
            shown += std::string(" '") + a + "'";
        }
        SCOPED_TRACE(shown);
        Command command = parseCommandLine((int)argv.size(), argv.data());
        EXPECT_EQ(command.action, c.action);
        if (c.action == COMMAND_PLAY) {
            EXPECT_EQ(command.game, c.game);
        }
        if (c.action == COMMAND_VERIFY) {
            EXPECT_EQ(command.firstFile, 2);
        }
        if (c.action == COMMAND_BAD) {
            // A null name stops the test here, before the string comparison reads it.
            ASSERT_NE(command.bad, nullptr);
            EXPECT_STREQ(command.bad, c.bad);
            EXPECT_NE(command.reason, nullptr);
        }
    }
}

// One line per file, and per entry of an archive: path, size, digest of the
// image without copier header, verdict, separated by tabs.
TEST(CommandLine, VerifyLinesForEveryKindOfFile)
{
    TempDir dir;
    // The two noise blocks have the firmware's size (8192) and a 512 KB ROM's size (524288). Their
    // verdicts therefore name the right size but other contents.
    std::string noise8k = noiseData(8192, 21), noiseRom = noiseData(524288, 22);
    ASSERT_TRUE(writeFixture((dir / "rom0.sfc").c_str(), FIXTURE_ROM0));
    // The true adds a copier header. The line shows 1049088 bytes (1048576 + 512), while the
    // digest d1 is the image's without the header.
    ASSERT_TRUE(writeFixture((dir / "one.smc").c_str(), FIXTURE_ROM1, true));
    ASSERT_TRUE(writeFixture((dir / "dsp4.bin").c_str(), FIXTURE_DSP4));
    ASSERT_TRUE(writeFile(dir / "other.bin", noise8k));
    ASSERT_TRUE(writeFile(dir / "noise.sfc", noiseRom));
    ASSERT_TRUE(SDL_CreateDirectory((dir / "folder").c_str()));
    ASSERT_TRUE(writeFile(dir / "nova.zip",
                          zipArchive({{"readme.txt", "hello"}, {"Nova/nova.sfc", fixtureData(FIXTURE_ROM2), true}})));
    std::string damaged = zipArchive({{"one.sfc", fixtureData(FIXTURE_ROM1)}});
    // Halving the archive cuts off its end. The line keeps the whole size of the cut file and
    // reports it damaged, without entries.
    damaged.resize(damaged.size() / 2);
    ASSERT_TRUE(writeFile(dir / "damaged.zip", damaged));
    ASSERT_TRUE(writeFile(dir / "readme.zip", zipArchive({{"readme.txt", "hello"}})));
    // A name cannot forge a line of its own.
    ASSERT_TRUE(writeFile(dir / "forged.zip", zipArchive({{"a\tb\nforged.sfc\t1\t-\tZarvel ROM\r", "x"}})));
    // Entries are judged by the same rules as files: a firmware with a copier
    // header has a size no game file has and is not even read, and an 8 KB
    // entry of other bytes gets the words an 8 KB file gets.
    ASSERT_TRUE(writeFile(dir / "mixed.zip",
                          zipArchive({{"dsp4.smc", fixtureData(FIXTURE_DSP4, true)}, {"other.bin", noise8k}})));

    struct Case {
        const char *file;
        std::string lines; // with "@" for the folder the files lie in
    };
    const std::string d0 = kZvRomDigest[0], d1 = kZvRomDigest[1], d2 = kZvRomDigest[2], dsp = kDsp4Sha256;
    // The reasons after a refusal's first sentence.
    const std::string romSizes = "; the games' ROMs are 512 KB or 1 MB, with or without a 512-byte header.\n",
                      romSized = " has a ROM's size, but other contents.\n",
                      firmwareSized = " has the firmware's size, but other contents.\n";
    // In forged.zip the tab, newline and carriage return of the entry name show as '?'. That keeps
    // one line per entry with four tab-separated fields.
    const Case kFiles[] = {
        {"rom0.sfc", "@rom0.sfc\t524288\t" + d0 + "\tZarvel ROM\n"},
        {"one.smc", "@one.smc\t1049088\t" + d1 + "\tZarvel 2 ROM\n"},
        {"dsp4.bin", "@dsp4.bin\t8192\t" + dsp + "\tDSP-4 firmware\n"},
        {"other.bin", "@other.bin\t8192\t" + digestOf(noise8k) +
                          "\tThat 8 KB file isn't the DSP-4 firmware Zarvel Nova needs. other.bin" + firmwareSized},
        {"noise.sfc", "@noise.sfc\t524288\t" + digestOf(noiseRom) + "\t" + kUnrecognised + " noise.sfc" + romSized},
        {"missing.sfc", "@missing.sfc\t-\t-\t" + std::string(kUnreadable) +
                            " Check that missing.sfc is still there and that you're allowed to open it.\n"},
        {"folder", "@folder\t-\t-\t" + std::string(kUnreadable) + " folder is a folder.\n"},
        {"nova.zip", "@nova.zip/readme.txt\t5\t-\t" + std::string(kUnrecognised) + " readme.txt is 5 bytes" + romSizes +
                         "@nova.zip/Nova/nova.sfc\t1048576\t" + d2 + "\tZarvel Nova ROM\n"},
        {"mixed.zip", "@mixed.zip/dsp4.smc\t8704\t-\t" + std::string(kUnrecognised) +
                          " dsp4.smc is 8704 bytes; the DSP-4 firmware is 8 KB.\n@mixed.zip/other.bin\t8192\t" +
                          digestOf(noise8k) + "\tThat 8 KB file isn't the DSP-4 firmware Zarvel Nova needs. other.bin" +
                          firmwareSized},
        {"forged.zip", "@forged.zip/a?b?forged.sfc?1?-?Zarvel ROM?\t1\t-\t" + std::string(kUnrecognised) +
                           " a?b?forged.sfc?1?-?Zarvel ROM? is 1 byte" + romSizes},
        {"damaged.zip", "@damaged.zip\t" + std::to_string(damaged.size()) + "\t-\t" + kUnreadable + " It is damaged or incomplete: copy it again.\n"},
    };
    for (const Case &c : kFiles) {
        SCOPED_TRACE(c.file);
        std::string output;
        // Only the text is compared here; the exit codes are checked by kRuns below.
        verify({dir / c.file}, &output);
        std::string expected = c.lines;
        // Every '@' becomes the temporary folder, which ends with a separator, so "@rom0.sfc"
        // turns into its full path. For archives, the entry's inner path follows the archive's
        // name after a '/'.
        for (size_t at; (at = expected.find('@')) != std::string::npos;) expected.replace(at, 1, dir.path());
        EXPECT_EQ(output, expected);
    }

    // 0 only when every file is a game file, an archive counting when it
    // holds one.
    struct Run {
        std::vector<std::string> files;
        int code;
    };
    // One file that is not a game file makes the code 1, as do an archive holding no game file, a
    // damaged archive and an empty list. The first row shows that nova.zip counts through its Nova
    // ROM even though it also holds readme.txt.
    const Run kRuns[] = {
        {{"rom0.sfc", "one.smc", "dsp4.bin", "nova.zip"}, 0},
        {{"rom0.sfc", "other.bin"}, 1},
        {{"missing.sfc", "rom0.sfc"}, 1},
        {{"readme.zip"}, 1},
        {{"damaged.zip"}, 1},
        {{}, 1},
    };
    for (const Run &r : kRuns) {
        std::vector<std::string> paths;
        std::string shown;
        for (const std::string &f : r.files) {
            // dir / f joins without adding a separator, which works because path() already ends
            // with one.
            paths.push_back(dir / f);
            shown += " " + f;
        }
        SCOPED_TRACE(shown);
        std::string output;
        EXPECT_EQ(verify(paths, &output), r.code);
    }
}
