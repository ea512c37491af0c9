// Importing a ROM from a zip next to importing the bare ROM: the 1 MiB image
// of game 1, once as a file of its own and once as the only entry of a zip
// (deflated), both through importFile with launcher.txt written as a player's
// import writes it. Before each zip import the extracted file is removed, so
// that every import extracts and saves it anew. One summary line gives the
// ratio. Goal: the zip costs at most 3x the bare ROM.
//   zv_bench_archive [--benchmark_repetitions=N] [other Google Benchmark flags]
// Times are wall-clock: the import's cost is mostly reading, hashing and
// flushing files to the disk, which CPU time would not show.
// The synthetic ROM is random bytes, which deflate cannot shrink: the entry
// is stored in deflate's uncompressed blocks, as a compressor does with such
// data, so the figure leaves out the inflating of a well-compressed image.
#include <benchmark/benchmark.h>

#include "archives.h"
#include "datafolder.h"
#include "fixtures.h"
#include "gamearchive.h"
#include "gamefiles.h"
#include "state.h"
#include "testutil.h"

#include <stdio.h>

#include <string>

// [SECTION] SET-UP

struct Files {
    TempDir program, elsewhere;
    std::string bare, zip, extracted;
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
    }
    return f;
}

// [SECTION] BENCHMARKS

static void importOf(benchmark::State &state, bool zipped)
{
    Files &f = files();
    const std::string &path = zipped ? f.zip : f.bare;
    for (auto _ : state) {
        if (zipped) {
            state.PauseTiming();
            SDL_RemovePath(f.extracted.c_str());
            state.ResumeTiming();
        }
        importFile(path.c_str());
        if (!app.statusGood) {
            state.SkipWithError(app.status);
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

static void BM_ImportBareRom(benchmark::State &state) { importOf(state, false); }
static void BM_ImportZippedRom(benchmark::State &state) { importOf(state, true); }
BENCHMARK(BM_ImportBareRom)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportZippedRom)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WalkZippedRom)->UseRealTime()->Unit(benchmark::kMillisecond);

// [SECTION] SUMMARY

// The console report as usual, plus the wall time per import of each kind
// (the runs, or with --benchmark_report_aggregates_only the mean).
class SummaryReporter : public benchmark::ConsoleReporter {
public:
    double perImport[2] = {};

    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs) {
            if (run.error_occurred || run.iterations == 0) continue;
            bool mean = run.run_type == Run::RT_Aggregate && run.aggregate_name == "mean";
            if (run.run_type != Run::RT_Iteration && !mean) continue;
            if (run.benchmark_name().find("Import") == std::string::npos) continue;
            int kind = run.benchmark_name().find("Zipped") != std::string::npos ? 1 : 0;
            perImport[kind] = run.real_accumulated_time / (double)run.iterations;
        }
    }
};

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    if (reporter.perImport[0] > 0 && reporter.perImport[1] > 0)
        printf("\nimport of a 1 MiB ROM: bare %.2f ms, zipped %.2f ms, ratio %.2f (goal <= 3)\n",
               reporter.perImport[0] * 1e3, reporter.perImport[1] * 1e3, reporter.perImport[1] / reporter.perImport[0]);
    return 0;
}
