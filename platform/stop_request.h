#pragma once

namespace platform {

// From now on SIGTERM, SIGINT and SIGHUP only note a request to stop, which a frame loop checks
// once a frame, so the process ends on its own terms with exit status 0.
void watch_stop_requests();

// True once one of those signals has arrived.
bool stop_requested();

}  // namespace platform
