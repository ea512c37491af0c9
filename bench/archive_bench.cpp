// Importing a ROM from a zip and from a 7z next to importing the bare ROM:
// the 1 MiB image of game 1, once as a file of its own, once as the only
// entry of a zip (deflated) and once of a 7z made by 7-Zip's own `7z` with
// LZMA2 (its default), all through importFile with launcher.txt written as a
// player's import writes it. Before each archive import the extracted file
// is removed, so that every import extracts and saves it anew. One summary
// line gives the ratios. Goal: each archive costs at most 3x the bare ROM.
// Archives are read by the reader process: the main figures are those of a
// reader that runs already (a batch, or imports in quick succession share
// one); the cold one starts a reader for its import, and the difference is
// the cost of that start.
//   zv_bench_archive [--benchmark_repetitions=N] [other Google Benchmark flags]
// Times are wall-clock: the import's cost is mostly reading, hashing and
// flushing files to the disk, which CPU time would not show.
// The synthetic ROM is random bytes, which deflate cannot shrink: the entry
// is stored in deflate's uncompressed blocks, as a compressor does with such
// data (LZMA2 stores it in uncompressed chunks alike), so the figure leaves
// out the decompressing of a well-compressed image. Without `7z` on the PATH
// the 7z benchmark reports an error and the others run.
#include <benchmark/benchmark.h>

#include "archives.h"
#include "core/state.h"
#include "fixtures.h"
#include "gamefiles/archivereader.h"
#include "gamefiles/gamearchive.h"
#include "gamefiles/gamefiles.h"
#include "gamefiles/import.h"
#include "store/datafolder.h"
#include "testutil.h"

#include <stdio.h>

#include <string>

// [SECTION] SET-UP

struct Files {
    TempDir program, elsewhere;
    std::string bare, zip, sevenZip, extracted;
    bool haveSevenZip = false;
};

// The program folder is the data folder, so the zip's ROM goes to its roms/.
static Files &files()
{
    static Files f;
    static bool made = false;
    if (!made) {
        made = true;
        zv_decide_data_folder(f.program.path().c_str());
        copyText(app.launcherPath, sizeof app.launcherPath, (f.program / "launcher.txt").c_str());
        f.bare = f.elsewhere / "Zarvel 2.sfc";
        f.zip = f.elsewhere / "Zarvel 2.zip";
        f.extracted = f.program / "roms/Zarvel 2.sfc";
        writeFixture(f.bare.c_str(), FIXTURE_ROM1);
        writeFile(f.zip, zipArchive({{"Zarvel 2.sfc", fixtureData(FIXTURE_ROM1), true}}));
        f.sevenZip = f.elsewhere / "Zarvel 2.7z";
        f.haveSevenZip = runProgram({"7z", "a", "-bd", "-m0=LZMA2", f.sevenZip, f.bare}, {}) == 0;
    }
    return f;
}

// [SECTION] BENCHMARKS

enum { KIND_BARE, KIND_ZIP, KIND_7Z, KIND_ZIP_COLD, KIND_COUNT };

// The archives are read by the reader process, which a batch of imports
// shares: the warm figures are an import by a reader that runs already,
// the cold one the first import, with the reader's start.
static void importOf(benchmark::State &state, int kind)
{
    bool cold = kind == KIND_ZIP_COLD;
    if (cold) kind = KIND_ZIP;
    Files &f = files();
    if (kind == KIND_7Z && !f.haveSevenZip) {
        state.SkipWithError("no 7z to make the archive with");
        return;
    }
    const std::string &path = kind == KIND_ZIP ? f.zip : kind == KIND_7Z ? f.sevenZip : f.bare;
    for (auto _ : state) {
        if (kind != KIND_BARE) {
            state.PauseTiming();
            SDL_RemovePath(f.extracted.c_str());
            if (cold) closeArchiveReader();
            state.ResumeTiming();
        }
        importFile(path.c_str());
        if (!app.statusGood) {
            state.SkipWithError(statusLine());
            return;
        }
    }
}

// The zip's share without the extraction: opening, checking, inflating and
// hashing its entry.
static void BM_WalkZippedRom(benchmark::State &state)
{
    Files &f = files();
    for (auto _ : state) {
        int found = 0;
        int status = walkArchive(
            f.zip.c_str(),
            [](const ArchiveEntry *entry, void *user) {
                *(int *)user += entry->result == IDENT_ROM;
                return true;
            },
            &found);
        if (status != ARCHIVE_READ || found != 1) {
            state.SkipWithError("the zip did not walk");
            return;
        }
    }
}

static void BM_ImportBareRom(benchmark::State &state) { importOf(state, KIND_BARE); }
static void BM_ImportZippedRom(benchmark::State &state) { importOf(state, KIND_ZIP); }
static void BM_ImportSevenZipRom(benchmark::State &state) { importOf(state, KIND_7Z); }
static void BM_ImportZippedRomColdReader(benchmark::State &state) { importOf(state, KIND_ZIP_COLD); }
BENCHMARK(BM_ImportBareRom)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportZippedRom)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportSevenZipRom)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportZippedRomColdReader)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WalkZippedRom)->UseRealTime()->Unit(benchmark::kMillisecond);

// [SECTION] SUMMARY

// The console report as usual, plus the wall time per import of each kind
// (the runs, or with --benchmark_report_aggregates_only the mean).
class SummaryReporter : public benchmark::ConsoleReporter {
public:
    double perImport[KIND_COUNT] = {};

    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs) {
            if (run.error_occurred || run.iterations == 0) continue;
            bool mean = run.run_type == Run::RT_Aggregate && run.aggregate_name == "mean";
            if (run.run_type != Run::RT_Iteration && !mean) continue;
            if (run.benchmark_name().find("Import") == std::string::npos) continue;
            int kind = run.benchmark_name().find("Cold") != std::string::npos       ? KIND_ZIP_COLD
                       : run.benchmark_name().find("Zipped") != std::string::npos   ? KIND_ZIP
                       : run.benchmark_name().find("SevenZip") != std::string::npos ? KIND_7Z
                                                                                    : KIND_BARE;
            perImport[kind] = run.real_accumulated_time / (double)run.iterations;
        }
    }
};

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    // Archives are read by the launcher built against the test catalogue,
    // as its reader process.
    setArchiveReaderProgram(fixtureLauncher().c_str());
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const double *t = reporter.perImport;
    if (t[KIND_BARE] > 0 && t[KIND_ZIP] > 0)
        printf("\nimport of a 1 MiB ROM: bare %.2f ms, zipped %.2f ms, ratio %.2f (goal <= 3)\n", t[KIND_BARE] * 1e3,
               t[KIND_ZIP] * 1e3, t[KIND_ZIP] / t[KIND_BARE]);
    if (t[KIND_BARE] > 0 && t[KIND_7Z] > 0)
        printf("import of a 1 MiB ROM: bare %.2f ms, 7z (LZMA2) %.2f ms, ratio %.2f (goal <= 3)\n", t[KIND_BARE] * 1e3,
               t[KIND_7Z] * 1e3, t[KIND_7Z] / t[KIND_BARE]);
    if (t[KIND_BARE] > 0 && t[KIND_ZIP_COLD] > 0 && t[KIND_ZIP] > 0)
        printf("import of a 1 MiB ROM: zipped, the reader started for it %.2f ms, ratio %.2f; the start alone %.2f ms\n",
               t[KIND_ZIP_COLD] * 1e3, t[KIND_ZIP_COLD] / t[KIND_BARE], (t[KIND_ZIP_COLD] - t[KIND_ZIP]) * 1e3);
    return 0;
}
