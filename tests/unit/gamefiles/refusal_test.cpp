// A file the launcher refuses: its name and the reason, in the footer, in the
// file panel's verdict line and in the description, in both languages, and
// the same reason on its --verify line; several files handed in at once and
// their one summary line; a folder handed in, searched to three levels.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <string.h>

#include <string>
#include <vector>

#include "app/focus.h"
#include "archives.h"
#include "core/paths.h"
#include "core/state.h"
#include "fixtures.h"
#include "gamefiles/gamefiles.h"
#include "gamefiles/import.h"
#include "platform/platform.h"
#include "program_folder.h"
#include "store/datafolder.h"
#include "statustext.h"
#include "testutil.h"
#include "ui/optionlist.h"
#include "ui/widgets.h"
#include "verify_output.h"

namespace {

const char *const kFirst[IDENT_UNREADABLE + 1][LANG_COUNT] = {
    {nullptr, nullptr},
    {nullptr, nullptr},
    {"That 8 KB file isn't the DSP-4 firmware Zarvel Nova needs.",
     "Esse arquivo de 8 KB não é o firmware DSP-4 do Zarvel Nova."},
    {"That isn't an unmodified Zarvel, Zarvel 2 or Zarvel Nova (USA) file.",
     "Não é um arquivo original de Zarvel, Zarvel 2 ou Zarvel Nova (EUA)."},
    {"That file couldn't be read.", "Não foi possível ler esse arquivo."},
};

const std::string kRomSizesEn = "; the games' ROMs are 512 KB or 1 MB, with or without a 512-byte header.";
const std::string kRomSizesPt = "; as ROMs dos jogos têm 512 KB ou 1 MB, com ou sem um cabeçalho de 512 bytes.";
const std::string kMatchesEn = " Its checksum matches: it is another cartridge or version.";
const std::string kMatchesPt = " A soma de verificação confere: é outro cartucho ou versão.";

struct RefusedCase {
    const char *what;
    const char *name;
    std::string data;  // the file's bytes; the file is missing when `missing`
    bool missing;
    int first;         // IDENT_* of the first sentence
    bool archive;      // --verify gives its entries lines of their own
    std::string detail[LANG_COUNT];
    const char *words[LANG_COUNT];
};

std::vector<RefusedCase> refusedCases()
{
    const int U = IDENT_UNRECOGNISED;
    const char *const size[2] = {"wrong size", "tamanho errado"}, *const cart[2] = {"other cartridge", "outro cartucho"};
    return {
        {"a text file", "notes.txt", "hello, this is not a game\n", false, U, false,
         {"notes.txt is 26 bytes" + kRomSizesEn, "notes.txt tem 26 bytes" + kRomSizesPt}, {size[0], size[1]}},
        {"a picture", "cover.png", "\x89PNG\r\n\x1A\n" + noiseData(3064, 1), false, U, false,
         {"cover.png is 3 KB" + kRomSizesEn, "cover.png tem 3 KB" + kRomSizesPt}, {size[0], size[1]}},
        {"another game", "other.sfc", cartridgeData(524288, {"ANOTHER GAME", 1, 0}, 2), false, U, false,
         {"other.sfc: its header says \"ANOTHER GAME\", USA, version 1.0." + kMatchesEn,
          "other.sfc: o cabeçalho diz \"ANOTHER GAME\", EUA, versão 1.0." + kMatchesPt},
         {cart[0], cart[1]}},
        {"another region", "zarvel (E).sfc", cartridgeData(1048576, {"ZARVEL", 2, 0}, 3), false, U, false,
         {"zarvel (E).sfc: its header says \"ZARVEL\", Europe, version 1.0." + kMatchesEn,
          "zarvel (E).sfc: o cabeçalho diz \"ZARVEL\", Europa, versão 1.0." + kMatchesPt},
         {cart[0], cart[1]}},
        {"a trimmed file", "cut.sfc", noiseData(1048000, 4), false, U, false,
         {"cut.sfc is 1048000 bytes" + kRomSizesEn, "cut.sfc tem 1048000 bytes" + kRomSizesPt}, {size[0], size[1]}},
        {"an overdump", "big.sfc", noiseData(2097152, 5), false, U, false,
         {"big.sfc is 2 MB" + kRomSizesEn, "big.sfc tem 2 MB" + kRomSizesPt}, {size[0], size[1]}},
        {"an empty file", "empty.sfc", "", false, U, false, {"empty.sfc is empty.", "empty.sfc está vazio."},
         {"empty file", "arquivo vazio"}},
        {"a gzip of a text file", "notes.txt.gz", gzipFile("hello\n"), false, U, true,
         {"notes.txt.gz holds no game file.", "notes.txt.gz não contém nenhum arquivo dos jogos."},
         {"no game files", "nenhum jogo"}},
        {"a zip holding a readme", "game.zip", zipArchive({{"readme.txt", "read me"}}), false, U, true,
         {"game.zip holds no game file.", "game.zip não contém nenhum arquivo dos jogos."},
         {"no game files", "nenhum jogo"}},
        {"a zip holding another region's image", "z.zip",
         zipArchive({{"eu.sfc", cartridgeData(1048576, {"ZARVEL", 2, 1}, 6)}}), false, U, true,
         {"z.zip holds no game file. eu.sfc: its header says \"ZARVEL\", Europe, version 1.1." + kMatchesEn,
          "z.zip não contém nenhum arquivo dos jogos. eu.sfc: o cabeçalho diz \"ZARVEL\", Europa, versão 1.1." +
              kMatchesPt},
         {cart[0], cart[1]}},
        {"a copier header, HiROM, another title", "hack.smc",
         cartridgeData(1048576, {"HACK\x01", 16, 3, true, true, true}, 7), false, U, false,
         {"hack.smc: its header says \"HACK?\", Brazil, version 1.3." + kMatchesEn,
          "hack.smc: o cabeçalho diz \"HACK?\", Brasil, versão 1.3." + kMatchesPt},
         {cart[0], cart[1]}},
        {"a checksum that does not match", "bad.sfc", cartridgeData(524288, {"ZARVEL", 1, 0, false, false}, 8), false,
         U, false,
         {"bad.sfc: its header says \"ZARVEL\", USA, version 1.0. Its checksum doesn't match: the image is damaged or "
          "modified.",
          "bad.sfc: o cabeçalho diz \"ZARVEL\", EUA, versão 1.0. A soma de verificação não confere: a imagem está "
          "danificada ou modificada."},
         {"damaged/modified", "alterado"}},
        {"an unknown region", "odd.sfc", cartridgeData(524288, {"ODD", 99, 0}, 9), false, U, false,
         {"odd.sfc: its header says \"ODD\", region 99, version 1.0." + kMatchesEn,
          "odd.sfc: o cabeçalho diz \"ODD\", região 99, versão 1.0." + kMatchesPt},
         {cart[0], cart[1]}},
        {"a ROM's size, no header", "noise.sfc", noiseData(524800, 10), false, U, false,
         {"noise.sfc has a ROM's size, but other contents.", "noise.sfc tem o tamanho de uma ROM, mas outro conteúdo."},
         {"other contents", "outro conteúdo"}},
        {"8 KB, not the firmware", "dsp.bin", noiseData(8192, 11), false, IDENT_NOT_DSP4, false,
         {"dsp.bin has the firmware's size, but other contents.", "dsp.bin tem o tamanho do firmware, mas outro conteúdo."},
         {"other contents", "outro conteúdo"}},
        {"a firmware-like size", "dsp4.smc", noiseData(8704, 12), false, U, false,
         {"dsp4.smc is 8704 bytes; the DSP-4 firmware is 8 KB.", "dsp4.smc tem 8704 bytes; o firmware DSP-4 tem 8 KB."},
         {size[0], size[1]}},
        {"a long name", "Zarvel Nova (USA) (Rev 1) [!].txt", "0123456789", false, U, false,
         {"Zarvel Nova (USA) (Rev ~ is 10 bytes" + kRomSizesEn, "Zarvel Nova (USA) (Rev ~ tem 10 bytes" + kRomSizesPt},
         {size[0], size[1]}},
        {"a missing file", "gone.sfc", "", true, IDENT_UNREADABLE, false,
         {"Check that gone.sfc is still there and that you're allowed to open it.",
          "Verifique se gone.sfc ainda está lá e se você tem permissão para abri-lo."},
         {"can't be read", "ilegível"}},
    };
}

int characters(const std::string &text)
{
    int n = 0;
    for (unsigned char c : text) n += (c & 0xC0) != 0x80;
    return n;
}

using Refused = InProgramFolder;

} // namespace

TEST_F(Refused, EachKindSaysWhatItIsInBothLanguages)
{
    TempDir dir;
    for (const RefusedCase &c : refusedCases()) {
        std::string path = dir / c.name;
        if (!c.missing) {
            ASSERT_TRUE(writeFile(path, c.data)) << c.what;
        }
        for (int lang = 0; lang < LANG_COUNT; lang++) {
            SCOPED_TRACE(std::string(c.what) + (lang ? " (pt)" : " (en)"));
            resetState();
            copyText(app.launcherPath, sizeof app.launcherPath, (program / "launcher.txt").c_str());
            app.lang = lang;
            app.game = 1;
            importFile(path.c_str());

            const std::string first = kFirst[c.first][lang], text = first + " " + c.detail[lang];
            const ::Refusal &r = app.refused[1];
            // Kept as what was found and worded when shown: a change of
            // language rewords it.
            for (int l = 0; l < LANG_COUNT; l++)
                EXPECT_EQ(refusalTextIn(r, l), std::string(kFirst[c.first][l]) + " " + c.detail[l]);
            char line[REFUSAL_LINE_CAP];
            refusalLine(line, sizeof line, &r);
            EXPECT_EQ(std::string(line), std::string(lang ? "Recusado: " : "Refused: ") + c.words[lang]);
            EXPECT_LE(characters(line), 25) << "the file panel's row";
            // The footer says it whole when its two lines hold it, else the
            // name and the few words.
            std::string status = statusLine();
            std::string brief = first + " " + r.name + ": " + c.words[lang] + ".";
            EXPECT_TRUE(status == text || status == brief) << status;
            EXPECT_LE(characters(status), 150);
            EXPECT_FALSE(app.statusGood);
            EXPECT_FALSE(app.haveRom[1]);
            EXPECT_FALSE(fileExists(program / "launcher.txt"));
            for (int slot : {0, 2, 3}) EXPECT_STREQ(app.refused[slot].name, "") << slot;
        }
        // --verify says the same, in English, naming the file whole.
        int code = 0;
        std::string lines = verifyOutput(path, &code);
        EXPECT_EQ(code, 1);
        std::string english = std::string(kFirst[c.first][0]) + " " + c.detail[0];
        char shown[FILE_NAME_CAP];
        fileDisplayName(shown, c.name);
        size_t at = english.find(shown);
        if (std::string(shown) != c.name && at != std::string::npos) english.replace(at, strlen(shown), c.name);
        if (!c.archive) {
            EXPECT_EQ(lines.substr(lines.rfind('\t') + 1), english + "\n") << c.what;
        }
    }
}

// A refusal stays in its slot while other slots take files, goes when the
// slot takes one or the language changes, and is the firmware's when Zarvel
// Nova is selected and the firmware was being chosen or an 8 KB file came.
TEST_F(Refused, KeptInItsSlotUntilItTakesAFile)
{
    TempDir dir;
    ASSERT_TRUE(writeFile(dir / "big.sfc", noiseData(2097152, 1)));
    ASSERT_TRUE(writeFile(dir / "other.bin", noiseData(8192, 2)));
    ASSERT_TRUE(writeFixture((dir / "rom0.sfc").c_str(), FIXTURE_ROM0));
    ASSERT_TRUE(writeFixture((dir / "rom1.sfc").c_str(), FIXTURE_ROM1));
    ASSERT_TRUE(writeFixture((dir / "dsp4.bin").c_str(), FIXTURE_DSP4));

    app.game = 1;
    importFile((dir / "big.sfc").c_str());
    EXPECT_STREQ(app.refused[1].name, "big.sfc");
    importFile((dir / "rom0.sfc").c_str()); // another slot: game 0 is selected now
    EXPECT_STREQ(app.refused[1].name, "big.sfc");
    importFile((dir / "rom1.sfc").c_str());
    EXPECT_STREQ(app.refused[1].name, "");

    app.game = 2;
    app.focus = FOCUS_DSP;
    importFile((dir / "big.sfc").c_str());
    EXPECT_STREQ(app.refused[SLOT_DSP].name, "big.sfc");
    EXPECT_NE(refusalTextIn(app.refused[SLOT_DSP], 0).find("; the DSP-4 firmware is 8 KB."), std::string::npos)
        << refusalTextIn(app.refused[SLOT_DSP], 0);
    app.focus = FOCUS_ROM;
    importFile((dir / "other.bin").c_str());
    EXPECT_STREQ(app.refused[SLOT_DSP].name, "other.bin");
    EXPECT_STREQ(app.refused[2].name, "");
    importFile((dir / "big.sfc").c_str());
    EXPECT_STREQ(app.refused[2].name, "big.sfc");

    // A change of language keeps them, worded in the new language.
    chooseLanguage(1);
    EXPECT_STREQ(app.refused[SLOT_DSP].name, "other.bin");
    EXPECT_STREQ(app.refused[2].name, "big.sfc");
    char line[REFUSAL_LINE_CAP];
    refusalLine(line, sizeof line, &app.refused[2]);
    EXPECT_STREQ(line, "Recusado: tamanho errado");
}

#ifndef _WIN32
// A file the launcher may not open "couldn't be read", whatever its size (a
// size no game file has is not worth reading, but an open tells this).
TEST_F(Refused, AFileThatCannotBeOpenedCouldNotBeRead)
{
    if (geteuid() == 0) GTEST_SKIP() << "root may open every file";
    TempDir dir;
    for (size_t size : {(size_t)26, (size_t)0}) {
        std::string path = dir / ("locked" + std::to_string(size) + ".txt");
        ASSERT_TRUE(writeFile(path, std::string(size, 'x')));
        ASSERT_EQ(chmod(path.c_str(), 0), 0);
        resetState();
        app.game = 1;
        importFile(path.c_str());
        EXPECT_TRUE(beginsWithSentence(statusLine(), kFirst[IDENT_UNREADABLE][0])) << statusLine();
        EXPECT_EQ(app.refused[1].why, WHY_UNREADABLE);
    }
}
#endif

// A file refused for a slot that holds a verified file: the file panel goes
// on naming the file in use with its green verdict (the tab says READY and
// START is lit, so nothing there may say otherwise); the description says
// what was refused and that the file in use stays. So in either language,
// and after a change of language.
TEST_F(Refused, TheFileInUseStaysInThePanel)
{
    TempDir dir;
    ASSERT_TRUE(writeFixture((dir / "rom1.sfc").c_str(), FIXTURE_ROM1));
    ASSERT_TRUE(writeFile(dir / "big.sfc", noiseData(2097152, 1)));
    SDL_Surface *surface = SDL_CreateSurface(480, 330, SDL_PIXELFORMAT_XRGB8888);
    ASSERT_NE(surface, nullptr);
    // The file panel's ROM rows of Zarvel 2 as the screen draws them, with
    // the slot's refusal or without one.
    auto panelPixels = [&](bool withRefusal) {
        SDL_Renderer *renderer = SDL_CreateSoftwareRenderer(surface);
        app.renderer = renderer;
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        fileLines(164, "GAME ROM", app.romPath[1], app.haveRom[1], app.missingPath[1],
                  withRefusal ? &app.refused[1] : nullptr, "Verified: USA cartridge", "Needed: your own dump");
        SDL_FlushRenderer(renderer);
        std::string pixels((const char *)surface->pixels, (size_t)surface->pitch * (size_t)surface->h);
        SDL_DestroyRenderer(renderer);
        app.renderer = nullptr;
        return pixels;
    };
    const std::string kRefused[LANG_COUNT] = {
        std::string(kFirst[IDENT_UNRECOGNISED][0]) + " big.sfc is 2 MB" + kRomSizesEn,
        std::string(kFirst[IDENT_UNRECOGNISED][1]) + " big.sfc tem 2 MB" + kRomSizesPt};
    const char *const kStill[LANG_COUNT] = {"Still in use: rom1.sfc.", "Continua em uso: rom1.sfc."};
    for (int lang = 0; lang < LANG_COUNT; lang++) {
        SCOPED_TRACE(lang ? "pt, then en" : "en, then pt");
        resetState();
        copyText(app.launcherPath, sizeof app.launcherPath, (program / "launcher.txt").c_str());
        app.lang = lang;
        importFile((dir / "rom1.sfc").c_str());
        ASSERT_TRUE(app.haveRom[1]);
        app.focus = FOCUS_ROM;
        importFile((dir / "big.sfc").c_str());
        ASSERT_STREQ(app.refused[1].name, "big.sfc");
        for (int shown : {lang, 1 - lang}) {
            if (shown != lang) chooseLanguage(shown);
            EXPECT_STREQ(app.refused[1].name, "big.sfc") << "kept through the change of language";
            EXPECT_TRUE(app.haveRom[1]);
            EXPECT_TRUE(gameReady(1));
            EXPECT_EQ(panelPixels(true), panelPixels(false)) << "the panel shows the file in use, language " << shown;
            const char *heading, *body;
            describeFocus(&heading, &body);
            EXPECT_STREQ(heading, "File refused");
            EXPECT_EQ(std::string(body), kRefused[shown] + " " + kStill[shown]);
        }
    }
    // A slot without a file shows the refused file in its place.
    resetState();
    app.game = 1;
    importFile((dir / "big.sfc").c_str());
    EXPECT_NE(panelPixels(true), panelPixels(false));
    SDL_DestroySurface(surface);
}

// An archive that gave nothing is kept as what its walk found, not as
// words: after a change of language the file panel and the description
// panel say it in the new language, and the footer is worded in the
// language it is drawn in.
TEST_F(Refused, AnArchiveRefusalFollowsTheLanguage)
{
    TempDir dir;
    ASSERT_TRUE(writeFile(dir / "notes.zip", zipArchive({{"notes.txt", "read me"}})));
    resetState();
    copyText(app.launcherPath, sizeof app.launcherPath, (program / "launcher.txt").c_str());
    app.game = 1;
    importFile((dir / "notes.zip").c_str());
    ASSERT_STREQ(app.refused[1].name, "notes.zip");
    const std::string kText[LANG_COUNT] = {
        std::string(kFirst[IDENT_UNRECOGNISED][0]) + " notes.zip holds no game file.",
        std::string(kFirst[IDENT_UNRECOGNISED][1]) + " notes.zip não contém nenhum arquivo dos jogos."};
    const char *const kLine[LANG_COUNT] = {"Refused: no game files", "Recusado: nenhum jogo"};
    EXPECT_EQ(std::string(statusLine()), kText[0]);
    app.lang = 1;
    EXPECT_EQ(std::string(statusLine()), kText[1]);
    app.lang = 0;
    for (int lang = 0; lang < LANG_COUNT; lang++) {
        SCOPED_TRACE(lang ? "after the change to Portuguese" : "English");
        if (lang) chooseLanguage(lang);
        char line[REFUSAL_LINE_CAP];
        refusalLine(line, sizeof line, &app.refused[1]);
        EXPECT_STREQ(line, kLine[lang]);
        app.focus = FOCUS_ROM;
        const char *heading, *body;
        describeFocus(&heading, &body);
        EXPECT_EQ(std::string(body), kText[lang]);
    }
}

// Several paths handed in together (a drop of many) end in one line that
// counts them when any was refused; without a refusal the last message stays.
TEST_F(Refused, SeveralAtOnceEndInOneSummaryLine)
{
    TempDir dir;
    ASSERT_TRUE(writeFixture((dir / "rom0.sfc").c_str(), FIXTURE_ROM0));
    ASSERT_TRUE(writeFixture((dir / "rom2.sfc").c_str(), FIXTURE_ROM2));
    ASSERT_TRUE(writeFile(dir / "notes.txt", "notes"));
    ASSERT_TRUE(writeFile(dir / "empty.sfc", ""));
    ASSERT_TRUE(writeFile(dir / "two.zip", zipArchive({{"a.sfc", fixtureData(FIXTURE_ROM1)},
                                                        {"b.bin", fixtureData(FIXTURE_DSP4)}})));
    struct Batch {
        std::vector<std::string> files;
        const char *english, *portuguese;
    };
    const Batch batches[] = {
        {{"rom0.sfc", "notes.txt", "two.zip", "empty.sfc"},
         "3 added, 2 refused: last refused empty.sfc (empty file).",
         "Adicionados: 3; recusados: 2 (o último: empty.sfc, arquivo vazio)."},
        {{"notes.txt", "empty.sfc"}, "0 added, 2 refused: last refused empty.sfc (empty file).",
         "Adicionados: 0; recusados: 2 (o último: empty.sfc, arquivo vazio)."},
        {{"rom0.sfc", "rom2.sfc"}, "Zarvel Nova ROM added. It needs the DSP-4 firmware too.",
         "ROM do Zarvel Nova adicionada. Também precisa do firmware DSP-4."},
        {{"rom0.sfc", "two.zip"}, "DSP-4 firmware added. Now the Zarvel Nova ROM.",
         "Firmware DSP-4 adicionado. Agora a ROM do Zarvel Nova."},
    };
    for (const Batch &b : batches)
        for (int lang = 0; lang < LANG_COUNT; lang++) {
            SCOPED_TRACE(b.english);
            resetState();
            copyText(app.launcherPath, sizeof app.launcherPath, (program / "launcher.txt").c_str());
            app.lang = lang;
            beginImportBatch();
            for (const std::string &f : b.files) importFile((dir / f).c_str());
            endImportBatch();
            endImportBatch(); // a second end changes nothing
            EXPECT_STREQ(statusLine(), lang ? b.portuguese : b.english);
        }
    // One path alone keeps its own message.
    resetState();
    beginImportBatch();
    importFile((dir / "notes.txt").c_str());
    endImportBatch();
    EXPECT_TRUE(beginsWithSentence(statusLine(), kFirst[IDENT_UNRECOGNISED][0])) << statusLine();
    // An empty path (ZV_LAUNCHER_IMPORT set to nothing) names no file.
    resetState();
    importFile("");
    EXPECT_STREQ(statusLine(), "That file couldn't be read. Check that the file is still there and that you're allowed to "
                             "open it.");
}

// A folder handed in is searched three levels down for files of a game
// file's size; a link that loops back and a FIFO are passed by; a folder
// with nothing of the games says so.
TEST_F(Refused, DroppedFolderIsSearchedThreeLevelsDown)
{
    TempDir dir;
    for (const char *f : {"games", "games/a", "games/a/b", "games/a/b/c", "games/a/b/c/d", "games/x", "empty",
                          "empty/sub"})
        ASSERT_TRUE(SDL_CreateDirectory((dir / f).c_str()));
    ASSERT_TRUE(writeFixture((dir / "games/a/b/c/nova.sfc").c_str(), FIXTURE_ROM2));
    ASSERT_TRUE(writeFixture((dir / "games/a/b/c/d/zero.sfc").c_str(), FIXTURE_ROM0)); // a fourth level
    ASSERT_TRUE(writeFixture((dir / "games/x/dsp4.bin").c_str(), FIXTURE_DSP4));
    ASSERT_TRUE(writeFile(dir / "games/x/decoy.sfc", noiseData(1048576, 3)));
    ASSERT_TRUE(writeFile(dir / "empty/sub/notes.txt", "notes"));
#ifndef _WIN32
    ASSERT_EQ(symlink((dir / "games").c_str(), (dir / "games/a/loop").c_str()), 0);
    ASSERT_TRUE(makeFifo(dir / "games/x/fifo.sfc"));
#endif
    struct Case {
        const char *folder;
        int lang;
        const char *status;
        bool rom2, dsp;
    };
    const Case cases[] = {
        {"games", 0, "Found: Zarvel Nova ROM, DSP-4 firmware.", true, true},
        {"games/", 1, "Encontrados: ROM do Zarvel Nova, firmware DSP-4.", true, true},
        {"empty", 0,
         "No game files in empty or its subfolders. Drop the folder that holds them, or the files themselves.",
         false, false},
        {"empty", 1,
         "Nenhum arquivo dos jogos em empty nem nas subpastas. Solte a pasta que os contém, ou os próprios arquivos.",
         false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.folder) + (c.lang ? " (pt)" : " (en)"));
        resetState();
        copyText(app.launcherPath, sizeof app.launcherPath, (program / "launcher.txt").c_str());
        app.lang = c.lang;
        std::string folder = c.folder; // a trailing separator as the platform writes it
        if (folder.back() == '/') folder.back() = kZvPathSeparator;
        importFile((dir / folder).c_str());
        EXPECT_STREQ(statusLine(), c.status);
        EXPECT_EQ(app.haveRom[2], c.rom2);
        EXPECT_EQ(app.haveDsp, c.dsp);
        EXPECT_FALSE(app.haveRom[0]) << "four levels down is too deep";
        if (c.rom2) {
            const std::string sep(1, kZvPathSeparator);
            EXPECT_EQ(std::string(app.romPath[2]), dir / ("games" + sep + "a" + sep + "b" + sep + "c" + sep + "nova.sfc"));
        } else {
            EXPECT_STREQ(app.refused[0].name, "") << "a folder is no file slot's refusal";
        }
    }
}

// A search that gives nothing says what stopped it: a dropped folder's in
// the footer (what to drop), the browser's search in its summary (what to
// open there), in both languages; no slot takes the folder as a refusal.
TEST_F(Refused, FolderThatGivesNothingSaysWhatStoppedIt)
{
    TempDir dir;
    ASSERT_TRUE(SDL_CreateDirectory((dir / "plain").c_str()));
    ASSERT_TRUE(writeFile(dir / "plain/notes.txt", "notes"));
    ASSERT_TRUE(SDL_CreateDirectory((dir / "many").c_str()));
    for (int i = 0; i < SEARCH_FOLDER_LIMIT; i++)
        ASSERT_TRUE(SDL_CreateDirectory((dir / ("many/f" + std::to_string(i))).c_str()));
    struct Case {
        const char *folder;
        bool browser;
        int lang;
        const char *first, *detail;
    };
    const Case cases[] = {
        {"plain", false, 0, "No game files in plain or its subfolders.",
         "Drop the folder that holds them, or the files themselves."},
        {"plain", true, 0, "No game files in plain or its subfolders.",
         "Open the folder that holds them, or search another one."},
        {"plain", true, 1, "Nenhum arquivo dos jogos em plain nem nas subpastas.",
         "Abra a pasta que os contém, ou faça a busca em outra."},
        {"many", false, 0, "No game files in many or its subfolders.",
         "It holds too many folders to look through: drop the folder that holds the game files."},
        {"many", false, 1, "Nenhum arquivo dos jogos em many nem nas subpastas.",
         "Há pastas demais para examinar: solte a pasta que contém os arquivos dos jogos."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.folder) + (c.browser ? " in the browser" : " dropped") + (c.lang ? " (pt)" : ""));
        resetState();
        copyText(app.launcherPath, sizeof app.launcherPath, (program / "launcher.txt").c_str());
        app.lang = c.lang;
        if (c.browser) {
            ASSERT_TRUE(beginFolderImport((dir / c.folder).c_str()));
            FolderImportProgress progress;
            while (stepFolderImport(100, &progress) == SEARCH_RUNNING) {
            }
            EXPECT_EQ(std::string(progress.first), c.first);
            EXPECT_EQ(std::string(progress.detail), c.detail);
            EXPECT_STREQ(statusLine(), "") << "the browser says it itself";
        } else {
            importFile((dir / c.folder).c_str());
            EXPECT_EQ(std::string(statusLine()), std::string(c.first) + " " + c.detail);
        }
        for (int slot = 0; slot < SLOT_COUNT; slot++) EXPECT_STREQ(app.refused[slot].name, "");
    }
}
