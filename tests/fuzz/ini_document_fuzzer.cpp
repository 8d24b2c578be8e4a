// Arbitrary bytes as a settings file: open it, look a path up, change it, save and reopen.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ini/vexal_ini.h"
#include "tests/support/private_folder.h"

namespace {

constexpr char kFile[] = "fuzz.ini";
constexpr char kMemoryFileSystem[] = "/dev/shm";

bool holds_line_break(std::string_view text) {
  return text.find_first_of(std::string_view("\n\r\0", 3)) != std::string_view::npos;
}

bool is_blank(char c) { return static_cast<unsigned char>(c) <= ' '; }

std::string_view trim(std::string_view text) {
  while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && is_blank(text.back())) text.remove_suffix(1);
  return text;
}

void check(bool condition) {
  if (!condition) std::abort();
}

std::unique_ptr<test_support::PrivateFolder> folder;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Save flushes every file to the disk; a memory file system makes that cheap, so the time
  // goes to exploring inputs.
  if (std::filesystem::is_directory(kMemoryFileSystem)) setenv("TMPDIR", kMemoryFileSystem, 0);
  folder = std::make_unique<test_support::PrivateFolder>();
  std::atexit([] { folder.reset(); });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  const std::string path = input.ConsumeRandomLengthString();
  const std::string value = input.ConsumeRandomLengthString();
  const std::string bytes = input.ConsumeRemainingBytesAsString();
  test_support::write_bytes(kFile, bytes);

  // UTF-16 is no file of this kind, and is reported as one that cannot be read.
  const bool utf16 = bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF");
  const auto document = TVexalIni::Open(kFile);
  check((document == nullptr) == utf16);
  if (utf16) return 0;
  for (const std::string_view line : document->data) check(!holds_line_break(line));

  const std::string old_value = document->GetValue(path);
  check(trim(old_value) == old_value);
  const std::vector<std::string> old_lines(document->data.begin(), document->data.end());
  document->SetValue(path, value);
  const std::vector<std::string_view> new_lines(document->data.begin(), document->data.end());
  check(new_lines.size() == old_lines.size());
  // At most one line changes: the key's first line, present even when its value is empty.
  // It then holds the new value, unless the rewritten line reads as a comment or a header (a
  // key that stood after leading blanks and began with "#", say).
  std::size_t changed = 0;
  while (changed < old_lines.size() && old_lines[changed] == new_lines[changed]) ++changed;
  for (std::size_t i = changed + 1; i < old_lines.size(); ++i) check(old_lines[i] == new_lines[i]);
  const bool key_line_rewritten = changed < old_lines.size();
  if (key_line_rewritten || !old_value.empty()) {
    const bool reads_as_key =
        !key_line_rewritten ||
        std::string_view("[#/'").find(new_lines[changed].front()) == std::string_view::npos;
    if (reads_as_key) check(document->GetValue(path) == trim(value));
  }

  document->Save();
  const auto reopened = TVexalIni::Open(kFile);
  check(reopened != nullptr);
  if (!holds_line_break(value)) check(reopened->data == document->data);
  return 0;
}
