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

std::set<std::string>& opened_files() {
  static std::set<std::string> opened;
  return opened;
}

// Also for a path that exists but cannot be read.
void report_missing(const std::string& path) {
  platform::notify("VexalIni @ " + std::to_string(platform::millisecs()) + " > ERROR: Ini " + path +
                   " not found...");
}

}  // namespace

bool opened_before(const std::string& path) {
  return opened_files().contains(platform::absolute_path(path));
}

std::unique_ptr<TVexalIni> TVexalIni::Open(const std::string& path) {
  // Only the first Open of a file in a run may report it: "/s" reads its settings a second
  // time once the full-screen window is up, and a box there could be out of the keyboard's
  // reach, even where the file vanished only for a moment.
  const bool first = opened_files().insert(platform::absolute_path(path)).second;
  std::optional<std::vector<std::string>> lines;
  if (ResolveIniPath(path) != kIniPathFailed)
    if (const auto stream = platform::open_for_reading(path)) lines = read_lines(*stream);
  if (!lines) {
    if (first) report_missing(path);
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
