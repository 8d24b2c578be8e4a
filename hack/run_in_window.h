#pragma once

#include "hack/hack_options.h"

// Draws the animation into the window that `options` name, at 60 frames a second, until the
// window goes (a termination signal ends the process); returns the exit status.
int run_in_window(const HackOptions& options);
