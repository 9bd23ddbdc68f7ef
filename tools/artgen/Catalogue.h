// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace artgen {

// One language's gettext catalogue: what each English text becomes. A text the
// catalogue does not hold, or holds only as a fuzzy guess, stays English, as gettext
// itself would show it.
class Catalogue {
  public:
    Catalogue() = default; // English: every text as it is
    static Catalogue read(const std::filesystem::path& poFile);

    std::string translate(const std::string& english) const;
    bool holds(const std::string& english) const { return m_texts.count(english) != 0; }

  private:
    std::map<std::string, std::string> m_texts;
};

} // namespace artgen
