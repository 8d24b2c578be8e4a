#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

// The running screensaver sleeps a frame period between frames, and a core woken from that
// sleep has lost its clock, caches and predictors to others. Cold benchmarks sleep as long
// before each frame and time only the frame's own work.
inline constexpr std::chrono::milliseconds kIdleBetweenFrames{16};
// Enough frames for a steady median, few enough that the sleeps stay within seconds.
inline constexpr int kColdFrames = 300;

// Runs `prepare` (untimed) then `frame` (timed) once per iteration. With `cold`, sleeps before
// each frame. Reports the median frame beside Google Benchmark's mean.
template <typename Prepare, typename Frame>
void time_frames(benchmark::State& state, bool cold, Prepare&& prepare, Frame&& frame) {
  using Clock = std::chrono::steady_clock;
  std::vector<double> seconds;
  seconds.reserve(static_cast<std::size_t>(state.max_iterations));
  for (auto _ : state) {
    prepare();
    if (cold) std::this_thread::sleep_for(kIdleBetweenFrames);
    const Clock::time_point start = Clock::now();
    frame();
    const std::chrono::duration<double> took = Clock::now() - start;
    state.SetIterationTime(took.count());
    seconds.push_back(took.count());
  }
  if (seconds.empty()) return;
  const auto middle = seconds.begin() + static_cast<std::ptrdiff_t>(seconds.size() / 2);
  std::nth_element(seconds.begin(), middle, seconds.end());
  state.counters["median_us"] = *middle * 1e6;
}
