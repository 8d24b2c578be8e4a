#pragma once

#include <array>
#include <chrono>
#include <string>

// The frame rate and the processor load of the process, as the readout over the frame shows
// them: measured over about a second, then shown until the next second is measured.
class FpsMeter {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr std::size_t kLines = 2;
  // Wide enough for every line the meter writes, up to "Load: 100.0%".
  static constexpr int kColumns = 12;

  // Counts a frame shown at `now`, when the process has used `cpu_seconds` of processor time
  // since it started. True when that renewed the figures.
  bool count_frame(Clock::time_point now, double cpu_seconds);

  // "FPS: 59.9" and "Load: 12.5%"; without figures until the first second is measured.
  const std::array<std::string, kLines>& lines() const { return lines_; }

 private:
  bool started_ = false;
  Clock::time_point since_;
  double cpu_since_ = 0.0;
  int frames_ = 0;
  std::array<std::string, kLines> lines_{"FPS:", "Load:"};
};
