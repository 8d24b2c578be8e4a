/*
 * Checks and restores the top of each root's stacking order. XQueryTree lists children bottom to
 * top, so on_top reads the last entries backwards against top_down.
 */
#include "platform/x11/window_stack.h"

namespace platform::x11 {

namespace {

bool on_top(::Display* display, const StackOrder& order) {
  Window root = None, parent = None;
  Window* children = nullptr;
  unsigned int count = 0;
  // Nothing to go by where the root cannot be asked; the next notice asks again.
  if (!XQueryTree(display, order.root, &root, &parent, &children, &count)) return true;
  // Fewer children than windows to check can never match; e.g. 3 windows and 2 children gives
  // false without reading.
  bool top = count >= order.top_down.size();
  for (std::size_t i = 0; top && i < order.top_down.size(); ++i)
    top = children[count - 1 - i] == order.top_down[i];
  if (children) XFree(children);
  return top;
}

}  // namespace

bool stacked_on_top(::Display* display, const std::vector<StackOrder>& orders) {
  for (const StackOrder& order : orders)
    if (!order.top_down.empty() && !on_top(display, order)) return false;
  return true;
}

void put_on_top(::Display* display, const std::vector<StackOrder>& orders) {
  for (StackOrder order : orders) {
    if (order.top_down.empty()) continue;
    XRaiseWindow(display, order.top_down.front());
    // XRestackWindows stacks each window just below the one before it, so after the raise the
    // whole list sits on top.
    XRestackWindows(display, order.top_down.data(), static_cast<int>(order.top_down.size()));
  }
  XFlush(display);
}

}  // namespace platform::x11
