// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell/Messages.h"

#include "shell/MessageCatalogue.h"

namespace tintaro {

std::string say(std::string_view language, const char* english,
                std::initializer_list<std::pair<std::string_view, std::string>> values) {
    std::string text = english;
    for (const MessageTranslation& row : MessageCatalogue) {
        if (row.language == language && std::string_view(row.english) == english) {
            text = row.text;
        }
    }
    for (const auto& [name, value] : values) {
        const std::string placeholder = "{" + std::string(name) + "}";
        for (std::size_t at = text.find(placeholder); at != std::string::npos;
             at = text.find(placeholder, at + value.size())) {
            text.replace(at, placeholder.size(), value);
        }
    }
    return text;
}

} // namespace tintaro
