// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "colouring/FillSegments.h"

namespace tintaro::filling {

// Finishes a fill whose pixels still to paint are all reached, through pixels
// of the seed colour, from the pixels of the seed colour under the given
// segments. Each row is a mask of bits, one per pixel of the seed colour, and
// the region grows a whole row at a time, 64 pixels an instruction, sweeping
// down and up until nothing changes; so a picture of many short runs (dots,
// fine patterns, noise) costs its rows, not its runs. A region that winds up
// and down many times (a serpentine, a maze) would need a sweep per turn: past
// a budget of a few sweeps it gives up, having painted nothing, and returns
// false for the caller to go on its own way. Otherwise it paints the region,
// adds it to the box, and returns true.
bool finishByRowMasks(Colour* pixels, int width, int height, Colour seed, Colour fill, const Segment* begin,
                      const Segment* end, Bounds& box);

} // namespace tintaro::filling
