#include "app/run_screensaver.h"

// Placeholder until the frame loop exists.
void RunScreensaver() {}
