// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell/Language.h"

#include "shell/AssetManifest.h"
#include "shell/Languages.h"

#include <optional>

namespace tintaro {

namespace {

std::string_view languagePart(std::string_view name) {
    return name.substr(0, name.find('_'));
}

// A locale name ("pt_BR.UTF-8@euro") as one of ours: "" for English,
// nothing for a language we do not speak.
std::optional<std::string> match(std::string_view name) {
    name = name.substr(0, name.find_first_of(".@"));
    if (name.empty()) {
        return std::nullopt;
    }
    if (languagePart(name) == "en") {
        return std::string();
    }
    for (std::string_view code : kLanguages) {
        if (code == name) {
            return std::string(code);
        }
    }
    for (std::string_view code : kLanguages) {
        if (languagePart(code) == languagePart(name)) {
            return std::string(code);
        }
    }
    return std::nullopt;
}

std::string_view variable(const Environment& environment, const char* name) {
    const char* value = environment(name);
    return value != nullptr ? value : "";
}

} // namespace

std::string chooseLanguage(std::string_view option, const Environment& environment) {
    if (!option.empty()) {
        return match(option).value_or("");
    }
    std::string_view locale;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        locale = variable(environment, name);
        if (!locale.empty()) {
            break;
        }
    }
    // As in gettext, the C locale means untranslated whatever LANGUAGE says.
    if (locale.empty() || locale == "C" || locale == "POSIX" || locale.substr(0, 2) == "C.") {
        return "";
    }
    std::string_view list = variable(environment, "LANGUAGE");
    while (!list.empty()) {
        const std::size_t colon = list.find(':');
        if (auto code = match(list.substr(0, colon))) {
            return *code;
        }
        list = colon == std::string_view::npos ? std::string_view() : list.substr(colon + 1);
    }
    return match(locale).value_or("");
}

PictureLanguage picturesFor(const std::string& code) {
    PictureLanguage language{code, {}};
    for (const LanguageManifestRow& row : LanguageManifest) {
        if (row.language == code) {
            language.files.push_back({row.file, row.length});
        }
    }
    return language;
}

} // namespace tintaro
