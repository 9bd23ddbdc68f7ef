// SPDX-License-Identifier: GPL-3.0-or-later

#include "scene/PictureLanguage.h"

#include "scene/AssetPaths.h"

namespace tintaro {

const PictureLanguage::File* PictureLanguage::find(std::string_view name) const {
    for (const File& file : files) {
        if (file.name == name) {
            return &file;
        }
    }
    return nullptr;
}

std::string PictureLanguage::localise(std::string_view relative) const {
    const std::string folder = std::string(assetFolder(AssetFolder::Picture)) + "\\";
    if (code.empty() || relative.substr(0, folder.size()) != folder ||
        !find(relative.substr(folder.size()))) {
        return std::string(relative);
    }
    return folder + code + "\\" + std::string(relative.substr(folder.size()));
}

} // namespace tintaro
