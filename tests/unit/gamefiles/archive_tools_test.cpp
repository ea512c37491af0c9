// Archives made by the players' own tools (tests/archives/make_archives.sh,
// run by ctest before this table on the build machine): every producer and
// method, imported and verified, with the same expected message and roms
// folder on Linux and on Windows. Skipped when ZV_ARCHIVE_CASES does not name
// the folder the script filled.
#include <gtest/gtest.h>

#include "app/cmdline.h"
#include "core/state.h"
#include "gamefiles/gamearchive.h"
#include "gamefiles/gamefiles.h"
#include "gamefiles/import.h"
#include "platform/platform.h"
#include "sha256/sha256.h"
#include "store/datafolder.h"
#include "testutil.h"
#include "verify_output.h"

#include <stdio.h>
#include <stdlib.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

struct ToolCase {
    std::string file, message, roms;
};

std::vector<ToolCase> toolCases(const std::string &folder)
{
    std::vector<ToolCase> cases;
    std::istringstream lines(readText(folder + "/cases.txt"));
    std::string line;
    while (std::getline(lines, line)) {
        size_t a = line.find('\t'), b = line.find('\t', a + 1);
        if (a == std::string::npos || b == std::string::npos) continue;
        cases.push_back({line.substr(0, a), line.substr(a + 1, b - a - 1), line.substr(b + 1)});
    }
    return cases;
}

// The digest --verify must print for the compressible filler every
// multi-file archive holds: "Zarvel filler\n" over 512 KiB.
std::string fillerDigest()
{
    std::string filler;
    while (filler.size() < 524288) filler += "Zarvel filler\n";
    filler.resize(524288);
    uint8_t sum[32];
    zv_sha256((const uint8_t *)filler.data(), filler.size(), sum);
    char hex[ZV_SHA256_HEX_CAP];
    zv_sha256_hex(sum, hex);
    return hex;
}

std::string joined(const std::vector<std::string> &names)
{
    std::string out;
    for (const std::string &name : names) out += (out.empty() ? "" : "|") + name;
    return out;
}

} // namespace

TEST(ArchiveTools, EveryProducerAndMethod)
{
    const char *folder = getenv("ZV_ARCHIVE_CASES");
    if (!folder || !*folder) GTEST_SKIP() << "ZV_ARCHIVE_CASES not set (ctest sets it after making the archives)";
    std::vector<ToolCase> cases = toolCases(folder);
    ASSERT_GE(cases.size(), 40u);
    const std::string filler = fillerDigest();
    const std::string ready = "Zarvel 2 ROM added: ready to play.";
    for (const ToolCase &c : cases) {
        SCOPED_TRACE(c.file);
        std::string archive = std::string(folder) + "/" + c.file;
        TempDir program;
        resetState();
        zv_data_path_reset();
        zv_decide_data_folder(program.path().c_str());
        copyText(app.launcherPath, sizeof app.launcherPath, (program / "launcher.txt").c_str());

        importFile(archive.c_str());
        if (c.message == ready) EXPECT_EQ(std::string(statusLine()), c.message);
        else EXPECT_TRUE(beginsWithSentence(statusLine(), c.message)) << statusLine();
        if (c.roms == "-") {
            EXPECT_FALSE(fileExists(program / "roms"));
        } else {
            EXPECT_EQ(joined(listFolder(program / "roms")), c.roms);
            // Recorded with the platform's own separator, like the scan's paths.
            std::string expected = program / "roms";
            expected += kZvPathSeparator;
            EXPECT_EQ(std::string(app.romPath[1]), expected + c.roms);
        }

        int code = -1;
        std::string lines = verifyOutput(archive, &code);
        if (c.message == ready) {
            EXPECT_EQ(code, 0) << lines;
            EXPECT_NE(lines.find("/" + c.roms + "\t"), std::string::npos) << lines;
            EXPECT_NE(lines.find("\tZarvel 2 ROM\n"), std::string::npos) << lines;
            bool holdsFiller = c.file.find(".sfc.") == std::string::npos && c.file.find("names") != 0;
            if (holdsFiller) {
                EXPECT_NE(lines.find("/filler.bin\t524288\t" + filler + "\t"), std::string::npos) << lines;
            }
        } else {
            EXPECT_EQ(code, 1) << lines;
            bool said = lines.find("\t" + c.message + "\n") != std::string::npos ||
                        lines.find("\t" + c.message + " ") != std::string::npos;
            EXPECT_TRUE(said) << lines;
        }
    }
    resetState();
    zv_data_path_reset();
}
