// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <array>
#include <string_view>

namespace tintaro {

// The languages besides English that the pictures and messages are made in, each
// with a catalogue po/<code>.po; the art tool renders one set of pictures for each.
inline constexpr std::array<std::string_view, 10> kLanguages = {"de", "es", "fr",    "hr", "it",
                                                                "nl", "pl", "pt_BR", "ru", "uk"};

} // namespace tintaro
