// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

/* The command language of the tests' input helpers (virtual_input for
 * wlroots, fake_input for KWin): one command a line on standard input, each
 * answered "ok" once the compositor has received it, or "error: ...":
 *   key COMBO         super+Return, alt+Tab, ctrl+x...: the modifiers go down
 *                     in order, the key goes down and up, the modifiers up
 *   down KEY / up KEY one key alone
 *   move X Y          the pointer to X,Y of the screen
 *   click [BUTTON]    left (the default), right or middle: down, then up
 * Each helper says how its protocol carries a key, a movement and a click. */

#include <wayland-client.h>
#include <xkbcommon/xkbcommon.h>

struct input_device {
    const char* name; /* for messages */
    struct wl_display* display;
    struct xkb_keymap* keymap; /* key names are looked up here */
    void* self;
    void (*key)(void* self, xkb_keycode_t code, int down);
    const char* (*move)(void* self, const char* args);
    const char* (*click)(void* self, const char* args);
};

/* The first key of the keymap whose unshifted symbol is the one named
 * (super, alt, ctrl and shift stand for the left keys). */
xkb_keycode_t input_keycode_of(struct xkb_keymap* keymap, const char* name);

/* Says "ready", then answers commands until standard input ends; returns
 * the helper's exit status. */
int input_serve(const struct input_device* device);
