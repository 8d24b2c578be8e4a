#include "platform/gadgets.h"

#include <FL/Enumerations.H>
#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>

#include <algorithm>
#include <cstdio>
#include <deque>
#include <vector>

#include "platform/fltk/event_wait.h"
#include "platform/fltk/fltk_display.h"
#include "platform/fltk/utf8_to_latin1.h"
#include "platform/fltk/window_frame.h"
#include "platform/process.h"
#include "platform/text.h"

namespace platform {
namespace {

// Pixel height of every gadget's text: small enough that each label fits its box (with DejaVu
// Sans, "Zoom:" takes all 30 pixels of its box at this size) and a line fits a 20-pixel field.
constexpr Fl_Fontsize kFontSize = 9;

std::vector<Fl_Widget*> gadgets;  // indexed by Gadget::id
std::deque<EventKind> queued_events;
EventKind current_kind = EventKind::kOther;

void queue_action(Fl_Widget*, void*) { queued_events.push_back(EventKind::kGadgetAction); }
void queue_close(Fl_Widget*, void*) { queued_events.push_back(EventKind::kWindowClose); }

Fl_Widget& widget(Gadget gadget) { return *gadgets.at(static_cast<std::size_t>(gadget.id)); }

Gadget remember(Fl_Widget* created) {
  gadgets.push_back(created);
  return Gadget{static_cast<std::int32_t>(gadgets.size() - 1)};
}

// Adds a gadget to the window; creation order is FLTK's child order, which Tab follows.
Gadget place(Fl_Widget* created, Gadget window) {
  auto& parent = dynamic_cast<Fl_Window&>(widget(window));
  parent.add(created);
  created->labelsize(kFontSize);
  parent.redraw();
  return remember(created);
}

Gadget place_with_text(Fl_Widget* created, Gadget window, const std::string& text) {
  const Gadget gadget = place(created, window);
  set_gadget_text(gadget, text);
  return gadget;
}

bool enter_key_alone() {
  const bool enter = Fl::event_key() == FL_Enter || Fl::event_key() == FL_KP_Enter;
  return enter && (Fl::event_state() & (FL_SHIFT | FL_CTRL | FL_ALT | FL_META)) == 0;
}

// FLTK's windows move the focus on with Enter; here Enter does nothing unless the OK button,
// which sees keys before its window, has the focus.
class DialogWindow : public Fl_Window {
 public:
  DialogWindow(int x, int y, int w, int h) : Fl_Window(x, y, w, h) {}

  int handle(int event) override {
    if (event == FL_KEYBOARD && enter_key_alone()) return 1;
    return Fl_Window::handle(event);
  }
};

// FLTK indents left-aligned labels by 3 pixels and centres them vertically; static text
// starts at the top-left corner of its box instead, which is what the layout counts on.
class PlainLabel : public Fl_Box {
 public:
  PlainLabel(int x, int y, int w, int h) : Fl_Box(FL_NO_BOX, x, y, w, h, nullptr) {}

 protected:
  void draw() override {
    fl_font(labelfont(), labelsize());
    fl_color(active_r() ? labelcolor() : fl_inactive(labelcolor()));
    fl_draw(label(), x(), y(), w(), h(), FL_ALIGN_TOP_LEFT | FL_ALIGN_INSIDE | FL_ALIGN_CLIP,
            nullptr, 0);
  }
};

// A plain button, not the default one: FLTK's own buttons answer Space only, and its return
// button would also take Enter typed into another gadget.
class OkButton : public Fl_Button {
 public:
  OkButton(int x, int y, int w, int h) : Fl_Button(x, y, w, h) {}

  int handle(int event) override {
    if (event == FL_KEYBOARD && Fl::focus() == this && enter_key_alone()) {
      simulate_key_action();
      do_callback();
      return 1;
    }
    return Fl_Button::handle(event);
  }
};

}  // namespace

Gadget create_window(const std::string& title, GadgetRect frame) {
  if (!open_fltk_display()) {
    std::fputs("metaballs: no display to show the Config window on\n", stderr);
    end_process();
  }
  auto* window = new DialogWindow(frame.x, frame.y, frame.w, frame.h);
  window->end();
  window->copy_label(latin1_to_utf8(title).c_str());
  window->resizable(nullptr);  // the gadgets keep their client positions and sizes
  window->callback(queue_close);
  window->show();
  // Before the window manager takes the window on: some read the frame hints only then.
  request_dialog_frame(*window);
  // It publishes its frame sizes by the time the window is first exposed.
  window->wait_for_expose();
  fit_outer_frame(*window, frame.x, frame.y, frame.w, frame.h);
  // Again, since FLTK rewrote the hints with the new size limits.
  request_dialog_frame(*window);
  return remember(window);
}

Gadget create_text_field(Gadget window, GadgetRect client) {
  auto* field = new Fl_Input(client.x, client.y, client.w, client.h);
  field->textsize(kFontSize);
  // Every edit, but not a text the program sets: value() raises no callback.
  field->when(FL_WHEN_CHANGED);
  field->callback(queue_action);
  return place(field, window);
}

Gadget create_label(const std::string& text, Gadget window, GadgetRect client) {
  return place_with_text(new PlainLabel(client.x, client.y, client.w, client.h), window, text);
}

Gadget create_check_box(const std::string& text, Gadget window, GadgetRect client) {
  auto* box = new Fl_Check_Button(client.x, client.y, client.w, client.h);
  box->callback(queue_action);
  return place_with_text(box, window, text);
}

Gadget create_ok_button(const std::string& text, Gadget window, GadgetRect client) {
  auto* button = new OkButton(client.x, client.y, client.w, client.h);
  button->callback(queue_action);
  return place_with_text(button, window, text);
}

void set_gadget_text(Gadget gadget, const std::string& text) {
  const std::string utf8 = latin1_to_utf8(text);
  if (auto* field = dynamic_cast<Fl_Input*>(&widget(gadget))) {
    field->value(utf8.c_str(), static_cast<int>(utf8.size()));
    field->position(0);  // show the start of a text wider than the field
  } else {
    widget(gadget).copy_label(utf8.c_str());
    widget(gadget).redraw_label();
  }
}

std::string gadget_text(Gadget gadget) {
  if (auto* field = dynamic_cast<Fl_Input*>(&widget(gadget))) {
    return utf8_to_latin1(std::string(field->value(), static_cast<std::size_t>(field->size())));
  }
  const char* label = widget(gadget).label();
  return utf8_to_latin1(label ? label : "");
}

void set_check_state(Gadget check_box, std::int32_t state) {
  dynamic_cast<Fl_Check_Button&>(widget(check_box)).value(state != 0 ? 1 : 0);
}

std::int32_t check_state(Gadget check_box) {
  return dynamic_cast<Fl_Check_Button&>(widget(check_box)).value() != 0 ? 1 : 0;
}

void wait_event() {
  while (queued_events.empty()) wait_for_events();
  current_kind = queued_events.front();
  queued_events.pop_front();
}

EventKind current_event_kind() { return current_kind; }

Gadget focused_gadget() {
  const auto found = std::find(gadgets.begin(), gadgets.end(), Fl::focus());
  if (Fl::focus() == nullptr || found == gadgets.end()) return kNoGadget;
  return Gadget{static_cast<std::int32_t>(found - gadgets.begin())};
}

}  // namespace platform
