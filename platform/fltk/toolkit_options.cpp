#include "platform/fltk/toolkit_options.h"

#include <FL/Fl.H>

namespace platform {
namespace {

// FLTK reads its options the first time a widget asks for one (the focus box, tooltips,
// dragging text) and keeps no public way to say that they have been read. The flag is private;
// an explicit instantiation may name it, since access is not checked there.
unsigned char* options_read_flag();

template <unsigned char* Flag>
struct OptionsReadFlag {
  friend unsigned char* options_read_flag() { return Flag; }
};
template struct OptionsReadFlag<&Fl::options_read_>;

}  // namespace

void use_built_in_fltk_options() {
  *options_read_flag() = 1;
  // FLTK's own defaults, which the files would otherwise have supplied.
  Fl::option(Fl::OPTION_ARROW_FOCUS, false);
  Fl::option(Fl::OPTION_VISIBLE_FOCUS, true);
  Fl::option(Fl::OPTION_DND_TEXT, true);
  Fl::option(Fl::OPTION_SHOW_TOOLTIPS, true);
  Fl::option(Fl::OPTION_FNFC_USES_GTK, true);
}

}  // namespace platform
