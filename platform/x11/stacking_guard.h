#pragma once

#include <vector>

#include "platform/x11/window_stack.h"

// A thread of its own, on a connection of its own, that puts the run's windows back on top as
// soon as the server tells of any window mapped, raised, restacked or circulated, also while the
// program's thread is busy with a frame: a window that another client raises every few
// milliseconds then hardly ever shows. One of the windows that another client reparents goes
// back to the root from here too.
namespace platform::x11 {

// Keeps `orders` on top from now on; a later call replaces them, on the roots of the first.
// False where no connection or thread is to be had: nothing is kept here then, and the program's
// thread keeps them on its own.
bool guard_stacking(const std::vector<StackOrder>& orders);

}  // namespace platform::x11
