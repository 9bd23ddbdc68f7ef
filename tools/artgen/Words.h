// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "Catalogue.h"

#include <string>
#include <vector>

namespace artgen {

// The language the words on the pictures are set in.
struct Wording {
    std::string code; // empty for English
    Catalogue catalogue;
    std::string font; // the family that replaces the sources' own, empty to keep it
};

// Sets every translatable text of an SVG source in the wording's language. A text is
// translatable when its <text> element carries data-width, the widest a line may be in
// the SVG's own units; a line break in the text starts a new line (data-line-height
// apart, the block kept centred where the English one is). A line too wide is set
// smaller, down to three quarters of the size; a text that would need more, more than
// data-lines lines, or glyphs its font lacks, is a problem (takeWordProblems): the
// picture would not show it whole. data-rainbow colours the letters in turn.
std::string setWords(const std::string& svg, const Wording& wording, const std::string& sourceName);

// The problems found since the last call, each naming the source and the text.
std::vector<std::string> takeWordProblems();

} // namespace artgen
