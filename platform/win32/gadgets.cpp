#include "platform/gadgets.h"

#include <cstdio>

#include "platform/process.h"

// The Config window has no Win32 form yet: asking for it ends the program.
namespace platform {

Gadget create_window(const std::string&, GadgetRect) {
  std::fputs("metaballs: the Config window is not available on Windows yet\n", stderr);
  end_process();
}

Gadget create_text_field(Gadget, GadgetRect) { return kNoGadget; }
Gadget create_label(const std::string&, Gadget, GadgetRect) { return kNoGadget; }
Gadget create_check_box(const std::string&, Gadget, GadgetRect) { return kNoGadget; }
Gadget create_ok_button(const std::string&, Gadget, GadgetRect) { return kNoGadget; }
void set_gadget_text(Gadget, const std::string&) {}
std::string gadget_text(Gadget) { return {}; }
void set_check_state(Gadget, std::int32_t) {}
std::int32_t check_state(Gadget) { return 0; }
void wait_event() {}
EventKind current_event_kind() { return EventKind::kWindowClose; }
Gadget focused_gadget() { return kNoGadget; }

}  // namespace platform
