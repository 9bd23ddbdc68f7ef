// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "scene/SceneContext.h"

namespace tintaro {

// While the desktop is known not to let the book hold the keyboard, a sign
// in a corner of the screen shown tells a grown-up so, and the information
// panel offers a button that asks the desktop again. Both go as soon as the
// keyboard is held (or nothing is known yet).
void updateGuardNotice(SceneContext& f);

void registerGuardNotice(SceneContext& f);

} // namespace tintaro
