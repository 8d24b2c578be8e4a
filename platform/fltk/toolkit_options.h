#pragma once

namespace platform {

// Gives FLTK its built-in global options without reading its preference files, which FLTK 1.3
// writes back whenever it reads them: ~/.fltk/fltk.org/fltk.prefs and, as root,
// /etc/fltk/fltk.org/fltk.prefs. Called before the first widget asks for an option.
void use_built_in_fltk_options();

}  // namespace platform
