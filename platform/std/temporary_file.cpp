#include "platform/std/temporary_file.h"

#include <string>

#include "platform/std/file_calls.h"

namespace platform {
namespace {

// Enough to step past temporary files that a crash left behind.
constexpr int kTemporaryNameAttempts = 16;
constexpr char kTemporarySuffix[] = ".saving";

}  // namespace

std::FILE* create_temporary_beside(const std::filesystem::path& target,
                                   std::filesystem::path& temporary) {
  for (int attempt = 0; attempt < kTemporaryNameAttempts; ++attempt) {
    temporary = target;
    temporary += kTemporarySuffix + std::to_string(attempt);
    bool exists = false;
    if (std::FILE* file = create_new_file(temporary, exists)) return file;
    if (!exists) break;
  }
  return nullptr;
}

}  // namespace platform
