#pragma once

#include <string>

namespace platform {

// Shows a modal information box with one OK button, kept above other windows and captioned
// with the program's name, and returns once the user has dismissed it. `text` is UTF-8, as the
// program's file paths are, so a path in it shows as the user would type it.
// Where no display can be opened, writes the text as one line to standard error instead and
// returns at once.
void notify(const std::string& text);

}  // namespace platform
