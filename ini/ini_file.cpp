#include <new>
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

// The document of the file, or none when it cannot be read.
std::unique_ptr<TVexalIni> read_document(const std::string& path) {
  if (ResolveIniPath(path) == kIniPathFailed) return nullptr;
  const auto stream = platform::open_for_reading(path);
  if (!stream) return nullptr;
  auto text = read_lines(*stream);
  if (!text) return nullptr;
  auto document = std::make_unique<TVexalIni>();
  // Letter case kept: Save must write the file that was read.
  document->url = path;
  document->data = std::move(text->lines);
  document->byte_order_mark = text->byte_order_mark;
  return document;
}

bool write_document(const TVexalIni& document) {
  if (platform::names_resource(document.url)) return false;
  const auto file = platform::begin_file_replacement(document.url);
  if (!file) return false;
  if (document.byte_order_mark && !file->write(kUtf8ByteOrderMark)) return false;
  // A first line that begins with the bytes of a mark would read back as that mark; behind a
  // CR, which reading drops, they stay text.
  const bool first_line_looks_marked =
      !document.byte_order_mark && !document.data.empty() &&
      leading_byte_order_mark(document.data[0]) != ByteOrderMark::kNone;
  if (first_line_looks_marked && !file->write("\r")) return false;
  for (const std::string_view line : document.data)
    if (!file->write(line) || !file->write(kLineEnd)) return false;
  return file->commit();
}

}  // namespace

bool opened_before(const std::string& path) {
  return opened_files().contains(platform::absolute_path(path));
}

// Once a run for each file. A notice that could not be shown, for want of memory, counts as
// not shown.
void report_unreadable(const std::string& path) {
  static std::set<std::string> reported;
  const std::string text = "VexalIni @ " + std::to_string(platform::millisecs()) +
                           " > ERROR: Ini " + path + " not found...";
  const auto [entry, first_time] = reported.insert(platform::absolute_path(path));
  if (!first_time) return;
  try {
    platform::notify(text);
  } catch (...) {
    reported.erase(entry);
    throw;
  }
}

// Only the first Open of a file in a run may report it: "/s" reads its settings a second time
// once the full-screen window is up, and a box there could be out of the keyboard's reach,
// even where the file vanished only for a moment. A file too large for the memory left is one
// that cannot be read: what was read of it goes again as the failure unwinds.
std::unique_ptr<TVexalIni> TVexalIni::Open(const std::string& path) {
  const bool first = opened_files().insert(platform::absolute_path(path)).second;
  try {
    if (auto document = read_document(path)) return document;
  } catch (const std::bad_alloc&) {
  }
  if (first) report_unreadable(path);
  return nullptr;
}

// The bytes written so far go with the file being replaced, which leaves the old one as it
// was.
bool save_document(const TVexalIni& document) {
  try {
    return write_document(document);
  } catch (const std::bad_alloc&) {
    return false;
  }
}

// The document's own callers never look at the result; the settings store asks
// save_document instead.
int TVexalIni::Save() {
  save_document(*this);
  return 0;
}
