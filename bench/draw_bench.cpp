// Cost of one launcher frame on SDL's software renderer at 1280x720
// (offscreen video driver, vsync off): draw() plus present, next to an empty
// frame (clear plus present), in the same run, then one summary line with the
// ratio. Goal: a full frame costs at most 4x an empty frame. "Drawn whole" is
// the same frame with nothing kept from the frame before
// (setFrameCacheEnabled(false)), as every frame was drawn before.
//   zv_bench_draw [--benchmark_repetitions=N] [other Google Benchmark flags]
// Times are CPU time of the whole process: where the offscreen driver shows
// the window through an OpenGL texture (SDL's default when EGL is present),
// part of presenting runs on the GL driver's own threads. With
// SDL_FRAMEBUFFER_ACCELERATION=0 in the environment, presenting only hands
// the finished surface over, and the figures are those of drawing alone.
#include <benchmark/benchmark.h>

#include <SDL3/SDL.h>

#include <stdio.h>
#include <string>

#include "core/state.h"
#include "ui/assets.h"
#include "ui/framecache.h"
#include "ui/screen.h"

// [SECTION] SET-UP

// The window, renderer and textures as start-up makes them, but without vsync
// so that presenting does not wait for a display.
static bool openCanvas()
{
    SDL_SetHint(SDL_HINT_VIDEO_DRIVER, "offscreen");
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    if (!SDL_Init(SDL_INIT_VIDEO)) return false;
    if (!SDL_CreateWindowAndRenderer("Zarvel", 1280, 720, 0, &app.window, &app.renderer)) return false;
    SDL_SetRenderVSync(app.renderer, 0);
    SDL_SetRenderLogicalPresentation(app.renderer, 1280, 720, SDL_LOGICAL_PRESENTATION_LETTERBOX);
    SDL_SetRenderDrawBlendMode(app.renderer, SDL_BLENDMODE_BLEND);

    const unsigned char *logos[GAME_COUNT] = {kLogoBmp, kLogo2Bmp, kLogo3Bmp};
    const size_t *sizes[GAME_COUNT] = {&kLogoBmpSize, &kLogo2BmpSize, &kLogo3BmpSize};
    for (int g = 0; g < GAME_COUNT; g++) {
        SDL_Surface *s = SDL_LoadBMP_IO(SDL_IOFromConstMem(logos[g], *sizes[g]), true);
        if (!s) continue;
        SDL_SetSurfaceColorKey(s, true, SDL_MapSurfaceRGB(s, 255, 0, 255));
        app.logoTex[g] = SDL_CreateTextureFromSurface(app.renderer, s);
        SDL_DestroySurface(s);
        if (app.logoTex[g]) SDL_SetTextureScaleMode(app.logoTex[g], SDL_SCALEMODE_LINEAR);
    }
    const unsigned char *arts[LANG_COUNT] = {kStartArt, kIniciarArt};
    const int widths[LANG_COUNT] = {START_ART_W, INICIAR_ART_W}, heights[LANG_COUNT] = {START_ART_H, INICIAR_ART_H};
    for (int l = 0; l < LANG_COUNT; l++) {
        SDL_Surface *s = SDL_CreateSurfaceFrom(widths[l], heights[l], SDL_PIXELFORMAT_ABGR8888, (void *)arts[l],
                                               widths[l] * 4);
        if (!s) continue;
        app.startTex[l] = SDL_CreateTextureFromSurface(app.renderer, s);
        SDL_DestroySurface(s);
        if (app.startTex[l]) SDL_SetTextureBlendMode(app.startTex[l], SDL_BLENDMODE_BLEND);
    }
    return true;
}

// A busy, typical screen: the first game ready, the focus on an option row
// (highlight, arrows, description with its in-game line), the longest list.
static void typicalState(int lang)
{
    app.game = 0;
    app.lang = lang;
    app.haveRom[0] = true;
    copyText(app.romPath[0], PATH_CAP, "C:\\Games\\Zarvel\\roms\\Zarvel (USA).sfc");
    app.settings[OPT_VSYNC] = 1;
    app.focus = FOCUS_OPTION + OPT_FULL_VIEW;
    app.hoverOption = -1;
}

// [SECTION] BENCHMARKS

static void BM_EmptyFrame(benchmark::State &state)
{
    for (auto _ : state) {
        SDL_SetRenderDrawColor(app.renderer, 14, 16, 24, 255);
        SDL_RenderClear(app.renderer);
        SDL_RenderPresent(app.renderer);
    }
}

static void fullFrame(benchmark::State &state, int lang)
{
    typicalState(lang);
    for (auto _ : state) {
        draw();
        SDL_RenderPresent(app.renderer);
    }
}

static void BM_FullFrame(benchmark::State &state) { fullFrame(state, 0); }
static void BM_FullFramePortuguese(benchmark::State &state) { fullFrame(state, 1); }
// Every frame drawn whole, as before frames were kept.
static void BM_WholeFrame(benchmark::State &state)
{
    setFrameCacheEnabled(false);
    fullFrame(state, 0);
    setFrameCacheEnabled(true);
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();
BENCHMARK(BM_FullFrame)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();
BENCHMARK(BM_FullFramePortuguese)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();
BENCHMARK(BM_WholeFrame)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

// [SECTION] SUMMARY

enum { KIND_EMPTY, KIND_FULL, KIND_PORTUGUESE, KIND_WHOLE, KIND_COUNT };

// The console report as usual, plus the CPU time per frame of each kind
// (over all measured runs; the mean when only aggregates are reported).
class SummaryReporter : public benchmark::ConsoleReporter {
public:
    double seconds[KIND_COUNT] = {}, frames[KIND_COUNT] = {};
    double meanPerFrame[KIND_COUNT] = {};

    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs) {
            if (run.error_occurred) continue;
            std::string name = run.benchmark_name();
            int kind = name.find("Empty") != std::string::npos        ? KIND_EMPTY
                       : name.find("Whole") != std::string::npos      ? KIND_WHOLE
                       : name.find("Portuguese") != std::string::npos ? KIND_PORTUGUESE
                       : name.find("Full") != std::string::npos       ? KIND_FULL
                                                                      : -1;
            if (kind < 0) continue;
            if (run.run_type == Run::RT_Iteration) {
                seconds[kind] += run.cpu_accumulated_time;
                frames[kind] += (double)run.iterations;
            } else if (run.aggregate_name == "mean" && run.iterations > 0) {
                meanPerFrame[kind] = run.cpu_accumulated_time / (double)run.iterations;
            }
        }
    }

    double microsecondsPerFrame(int kind) const
    {
        if (frames[kind] > 0) return seconds[kind] / frames[kind] * 1e6;
        return meanPerFrame[kind] * 1e6;
    }
};

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
#ifndef NDEBUG
    printf("warning: built without NDEBUG; measure a Release build\n");
#endif
    resetState();
    if (!openCanvas()) {
        fprintf(stderr, "zv_bench_draw: %s\n", SDL_GetError());
        return 1;
    }
    const char *env = SDL_getenv("SDL_FRAMEBUFFER_ACCELERATION");
    char framebuffer[64];
    SDL_snprintf(framebuffer, sizeof framebuffer, "%s", env ? env : "(unset)");
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    SDL_Quit();

    double empty = reporter.microsecondsPerFrame(KIND_EMPTY), full = reporter.microsecondsPerFrame(KIND_FULL),
           portuguese = reporter.microsecondsPerFrame(KIND_PORTUGUESE),
           whole = reporter.microsecondsPerFrame(KIND_WHOLE);
    printf("\nCPU time per frame, software renderer 1280x720, SDL_FRAMEBUFFER_ACCELERATION=%s:\n"
           "empty %.1f us, full %.1f us, full (Portuguese) %.1f us, drawn whole %.1f us\n",
           framebuffer, empty, full, portuguese, whole);
    if (empty > 0)
        printf("ratio full/empty %.2f, Portuguese/empty %.2f (goal <= 4), drawn whole/empty %.2f\n", full / empty,
               portuguese / empty, whole / empty);
    return 0;
}
