#pragma once

#include <filesystem>
#include <optional>

namespace platform {

// The file a path finally names, its links followed one by one, each relative one from the
// folder that holds it; a dangling link gives the file it would name. None for a loop of
// links, or where a link on the way may not be followed (see may_follow_link).
std::optional<std::filesystem::path> link_target(const std::filesystem::path& path);

}  // namespace platform
