// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace tintaro {

// Whether the program is the whole session: the child's login session runs
// it alone in a kiosk compositor and says so with TINTARO_KIOSK=1. There is
// no desktop there whose shortcuts could take the keyboard, and nothing to
// show a web page in.
bool kioskSession();

} // namespace tintaro
