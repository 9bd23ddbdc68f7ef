// SPDX-License-Identifier: GPL-3.0-or-later

#define _GNU_SOURCE
#include "InputCommands.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

xkb_keycode_t input_keycode_of(struct xkb_keymap* keymap, const char* name) {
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
    for (xkb_keycode_t code = xkb_keymap_min_keycode(keymap);
         wanted != XKB_KEY_NoSymbol && code <= xkb_keymap_max_keycode(keymap); ++code) {
        const xkb_keysym_t* syms = NULL;
        if (xkb_keymap_key_get_syms_by_level(keymap, code, 0, 0, &syms) > 0 && syms[0] == wanted) {
            return code;
        }
    }
    return XKB_KEYCODE_INVALID;
}

static const char* key_combo(const struct input_device* d, char* combo) {
    xkb_keycode_t codes[8];
    int count = 0;
    for (char* part = strtok(combo, "+"); part != NULL; part = strtok(NULL, "+")) {
        if (count == 8) {
            return "too many keys";
        }
        codes[count] = input_keycode_of(d->keymap, part);
        if (codes[count] == XKB_KEYCODE_INVALID) {
            return "no such key";
        }
        ++count;
    }
    if (count == 0) {
        return "no key";
    }
    for (int i = 0; i < count; ++i) {
        d->key(d->self, codes[i], 1);
    }
    for (int i = count - 1; i >= 0; --i) {
        d->key(d->self, codes[i], 0);
    }
    return NULL;
}

static const char* one_key(const struct input_device* d, const char* name, int down) {
    const xkb_keycode_t code = input_keycode_of(d->keymap, name);
    if (code == XKB_KEYCODE_INVALID) {
        return "no such key";
    }
    d->key(d->self, code, down);
    return NULL;
}

static const char* run(const struct input_device* d, char* line) {
    line[strcspn(line, "\n")] = '\0';
    char* args = line + strcspn(line, " ");
    if (*args != '\0') {
        *args++ = '\0';
    }
    if (strcmp(line, "key") == 0) {
        return key_combo(d, args);
    }
    if (strcmp(line, "down") == 0 || strcmp(line, "up") == 0) {
        return one_key(d, args, strcmp(line, "down") == 0);
    }
    if (strcmp(line, "move") == 0) {
        return d->move(d->self, args);
    }
    if (strcmp(line, "click") == 0) {
        return d->click(d->self, args);
    }
    return "unknown command";
}

int input_serve(const struct input_device* d) {
    printf("ready\n");
    fflush(stdout);
    char* line = NULL;
    size_t capacity = 0;
    while (getline(&line, &capacity, stdin) > 0) {
        const char* error = run(d, line);
        if (wl_display_roundtrip(d->display) < 0) {
            fprintf(stderr, "%s: lost the compositor\n", d->name);
            free(line);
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
    wl_display_disconnect(d->display);
    return 0;
}
