#pragma once

#include <SDL.h>

#include <vector>

namespace platform::sdl {

// The primary monitor and the others.
struct Desk {
  SDL_Rect primary{};
  std::vector<SDL_Rect> others;

  bool operator==(const Desk& other) const;
};

// The desk as RandR has it now where the desk is watched, else as SDL listed its displays when
// it started, display `primary_index` the primary.
Desk desk_now(int primary_index);

}  // namespace platform::sdl
