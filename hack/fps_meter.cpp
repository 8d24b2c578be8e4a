/*
 * Counts frames and, once a second or more has passed, rewrites both readout lines from that count
 * and from the processor time used since the last renewal.
 */
#include "hack/fps_meter.h"

#include <cstdio>

namespace {

constexpr auto kMeasuringTime = std::chrono::seconds(1);

std::string figure(const char* format, double value) {
  char text[32];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

}  // namespace

bool FpsMeter::count_frame(Clock::time_point now, double cpu_seconds) {
  // The first call only records the starting time and processor time, and counts no frame.
  if (!started_) {
    started_ = true;
    since_ = now;
    cpu_since_ = cpu_seconds;
    return false;
  }
  ++frames_;
  if (now - since_ < kMeasuringTime) return false;
  const double seconds = std::chrono::duration<double>(now - since_).count();
  lines_[0] = figure("FPS: %.1f", frames_ / seconds);
  lines_[1] = figure("Load: %.1f%%", 100.0 * (cpu_seconds - cpu_since_) / seconds);
  since_ = now;
  cpu_since_ = cpu_seconds;
  frames_ = 0;
  return true;
}
