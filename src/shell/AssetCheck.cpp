// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell/AssetCheck.h"

#include "audio/Music.h"
#include "shell/AssetManifest.h"
#include "shell/Messages.h"

#include <iostream>
#include <string>

namespace tintaro {

namespace {

// Ending without a word would look like success to whoever started the
// program, so the end carries a failure status and names the file.
constexpr int kAssetCheckFailed = 1;

// One sentence says what is wrong: on standard error for a terminal, and in
// a message window for a parent who started the program from a menu, where
// nobody reads standard error. Closing the window ends the program.
// Whatever failed, the guard goes before the message: the parent needs the
// keyboard to answer it, and for the rest of the desktop.
[[noreturn]] void endNaming(FormaMain& f, const std::string& file, const std::string& sentence) {
    std::cerr << "tintaro: " << sentence << "\n";
    if (f.state.KeyboardHookHandle != 0) {
        f.platform.guard.remove(f.state.KeyboardHookHandle);
    }
    f.platform.window.hide();
    f.platform.window.showMessage(say(f.scene.language().code, kCannotStart, {{"file", file}}), sentence);
    throw ProgramEnd{kAssetCheckFailed};
}

} // namespace

// Every picture the program will show is measured: where the language has
// its own, that one, against its own length.
void VerifyAssetFiles(FormaMain& f) {
    const PictureLanguage& language = f.scene.language();
    for (const auto& row : AssetManifest) {
        const PictureLanguage::File* own = language.find(row.file);
        const std::uint64_t expected = own != nullptr ? own->length : row.length;
        const std::string file = "PICTURE/" + (own != nullptr ? language.code + "/" : "") + row.file;
        const auto length = f.platform.files.length(f.localPath(picturePath(row.file)));
        if (!length) {
            endNaming(
                f, file,
                say(language.code, kFileMissing, {{"file", file}, {"bytes", std::to_string(expected)}}));
        }
        if (*length != expected) {
            if (f.state.MusicPlaying == 1) {
                StopMusic(f);
            }
            endNaming(f, file,
                      say(language.code, kFileLength,
                          {{"file", file},
                           {"bytes", std::to_string(*length)},
                           {"expected", std::to_string(expected)}}));
        }
    }
}

} // namespace tintaro
