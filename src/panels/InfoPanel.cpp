// SPDX-License-Identifier: GPL-3.0-or-later

#include "panels/InfoPanel.h"

#include "scene/ScreenStates.h"

#include <string>

namespace tintaro {

void ShowInfoPanel(SceneContext& f) {
    if (!freezeActiveScreen(f)) {
        return;
    }
    for (auto id : {ControlId::Registered, ControlId::visit_site, ControlId::Firma, ControlId::Zatvori}) {
        f.scene.setVisible(id, true);
    }
    // For a grown-up, while the keyboard is not held.
    f.scene.setVisible(ControlId::LockKeyboard, f.guard == GuardState::NotHeld);
}

namespace {

void clickZatvori(SceneContext& f) {
    if (f.state.GalleryActive != 0 && f.state.GalleryActive != 1) {
        return;
    }
    for (auto id : {ControlId::Registered, ControlId::visit_site, ControlId::Firma, ControlId::Zatvori,
                    ControlId::LockKeyboard, ControlId::NoWebPages}) {
        f.scene.setVisible(id, false);
    }
    unfreezeActiveScreen(f);
}

// The window goes out of the way once the page is on its way to the
// browser, so the browser comes up in front; the panel stays open for when
// the window is brought back. Where no page can be opened (the child's own
// session), the window stays, as minimised it would leave nothing on screen,
// and a sign over the panel says why nothing happened.
void openPage(SceneContext& f, std::string_view url) {
    if (f.platform.processes.openUrl(std::string(url))) {
        f.platform.window.minimise();
        return;
    }
    f.scene.setVisible(ControlId::NoWebPages, true);
    // Part of the background: a click on it is a click on the window.
    f.scene.setEnabled(ControlId::NoWebPages, false);
}

} // namespace

void registerInfoPanel(SceneContext& f) {
    f.handlers[ControlId::Zatvori].click = [&f] { clickZatvori(f); };
    f.handlers[ControlId::visit_site].click = [&f] { openPage(f, ProductPageUrl); };
    f.handlers[ControlId::Firma].click = [&f] { openPage(f, MakerPageUrl); };
}

} // namespace tintaro
