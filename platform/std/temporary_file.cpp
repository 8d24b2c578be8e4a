#include "platform/std/temporary_file.h"

#include <cstdint>
#include <random>
#include <string>

namespace platform {
namespace {

// A name taken this many times over is no leftover but a folder that someone keeps filling.
constexpr int kTemporaryNameAttempts = 16;
constexpr char kTemporarySuffix[] = ".saving-";
constexpr char kHexDigits[] = "0123456789abcdef";
constexpr int kRandomHexDigits = 16;
constexpr int kBitsPerHexDigit = 4;

// Random, so that no one can plant the name ahead of a save, and leftovers of crashed saves
// never take it.
std::string random_part() {
  std::random_device source;
  const std::uint64_t bits =
      (static_cast<std::uint64_t>(source()) << 32) | static_cast<std::uint32_t>(source());
  std::string part;
  for (int digit = 0; digit < kRandomHexDigits; ++digit)
    part += kHexDigits[(bits >> (digit * kBitsPerHexDigit)) & 0xF];
  return part;
}

// "NAME.saving-RANDOM", or, where that would pass the system's limit on a name's or a path's
// length, ".saving-RANDOM".
std::filesystem::path temporary_name(const FolderEntry& entry, bool short_form) {
  const std::string suffix = kTemporarySuffix + random_part();
  if (short_form) return suffix;
  std::filesystem::path name = entry.name();
  name += suffix;
  return name;
}

// A file of the form; none when the folder refuses or every random name was taken.
FilePointer create_free(const FolderEntry& entry, std::FILE* like, bool short_form,
                        std::filesystem::path& temporary, NewFileRefusal& refusal) {
  for (int attempt = 0; attempt < kTemporaryNameAttempts; ++attempt) {
    temporary = temporary_name(entry, short_form);
    if (auto file = entry.create_new(temporary, like, refusal)) return file;
    if (refusal != NewFileRefusal::kExists) break;
  }
  return nullptr;
}

}  // namespace

FilePointer create_temporary_beside(const FolderEntry& entry, std::FILE* like,
                                    std::filesystem::path& temporary) {
  NewFileRefusal refusal = NewFileRefusal::kNone;
  if (auto file = create_free(entry, like, false, temporary, refusal)) return file;
  if (refusal != NewFileRefusal::kNameTooLong) return nullptr;
  return create_free(entry, like, true, temporary, refusal);
}

}  // namespace platform
