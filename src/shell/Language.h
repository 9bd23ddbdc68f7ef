// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "scene/PictureLanguage.h"

#include <functional>
#include <string>
#include <string_view>

namespace tintaro {

using Environment = std::function<const char*(const char* name)>;

// The language to speak: the --language option when given, else the
// desktop's, from LANGUAGE, LC_ALL, LC_MESSAGES and LANG as gettext reads
// them. A name is tried whole ("pt_BR") and then by its language alone
// ("pt" finds "pt_BR"); one Tintaro does not speak gives English (empty).
std::string chooseLanguage(std::string_view option, const Environment& environment);

// The pictures shipped for the language, with their lengths.
PictureLanguage picturesFor(const std::string& code);

} // namespace tintaro
