#pragma once

// The "Config" window: shows the settings, corrects out-of-range entries and stores the texts
// on "Done!". Ends the process itself; never returns.
[[noreturn]] void RunConfigDialog();
