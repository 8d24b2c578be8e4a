#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "ini/vexal_ini.h"

// The eight tuning values of the screensaver as one value, their built-in values by default.
struct SettingValues {
  std::int32_t res_x = 800;
  std::int32_t res_y = 600;
  std::int32_t zoom = 2;
  std::int32_t min_color = 10;
  std::int32_t maxnumber = 60;
  std::int32_t may_die = 0;
  float maxcharge = 60.0f;
  float growth = 0.0f;
};

// The eight tuning values of the screensaver. They hold their built-in values until the first
// LoadSettings, which overwrites all eight.
extern std::int32_t res_x;      // screen width in pixels
extern std::int32_t res_y;      // screen height in pixels
extern std::int32_t zoom;       // screen pixels per field cell, each way
extern std::int32_t min_color;  // weakest field value that still counts as inside a ball
extern std::int32_t maxnumber;  // population limit for splits
extern std::int32_t may_die;    // 1: balls split and die
extern float maxcharge;         // charge limit
extern float growth;            // size of the random charge drift per frame

// The eight globals as they stand.
SettingValues current_settings();

// Sets the eight globals to `values`.
void apply_settings(const SettingValues& values);

// The settings file, beside the program. Relative on purpose: start-up makes the executable's
// folder the current directory.
inline constexpr char kSettingsFile[] = "metaballs.ini";

// Where every load and save finds "metaballs.ini": kSettingsFile until start-up has chosen
// the place (beside the program, or in the user's own settings folder; empty where no file may
// be used). While that file is missing, a `seed` file, when given, is read in its place without
// a notice, and the first save writes its content, changed, to the chosen file.
void use_settings_file(std::string path, std::string seed = {});
const std::string& settings_file();
const std::string& settings_seed();

// Reads "metaballs.ini", writing it with the built-in values first when the run's first load
// finds it missing; a later load that finds it gone uses the built-in values and writes and
// reports nothing. Returns the document the values were read from. Where memory runs out, the
// file counts as one that cannot be read: the built-in values, no document, the file untouched.
std::unique_ptr<TVexalIni> LoadSettings();

// The run mode reads its settings file once, before any window opens: what that load gave,
// for the load that the field's set-up makes once the window is up, which touches no file.
struct SettingsReading {
  SettingValues values;
  // The document's lines as its Print writes them, made before the window opens, so that even
  // a huge file's listing costs the run no more than writing its bytes. Empty where there is
  // no document, or where the listing does not fit the memory left (nothing is listed then).
  std::string listing;
};

// LoadSettings, for the rest of the run.
SettingsReading load_settings_for_run();

// Lists the lines of the reading's document on standard output.
void print_listing(const SettingsReading& reading);

// Stores the eight texts, exactly as passed, under their keys of "metaballs.ini". Keys missing
// from the file are not added. The process-wide settings do not change. Another process's save
// of the same file is waited for, a few seconds at most. False when the file could not be
// read, locked or written, also for want of memory; it then keeps its old content.
bool SaveSettings(const std::string& x, const std::string& y, const std::string& zoom_text,
                  const std::string& min_color_text, const std::string& maxnumber_text,
                  const std::string& maxcharge_text, const std::string& growth_text,
                  const std::string& may_die_text);
