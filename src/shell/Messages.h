// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

namespace tintaro {

// Marks an English sentence for the translators' catalogue (the catalogue's
// template is extracted by looking for this name).
constexpr const char* translatable(const char* english) {
    return english;
}

// The sentences the program says in words, besides those on its pictures.
inline constexpr const char* kCannotStart = translatable("Tintaro cannot start: {file}");
inline constexpr const char* kFileMissing = translatable("{file} is missing (expected {bytes} bytes)");
inline constexpr const char* kFileLength = translatable("{file} has {bytes} bytes, expected {expected}");
inline constexpr const char* kMessages[] = {kCannotStart, kFileMissing, kFileLength};

struct MessageTranslation {
    const char* language;
    const char* english;
    const char* text;
};

// The sentence in the language (English where it has none), each {name}
// replaced by its value.
std::string say(std::string_view language, const char* english,
                std::initializer_list<std::pair<std::string_view, std::string>> values);

} // namespace tintaro
