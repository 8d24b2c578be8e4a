/*
 * Resolves a chain of symbolic links by hand, so that each link is checked with may_follow_link
 * before it is followed.
 */
#include "platform/std/link_target.h"

#include <system_error>

#include "platform/std/file_calls.h"

namespace platform {
namespace {

// As many links as the system itself follows in one path.
constexpr int kMostLinksFollowed = 40;

}  // namespace

std::optional<std::filesystem::path> link_target(const std::filesystem::path& path) {
  namespace fs = std::filesystem;
  fs::path resolved = path;
  std::error_code error;
  for (int followed = 0; fs::is_symlink(resolved, error); ++followed) {
    if (followed == kMostLinksFollowed || !may_follow_link(resolved)) return std::nullopt;
    const fs::path link = fs::read_symlink(resolved, error);
    if (error) return std::nullopt;
    // A relative target is joined to the link's folder, so link a/b pointing to ../c gives a/../c.
    resolved = link.is_absolute() ? link : resolved.parent_path() / link;
  }
  return resolved;
}

}  // namespace platform
