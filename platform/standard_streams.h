#pragma once

namespace platform {

// Gives each of the standard descriptors (input, output, error) that the program was started
// without the null device. Called first thing: otherwise the next file, socket or display
// connection opened takes the closed one's number, and the listing is written into it.
void fill_closed_standard_streams();

}  // namespace platform
