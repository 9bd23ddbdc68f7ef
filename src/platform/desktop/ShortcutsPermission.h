// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace tintaro::shortcutspermission {

// GNOME asks its user once whether a program may hold the keyboard's
// shortcuts and keeps the answer in the desktop's permission store; after a
// stored refusal it refuses every later request without a word. These read
// and forget Tintaro's stored answer there, on the session bus.

// True where the desktop keeps such answers (GNOME).
bool desktopKeepsAnswers();
enum class Answer {
    Allowed,
    Refused,
    None,    // nothing stored: the desktop asks its user
    Unknown, // the store did not answer (not running, or too busy to answer in time)
};
Answer storedAnswer();
// Forgets the stored answer, so that the desktop asks its user again.
bool forgetAnswer();

} // namespace tintaro::shortcutspermission
