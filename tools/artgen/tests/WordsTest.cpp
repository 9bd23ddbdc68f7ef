// SPDX-License-Identifier: GPL-3.0-or-later

#include "Words.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace artgen {
namespace {

Wording wordingOf(const std::string& po, const std::string& font = "") {
    const auto path = std::filesystem::temp_directory_path() / "artgen-words-test.po";
    std::ofstream(path) << po;
    Wording wording{"xx", Catalogue::read(path), font};
    std::filesystem::remove(path);
    return wording;
}

const std::string kSource = "<svg><text x=\"100\" y=\"50\" font-family=\"Comic Neue\" font-weight=\"bold\" "
                            "font-size=\"20\" data-width=\"150\" data-line-height=\"24\">Do you want to\n"
                            "leave?</text><text x=\"1\" y=\"2\">Tintaro</text></svg>";

TEST(Words, EnglishKeepsItsLinesAndEveryOtherTextIsLeftAlone) {
    const std::string out = setWords(kSource, Wording{}, "test.svg");
    EXPECT_EQ(
        out, "<svg><text x=\"100\" y=\"50\" font-family=\"Comic Neue\" font-weight=\"bold\" font-size=\"20\">"
             "<tspan x=\"100\" y=\"50\">Do you want to</tspan><tspan x=\"100\" y=\"74\">leave?</tspan></text>"
             "<text x=\"1\" y=\"2\">Tintaro</text></svg>");
    EXPECT_TRUE(takeWordProblems().empty());
}

TEST(Words, ATranslationOfOtherLinesStaysCentredAndAWideOneShrinks) {
    // One line instead of two: its baseline moves down half a line.
    const Wording one = wordingOf("msgid \"\"\n\"Do you want to\\n\"\n\"leave?\"\nmsgstr \"Go?\"\n\n#, "
                                  "fuzzy\nmsgid \"Tintaro\"\nmsgstr "
                                  "\"Guessed\"\n");
    std::string out = setWords(kSource, one, "test.svg");
    EXPECT_NE(out.find("font-size=\"20\"><tspan x=\"100\" y=\"62\">Go?</tspan></text>"), std::string::npos)
        << out;
    EXPECT_NE(out.find(">Tintaro</text>"), std::string::npos) << "a fuzzy entry is no translation";
    EXPECT_TRUE(takeWordProblems().empty());

    const Wording wide =
        wordingOf("msgid \"Do you want to\\nleave?\"\nmsgstr \"Möchtest du wirklich\\ngehen?\"\n");
    out = setWords(kSource, wide, "test.svg");
    EXPECT_EQ(out.find("font-size=\"20\""), std::string::npos) << "not shrunk: " << out;
    EXPECT_NE(out.find("Möchtest du wirklich</tspan>"), std::string::npos) << out;
    EXPECT_TRUE(takeWordProblems().empty());
}

TEST(Words, WhatCannotBeShownWholeIsAProblem) {
    const struct {
        const char* translation;
        const char* font;
        const char* problem;
    } cases[] = {
        {"Willst du wirklich und wahrhaftig\\ngehen?", "", "shrink below 75%"},
        {"Eins\\nzwei\\ndrei\\nvier", "", "more than 3 lines"},
        {"Хочеш вийти?", "", "has no glyphs"},
    };
    for (const auto& c : cases) {
        const Wording wording = wordingOf(
            std::string("msgid \"Do you want to\\nleave?\"\nmsgstr \"") + c.translation + "\"\n", c.font);
        setWords(kSource, wording, "test.svg");
        const std::vector<std::string> problems = takeWordProblems();
        ASSERT_FALSE(problems.empty()) << c.translation;
        EXPECT_NE(problems[0].find(c.problem), std::string::npos) << problems[0];
        EXPECT_EQ(problems[0].rfind("test.svg", 0), 0u) << problems[0];
    }
}

} // namespace
} // namespace artgen
