#include <set>
#include <string_view>

#include "ini/line_reader.h"
#include "ini/vexal_ini.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/notify.h"
#include "platform/resources.h"

namespace {

constexpr std::string_view kLineEnd = "\r\n";

// Reported once a run for each file: "/s" reads its settings a second time once the
// full-screen window is up, and a second box there could be out of the keyboard's reach.
// It also covers a path that exists but cannot be read.
void report_missing(const std::string& path) {
  static std::set<std::string> reported;
  if (!reported.insert(platform::absolute_path(path)).second) return;
  platform::notify("VexalIni @ " + std::to_string(platform::millisecs()) + " > ERROR: Ini " + path +
                   " not found...");
}

}  // namespace

std::unique_ptr<TVexalIni> TVexalIni::Open(const std::string& path) {
  std::optional<std::vector<std::string>> lines;
  if (ResolveIniPath(path) != kIniPathFailed)
    if (const auto stream = platform::open_for_reading(path)) lines = read_lines(*stream);
  if (!lines) {
    report_missing(path);
    return nullptr;
  }
  auto document = std::make_unique<TVexalIni>();
  // Letter case kept: Save must write the file that was read.
  document->url = path;
  document->data = std::move(*lines);
  return document;
}

bool save_document(const TVexalIni& document) {
  if (platform::names_resource(document.url)) return false;
  const auto file = platform::begin_file_replacement(document.url);
  if (!file) return false;
  for (const auto& line : document.data)
    if (!file->write(line) || !file->write(kLineEnd)) return false;
  return file->commit();
}

// The document's own callers never look at the result; the settings store asks
// save_document instead.
int TVexalIni::Save() {
  save_document(*this);
  return 0;
}
