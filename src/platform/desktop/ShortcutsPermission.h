// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <optional>

namespace tintaro::shortcutspermission {

// GNOME asks its user once whether a program may hold the keyboard's
// shortcuts and keeps the answer in the desktop's permission store; after a
// stored refusal it refuses every later request without a word. These read
// and forget Tintaro's stored answer there, on the session bus.

// True where the desktop keeps such answers (GNOME).
bool desktopKeepsAnswers();
// The stored answer: true for allowed, false for refused, nothing when none
// is stored or the store cannot be asked.
std::optional<bool> storedAnswer();
// Forgets the stored answer, so that the desktop asks its user again.
bool forgetAnswer();

} // namespace tintaro::shortcutspermission
