#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "pixels/frame_fit.h"

namespace platform {

// The polled input state of a full-screen display, fed by its backend's events and read by
// the input queries: typed characters in arrival order, held-or-pressed buttons, and the
// pointer in frame pixels.
class PolledInput {
 public:
  static constexpr int kButtonCount = 3;  // 1 left, 2 right, 3 middle

  // Forgets every character and button and takes the pointer as reported at
  // (window_x, window_y) of a window showing the frame as `fit` says.
  void reset(const pixels::FrameFit& fit, int window_x, int window_y);

  // A character the keyboard produced; 0 adds nothing. Beyond a full queue it is dropped: a
  // frame reads one character, and any one ends the run.
  void type(std::int32_t character);
  // The oldest unread character, removed; 0 when there is none.
  std::int32_t take_character();

  // Buttons outside 1 to kButtonCount are ignored.
  void press(int button);
  void release(int button);
  // True while `button` is held, and once after a press that was released before this
  // query, so a click shorter than a frame still counts.
  bool take_held(int button);

  void move_pointer(int window_x, int window_y);
  // The window now shows the frame as `fit` says, as after a change of the monitors. The
  // pointer keeps its frame position, which a changed desk is no reason to move: the backend
  // puts the system's pointer at window_x(), window_y(), where that position now lies.
  void refit(const pixels::FrameFit& fit);
  // The window now shows the frame as `fit` says, and the pointer, reported at
  // (window_x, window_y), lies there through no doing of the user's, as after a change of the
  // desk that moved it or the windows beneath it: it keeps the frame position it had, and later
  // reports count their movement from there.
  void rebase(const pixels::FrameFit& fit, int window_x, int window_y);
  int window_x() const { return window_x_; }
  int window_y() const { return window_y_; }
  int pointer_x() const { return frame_x_; }
  int pointer_y() const { return frame_y_; }

 private:
  static constexpr std::size_t kQueueCapacity = 256;

  std::array<std::int32_t, kQueueCapacity> queue_{};
  std::size_t first_ = 0;
  std::size_t count_ = 0;
  std::array<bool, kButtonCount + 1> held_{};  // [0] unused
  std::array<bool, kButtonCount + 1> pressed_{};
  pixels::FrameFit fit_;
  int window_x_ = 0;
  int window_y_ = 0;
  int frame_x_ = 0;
  int frame_y_ = 0;
  // What rebase adds, in window pixels, to a reported position: before the clamp to the
  // frame, so that moves off the window still count.
  int offset_x_ = 0;
  int offset_y_ = 0;
};

}  // namespace platform
