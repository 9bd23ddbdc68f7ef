// SPDX-License-Identifier: GPL-3.0-or-later

#include "colouring/RowMaskFill.h"

#include "colouring/FillBits.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace tintaro::filling {

namespace {

// A row's mask: word w holds pixels 64w to 64w + 63, two windows.
using Word = Bits;
constexpr int kBits = 64;

// A region that needs more sweeps than this is left to the segment fill: a
// sweep costs about as much as a fill of the same rows by runs of a few dozen
// pixels, which that fill does well.
constexpr int kSweepBudget = 12;

// How many of the window's pixels from x lie in the row.
inline int inRow(int x, int width) {
    return std::clamp(width - x, 0, kWindow);
}

// Bit i of word w set when pixel 64w + i of the row has the seed colour.
void maskRow(const Colour* row, int width, Colour seed, Word* out) {
    for (int x = 0; x < width; x += kBits) {
        Word bits = seedBits(row + x, inRow(x, width), seed);
        if (const int n = inRow(x + kWindow, width); n > 0)
            bits |= seedBits(row + x + kWindow, n, seed) << kWindow;
        out[x / kBits] = bits;
    }
}

// The whole runs of the row's mask that hold a bit of `seeds`, where the
// seeds lie in words [first, last]: up word by word, the carry of a run that
// reaches a word's top going on into the next, then down from the top the
// same way. Widens [first, last] to the words it reached.
void spreadRow(Word* seeds, const Word* mask, int words, int& first, int& last) {
    Word carry = 0;
    int w = first;
    for (; w < words && (w <= last || carry != 0); ++w) {
        const Word m = mask[w];
        seeds[w] = spreadUp((seeds[w] | carry) & m, m);
        carry = seeds[w] >> (kBits - 1);
    }
    last = w - 1;
    carry = 0;
    for (w = last; w >= 0 && (w >= first || carry != 0); --w) {
        const Word m = mask[w];
        seeds[w] = spreadDown(seeds[w] | (carry << (kBits - 1) & m), m);
        carry = seeds[w] & 1;
    }
    first = w + 1;
}

// Paints the pixels of the row whose bit is set.
void paintRow(Colour* row, int width, const Word* bits, int words, Colour fill) {
    for (int w = 0; w < words; ++w) {
        const int x = w * kBits;
        const Word low = bits[w] & 0xFFFFFFFFu, high = bits[w] >> kWindow;
        if (low != 0)
            paintBits(row + x, inRow(x, width), low, fill);
        if (high != 0)
            paintBits(row + x + kWindow, inRow(x + kWindow, width), high, fill);
    }
}

} // namespace

bool finishByRowMasks(Colour* pixels, int width, int height, Colour seed, Colour fill, const Segment* begin,
                      const Segment* end, Bounds& box) {
    const int words = (width + kBits - 1) / kBits;
    const auto at = [words](int y) { return static_cast<std::size_t>(y) * words; };
    std::vector<Word> reach(at(height), 0);
    std::unique_ptr<Word[]> mask(new Word[at(height)]);
    std::vector<char> masked(height, 0);
    std::vector<char> dirty(height, 0);
    int lo = height, hi = -1;
    const auto markDirty = [&](int y) {
        if (static_cast<unsigned>(y) < static_cast<unsigned>(height)) {
            dirty[y] = 1;
            lo = std::min(lo, y);
            hi = std::max(hi, y);
        }
    };
    const auto maskOf = [&](int y) {
        if (!masked[y]) {
            maskRow(pixels + static_cast<std::size_t>(y) * width, width, seed, &mask[at(y)]);
            masked[y] = 1;
        }
        return &mask[at(y)];
    };

    // The segments' own pixels start the region, widened along their runs;
    // the mask keeps only those of the seed colour. Each row's reach lies
    // within words [firstWord, lastWord].
    std::vector<int> firstWord(height, words), lastWord(height, -1);
    for (const Segment* s = begin; s != end; ++s) {
        Word* const row = &reach[at(s->y)];
        for (int x = s->left; x <= s->right; ++x)
            row[x / kBits] |= Word{1} << (x % kBits);
        firstWord[s->y] = std::min(firstWord[s->y], s->left / kBits);
        lastWord[s->y] = std::max(lastWord[s->y], s->right / kBits);
        // Its neighbours take what it reaches.
        markDirty(s->y - 1);
        markDirty(s->y + 1);
    }
    for (int y = 0; y < height; ++y) {
        if (firstWord[y] > lastWord[y])
            continue;
        const Word* const m = maskOf(y);
        Word* const row = &reach[at(y)];
        for (int w = firstWord[y]; w <= lastWord[y]; ++w)
            row[w] &= m[w];
        spreadRow(row, m, words, firstWord[y], lastWord[y]);
    }

    // Each dirty row takes what its neighbours reach and widens it along its
    // runs; a row that gained makes its neighbours dirty. Sweeping down and
    // then up carries the region along both ways in one pass each. Only the
    // words where the neighbours reach anything are looked at.
    long long budget = static_cast<long long>(kSweepBudget) * height * words;
    const auto settle = [&](int y) {
        dirty[y] = 0;
        int first = words, last = -1;
        for (int n = y - 1; n <= y + 1; n += 2)
            if (static_cast<unsigned>(n) < static_cast<unsigned>(height)) {
                first = std::min(first, firstWord[n]);
                last = std::max(last, lastWord[n]);
            }
        if (first > last)
            return;
        const Word* const m = maskOf(y);
        Word* const row = &reach[at(y)];
        const Word* const above = y > 0 ? &reach[at(y - 1)] : nullptr;
        const Word* const below = y + 1 < height ? &reach[at(y + 1)] : nullptr;
        Word fresh = 0;
        for (int w = first; w <= last; ++w) {
            const Word add = ((above ? above[w] : 0) | (below ? below[w] : 0)) & m[w] & ~row[w];
            row[w] |= add;
            fresh |= add;
        }
        budget -= last - first + 1;
        if (fresh == 0)
            return;
        spreadRow(row, m, words, first, last);
        budget -= last - first + 1;
        firstWord[y] = std::min(firstWord[y], first);
        lastWord[y] = std::max(lastWord[y], last);
        markDirty(y - 1);
        markDirty(y + 1);
    };
    while (lo <= hi) {
        for (int y = lo; y <= hi; ++y)
            if (dirty[y])
                settle(y);
        for (int y = hi; y >= lo; --y)
            if (dirty[y])
                settle(y);
        if (budget < 0)
            return false;
        // Shrink the range to what is still dirty.
        while (lo <= hi && !dirty[lo])
            ++lo;
        while (hi >= lo && !dirty[hi])
            --hi;
    }

    for (int y = 0; y < height; ++y) {
        if (!masked[y])
            continue;
        const Word* const row = &reach[at(y)];
        int first = -1, last = -1;
        for (int w = 0; w < words; ++w)
            if (row[w] != 0) {
                if (first < 0)
                    first = w * kBits + __builtin_ctzll(row[w]);
                last = w * kBits + kBits - 1 - __builtin_clzll(row[w]);
            }
        if (first < 0)
            continue;
        paintRow(pixels + static_cast<std::size_t>(y) * width, width, row, words, fill);
        box.add(first, y);
        box.add(last, y);
    }
    return true;
}

} // namespace tintaro::filling
