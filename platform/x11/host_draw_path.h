#pragma once

#include <optional>

namespace platform::x11 {

// How the host's window is drawn. GL is taken where the server may draw it with hardware and
// the context's renderer is no software rasteriser; the CPU everywhere else, and wherever GL
// fails.
enum class HostDrawPath { kGl, kCpu };

// For tests: the path that the next attach_window() takes, whatever the GL renderer is
// (nullopt: by the rule above).
void force_host_draw_path(std::optional<HostDrawPath> path);

// The path that the attached window is drawn through.
HostDrawPath host_draw_path();

}  // namespace platform::x11
