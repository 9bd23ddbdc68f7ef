// SPDX-License-Identifier: GPL-3.0-or-later

/* Keys and the pointer for end-to-end tests under KWin, through its fake
 * input protocol (org_kde_kwin_fake_input), which KWin offers to a client it
 * trusts (for the test: every client, with KWIN_WAYLAND_NO_PERMISSION_CHECKS).
 * The same commands and answers as virtual_input, one a line on standard
 * input, each answered "ok" once KWin has received it, or "error: ...":
 *   key COMBO       super, alt+Tab, alt+F2, ctrl+x...: the modifiers go down
 *                   in order, the key goes down and up, the modifiers up
 *   down KEY / up KEY
 *   move X Y        the pointer to X,Y of the screen
 *   click           the left button down, then up
 * KWin keeps the modifier state of its own keyboard, so unlike the wlroots
 * protocol no keymap is sent; keys travel as evdev codes, looked up in the
 * default US keymap.
 *
 * usage: fake_input */

#define _GNU_SOURCE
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

/* The evdev code of the first key whose unshifted symbol is the one named. */
static int evdev_code_of(struct input* in, const char* name) {
    static const char* const aliases[][2] = {
        {"super", "Super_L"}, {"alt", "Alt_L"}, {"ctrl", "Control_L"}, {"shift", "Shift_L"}};
    for (size_t i = 0; i < sizeof(aliases) / sizeof(aliases[0]); ++i) {
        if (strcmp(name, aliases[i][0]) == 0) {
            name = aliases[i][1];
        }
    }
    xkb_keysym_t wanted = xkb_keysym_from_name(name, XKB_KEYSYM_NO_FLAGS);
    if (wanted == XKB_KEY_NoSymbol) {
        wanted = xkb_keysym_from_name(name, XKB_KEYSYM_CASE_INSENSITIVE);
    }
    for (xkb_keycode_t code = xkb_keymap_min_keycode(in->keymap);
         wanted != XKB_KEY_NoSymbol && code <= xkb_keymap_max_keycode(in->keymap); ++code) {
        const xkb_keysym_t* syms = NULL;
        if (xkb_keymap_key_get_syms_by_level(in->keymap, code, 0, 0, &syms) > 0 && syms[0] == wanted) {
            return (int)code - 8;
        }
    }
    return -1;
}

static void send_key(struct input* in, int code, int down) {
    wl_proxy_marshal_flags(in->fake, KEYBOARD_KEY, NULL, 4, 0, (uint32_t)code, down ? PRESSED : RELEASED);
}

static const char* key_combo(struct input* in, char* combo) {
    int codes[8];
    int count = 0;
    for (char* part = strtok(combo, "+"); part != NULL; part = strtok(NULL, "+")) {
        if (count == 8) {
            return "too many keys";
        }
        if ((codes[count] = evdev_code_of(in, part)) < 0) {
            return "no such key";
        }
        ++count;
    }
    if (count == 0) {
        return "no key";
    }
    for (int i = 0; i < count; ++i) {
        send_key(in, codes[i], 1);
    }
    for (int i = count - 1; i >= 0; --i) {
        send_key(in, codes[i], 0);
    }
    return NULL;
}

static const char* one_key(struct input* in, const char* name, int down) {
    const int code = evdev_code_of(in, name);
    if (code < 0) {
        return "no such key";
    }
    send_key(in, code, down);
    return NULL;
}

static const char* move(struct input* in, const char* args) {
    int x, y;
    if (sscanf(args, "%d %d", &x, &y) != 2) {
        return "move X Y";
    }
    wl_proxy_marshal_flags(in->fake, MOTION_ABSOLUTE, NULL, 4, 0, wl_fixed_from_int(x), wl_fixed_from_int(y));
    return NULL;
}

static const char* click(struct input* in) {
    wl_proxy_marshal_flags(in->fake, BUTTON, NULL, 4, 0, (uint32_t)BUTTON_LEFT, (uint32_t)PRESSED);
    wl_proxy_marshal_flags(in->fake, BUTTON, NULL, 4, 0, (uint32_t)BUTTON_LEFT, (uint32_t)RELEASED);
    return NULL;
}

static const char* run(struct input* in, char* line) {
    line[strcspn(line, "\n")] = '\0';
    char* args = line + strcspn(line, " ");
    if (*args != '\0') {
        *args++ = '\0';
    }
    if (strcmp(line, "key") == 0) {
        return key_combo(in, args);
    }
    if (strcmp(line, "down") == 0 || strcmp(line, "up") == 0) {
        return one_key(in, args, strcmp(line, "down") == 0);
    }
    if (strcmp(line, "move") == 0) {
        return move(in, args);
    }
    if (strcmp(line, "click") == 0) {
        return click(in);
    }
    return "unknown command";
}

int main(void) {
    struct input in = {0};
    struct xkb_context* context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
    const struct xkb_rule_names names = {"evdev", "pc105", "us", "", ""};
    in.keymap = context != NULL ? xkb_keymap_new_from_names(context, &names, XKB_KEYMAP_COMPILE_NO_FLAGS) : NULL;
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
    printf("ready\n");
    fflush(stdout);
    char* line = NULL;
    size_t capacity = 0;
    while (getline(&line, &capacity, stdin) > 0) {
        const char* error = run(&in, line);
        if (wl_display_roundtrip(in.display) < 0) {
            fprintf(stderr, "fake_input: lost the compositor\n");
            return 1;
        }
        if (error != NULL) {
            printf("error: %s\n", error);
        } else {
            printf("ok\n");
        }
        fflush(stdout);
    }
    free(line);
    wl_display_disconnect(in.display);
    return 0;
}
