// SPDX-License-Identifier: GPL-3.0-or-later

/* Keys and the pointer for end-to-end tests under KWin, through its fake
 * input protocol (org_kde_kwin_fake_input), which KWin offers to a client it
 * trusts (for the test: every client, with KWIN_WAYLAND_NO_PERMISSION_CHECKS).
 * It reads the commands of InputCommands.h (click: the left button only).
 * KWin keeps the modifier state of its own keyboard, so unlike the wlroots
 * protocol no keymap is sent; keys travel as evdev codes, looked up in the
 * default US keymap.
 *
 * usage: fake_input */

#define _GNU_SOURCE
#include "InputCommands.h"

#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <wayland-client.h>
#include <xkbcommon/xkbcommon.h>

/* Debian ships no description of the protocol to generate code from, so
 * its requests are described here by hand, in the order it declares them;
 * no events are described, since only requests are sent. */
static const struct wl_interface* no_types[] = {NULL, NULL, NULL};
static const struct wl_message fake_input_requests[] = {
    // clang-format off
    {"authenticate", "ss", no_types},
    {"pointer_motion", "ff", no_types},
    {"button", "uu", no_types},
    {"axis", "uf", no_types},
    {"touch_down", "2uff", no_types},
    {"touch_motion", "2uff", no_types},
    {"touch_up", "2u", no_types},
    {"touch_cancel", "2", no_types},
    {"touch_frame", "2", no_types},
    {"pointer_motion_absolute", "3ff", no_types},
    {"keyboard_key", "4uu", no_types},
    // clang-format on
};
static const struct wl_interface fake_input_interface = {
    "org_kde_kwin_fake_input", 4, (int)(sizeof(fake_input_requests) / sizeof(fake_input_requests[0])),
    fake_input_requests,       0, NULL};

enum { AUTHENTICATE = 0, BUTTON = 2, MOTION_ABSOLUTE = 9, KEYBOARD_KEY = 10 };
enum { RELEASED = 0, PRESSED = 1, BUTTON_LEFT = 0x110 };

struct input {
    struct wl_display* display;
    struct wl_proxy* fake;
    struct xkb_keymap* keymap;
};

static void global(void* data, struct wl_registry* registry, uint32_t name, const char* interface,
                   uint32_t version) {
    struct input* in = data;
    if (strcmp(interface, fake_input_interface.name) == 0 && version >= 4 && in->fake == NULL) {
        in->fake = wl_registry_bind(registry, name, &fake_input_interface, 4);
    }
}

static void global_remove(void* data, struct wl_registry* registry, uint32_t name) {
    (void)data;
    (void)registry;
    (void)name;
}

static const struct wl_registry_listener registry_listener = {global, global_remove};

/* Keys travel as evdev codes, 8 below xkb's. */
static void send_key(void* self, xkb_keycode_t code, int down) {
    struct input* in = self;
    wl_proxy_marshal_flags(in->fake, KEYBOARD_KEY, NULL, 4, 0, (uint32_t)(code - 8),
                           down ? PRESSED : RELEASED);
}

static const char* move(void* self, const char* args) {
    struct input* in = self;
    int x, y;
    if (sscanf(args, "%d %d", &x, &y) != 2) {
        return "move X Y";
    }
    wl_proxy_marshal_flags(in->fake, MOTION_ABSOLUTE, NULL, 4, 0, wl_fixed_from_int(x), wl_fixed_from_int(y));
    return NULL;
}

static const char* click(void* self, const char* args) {
    struct input* in = self;
    if (args[0] != '\0' && strcmp(args, "left") != 0) {
        return "click [left]";
    }
    wl_proxy_marshal_flags(in->fake, BUTTON, NULL, 4, 0, (uint32_t)BUTTON_LEFT, (uint32_t)PRESSED);
    wl_proxy_marshal_flags(in->fake, BUTTON, NULL, 4, 0, (uint32_t)BUTTON_LEFT, (uint32_t)RELEASED);
    return NULL;
}

int main(void) {
    struct input in = {0};
    struct xkb_context* context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
    const struct xkb_rule_names names = {"evdev", "pc105", "us", "", ""};
    in.keymap =
        context != NULL ? xkb_keymap_new_from_names(context, &names, XKB_KEYMAP_COMPILE_NO_FLAGS) : NULL;
    if (in.keymap == NULL) {
        fprintf(stderr, "fake_input: cannot make a keymap\n");
        return 1;
    }
    in.display = wl_display_connect(NULL);
    if (in.display == NULL) {
        fprintf(stderr, "fake_input: no Wayland display\n");
        return 1;
    }
    wl_registry_add_listener(wl_display_get_registry(in.display), &registry_listener, &in);
    wl_display_roundtrip(in.display);
    if (in.fake == NULL) {
        fprintf(stderr, "fake_input: the compositor offers no fake input (version 4)\n");
        return 1;
    }
    wl_proxy_marshal_flags(in.fake, AUTHENTICATE, NULL, 4, 0, "Tintaro tests", "end-to-end test input");
    if (wl_display_roundtrip(in.display) < 0) {
        fprintf(stderr, "fake_input: the compositor refused the device\n");
        return 1;
    }
    const struct input_device device = {"fake_input", in.display, in.keymap, &in, send_key, move, click};
    return input_serve(&device);
}
