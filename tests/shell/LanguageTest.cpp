// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell/Language.h"
#include "shell/AssetManifest.h"
#include "shell/HookModule.h"
#include "shell/Languages.h"
#include "support/Harness.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace tintaro::test {
namespace {

using C = ControlId;

struct Choice {
    const char* option;
    std::map<std::string, std::string> environment;
    const char* expected;
};

TEST(Language, ComesFromTheOptionThenTheEnvironmentAsGettextReadsIt) {
    const Choice cases[] = {
        {"", {{"LANG", "de_DE.UTF-8"}}, "de"},
        {"", {{"LANG", "pt_BR.UTF-8"}}, "pt_BR"},
        // A country we have no pictures for finds its language's.
        {"", {{"LANG", "pt_PT.UTF-8"}}, "pt_BR"},
        {"", {{"LANG", "ru_RU.KOI8-R"}}, "ru"},
        {"", {{"LANG", "sr_RS@latin"}}, ""},
        {"", {{"LANG", "ja_JP.UTF-8"}}, ""},
        {"", {{"LANG", "en_GB.UTF-8"}}, ""},
        {"", {{"LC_ALL", "fr_FR.UTF-8"}, {"LC_MESSAGES", "es_ES.UTF-8"}, {"LANG", "de_DE.UTF-8"}}, "fr"},
        {"", {{"LC_MESSAGES", "uk_UA.UTF-8"}, {"LANG", "de_DE.UTF-8"}}, "uk"},
        // LANGUAGE is a list tried in order; English in it is an answer too.
        {"", {{"LANGUAGE", "ja:nl:de"}, {"LANG", "de_DE.UTF-8"}}, "nl"},
        {"", {{"LANGUAGE", "en:de"}, {"LANG", "de_DE.UTF-8"}}, ""},
        {"", {{"LANGUAGE", "ja"}, {"LANG", "pl_PL.UTF-8"}}, "pl"},
        // The C locale, or none at all, means English whatever LANGUAGE says.
        {"", {{"LANGUAGE", "ru"}, {"LANG", "C"}}, ""},
        {"", {{"LANGUAGE", "ru"}, {"LC_ALL", "C.UTF-8"}, {"LANG", "ru_RU.UTF-8"}}, ""},
        {"", {{"LANGUAGE", "ru"}}, ""},
        {"hr", {{"LANG", "de_DE.UTF-8"}}, "hr"},
        {"it_IT", {}, "it"},
        {"en", {{"LANG", "de_DE.UTF-8"}}, ""},
        {"xx", {{"LANG", "de_DE.UTF-8"}}, ""},
    };
    for (const Choice& c : cases) {
        const auto lookup = [&](const char* name) -> const char* {
            const auto it = c.environment.find(name);
            return it == c.environment.end() ? nullptr : it->second.c_str();
        };
        std::string where = std::string("--language '") + c.option + "'";
        for (const auto& [name, value] : c.environment) {
            where += " " + name + "=" + value;
        }
        EXPECT_EQ(chooseLanguage(c.option, lookup), c.expected) << where;
    }
}

// The real program in a language, its files changed first by `prepare`;
// started up unless `startUp` is false.
Harness inLanguage(
    const std::string& code, const std::function<void(Harness&)>& prepare = [](Harness&) {},
    bool startUp = true) {
    return Harness(startUp, [&](Harness& h) {
        h.f.scene.setLanguage(picturesFor(code));
        prepare(h);
    });
}

// Each language shows its own pictures with words wherever the program would
// show the English one, and the rest of the tree is shared.
TEST(Language, EachLanguageShowsItsOwnPicturesWithWords) {
    for (std::string_view language : kLanguages) {
        const std::string code(language);
        SCOPED_TRACE(code);
        const PictureLanguage pictures = picturesFor(code);
        // The exit question is the one a parent must be able to read.
        for (const char* file : {"CTRLX.JPG", "YES1.JPG", "GLAVNA.JPG", "GALERIJA.JPG"}) {
            EXPECT_NE(pictures.find(file), nullptr) << file << " has no " << code << " picture";
        }
        Harness h = inLanguage(code);
        EXPECT_TRUE(h.fake.window.messages.empty()) << h.fake.window.messages.front().second;
        EXPECT_TRUE(h.fake.window.fullScreen);
        h.key('X', kCtrl);
        ASSERT_TRUE(h.f.scene.control(C::Izlaz).visible);
        EXPECT_TRUE(h.shows(C::Izlaz, code + "/CTRLX.JPG"));
        EXPECT_FALSE(h.shows(C::Izlaz, "CTRLX.JPG"));
        // A picture without words is the shared one.
        EXPECT_TRUE(h.shows(C::Papir, "PAPIR1.JPG"));
    }
}

// The start-up measures the pictures the chosen language shows: its own
// damaged picture stops it, in its own words; another language's does not.
TEST(Language, TheAssetCheckMeasuresTheChosenLanguagesPictures) {
    const auto damageGerman = [](Harness& h) {
        const std::string path = h.asset("PICTURE/de/CTRLX.JPG");
        auto bytes = *h.fake.files.read(path);
        bytes.pop_back();
        h.fake.files.replace(path, bytes);
    };
    try {
        inLanguage("de", damageGerman);
        FAIL() << "the German start went on with a damaged German picture";
    } catch (const ProgramEnd& end) {
        EXPECT_EQ(end.status, 1);
    }
    Harness german = inLanguage("de", damageGerman, false);
    EXPECT_THROW(german.start(), ProgramEnd);
    ASSERT_EQ(german.fake.window.messages.size(), 1u);
    const auto& [title, text] = german.fake.window.messages[0];
    EXPECT_NE(title.find("PICTURE/de/CTRLX.JPG"), std::string::npos) << title;
    EXPECT_EQ(title.find("cannot start"), std::string::npos) << "the title is English: " << title;
    EXPECT_NE(text.find(std::to_string(picturesFor("de").find("CTRLX.JPG")->length - 1)), std::string::npos)
        << text;

    Harness english = inLanguage("", damageGerman, false);
    EXPECT_NO_THROW(english.start());
    EXPECT_TRUE(english.fake.window.messages.empty());
    Harness french = inLanguage("fr", damageGerman, false);
    EXPECT_NO_THROW(french.start());
}

} // namespace
} // namespace tintaro::test
