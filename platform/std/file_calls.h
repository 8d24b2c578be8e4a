#pragma once

#include <cstdio>
#include <filesystem>

// The file calls under a safe save that POSIX and Windows spell differently.
namespace platform {

// fopen for a path of the system's own kind (wide on Windows).
std::FILE* open_file(const std::filesystem::path& path, const char* mode);

// A file made at `path` for writing, in byte mode, that was not there before. None when
// something is there already (`exists` is then true) or the folder refuses.
std::FILE* create_new_file(const std::filesystem::path& path, bool& exists);

// True when the existing file at `path` may be written to.
bool may_write_file(const std::filesystem::path& path);

// Puts the file `from` in the place of `to` in one step, replacing what is there.
bool move_over(const std::filesystem::path& from, const std::filesystem::path& to);

}  // namespace platform
