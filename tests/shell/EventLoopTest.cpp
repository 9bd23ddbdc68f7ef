// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell/EventLoop.h"
#include "support/Harness.h"

#include <gtest/gtest.h>

#include <string>

namespace tintaro::test {
namespace {

using C = ControlId;

// A movement and the click right behind it arrive together; one frame shows
// both, the same picture three frames would have ended on. What arrives
// later is drawn on its own.
TEST(EventLoop, DrawsEventsThatArrivedTogetherAsOneFrame) {
    Harness h;
    Harness oneByOne;
    const Rect button = h.f.scene.control(C::PaletaZuta).rect;
    const float x = static_cast<float>(button.x + button.w / 2);
    const float y = static_cast<float>(button.y + button.h / 2);
    for (Harness* each : {&h, &oneByOne}) {
        each->move(900, 100);
    }
    const int before = h.fake.window.presents;

    h.fake.window.events = {mouseMove(x, y), mouseDown(x, y), mouseUp(x, y)};
    const Rect rubber = h.f.scene.control(C::Rubber).rect;
    const float rx = static_cast<float>(rubber.x + rubber.w / 2);
    const float ry = static_cast<float>(rubber.y + rubber.h / 2);
    h.fake.window.scheduled = {{h.fake.clock.now + 0.05, mouseMove(rx, ry)}};
    deliverEvents(h.f, h.fake.clock.now + 0.1);

    oneByOne.move(x, y);
    oneByOne.press(x, y);
    oneByOne.release(x, y);
    oneByOne.move(rx, ry);

    EXPECT_EQ(h.fake.window.presents, before + 2);
    EXPECT_EQ(h.s.PaletteSelected, oneByOne.s.PaletteSelected);
    EXPECT_TRUE(h.shows(C::PaletaZuta, std::string(controlSpec(C::PaletaZuta).faces.selected)));
    EXPECT_TRUE(h.fake.window.shown == oneByOne.fake.window.shown);
}

} // namespace
} // namespace tintaro::test
