// SPDX-License-Identifier: GPL-3.0-or-later

#include "Words.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

namespace artgen {

namespace {

// Smaller than this, a text no longer reads as the same picture's.
constexpr double kSmallestScale = 0.75;

// Where a line's middle lies above its baseline, as a share of the font size: used to
// keep a block of another height centred where the English block is.
constexpr double kMiddleAboveBaseline = 0.35;

using Attributes = std::vector<std::pair<std::string, std::string>>;

// What did not fit, kept so that one run names every text a translator must shorten.
std::vector<std::string> g_problems;

Attributes parseAttributes(const std::string& tag, const std::string& where) {
    Attributes out;
    std::size_t pos = 0;
    while (true) {
        const std::size_t eq = tag.find("=\"", pos);
        if (eq == std::string::npos) {
            return out;
        }
        std::size_t nameStart = eq;
        while (nameStart > 0 && tag[nameStart - 1] != ' ' && tag[nameStart - 1] != '\n') {
            --nameStart;
        }
        const std::size_t close = tag.find('"', eq + 2);
        if (close == std::string::npos) {
            throw std::runtime_error(where + ": unclosed attribute in <text>");
        }
        out.emplace_back(tag.substr(nameStart, eq - nameStart), tag.substr(eq + 2, close - eq - 2));
        pos = close + 1;
    }
}

const std::string* find(const Attributes& attributes, const std::string& name) {
    for (const auto& [key, value] : attributes) {
        if (key == name) {
            return &value;
        }
    }
    return nullptr;
}

double number(const Attributes& attributes, const std::string& name, const std::string& where) {
    const std::string* value = find(attributes, name);
    if (value == nullptr) {
        throw std::runtime_error(where + ": a translatable <text> needs " + name);
    }
    return std::stod(*value);
}

std::string format(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    std::string out = text;
    out.erase(out.find_last_not_of('0') + 1);
    if (out.back() == '.') {
        out.pop_back();
    }
    return out;
}

std::string unescapeXml(const std::string& text) {
    static const std::pair<const char*, char> kEntities[] = {
        {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}};
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        bool replaced = false;
        for (const auto& [entity, c] : kEntities) {
            if (text.compare(i, std::char_traits<char>::length(entity), entity) == 0) {
                out.push_back(c);
                i += std::char_traits<char>::length(entity) - 1;
                replaced = true;
                break;
            }
        }
        if (!replaced) {
            out.push_back(text[i]);
        }
    }
    return out;
}

std::string escapeXml(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        default:
            out.push_back(c);
        }
    }
    return out;
}

std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end - start));
        if (end == std::string::npos) {
            return lines;
        }
        start = end + 1;
    }
}

// The UTF-8 characters of a line, one string each.
std::vector<std::string> characters(const std::string& line) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < line.size();) {
        const auto lead = static_cast<unsigned char>(line[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        out.push_back(line.substr(i, length));
        i += length;
    }
    return out;
}

struct Measured {
    double width = 0;
    bool ownFont = true; // every glyph came from the family asked for
};

// Pango sets the text for librsvg too, so its measure is the picture's.
Measured measure(const std::string& line, const std::string& family, bool bold, double size) {
    PangoContext* context = pango_font_map_create_context(pango_cairo_font_map_get_default());
    PangoLayout* layout = pango_layout_new(context);
    PangoFontDescription* description = pango_font_description_new();
    pango_font_description_set_family(description, family.c_str());
    pango_font_description_set_weight(description, bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_absolute_size(description, size * PANGO_SCALE);
    pango_layout_set_font_description(layout, description);
    pango_layout_set_text(layout, line.c_str(), -1);

    Measured out;
    PangoRectangle logical;
    pango_layout_get_extents(layout, nullptr, &logical);
    out.width = static_cast<double>(logical.width) / PANGO_SCALE;
    PangoLayoutIter* runs = pango_layout_get_iter(layout);
    do {
        const PangoLayoutRun* run = pango_layout_iter_get_run_readonly(runs);
        if (run == nullptr) {
            continue;
        }
        PangoFontDescription* used = pango_font_describe(run->item->analysis.font);
        const char* usedFamily = pango_font_description_get_family(used);
        out.ownFont =
            out.ownFont && usedFamily != nullptr && g_ascii_strcasecmp(usedFamily, family.c_str()) == 0;
        pango_font_description_free(used);
    } while (pango_layout_iter_next_run(runs));
    pango_layout_iter_free(runs);
    pango_font_description_free(description);
    g_object_unref(layout);
    g_object_unref(context);
    return out;
}

std::string lineContent(const std::string& line, const std::vector<std::string>& rainbow,
                        std::size_t& colour) {
    if (rainbow.empty()) {
        return escapeXml(line);
    }
    std::string out;
    for (const std::string& c : characters(line)) {
        if (c == " ") {
            out += c;
            continue;
        }
        out += "<tspan fill=\"" + rainbow[colour++ % rainbow.size()] + "\">" + escapeXml(c) + "</tspan>";
    }
    return out;
}

std::vector<std::string> words(const std::string& list) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (start < list.size()) {
        const std::size_t end = std::min(list.find(' ', start), list.size());
        if (end > start) {
            out.push_back(list.substr(start, end - start));
        }
        start = end + 1;
    }
    return out;
}

// One translatable <text>: its start tag's attributes and its English content.
std::string setText(const Attributes& source, const std::string& english, const Wording& wording,
                    const std::string& where) {
    const std::vector<std::string> englishLines = splitLines(english);
    const std::string text = wording.catalogue.translate(english);
    const std::vector<std::string> lines = splitLines(text);
    const std::string* lineLimit = find(source, "data-lines");
    const std::size_t maxLines = lineLimit ? std::stoul(*lineLimit) : englishLines.size() + 1;
    if (lines.size() > maxLines) {
        g_problems.push_back(where + ": \"" + text + "\" has more than " + std::to_string(maxLines) +
                             " lines");
    }

    const double width = number(source, "data-width", where);
    const double size = number(source, "font-size", where);
    const double x = number(source, "x", where);
    const double y = number(source, "y", where);
    const std::string* lineHeightValue = find(source, "data-line-height");
    const double lineHeight = lineHeightValue ? std::stod(*lineHeightValue) : size * 1.2;
    const std::string* sourceFamily = find(source, "font-family");
    if (sourceFamily == nullptr) {
        throw std::runtime_error(where + ": a translatable <text> needs font-family");
    }
    const std::string family = wording.font.empty() ? *sourceFamily : wording.font;
    const std::string* weight = find(source, "font-weight");
    const bool bold = weight != nullptr && *weight == "bold";
    const std::string* stroke = find(source, "stroke-width");
    const double strokeWidth = stroke && find(source, "stroke") ? std::stod(*stroke) : 0;

    double widest = 0;
    for (const std::string& line : lines) {
        const Measured m = measure(line, family, bold, size);
        if (!m.ownFont) {
            g_problems.push_back(where + ": " + family + " has no glyphs for some of \"" + line + "\"");
        }
        widest = std::max(widest, m.width + strokeWidth);
    }
    double scale = std::min(1.0, width / widest);
    if (scale < kSmallestScale) {
        g_problems.push_back(where + ": \"" + text + "\" is " + format(widest) + " wide at size " +
                             format(size) + "; it would have to shrink below " +
                             format(kSmallestScale * 100) + "% to fit in " + format(width));
        scale = kSmallestScale;
    }
    const double newSize = size * scale;
    const double newLineHeight = lineHeight * scale;
    const double middle =
        y + (static_cast<double>(englishLines.size()) - 1) * lineHeight / 2 - kMiddleAboveBaseline * size;
    const double firstBaseline =
        middle + kMiddleAboveBaseline * newSize - (static_cast<double>(lines.size()) - 1) * newLineHeight / 2;
    const bool unchanged = lines.size() == 1 && englishLines.size() == 1 && scale == 1.0;

    std::string out = "<text";
    for (const auto& [key, value] : source) {
        if (key.rfind("data-", 0) == 0) {
            continue;
        }
        std::string v = value;
        if (key == "font-size") {
            v = scale == 1.0 ? value : format(newSize);
        } else if (key == "font-family") {
            v = family;
        }
        out += " " + key + "=\"" + v + "\"";
    }
    out += ">";
    const std::string* rainbowList = find(source, "data-rainbow");
    const std::vector<std::string> rainbow = rainbowList ? words(*rainbowList) : std::vector<std::string>{};
    std::size_t colour = 0;
    if (unchanged) {
        out += lineContent(lines[0], rainbow, colour);
    } else {
        for (std::size_t i = 0; i < lines.size(); ++i) {
            out += "<tspan x=\"" + format(x) + "\" y=\"" +
                   format(firstBaseline + static_cast<double>(i) * newLineHeight) + "\">" +
                   lineContent(lines[i], rainbow, colour) + "</tspan>";
        }
    }
    return out + "</text>";
}

} // namespace

std::vector<std::string> takeWordProblems() {
    return std::exchange(g_problems, {});
}

std::string setWords(const std::string& svg, const Wording& wording, const std::string& sourceName) {
    std::string out;
    std::size_t pos = 0;
    while (true) {
        const std::size_t open = svg.find("<text", pos);
        if (open == std::string::npos) {
            return out + svg.substr(pos);
        }
        const std::size_t tagEnd = svg.find('>', open);
        const std::size_t close = svg.find("</text>", open);
        if (tagEnd == std::string::npos || close == std::string::npos) {
            throw std::runtime_error(sourceName + ": unclosed <text>");
        }
        const std::string tag = svg.substr(open, tagEnd - open);
        const Attributes attributes = parseAttributes(tag, sourceName);
        const std::size_t end = close + std::char_traits<char>::length("</text>");
        if (find(attributes, "data-width") == nullptr) {
            out += svg.substr(pos, end - pos); // a text without words to set: as it is
            pos = end;
            continue;
        }
        out += svg.substr(pos, open - pos);
        const std::string english = unescapeXml(svg.substr(tagEnd + 1, close - tagEnd - 1));
        out += setText(attributes, english, wording, sourceName + " (\"" + english + "\")");
        pos = end;
    }
}

} // namespace artgen
