#include "platform/sdl/frame_pacer.h"

#include <SDL.h>

namespace platform::sdl {

namespace {
constexpr std::uint64_t kMillisecond = 1000;
}

FramePacer::FramePacer(int frames_per_second)
    : period_(SDL_GetPerformanceFrequency() / static_cast<std::uint64_t>(frames_per_second)) {}

void FramePacer::wait() {
  const std::uint64_t frequency = SDL_GetPerformanceFrequency();
  const std::uint64_t now = SDL_GetPerformanceCounter();
  // Sleeping never spins: a return up to a millisecond early is made good by keeping the
  // cadence from the planned time rather than from the return.
  if (next_ > now) SDL_Delay(static_cast<Uint32>((next_ - now) * kMillisecond / frequency));
  next_ = (next_ + period_ > now) ? next_ + period_ : now + period_;
}

}  // namespace platform::sdl
