#pragma once

#include <cstdio>
#include <filesystem>

// The file calls under a safe save that POSIX and Windows spell differently.
namespace platform {

// fopen for a path of the system's own kind (wide on Windows).
std::FILE* open_file(const std::filesystem::path& path, const char* mode);

// Why create_new_file made no file.
enum class NewFileRefusal { kNone, kExists, kNameTooLong, kOther };

// A file made at `path` for writing, in byte mode, that was not there before. None when
// something is there already, the path is longer than the system takes, or the folder refuses;
// `refusal` then says which.
std::FILE* create_new_file(const std::filesystem::path& path, NewFileRefusal& refusal);

// True when the existing file at `path` may be written to.
bool may_write_file(const std::filesystem::path& path);

// False for a link that the system's rule for shared folders would not follow: one in a
// world-writable sticky folder (such as /tmp) that belongs neither to this user nor to the
// folder's owner. Such a link could lead this user's save onto any file of theirs.
bool may_follow_link(const std::filesystem::path& link);

// Puts the file `from` in the place of `to` in one step, replacing what is there.
bool move_over(const std::filesystem::path& from, const std::filesystem::path& to);

}  // namespace platform
