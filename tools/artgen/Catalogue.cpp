// SPDX-License-Identifier: GPL-3.0-or-later

#include "Catalogue.h"

#include "Template.h"

#include <sstream>
#include <stdexcept>

namespace artgen {

namespace {

// The C escapes a PO string may hold.
std::string unquote(const std::string& line, const std::string& where) {
    const std::size_t open = line.find('"');
    const std::size_t close = line.rfind('"');
    if (open == std::string::npos || close == open) {
        throw std::runtime_error(where + ": expected a quoted string");
    }
    std::string out;
    for (std::size_t i = open + 1; i < close; ++i) {
        if (line[i] != '\\' || i + 1 >= close) {
            out.push_back(line[i]);
            continue;
        }
        const char next = line[++i];
        out.push_back(next == 'n' ? '\n' : next == 't' ? '\t' : next);
    }
    return out;
}

} // namespace

Catalogue Catalogue::read(const std::filesystem::path& poFile) {
    std::istringstream in(readText(poFile));
    Catalogue catalogue;
    std::string id;
    std::string text;
    std::string* current = nullptr;
    bool fuzzy = false;
    bool any = false;
    auto finish = [&] {
        if (any && !fuzzy && !id.empty() && !text.empty()) {
            catalogue.m_texts[id] = text;
        }
        id.clear();
        text.clear();
        current = nullptr;
        fuzzy = false;
        any = false;
    };
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        const std::string where = poFile.string() + ":" + std::to_string(number);
        if (line.empty()) {
            finish();
        } else if (line[0] == '#') {
            // A comment opens the next entry; its flags say whether that one is a guess.
            if (any) {
                finish();
            }
            fuzzy = fuzzy || (line.rfind("#,", 0) == 0 && line.find("fuzzy") != std::string::npos);
        } else if (line.rfind("msgid ", 0) == 0) {
            if (any) {
                finish();
            }
            any = true;
            id = unquote(line, where);
            current = &id;
        } else if (line.rfind("msgstr ", 0) == 0) {
            text = unquote(line, where);
            current = &text;
        } else if (line[0] == '"' && current != nullptr) {
            *current += unquote(line, where);
        } else if (line.rfind("msgctxt", 0) != 0) {
            throw std::runtime_error(where + ": not a PO line: " + line);
        }
    }
    finish();
    return catalogue;
}

std::string Catalogue::translate(const std::string& english) const {
    const auto it = m_texts.find(english);
    return it == m_texts.end() ? english : it->second;
}

} // namespace artgen
