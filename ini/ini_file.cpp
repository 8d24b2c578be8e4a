#include <string_view>

#include "ini/line_reader.h"
#include "ini/vexal_ini.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/notify.h"
#include "platform/resources.h"

namespace {

constexpr std::string_view kLineEnd = "\r\n";

// The one message the user ever sees; it also covers a path that exists but cannot be read.
void report_missing(const std::string& path) {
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

int TVexalIni::Save() {
  if (platform::names_resource(url)) return 0;
  const auto file = platform::begin_file_replacement(url);
  if (!file) return 0;
  for (const auto& line : data)
    if (!file->write(line) || !file->write(kLineEnd)) return 0;
  file->commit();
  return 0;
}
