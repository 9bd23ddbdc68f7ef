// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/posix/KioskSession.h"

#include <cstdlib>
#include <cstring>

namespace tintaro {

bool kioskSession() {
    const char* value = std::getenv("TINTARO_KIOSK");
    return value != nullptr && std::strcmp(value, "1") == 0;
}

} // namespace tintaro
