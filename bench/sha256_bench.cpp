// SHA-256 throughput on a 1 MiB message: each of our compression paths the
// CPU has and OpenSSL's SHA-256 in the same run, then one summary line with
// the ratios. Goal: the fastest path reaches at least 0.9x OpenSSL. To compare
// the paths for CPUs without the SHA extensions, mask them off in OpenSSL too
// and leave out our SHA-NI path:
//   OPENSSL_ia32cap=":~0x20000000" zv_bench_sha256 --benchmark_filter=-ShaNi
//   zv_bench_sha256 [--benchmark_repetitions=N] [other Google Benchmark flags]
#include <benchmark/benchmark.h>

#include "sha256/sha256.h"

#include <openssl/sha.h>

#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include <vector>

enum { MESSAGE_SIZE = 1 << 20 };

// Our paths keep their numbers (ZV_SHA256_*); OpenSSL comes after them.
enum { PATH_OPENSSL = ZV_SHA256_PATH_COUNT, PATH_COUNT };

static const char *pathName(int path) { return path == PATH_OPENSSL ? "OpenSsl" : zv_sha256_path_name(path); }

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

static void hashWith(benchmark::State &state, int path)
{
    if (path != PATH_OPENSSL && !zv_sha256_path_available(path)) {
        state.SkipWithError("this CPU lacks the path");
        return;
    }
    const uint8_t *data = message();
    uint8_t out[32];
    for (auto _ : state) {
        if (path == PATH_OPENSSL)
            SHA256(data, MESSAGE_SIZE, out);
        else
            zv_sha256_with(path, data, MESSAGE_SIZE, out);
        benchmark::DoNotOptimize(out);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed((int64_t)state.iterations() * MESSAGE_SIZE);
}

// One benchmark per path, named BM_Sha256<path>, fastest first.
static const bool kRegistered = [] {
    for (int p = PATH_COUNT - 1; p >= 0; p--) {
        std::string name = std::string("BM_Sha256") + pathName(p);
        benchmark::RegisterBenchmark(name.c_str(), [p](benchmark::State &state) { hashWith(state, p); });
    }
    return true;
}();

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
            int path = -1;
            for (int p = 0; p < PATH_COUNT; p++) {
                std::string prefix = std::string("BM_Sha256") + pathName(p);
                if (name.compare(0, prefix.size(), prefix) == 0) path = p; // no name starts another
            }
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
    for (int p = PATH_COUNT - 1; p >= 0; p--)
        if (mbs[p] > 0) printf(" %s %.0f", pathName(p), mbs[p]);
    printf("\n");
    if (mbs[PATH_OPENSSL] > 0) {
        printf("ratios to OpenSSL (goal >= 0.9 for the fastest):");
        for (int p = ZV_SHA256_PATH_COUNT - 1; p >= 0; p--)
            if (mbs[p] > 0) printf(" %s %.3f", pathName(p), mbs[p] / mbs[PATH_OPENSSL]);
        printf("\n");
    }
    return 0;
}
