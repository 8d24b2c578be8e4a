#pragma once

// The full-screen animation. Returns when a typed character ends the frame loop; the other
// exits end the process directly.
void RunScreensaver();
