#pragma once

#include <X11/Xlib.h>

#include <vector>

namespace platform::x11 {

// Windows that lie on top of the other children of `root`, topmost first.
struct StackOrder {
  Window root = None;
  std::vector<Window> top_down;
};

// Whether every order lies so, as the server has it now; any connection to the server will do.
bool stacked_on_top(::Display* display, const std::vector<StackOrder>& orders);

// Raises the windows of every order above the other children of its root, in that order.
void put_on_top(::Display* display, const std::vector<StackOrder>& orders);

}  // namespace platform::x11
