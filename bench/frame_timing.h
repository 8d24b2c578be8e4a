#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <thread>
#include <vector>

// The running screensaver sleeps a frame period between frames, and a core woken from that
// sleep has lost its clock, caches, translation entries and predictors to others. Cold
// benchmarks sleep as long before each frame and time only the frame's own work.
inline constexpr std::chrono::milliseconds kIdleBetweenFrames{16};
// Enough frames for a steady median, few enough that the sleeps stay within seconds.
inline constexpr int kColdFrames = 300;

// Seconds of processor time this thread has used. A frame is timed by it rather than by the
// wall clock: on a machine that others share, time taken away by them is not the frame's.
inline double thread_seconds() {
#if defined(CLOCK_THREAD_CPUTIME_ID)
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
#else
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
#endif
}

// Runs `prepare` (untimed) then `frame` (timed) once per iteration. With `cold`, sleeps before
// each frame. Reports the median frame beside Google Benchmark's mean.
template <typename Prepare, typename Frame>
void time_frames(benchmark::State& state, bool cold, Prepare&& prepare, Frame&& frame) {
  std::vector<double> seconds;
  seconds.reserve(static_cast<std::size_t>(state.max_iterations));
  for (auto _ : state) {
    prepare();
    if (cold) std::this_thread::sleep_for(kIdleBetweenFrames);
    const double start = thread_seconds();
    frame();
    const double took = thread_seconds() - start;
    state.SetIterationTime(took);
    seconds.push_back(took);
  }
  if (seconds.empty()) return;
  const auto middle = seconds.begin() + static_cast<std::ptrdiff_t>(seconds.size() / 2);
  std::nth_element(seconds.begin(), middle, seconds.end());
  state.counters["median_us"] = *middle * 1e6;
}
