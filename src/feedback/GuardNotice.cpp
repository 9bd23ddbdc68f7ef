// SPDX-License-Identifier: GPL-3.0-or-later

#include "feedback/GuardNotice.h"

#include "scene/StepFailed.h"

namespace tintaro {

namespace {

using C = ControlId;

void showIfChanged(SceneContext& f, ControlId id, bool shown) {
    if (f.scene.control(id).visible != shown) {
        f.scene.setVisible(id, shown);
    }
}

} // namespace

void updateGuardNotice(SceneContext& f) {
    const bool notHeld = f.guard == GuardState::NotHeld;
    // Each screen has its own free corner; the sign follows the screen shown.
    showIfChanged(f, C::GuardSign, notHeld && f.state.GalleryActive == 0);
    showIfChanged(f, C::GuardSignGallery, notHeld && f.state.GalleryActive == 1);
    // The signs are part of the background: pointer and keys over them are the window's.
    f.scene.setEnabled(C::GuardSign, false);
    f.scene.setEnabled(C::GuardSignGallery, false);
    showIfChanged(f, C::LockKeyboard, notHeld && f.scene.control(C::Registered).visible);
}

void registerGuardNotice(SceneContext& f) {
    // A grown-up's answer is needed again: the desktop asks its own question
    // (GNOME) or simply holds the keyboard; the sign goes once it is held.
    f.handlers[C::LockKeyboard].click = [&f] { f.platform.window.askToHoldKeyboardAgain(); };
}

} // namespace tintaro
