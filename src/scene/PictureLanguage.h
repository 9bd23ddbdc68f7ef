// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tintaro {

// The pictures with words are shipped once per language, under the picture
// folder's subfolder named for the language ("\PICTURE\de\CTRLX.JPG"); the
// English ones, and every picture without words, stay where they are.
struct PictureLanguage {
    struct File {
        std::string name; // as the program's tables name it: "CTRLX.JPG"
        std::uint64_t length;
    };
    std::string code; // "de", "pt_BR"; empty for English
    std::vector<File> files;

    const File* find(std::string_view name) const;
    // A relative path as the program names it, turned to the language's own
    // picture where there is one.
    std::string localise(std::string_view relative) const;
};

} // namespace tintaro
