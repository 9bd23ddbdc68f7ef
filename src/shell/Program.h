// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "shell/FormaMain.h"

#include <string>

namespace tintaro {

// Gives every element of the window its handlers.
void registerHandlers(FormaMain& f);

// Creates the window, runs the start-up sequence and then the event loop
// until the program ends; returns the exit status. Returns 0 at once, having
// touched nothing, when another copy is running. `language` is the code of
// the pictures' language (Languages.h), empty for English.
int runProgram(Platform& platform, const std::string& language = "");

} // namespace tintaro
