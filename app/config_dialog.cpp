#include "app/config_dialog.h"

#include <cstdint>
#include <initializer_list>
#include <string>

#include "platform/files.h"
#include "platform/gadgets.h"
#include "platform/notify.h"
#include "platform/process.h"
#include "settings/settings.h"
#include "settings/text_number.h"

namespace {

using platform::Gadget;
using platform::GadgetRect;

constexpr GadgetRect kWindowFrame{100, 100, 200, 110};
constexpr std::int32_t kLowestColor = 0;
constexpr std::int32_t kHighestColor = 255;
constexpr std::int32_t kLowestResolution = 0;

struct ConfigGadgets {
  Gadget x, y, zoom, min_color, maxnumber, maxcharge, growth, dynamic, done;
};

Gadget text_field(Gadget window, GadgetRect client, const std::string& text) {
  const Gadget field = platform::create_text_field(window, client);
  platform::set_gadget_text(field, text);
  return field;
}

struct LabelSpec {
  const char* text;
  GadgetRect client;
};

// Each label sits 3 pixels below the top of the field it names and ends at its left edge.
constexpr LabelSpec kLabels[] = {
    {"X:", {0, 3, 10, 20}},         {"Y:", {0, 23, 10, 20}},
    {"Zoom:", {50, 3, 30, 20}},     {"minC:", {50, 23, 30, 20}},
    {"Balls:", {110, 3, 30, 20}},   {"Charge:", {110, 23, 40, 20}},
    {"Growth:", {110, 43, 40, 20}},
};

// Creation order is the Tab order: the seven fields, the check box, the labels, "Done!".
ConfigGadgets build_window() {
  const Gadget window = platform::create_window("Config", kWindowFrame);
  ConfigGadgets gadgets{};
  gadgets.x = text_field(window, {10, 0, 30, 20}, int32_to_text(res_x));
  gadgets.y = text_field(window, {10, 20, 30, 20}, int32_to_text(res_y));
  gadgets.zoom = text_field(window, {80, 0, 20, 20}, int32_to_text(zoom));
  gadgets.min_color = text_field(window, {80, 20, 25, 20}, int32_to_text(min_color));
  gadgets.maxnumber = text_field(window, {160, 0, 30, 20}, int32_to_text(maxnumber));
  gadgets.maxcharge = text_field(window, {160, 20, 30, 20}, float_to_text(maxcharge));
  gadgets.growth = text_field(window, {160, 40, 30, 20}, float_to_text(growth));
  gadgets.dynamic = platform::create_check_box("Dynamic", window, {0, 40, 80, 20});
  platform::set_check_state(gadgets.dynamic, may_die);
  for (const LabelSpec& label : kLabels) platform::create_label(label.text, window, label.client);
  gadgets.done = platform::create_ok_button("Done!", window, {70, 60, 60, 20});
  return gadgets;
}

std::int32_t field_number(Gadget field) { return text_to_int32(platform::gadget_text(field)); }

// The numbers serve only these checks; what is saved is the text as it stands.
void correct_ranges(const ConfigGadgets& gadgets) {
  if (field_number(gadgets.min_color) < kLowestColor) {
    platform::set_gadget_text(gadgets.min_color, int32_to_text(kLowestColor));
  }
  if (field_number(gadgets.min_color) > kHighestColor) {
    platform::set_gadget_text(gadgets.min_color, int32_to_text(kHighestColor));
  }
  for (const Gadget resolution : {gadgets.x, gadgets.y}) {
    if (field_number(resolution) < kLowestResolution) {
      platform::set_gadget_text(resolution, int32_to_text(kLowestResolution));
    }
  }
}

// Names the file as the user would look for it: by its full path where it is not beside the
// program.
std::string save_failed_message() {
  const std::string& file = settings_file();
  if (file == kSettingsFile)
    return std::string("The settings could not be saved to ") + kSettingsFile +
           " in the program's folder.";
  if (file.empty()) return "The settings could not be saved.";
  return "The settings could not be saved to " + platform::absolute_path(file) + ".";
}

bool save(const ConfigGadgets& gadgets) {
  using platform::gadget_text;
  return SaveSettings(gadget_text(gadgets.x), gadget_text(gadgets.y), gadget_text(gadgets.zoom),
                      gadget_text(gadgets.min_color), gadget_text(gadgets.maxnumber),
                      gadget_text(gadgets.maxcharge), gadget_text(gadgets.growth),
                      platform::check_state(gadgets.dynamic) != 0 ? "1" : "0");
}

}  // namespace

void RunConfigDialog() {
  // Before the window, so a missing file is reported and written first.
  LoadSettings();
  const ConfigGadgets gadgets = build_window();
  for (;;) {
    // Program-set texts raise no event, so a correction never feeds itself.
    correct_ranges(gadgets);
    platform::wait_event();
    const platform::EventKind kind = platform::current_event_kind();
    if (kind == platform::EventKind::kWindowClose) platform::end_process();
    // Which gadget acted is not asked: an action counts only while "Done!" holds the focus.
    if (kind == platform::EventKind::kGadgetAction && platform::focused_gadget() == gadgets.done) {
      // Common where the program sits in a folder its user may not write to.
      if (!save(gadgets)) platform::notify(save_failed_message());
      platform::end_process();
    }
  }
}
