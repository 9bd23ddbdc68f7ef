// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

struct SDL_Window;
struct _XDisplay;

namespace tintaro {

// GNOME's XWayland honours an X client's keyboard grab only for windows that
// have asked for it with the _XWAYLAND_MAY_GRAB_KEYBOARD client message
// (SDL 3 sends it; SDL 2.26 does not). Mutter keeps the request only for a
// window it already manages, so it is sent to the root window before every
// grab on the window, not once at its creation; an X server without a
// compositor behind it ignores the message. Does nothing when the window is
// not on SDL's X11 driver.
void allowXWaylandKeyboardGrab(SDL_Window* window);
void allowXWaylandKeyboardGrab(_XDisplay* display, unsigned long window);

} // namespace tintaro
