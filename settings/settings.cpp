#include "settings/settings.h"

#include <new>

#include "platform/files.h"
#include "platform/settings_location.h"
#include "settings/text_number.h"

namespace {
constexpr SettingValues kBuiltIn;
}

std::int32_t res_x = kBuiltIn.res_x;
std::int32_t res_y = kBuiltIn.res_y;
std::int32_t zoom = kBuiltIn.zoom;
std::int32_t min_color = kBuiltIn.min_color;
std::int32_t maxnumber = kBuiltIn.maxnumber;
std::int32_t may_die = kBuiltIn.may_die;
float maxcharge = kBuiltIn.maxcharge;
float growth = kBuiltIn.growth;

SettingValues current_settings() {
  return {res_x, res_y, zoom, min_color, maxnumber, may_die, maxcharge, growth};
}

void apply_settings(const SettingValues& values) {
  res_x = values.res_x;
  res_y = values.res_y;
  zoom = values.zoom;
  min_color = values.min_color;
  maxnumber = values.maxnumber;
  may_die = values.may_die;
  maxcharge = values.maxcharge;
  growth = values.growth;
}

namespace {

constexpr char kResolution[] = "Resolution";
constexpr char kMetaballs[] = "Metaballs";

std::string path_of(const char* group, const char* key) { return std::string(group) + "/" + key; }

// The file a first run writes. Each key goes in directly below its header, so the file lists
// them in reverse. Written only by the load that decides the file's state, so a file that
// vanished for a moment during a run is never written over.
std::unique_ptr<TVexalIni> default_document(bool write) {
  auto document = std::make_unique<TVexalIni>();
  if (!settings_file().empty()) document->AddURL(settings_file());
  document->AddGroup(kResolution);
  document->AddKey(kResolution, "x", "800");
  document->AddKey(kResolution, "y", "600");
  document->AddKey(kResolution, "zoom", "2");
  document->AddKey(kResolution, "min_color", "10");
  document->AddGroup(kMetaballs);
  document->AddKey(kMetaballs, "maxnumber", "60");
  document->AddKey(kMetaballs, "maxcharge", "60.0");
  document->AddKey(kMetaballs, "growth", "0.0");
  document->AddKey(kMetaballs, "may_die", "0");
  if (!write || document->url.empty()) return document;
  // A user's own settings folder may not be there yet on a first run.
  platform::make_folders_for(document->url);
  document->Save();
  return document;
}

// The chosen file's document; where that file is missing and a seed is given, the seed's,
// read quietly and bound for the chosen file. None when neither could be read.
std::unique_ptr<TVexalIni> open_settings() {
  const std::string& file = settings_file();
  const std::string& seed = settings_seed();
  if (seed.empty() || ResolveIniPath(file) != kIniPathFailed) return TVexalIni::Open(file);
  auto document = TVexalIni::Open(seed);
  if (document) document->url = file;
  return document;
}

std::unique_ptr<TVexalIni> load_settings(bool deciding) {
  auto document = settings_file().empty() ? nullptr : open_settings();
  // Also when the file exists but could not be read: AddURL then refuses the path, so Save
  // has nowhere to write and the unreadable file stays untouched.
  if (!document) document = default_document(deciding);
  const auto integer = [&](const char* group, const char* key) {
    return text_to_int32(document->GetValue(path_of(group, key)));
  };
  const auto real = [&](const char* group, const char* key) {
    return text_to_float(document->GetValue(path_of(group, key)));
  };
  res_x = integer(kResolution, "x");
  res_y = integer(kResolution, "y");
  zoom = integer(kResolution, "zoom");
  maxcharge = real(kMetaballs, "maxcharge");
  maxnumber = integer(kMetaballs, "maxnumber");
  growth = real(kMetaballs, "growth");
  min_color = integer(kResolution, "min_color");
  may_die = integer(kMetaballs, "may_die");
  return document;
}

bool save_settings(const std::string& x, const std::string& y, const std::string& zoom_text,
                   const std::string& min_color_text, const std::string& maxnumber_text,
                   const std::string& maxcharge_text, const std::string& growth_text,
                   const std::string& may_die_text) {
  if (settings_file().empty()) return false;
  // Held from the read to the write, so that another process's save cannot come between.
  const auto lock = platform::lock_for_update(settings_file());
  if (!lock) return false;
  const auto document = open_settings();
  if (!document) return false;
  document->SetValue(path_of(kResolution, "x"), x);
  document->SetValue(path_of(kResolution, "y"), y);
  document->SetValue(path_of(kResolution, "zoom"), zoom_text);
  document->SetValue(path_of(kResolution, "min_color"), min_color_text);
  document->SetValue(path_of(kMetaballs, "maxnumber"), maxnumber_text);
  document->SetValue(path_of(kMetaballs, "maxcharge"), maxcharge_text);
  document->SetValue(path_of(kMetaballs, "growth"), growth_text);
  document->SetValue(path_of(kMetaballs, "may_die"), may_die_text);
  // A seed's content goes to the user's own file, whose folder may not be there yet.
  platform::make_folders_for(document->url);
  return save_document(*document);
}

}  // namespace

// Memory that runs out anywhere in a load or a save counts as a file that cannot be read: the
// built-in values, the notice, and the file left as it was.
std::unique_ptr<TVexalIni> LoadSettings() {
  bool deciding = true;
  try {
    deciding = !opened_before(settings_file());
    return load_settings(deciding);
  } catch (const std::bad_alloc&) {
    apply_settings(kBuiltIn);
  }
  try {
    if (deciding) report_unreadable(settings_file());
  } catch (const std::bad_alloc&) {
  }
  return nullptr;
}

bool SaveSettings(const std::string& x, const std::string& y, const std::string& zoom_text,
                  const std::string& min_color_text, const std::string& maxnumber_text,
                  const std::string& maxcharge_text, const std::string& growth_text,
                  const std::string& may_die_text) {
  try {
    return save_settings(x, y, zoom_text, min_color_text, maxnumber_text, maxcharge_text,
                         growth_text, may_die_text);
  } catch (const std::bad_alloc&) {
    return false;
  }
}
