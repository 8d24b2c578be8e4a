#pragma once

namespace platform::sdl {

// SDL's video subsystem, started as SDL_Init(SDL_INIT_VIDEO) would, but without a session bus
// started or a shader cache written behind the program's back. False where SDL cannot start
// it.
bool start_video();

}  // namespace platform::sdl
