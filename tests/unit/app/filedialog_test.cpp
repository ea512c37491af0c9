// What each open-file dialog asks SDL for: its title in the player's language,
// the place it opens on, and its filters in the platform's form; and where
// a picker opens, the dialog's and the browser's one rule.
#include <gtest/gtest.h>

#include "app/filedialog.h"
#include "core/state.h"
#include "platform/platform.h"
#include "testutil.h"
#include "ui/filebrowser.h"
#include "ui/picker.h"

#include <string>

namespace {

struct Fresh {
    Fresh() { resetState(); }
    ~Fresh() { resetState(); }
};

} // namespace

// Title and starting place for each slot and state. The firmware dialog
// starts at the firmware, not at the selected game's ROM, and the other
// games' ROMs never count.
TEST(FileDialog, TitleAndPlaceForEachSlotAndState)
{
    struct Case {
        const char *what;
        int focus, game, lang;
        bool romHere, dspHere;   // the selected game's ROM, the firmware
        const char *chosen;      // folder of the file chosen last ("": none)
        const char *title, *location;
    };
    const Case kCases[] = {
        {"first use", FOCUS_ROM, 0, 0, false, false, "", "Choose the Zarvel ROM (512 KB)", "/prog/"},
        {"first use, pt", FOCUS_ROM, 1, 1, false, false, "", "Escolha a ROM do Zarvel 2 (1 MB)", "/prog/"},
        {"chosen before", FOCUS_ROM, 2, 0, false, false, "/media/sd/games/", "Choose the Zarvel Nova ROM (1 MB)",
         "/media/sd/games/"},
        {"slot filled", FOCUS_ROM, 1, 0, true, false, "/media/sd/games/", "Choose the Zarvel 2 ROM (1 MB)",
         "/home/p/roms/rom1.sfc"},
        {"firmware first use", FOCUS_DSP, 2, 0, true, false, "", "Choose the DSP-4 firmware (8 KB)", "/prog/"},
        {"firmware, pt", FOCUS_DSP, 2, 1, true, false, "/dl/", "Escolha o firmware DSP-4 (8 KB)", "/dl/"},
        {"firmware filled", FOCUS_DSP, 2, 0, true, true, "/dl/", "Choose the DSP-4 firmware (8 KB)",
         "/home/p/dsp4.bin"},
    };
    for (const Case &c : kCases) {
        SCOPED_TRACE(c.what);
        Fresh fresh;
        app.game = c.game;
        app.lang = c.lang;
        app.haveRom[c.game] = c.romHere;
        if (c.romHere) copyText(app.romPath[c.game], PATH_CAP, "/home/p/roms/rom1.sfc");
        app.haveRom[(c.game + 1) % GAME_COUNT] = true; // another game's ROM
        copyText(app.romPath[(c.game + 1) % GAME_COUNT], PATH_CAP, "/elsewhere/other.sfc");
        app.haveDsp = c.dspHere;
        if (c.dspHere) copyText(app.dspPath, PATH_CAP, "/home/p/dsp4.bin");
        copyText(app.chosenFolder, PATH_CAP, c.chosen);
        DialogRequest r;
        describeDialog(&r, c.focus, "/prog/", false);
        EXPECT_STREQ(r.title, c.title);
        EXPECT_STREQ(r.location, c.location);
    }
}

// The first filter lists every usual name of a game file and of an archive
// the launcher opens (a ROM renamed .bin is not hidden); "All files" follows.
// Only Windows names carry their patterns; no name is translated.
TEST(FileDialog, Filters)
{
    struct Case {
        int focus;
        bool namesShowPatterns;
        const char *name0, *patterns0, *name1;
    };
    const Case kCases[] = {
        {FOCUS_ROM, false, "SNES ROM", "sfc;smc;bin;rom;fig;swc;zip;7z;rar;tar;gz;tgz;bz2;tbz2;xz;txz;zst", "All files"},
        {FOCUS_ROM, true, "SNES ROM (*.sfc;*.smc;*.bin;*.rom;*.fig;*.swc;"
         "*.zip;*.7z;*.rar;*.tar;*.gz;*.tgz;*.bz2;*.tbz2;*.xz;*.txz;*.zst)",
         "sfc;smc;bin;rom;fig;swc;zip;7z;rar;tar;gz;tgz;bz2;tbz2;xz;txz;zst", "All files (*.*)"},
        {FOCUS_DSP, false, "DSP-4 firmware", "bin;rom;zip;7z;rar;tar;gz;tgz;bz2;tbz2;xz;txz;zst", "All files"},
        {FOCUS_DSP, true, "DSP-4 firmware (*.bin;*.rom;*.zip;*.7z;*.rar;*.tar;*.gz;*.tgz;*.bz2;*.tbz2;*.xz;*.txz;*.zst)", "bin;rom;zip;7z;rar;tar;gz;tgz;bz2;tbz2;xz;txz;zst", "All files (*.*)"},
    };
    for (const Case &c : kCases) {
        for (int lang = 0; lang < LANG_COUNT; lang++) {
            SCOPED_TRACE(std::string(c.name0) + (lang ? " pt" : " en"));
            Fresh fresh;
            app.lang = lang;
            app.game = 2;
            DialogRequest r;
            describeDialog(&r, c.focus, "/prog/", c.namesShowPatterns);
            EXPECT_STREQ(r.filters[0].name, c.name0);
            EXPECT_STREQ(r.filters[0].pattern, c.patterns0);
            EXPECT_STREQ(r.filters[1].name, c.name1);
            EXPECT_STREQ(r.filters[1].pattern, "*");
        }
    }
}

// The folder remembered from a chosen file: up to its last separator; a bare
// name leaves the one before; a folder too long to keep whole is not kept cut.
TEST(FileDialog, RememberedFolder)
{
    Fresh fresh;
    rememberChosenFolder("/home/p/Downloads/zarvel.zip");
    EXPECT_STREQ(app.chosenFolder, "/home/p/Downloads/");
    rememberChosenFolder("bare.sfc");
    EXPECT_STREQ(app.chosenFolder, "/home/p/Downloads/");
    std::string deep = "/" + std::string(PATH_CAP, 'd') + "/rom.sfc";
    rememberChosenFolder(deep.c_str());
    EXPECT_STREQ(app.chosenFolder, "/home/p/Downloads/");
}

// [SECTION] WHERE A PICKER OPENS

// The folders in order, each taken as given (no folder looked at).
TEST(Picker, StartFolders)
{
    const char sep = kZvPathSeparator;
    const std::string s(1, sep);
    const std::string inRoms = "roms" + s + "a.sfc";
    struct Start {
        const char *slot, *chosen, *program;
        std::string want;
    } starts[] = {
        {inRoms.c_str(), "/last", "/prog/", "roms" + s},
        {"a.sfc", "/last", "/prog/", "/last" + s},   // a bare name has no folder
        {"", "/last/", "/prog/", "/last/"},
        {nullptr, "", "/prog", "/prog" + s},
        {nullptr, nullptr, nullptr, ""},
    };
    for (const Start &c : starts) {
        char out[PATH_CAP];
        pickerStart(out, sizeof out, c.slot, c.chosen, c.program, nullptr, nullptr);
        EXPECT_EQ(std::string(out), c.want) << (c.slot ? c.slot : "(null)");
    }
}

// A slot's file that is missing now (its card out, or renamed): the dialog
// and the browser both open in its folder while that folder is there, else
// in the folder chosen from last, else in the program folder. A file the
// slot holds is preselected by the dialog in its folder.
TEST(Picker, OpensWhereTheSlotsFileWas)
{
    TempDir dir;
    const std::string card = dir / "card/", last = dir / "last/";
    for (const std::string &f : {card, last}) ASSERT_TRUE(SDL_CreateDirectory(f.c_str()));
    struct Case {
        const char *what;
        bool held;        // the slot holds the file (else remembers it missing)
        bool cardThere;   // its folder is there
        const char *chosen;
        std::string dialog, browser;
    };
    const std::string rom = card + "rom.sfc";
    const Case kCases[] = {
        {"missing, folder there", false, true, "last/", card, card},
        {"missing, folder gone", false, false, "last/", last, last},
        {"missing, folder gone, nothing chosen", false, false, "", dir.path(), dir.path()},
        {"held", true, true, "last/", rom, card},
        {"held, folder gone since", true, false, "last/", last, last},
    };
    for (const Case &c : kCases) {
        SCOPED_TRACE(c.what);
        Fresh fresh;
        app.focus = FOCUS_ROM;
        if (c.held) {
            app.haveRom[0] = true;
            copyText(app.romPath[0], PATH_CAP, rom.c_str());
        } else {
            copyText(app.missingPath[0], PATH_CAP, rom.c_str());
        }
        if (c.chosen[0]) copyText(app.chosenFolder, PATH_CAP, (dir / c.chosen).c_str());
        if (!c.cardThere) {
            ASSERT_TRUE(SDL_RemovePath(card.c_str()));
        }

        DialogRequest r;
        describeDialog(&r, FOCUS_ROM, dir.path().c_str(), false, pickerFolderExists);
        EXPECT_EQ(std::string(r.location), c.dialog);

        FileBrowser *b = browserCreate();
        ASSERT_TRUE(b != nullptr);
        EXPECT_TRUE(browserOpen(b, pickerSlotFile(FOCUS_ROM, nullptr), app.chosenFolder, dir.path().c_str()));
        EXPECT_EQ(std::string(b->folder), c.browser);
        SDL_free(b);
        if (!c.cardThere) {
            ASSERT_TRUE(SDL_CreateDirectory(card.c_str()));
        }
    }
}
