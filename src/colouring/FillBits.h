// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Pixels of a row as bit masks, one bit a pixel: which have the seed colour,
// the whole runs that hold a given bit, and painting the pixels of a mask.
// In noise, the row under a run of a few pixels often holds two or more runs
// of the seed colour, and a fill that takes them one by one pays a
// mispredicted branch for each; on masks, one compare gives the pixels of the
// seed colour, a few shifts spread a segment's pixels along their runs, and
// every run is painted and passed on at once.

#include "colouring/FillRuns.h"

#include <cstdint>

namespace tintaro::filling {

using Bits = std::uint64_t;
// The pixels a mask is made of at once: half a word, so that a mask shifted
// by a window's width still fits.
constexpr int kWindow = 32;

// Bit i set when row[i] equals v, for the n <= kWindow pixels from row.
inline Bits seedBits(const Colour* row, int n, Colour v) {
#if defined(TINTARO_FILL_SSE2) || defined(TINTARO_FILL_NEON)
    if (n == kWindow) {
        const Block value = splat(v);
        return Bits{equalBits16(row, value)} | Bits{equalBits16(row + 16, value)} << 16;
    }
#endif
    Bits bits = 0;
    for (int i = 0; i < n; ++i)
        bits |= Bits{row[i] == v} << i;
    return bits;
}

// The bits of `seeds` widened upwards along the runs of `runs` that hold them,
// by the carry of an addition, which runs along a run of ones.
inline Bits spreadUp(Bits seeds, Bits runs) {
    return seeds | (((runs + seeds) ^ runs) & runs);
}

// The bits of `x` widened downwards along the runs of `runs` that hold them, in
// doubling steps, for runs of up to kSpan bits.
template <int kSpan = 64> inline Bits spreadDown(Bits x, Bits runs) {
    Bits g = runs;
    for (int shift = 1; shift < kSpan; shift *= 2) {
        x |= g & (x >> shift);
        g &= g >> shift;
    }
    return x;
}

// The runs of `runs`, within a window, that hold a bit of `seeds`.
inline Bits spread(Bits seeds, Bits runs) {
    return spreadDown<kWindow>(spreadUp(seeds, runs), runs);
}

// Whether the set bits of a non-zero mask are all one run.
inline bool oneRun(Bits bits) {
    const Bits low = bits >> __builtin_ctzll(bits);
    return (low & (low + 1)) == 0;
}

// Paints the pixels of the n <= kWindow from row whose bit is set.
// (n matters only to the vector paths.)
inline void paintBits(Colour* row, [[maybe_unused]] int n, Bits bits, Colour fill) {
#if defined(TINTARO_FILL_SSE2) || defined(TINTARO_FILL_NEON)
    if (n == kWindow) {
        // Every group of four, whether it has a bit or not: no branch.
        const Block paint = splat(fill);
        for (int i = 0; i < kWindow; i += 4)
            store4(row + i, select(static_cast<unsigned>(bits >> i) & 0xFu, paint, load4(row + i)));
        return;
    }
#endif
    for (; bits != 0; bits &= bits - 1)
        row[__builtin_ctzll(bits)] = fill;
}

} // namespace tintaro::filling
