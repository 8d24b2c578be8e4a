#pragma once

#include <string>
#include <vector>

enum class Mode { kNone, kConfigure, kRun, kEndAtOnce };

// The mode asked for by the command line; `arguments` excludes the program's own path and
// only its first element counts.
Mode choose_mode(const std::vector<std::string>& arguments);
