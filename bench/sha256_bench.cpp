// SHA-256 throughput on a 1 MiB message: the accelerated path, the portable
// path and OpenSSL's SHA-256 in the same run, then one summary line with the
// ratios. Goal: the accelerated path reaches at least 0.9x OpenSSL.
//   zv_bench_sha256 [--benchmark_repetitions=N] [other Google Benchmark flags]
#include <benchmark/benchmark.h>

#include "sha256/sha256.h"

#include <openssl/sha.h>

#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include <vector>

enum { MESSAGE_SIZE = 1 << 20 };

enum Path { PATH_ACCELERATED, PATH_PORTABLE, PATH_OPENSSL, PATH_COUNT };
static const char *const kPathNames[] = {"accelerated", "portable", "OpenSSL"};
static_assert(sizeof kPathNames / sizeof kPathNames[0] == PATH_COUNT, "one name per path");

static const uint8_t *message()
{
    static std::vector<uint8_t> bytes;
    if (bytes.empty()) {
        bytes.resize(MESSAGE_SIZE);
        uint64_t x = 0x9e3779b97f4a7c15ull;
        for (size_t i = 0; i < bytes.size(); i++) {
            x ^= x >> 12;
            x ^= x << 25;
            x ^= x >> 27;
            bytes[i] = (uint8_t)((x * 0x2545F4914F6CDD1Dull) >> 56);
        }
    }
    return bytes.data();
}

static void hashWith(benchmark::State &state, Path path)
{
    if (path == PATH_ACCELERATED && !zv_sha256_accelerated_available()) {
        state.SkipWithError("this CPU has no SHA extensions");
        return;
    }
    const uint8_t *data = message();
    uint8_t out[32];
    for (auto _ : state) {
        if (path == PATH_OPENSSL)
            SHA256(data, MESSAGE_SIZE, out);
        else
            zv_sha256_with(path == PATH_ACCELERATED, data, MESSAGE_SIZE, out);
        benchmark::DoNotOptimize(out);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed((int64_t)state.iterations() * MESSAGE_SIZE);
}

static void BM_Sha256Accelerated(benchmark::State &state) { hashWith(state, PATH_ACCELERATED); }
static void BM_Sha256Portable(benchmark::State &state) { hashWith(state, PATH_PORTABLE); }
static void BM_Sha256OpenSsl(benchmark::State &state) { hashWith(state, PATH_OPENSSL); }
BENCHMARK(BM_Sha256Accelerated);
BENCHMARK(BM_Sha256Portable);
BENCHMARK(BM_Sha256OpenSsl);

// The console report as usual, plus the CPU time and bytes of the measured
// runs per path, for the summary. CPU time, as in the table's own rates: on a
// busy machine the wall clock also counts time spent waiting for a core. With
// --benchmark_report_aggregates_only only the aggregates arrive; their mean
// then stands in for the runs.
class SummaryReporter : public benchmark::ConsoleReporter {
public:
    double seconds[PATH_COUNT] = {};
    double bytes[PATH_COUNT] = {};
    double meanSeconds[PATH_COUNT] = {};
    double meanBytes[PATH_COUNT] = {};

    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs) {
            if (run.error_occurred) continue;
            std::string name = run.benchmark_name();
            int path = name.find("Accelerated") != std::string::npos ? PATH_ACCELERATED
                       : name.find("Portable") != std::string::npos ? PATH_PORTABLE
                       : name.find("OpenSsl") != std::string::npos  ? PATH_OPENSSL
                                                                    : -1;
            if (path < 0) continue;
            // cpu_accumulated_time / iterations is the time per hash for a
            // run and for an aggregate alike.
            if (run.run_type == Run::RT_Iteration) {
                seconds[path] += run.cpu_accumulated_time;
                bytes[path] += (double)run.iterations * MESSAGE_SIZE;
            } else if (run.aggregate_name == "mean") {
                meanSeconds[path] = run.cpu_accumulated_time;
                meanBytes[path] = (double)run.iterations * MESSAGE_SIZE;
            }
        }
    }

    // Throughput of one path in MB/s (10^6 bytes per second), 0 if unmeasured.
    double megabytesPerSecond(int path) const
    {
        if (seconds[path] > 0) return bytes[path] / seconds[path] / 1e6;
        if (meanSeconds[path] > 0) return meanBytes[path] / meanSeconds[path] / 1e6;
        return 0;
    }
};

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    double mbs[PATH_COUNT];
    for (int p = 0; p < PATH_COUNT; p++) mbs[p] = reporter.megabytesPerSecond(p);
    printf("\nSHA-256 of 1 MiB, MB/s (10^6 bytes per CPU second):");
    for (int p = 0; p < PATH_COUNT; p++) printf(" %s %.0f%s", kPathNames[p], mbs[p], p + 1 < PATH_COUNT ? "," : "\n");
    if (mbs[PATH_OPENSSL] > 0 && mbs[PATH_PORTABLE] > 0) {
        printf("ratios: accelerated/OpenSSL %.3f (goal >= 0.9), portable/OpenSSL %.3f, accelerated/portable %.2f\n",
               mbs[PATH_ACCELERATED] / mbs[PATH_OPENSSL], mbs[PATH_PORTABLE] / mbs[PATH_OPENSSL],
               mbs[PATH_ACCELERATED] / mbs[PATH_PORTABLE]);
    }
    return 0;
}
