#include <algorithm>
#include <iterator>
#include <string_view>

#include "ini/ini_text.h"
#include "ini/vexal_ini.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/text.h"

using ini_text::contains;
using ini_text::first_char;
using ini_text::trim;

namespace {

constexpr char kKeySeparator[] = " = ";
constexpr std::string_view kLineEnd = "\r\n";
constexpr char kCommentPrefix[] = "# ";

bool is_comment(std::string_view line) {
  const char first = first_char(line);
  return first == '#' || first == '/' || first == '\'';
}

// A key line split at its first "=", both parts trimmed; without "=", the key is empty and the
// whole trimmed line is the value.
struct KeyLine {
  std::string_view key;
  std::string_view value;
};

KeyLine split_key_line(std::string_view line) {
  const auto equals = line.find('=');
  if (equals == std::string_view::npos) return {{}, trim(line)};
  return {trim(line.substr(0, equals)), trim(line.substr(equals + 1))};
}

// Index of the first key line of the path's group whose key matches, or -1. The path splits
// at its last "/", so a group name may hold "/" and a key cannot.
int find_key_line(const TVexalIni& document, std::string_view path) {
  const auto slash = path.rfind('/');
  if (slash == std::string_view::npos) return -1;
  const std::string group(path.substr(0, slash));
  const std::string_view key = trim(path.substr(slash + 1));
  const int body = FindGroupLine(document, group);
  if (body < 0) return -1;
  auto line = std::next(document.data.begin(), body);
  for (int index = body; line != document.data.end(); ++index, ++line) {
    if (first_char(*line) == '[') return -1;
    if (is_comment(*line)) continue;
    if (ini_text::equals_ignoring_case(split_key_line(*line).key, key)) return index;
  }
  return -1;
}

}  // namespace

std::string TVexalIni::GetValue(const std::string& path) const {
  const int index = find_key_line(*this, path);
  if (index < 0) return {};
  return std::string(split_key_line(data[index]).value);
}

int TVexalIni::SetValue(const std::string& path, const std::string& value) {
  const int index = find_key_line(*this, path);
  if (index >= 0)
    data.replace(index, std::string(split_key_line(data[index]).key) + kKeySeparator + value);
  return 0;
}

int TVexalIni::Print() const {
  platform::write_to_standard_output(listing_of(*this));
  return 0;
}

// Sized first, so that a file of millions of lines becomes its listing in one allocation.
std::string listing_of(const TVexalIni& document) {
  std::size_t size = 0;
  for (const std::string_view line : document.data)
    size += platform::utf8_size_of_latin1(line) + kLineEnd.size();
  std::string listing;
  listing.reserve(size);
  for (const std::string_view line : document.data) {
    platform::append_latin1_as_utf8(listing, line);
    listing += kLineEnd;
  }
  return listing;
}

int TVexalIni::AddURL(const std::string& path) {
  if (ResolveIniPath(path) != kIniPathFailed) return 0;
  url = platform::fix_path(path);
  return 1;
}

int TVexalIni::AddGroup(const std::string& name) {
  if (FindGroupLine(*this, name) >= 0) return 0;
  data.push_back({});
  data.push_back(ini_text::group_header(name));
  return 1;
}

int TVexalIni::AddKey(const std::string& group, const std::string& key, const std::string& value) {
  if (!GetValue(group + "/" + key).empty()) return 0;
  const int body = FindGroupLine(*this, group);
  if (body < 0) return 0;
  // Directly below the header, so keys added one after another stand in reverse order.
  data = InsertLine(data, body, key + kKeySeparator + value);
  return 1;
}

int TVexalIni::AddComment(const std::string& text) {
  data.push_back(!text.empty() && !contains(text, '#') ? kCommentPrefix + text : text);
  return 0;
}

int FindGroupLine(const TVexalIni& document, const std::string& name) {
  if (name.empty()) return -1;
  const std::string header = ini_text::group_header(name);
  int index = 0;
  for (const std::string_view line : document.data) {
    ++index;
    if (ini_text::equals_ignoring_case(line, header)) return index;
  }
  return -1;
}

IniLines InsertLine(const IniLines& lines, int index, const std::string& line) {
  IniLines inserted = lines;
  inserted.insert(static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(lines.size()))),
                  line);
  return inserted;
}
