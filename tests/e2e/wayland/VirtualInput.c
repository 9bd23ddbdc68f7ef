// SPDX-License-Identifier: GPL-3.0-or-later

/* One keyboard and one pointer for end-to-end tests under a wlroots
 * compositor (sway), attached for the whole run: a program started after this
 * helper finds a seat with a keyboard that has a real keymap and a pointer,
 * from its start to its end. (A helper that comes and goes with each key, as
 * wtype does, leaves the seat without a keymap between keys, and SDL 2.26
 * crashes on such a seat.)
 *
 * Reads the commands of InputCommands.h; X,Y of `move` lie in the
 * WIDTH x HEIGHT layout.
 *
 * usage: virtual_input WIDTH HEIGHT */

#define _GNU_SOURCE
#include "InputCommands.h"
#include "InputProtocols.h"

#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/mman.h>
#include <time.h>
#include <unistd.h>
#include <xkbcommon/xkbcommon.h>

enum { KEY_UP = 0, KEY_DOWN = 1, BUTTON_LEFT = 0x110, BUTTON_RIGHT = 0x111, BUTTON_MIDDLE = 0x112 };

struct input {
    struct wl_display* display;
    struct wl_seat* seat;
    struct wl_proxy* keyboard_manager;
    struct wl_proxy* pointer_manager;
    struct wl_proxy* keyboard;
    struct wl_proxy* pointer;
    struct xkb_keymap* keymap;
    struct xkb_state* state;
    uint32_t width, height;
};

static uint32_t now_ms(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (uint32_t)(t.tv_sec * 1000 + t.tv_nsec / 1000000);
}

static void global(void* data, struct wl_registry* registry, uint32_t name, const char* interface,
                   uint32_t version) {
    struct input* in = data;
    (void)version;
    if (strcmp(interface, wl_seat_interface.name) == 0 && in->seat == NULL) {
        in->seat = wl_registry_bind(registry, name, &wl_seat_interface, 1);
    } else if (strcmp(interface, virtual_keyboard_manager_interface.name) == 0) {
        in->keyboard_manager = wl_registry_bind(registry, name, &virtual_keyboard_manager_interface, 1);
    } else if (strcmp(interface, virtual_pointer_manager_interface.name) == 0) {
        in->pointer_manager = wl_registry_bind(registry, name, &virtual_pointer_manager_interface, 1);
    }
}

static void global_remove(void* data, struct wl_registry* registry, uint32_t name) {
    (void)data;
    (void)registry;
    (void)name;
}

static const struct wl_registry_listener registry_listener = {global, global_remove};

/* The keymap goes to the compositor as a file it maps: the text with its
 * terminating zero. */
static int send_keymap(struct input* in) {
    struct xkb_context* context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
    const struct xkb_rule_names names = {"evdev", "pc105", "us", "", ""};
    in->keymap =
        context != NULL ? xkb_keymap_new_from_names(context, &names, XKB_KEYMAP_COMPILE_NO_FLAGS) : NULL;
    if (in->keymap == NULL) {
        return -1;
    }
    in->state = xkb_state_new(in->keymap);
    char* text = xkb_keymap_get_as_string(in->keymap, XKB_KEYMAP_FORMAT_TEXT_V1);
    const size_t size = strlen(text) + 1;
    int fd = memfd_create("keymap", MFD_CLOEXEC);
    if (fd < 0 || write(fd, text, size) != (ssize_t)size) {
        free(text);
        return -1;
    }
    free(text);
    wl_proxy_marshal_flags(in->keyboard, KEYBOARD_KEYMAP, NULL, 1, 0, XKB_KEYMAP_FORMAT_TEXT_V1, fd,
                           (uint32_t)size);
    close(fd);
    return 0;
}

/* A key event, then the modifier state it leaves: the compositor takes the
 * modifiers of a virtual keyboard from its client, not from its keys. */
static void send_key(void* self, xkb_keycode_t code, int down) {
    struct input* in = self;
    wl_proxy_marshal_flags(in->keyboard, KEYBOARD_KEY, NULL, 1, 0, now_ms(), code - 8,
                           down ? KEY_DOWN : KEY_UP);
    xkb_state_update_key(in->state, code, down ? XKB_KEY_DOWN : XKB_KEY_UP);
    wl_proxy_marshal_flags(in->keyboard, KEYBOARD_MODIFIERS, NULL, 1, 0,
                           xkb_state_serialize_mods(in->state, XKB_STATE_MODS_DEPRESSED),
                           xkb_state_serialize_mods(in->state, XKB_STATE_MODS_LATCHED),
                           xkb_state_serialize_mods(in->state, XKB_STATE_MODS_LOCKED),
                           xkb_state_serialize_layout(in->state, XKB_STATE_LAYOUT_EFFECTIVE));
}

static const char* move(void* self, const char* args) {
    struct input* in = self;
    unsigned x, y;
    if (sscanf(args, "%u %u", &x, &y) != 2 || x > in->width || y > in->height) {
        return "move X Y, inside the layout";
    }
    wl_proxy_marshal_flags(in->pointer, POINTER_MOTION_ABSOLUTE, NULL, 1, 0, now_ms(), x, y, in->width,
                           in->height);
    wl_proxy_marshal_flags(in->pointer, POINTER_FRAME, NULL, 1, 0);
    return NULL;
}

static const char* click(void* self, const char* args) {
    struct input* in = self;
    uint32_t button = BUTTON_LEFT;
    if (strcmp(args, "right") == 0) {
        button = BUTTON_RIGHT;
    } else if (strcmp(args, "middle") == 0) {
        button = BUTTON_MIDDLE;
    } else if (args[0] != '\0' && strcmp(args, "left") != 0) {
        return "click [left|right|middle]";
    }
    for (int down = 1; down >= 0; --down) {
        wl_proxy_marshal_flags(in->pointer, POINTER_BUTTON, NULL, 1, 0, now_ms(), button, (uint32_t)down);
        wl_proxy_marshal_flags(in->pointer, POINTER_FRAME, NULL, 1, 0);
    }
    return NULL;
}

int main(int argc, char** argv) {
    struct input in = {0};
    if (argc != 3 || (in.width = (uint32_t)atoi(argv[1])) == 0 ||
        (in.height = (uint32_t)atoi(argv[2])) == 0) {
        fprintf(stderr, "usage: %s WIDTH HEIGHT\n", argv[0]);
        return 2;
    }
    in.display = wl_display_connect(NULL);
    if (in.display == NULL) {
        fprintf(stderr, "virtual_input: no Wayland display\n");
        return 1;
    }
    wl_registry_add_listener(wl_display_get_registry(in.display), &registry_listener, &in);
    wl_display_roundtrip(in.display);
    if (in.seat == NULL || in.keyboard_manager == NULL || in.pointer_manager == NULL) {
        fprintf(stderr,
                "virtual_input: the compositor offers no seat, virtual keyboard or virtual pointer\n");
        return 1;
    }
    in.keyboard = wl_proxy_marshal_flags(in.keyboard_manager, KEYBOARD_MANAGER_CREATE,
                                         &virtual_keyboard_interface, 1, 0, in.seat, NULL);
    in.pointer = wl_proxy_marshal_flags(in.pointer_manager, POINTER_MANAGER_CREATE,
                                        &virtual_pointer_interface, 1, 0, in.seat, NULL);
    if (send_keymap(&in) != 0) {
        fprintf(stderr, "virtual_input: cannot make a keymap\n");
        return 1;
    }
    if (wl_display_roundtrip(in.display) < 0) {
        fprintf(stderr, "virtual_input: the compositor refused the devices\n");
        return 1;
    }
    const struct input_device device = {"virtual_input", in.display, in.keymap, &in, send_key, move, click};
    return input_serve(&device);
}
