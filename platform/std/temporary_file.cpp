#include "platform/std/temporary_file.h"

#include <string>

#include "platform/std/file_calls.h"

namespace platform {
namespace {

// Enough to step past temporary files that a crash left behind.
constexpr int kTemporaryNameAttempts = 16;
constexpr char kTemporarySuffix[] = ".saving";

// "NAME.savingN" beside the target, or, where that would pass the system's limit on a path's
// length, ".savingN", which is shorter than the target's own path.
std::filesystem::path temporary_name(const std::filesystem::path& target, bool short_form,
                                     int attempt) {
  const std::string suffix = kTemporarySuffix + std::to_string(attempt);
  if (short_form) return target.parent_path() / suffix;
  std::filesystem::path name = target;
  name += suffix;
  return name;
}

// The first free name of the form; none when the folder refuses or all are taken.
std::FILE* create_first_free(const std::filesystem::path& target, bool short_form,
                             std::filesystem::path& temporary, NewFileRefusal& refusal) {
  for (int attempt = 0; attempt < kTemporaryNameAttempts; ++attempt) {
    temporary = temporary_name(target, short_form, attempt);
    if (std::FILE* file = create_new_file(temporary, refusal)) return file;
    if (refusal != NewFileRefusal::kExists) break;
  }
  return nullptr;
}

}  // namespace

std::FILE* create_temporary_beside(const std::filesystem::path& target,
                                   std::filesystem::path& temporary) {
  NewFileRefusal refusal = NewFileRefusal::kNone;
  if (std::FILE* file = create_first_free(target, false, temporary, refusal)) return file;
  if (refusal != NewFileRefusal::kNameTooLong) return nullptr;
  return create_first_free(target, true, temporary, refusal);
}

}  // namespace platform
