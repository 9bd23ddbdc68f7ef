// SPDX-License-Identifier: GPL-3.0-or-later
// The 1024 x 768 frame's changed part scaled into a full-screen window, as a
// fill on the canvas has it, on the screens families have. Two pictures: a
// line drawing's flat areas (what a child makes) and noise (no two
// neighbours alike, the worst case for any shortcut). The whole frame
// too, as a window's first drawing has it.

#include "platform/FrameScaler.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

using namespace tintaro;

namespace {

constexpr Rect kCanvas{30, 29, 750, 600};

Image frameOf(bool noise) {
    Image frame(1024, 768);
    std::mt19937 random(7);
    for (int y = 0; y < frame.height; ++y) {
        for (int x = 0; x < frame.width; ++x) {
            // Flat areas bounded by two-pixel lines every 40 pixels or so.
            const bool line = (x % 41) < 2 || (y % 37) < 2 || ((x + y) % 97) < 2;
            frame.at(x, y) = noise ? random() & 0xFFFFFF : line ? kBlack : rgb(250, 180, 40);
        }
    }
    return frame;
}

void scale(benchmark::State& state, bool noise, bool whole) {
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    const Image frame = frameOf(noise);
    FrameScaler scaler;
    scaler.setSizes(frame.width, frame.height, width, height);
    std::vector<std::uint32_t> target(static_cast<std::size_t>(width) * height);
    const Rect area = whole ? Rect{0, 0, frame.width, frame.height} : kCanvas;
    std::int64_t pixels = 0;
    for (auto _ : state) {
        const Rect drawn = scaler.draw(frame, area, target.data());
        pixels += static_cast<std::int64_t>(drawn.w) * drawn.h;
        benchmark::DoNotOptimize(target.data());
    }
    // Seconds per target pixel, printed with its prefix (n for ns).
    state.counters["per_px"] = benchmark::Counter(static_cast<double>(pixels),
                                                  benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void Canvas_Drawing(benchmark::State& state) {
    scale(state, false, false);
}
void Canvas_Noise(benchmark::State& state) {
    scale(state, true, false);
}
void Frame_Noise(benchmark::State& state) {
    scale(state, true, true);
}

#define SCREENS ->Args({1920, 1080})->Args({2560, 1440})->Args({3840, 2160})->Unit(benchmark::kMillisecond)
BENCHMARK(Canvas_Drawing) SCREENS;
BENCHMARK(Canvas_Noise) SCREENS;
BENCHMARK(Frame_Noise) SCREENS;

} // namespace

BENCHMARK_MAIN();
