#include "platform/fltk/event_wait.h"

#include <FL/Fl.H>

#include "platform/termination.h"

namespace platform {

namespace {

// How long a termination request may wait for an answer.
constexpr double kTerminationCheckSeconds = 0.1;

}  // namespace

void wait_for_events() {
  Fl::wait(kTerminationCheckSeconds);
  end_if_termination_requested();
}

}  // namespace platform
