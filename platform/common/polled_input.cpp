/*
 * Implements the polled input state: a ring buffer of characters, held and pressed flags for each
 * button, and a pointer kept in both window and frame coordinates. move_pointer maps window
 * positions through fit_ plus the offsets that rebase sets, while refit clears those offsets and
 * maps the frame position back to the window.
 */
#include "platform/common/polled_input.h"

namespace platform {

namespace {

bool known_button(int button) { return button >= 1 && button <= PolledInput::kButtonCount; }

}  // namespace

// Starts from a default-built state, clearing the queue, buttons and offsets, so the pointer maps
// with no offset.
void PolledInput::reset(const pixels::FrameFit& fit, int window_x, int window_y) {
  *this = PolledInput{};
  fit_ = fit;
  move_pointer(window_x, window_y);
}

void PolledInput::type(std::int32_t character) {
  if (character == 0 || count_ == kQueueCapacity) return;
  // The slot after the last character, wrapping: with first_ 250 and 10 queued, this writes slot
  // 4.
  queue_[(first_ + count_) % kQueueCapacity] = character;
  ++count_;
}

std::int32_t PolledInput::take_character() {
  if (count_ == 0) return 0;
  const std::int32_t character = queue_[first_];
  first_ = (first_ + 1) % kQueueCapacity;
  --count_;
  return character;
}

void PolledInput::press(int button) {
  if (!known_button(button)) return;
  held_[button] = true;
  pressed_[button] = true;
}

void PolledInput::release(int button) {
  if (known_button(button)) held_[button] = false;
}

bool PolledInput::take_held(int button) {
  if (!known_button(button)) return false;
  // A press released before the query still reads true once, since pressed_ is only cleared here.
  const bool held = held_[button] || pressed_[button];
  pressed_[button] = false;
  return held;
}

void PolledInput::move_pointer(int window_x, int window_y) {
  window_x_ = window_x;
  window_y_ = window_y;
  frame_x_ = pixels::window_to_frame_x(fit_, window_x + offset_x_);
  frame_y_ = pixels::window_to_frame_y(fit_, window_y + offset_y_);
}

void PolledInput::refit(const pixels::FrameFit& fit) {
  fit_ = fit;
  // The backend puts the pointer on its frame pixel, so nothing lies between the two any more.
  offset_x_ = 0;
  offset_y_ = 0;
  window_x_ = pixels::frame_to_window_x(fit_, frame_x_);
  window_y_ = pixels::frame_to_window_y(fit_, frame_y_);
}

void PolledInput::rebase(const pixels::FrameFit& fit, int window_x, int window_y) {
  fit_ = fit;
  window_x_ = window_x;
  window_y_ = window_y;
  // As if the pointer had been put on its frame pixel, where that lies now.
  offset_x_ = pixels::frame_to_window_x(fit_, frame_x_) - window_x;
  offset_y_ = pixels::frame_to_window_y(fit_, frame_y_) - window_y;
}

}  // namespace platform
