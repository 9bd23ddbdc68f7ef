// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/Harness.h"

#include <gtest/gtest.h>

namespace tintaro::test {
namespace {

using C = ControlId;

Event guardSays(GuardState state) {
    Event e;
    e.type = EventType::GuardChanged;
    e.guard = state;
    return e;
}

// The screen's own background shows over the control's rectangle.
bool backgroundShows(Harness& h, ControlId id) {
    const Image* background = h.f.scene.background();
    const Rect r = h.f.scene.control(id).rect;
    for (int y = r.y; y < r.y + r.h; ++y) {
        for (int x = r.x; x < r.x + r.w; ++x) {
            if (background == nullptr || h.fake.window.shown.at(x, y) != background->at(x, y)) {
                return false;
            }
        }
    }
    return true;
}

bool signShown(Harness& h, ControlId sign, const char* file) {
    return h.f.scene.control(sign).visible && h.screenShows(sign, file);
}

TEST(GuardNotice, SignShowsOnlyWhileTheHoldIsKnownNotToHoldAndFollowsTheScreen) {
    Harness h;
    struct Step {
        GuardState guard;
        bool gallery;
        bool colouringSign;
        bool gallerySign;
    };
    const Step steps[] = {
        {GuardState::Asked, false, false, false}, {GuardState::NotHeld, false, true, false},
        {GuardState::NotHeld, true, false, true}, {GuardState::Held, true, false, false},
        {GuardState::NotHeld, true, false, true}, {GuardState::NotHeld, false, true, false},
        {GuardState::Asked, false, false, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(testing::Message()
                     << "guard " << static_cast<int>(step.guard) << ", gallery " << step.gallery);
        h.send(guardSays(step.guard));
        if (step.gallery != (h.s.GalleryActive == 1)) {
            h.clickOn(step.gallery ? C::MoreImages : C::Back);
        }
        h.f.scene.present();
        EXPECT_EQ(signShown(h, C::GuardSign, "NOLOCK1.JPG"), step.colouringSign);
        EXPECT_EQ(signShown(h, C::GuardSignGallery, "NOLOCK2.JPG"), step.gallerySign);
        // Gone without a trace: the screen's own picture shows there again.
        const ControlId here = step.gallery ? C::GuardSignGallery : C::GuardSign;
        if (!h.f.scene.control(here).visible) {
            EXPECT_TRUE(backgroundShows(h, here));
        }
    }
}

// The sign lies on the background: a click on it is a click on the window,
// so the keyboard's focus and the shortcuts stay where they were.
TEST(GuardNotice, TheSignIsPartOfTheBackground) {
    Harness h;
    h.send(guardSays(GuardState::NotHeld));
    const Rect sign = h.f.scene.control(C::GuardSign).rect;
    h.click(static_cast<float>(sign.x + sign.w / 2), static_cast<float>(sign.y + sign.h / 2));
    EXPECT_NE(h.f.scene.focus(), C::GuardSign);
    h.key('X', kCtrl);
    EXPECT_TRUE(h.f.scene.control(C::Izlaz).visible);
}

TEST(GuardNotice, InformationPanelOffersToAskAgainOnlyWhileNotHeld) {
    Harness h;
    h.send(guardSays(GuardState::Held));
    h.key('R', kCtrl);
    EXPECT_FALSE(h.f.scene.control(C::LockKeyboard).visible);
    h.send(guardSays(GuardState::NotHeld));
    ASSERT_TRUE(h.f.scene.control(C::LockKeyboard).visible) << "shown as soon as the hold is lost";
    h.f.scene.present();
    EXPECT_TRUE(h.screenShows(C::LockKeyboard, "LOCKKEYS.JPG"));

    h.clickOn(C::LockKeyboard);
    EXPECT_EQ(h.fake.window.log.back(), "ask for the keyboard again");
    EXPECT_TRUE(h.f.scene.control(C::Registered).visible) << "the panel stays for the desktop's answer";

    h.send(guardSays(GuardState::Held));
    EXPECT_FALSE(h.f.scene.control(C::LockKeyboard).visible);
    EXPECT_FALSE(h.f.scene.control(C::GuardSign).visible);

    // Closing the panel takes the button with it, whatever the hold.
    h.send(guardSays(GuardState::NotHeld));
    h.clickOn(C::Zatvori);
    EXPECT_FALSE(h.f.scene.control(C::LockKeyboard).visible);
    EXPECT_TRUE(h.f.scene.control(C::GuardSign).visible);
}

} // namespace
} // namespace tintaro::test
