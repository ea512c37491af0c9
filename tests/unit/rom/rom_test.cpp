// The ROM unit beyond the table of files (identify_test): a FIFO is never
// waited on, the status texts, and the cartridge header.
#include <gtest/gtest.h>

#include "archives.h"
#include "rom/rom.h"
#include "testutil.h"

#include <string>

#ifndef _WIN32 // FIFOs and child processes are POSIX
// Only a regular file is opened: a FIFO, which would wait for a writer
// forever, is a file that cannot be opened.
TEST(RomLoad, FifoIsNotOpened)
{
    TempDir dir;
    std::string path = dir / "fifo.sfc";
    ASSERT_TRUE(makeFifo(path));
    ChildLimits limits;
    limits.timeoutMs = 5000;
    EXPECT_EQ(runInChild(
                  [&] {
                      ZvRom rom;
                      int status = zv_rom_load_any(path.c_str(), &rom);
                      zv_rom_free(&rom);
                      return status;
                  },
                  limits),
              ZV_ROM_NOT_FOUND);
}
#endif

TEST(RomStatusMessage, EveryCode)
{
    struct Case {
        int code;
        const char *text;
    };
    static const Case kCases[] = {
        {ZV_ROM_OK, "OK"},
        {ZV_ROM_NOT_FOUND, "ROM file not found."},
        {ZV_ROM_READ_FAILED, "Could not read the ROM file."},
        {ZV_ROM_WRONG_SIZE, "This is not a Zarvel (USA) ROM: wrong size."},
        {ZV_ROM_BAD_DIGEST, "This is not an unmodified Zarvel (USA) ROM: SHA-256 does not match."},
        {5, "Unknown error."},
        {-1, "Unknown error."},
    };
    for (const Case &c : kCases) EXPECT_STREQ(zv_rom_status_message(c.code), c.text) << c.code;
}

// The cartridge header: the bank whose checksum and complement agree, its
// map mode breaking a tie; the title as printed, blanks at the end dropped
// and bytes outside printable ASCII shown as '?'; the checksum checked
// against the bytes.
TEST(RomHeader, BankTitleRegionVersionChecksum)
{
    struct Case {
        const char *what;
        std::string image;
        bool found;
        const char *title;
        int region, version;
        bool checksumMatches;
    };
    std::string both = cartridgeData(1048576, {"HIGH BANK", 1, 0, true}, 7);
    // A LoROM-looking header in the first bank too, checksum pair agreeing
    // but its map mode naming the other layout: the second bank wins.
    both.replace(0x7FC0, 9, "LOW  BANK");
    both[0x7FD5] = 0x21;
    both.replace(0x7FDC, 4, "\x00\x00\xFF\xFF", 4);
    std::string controls = cartridgeData(524288, {"A\x01" "B\x7F" "C\xC3\xA9", 0, 2}, 8);
    std::string none = noiseData(524288, 9);
    none.replace(0x7FDC, 4, "\x12\x34\x56\x78", 4);
    none.replace(0xFFDC, 4, "\x12\x34\x56\x78", 4);
    const Case cases[] = {
        {"LoROM, Europe, version 1.1", cartridgeData(1048576, {"SOME TITLE", 2, 1}, 1), true, "SOME TITLE", 2, 1, true},
        {"HiROM, checksum wrong", cartridgeData(1048576, {"OTHER", 1, 0, true, false}, 2), true, "OTHER", 1, 0, false},
        {"both banks agree: the map mode decides", both, true, "HIGH BANK", 1, 0, false},
        {"unprintable bytes", controls, true, "A?B?C??", 0, 2, true},
        {"no header", none, false, "", 0, 0, false},
        {"shorter than a bank", std::string(100, '\0'), false, "", 0, 0, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ZvCartridgeHeader h;
        EXPECT_EQ(zv_rom_header((const uint8_t *)c.image.data(), c.image.size(), &h), c.found);
        EXPECT_STREQ(h.title, c.title);
        EXPECT_EQ(h.region, c.region);
        EXPECT_EQ(h.version, c.version);
        EXPECT_EQ(h.checksumMatches, c.checksumMatches);
    }
}
