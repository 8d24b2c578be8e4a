#include "ini/vexal_ini.h"
#include "platform/files.h"
#include "platform/resources.h"

// The existence test uses the path in its own letter case: on a file system that tells case
// apart, a lower-cased copy would miss an existing file or find a different one.
std::string ResolveIniPath(const std::string& path) {
  if (platform::names_resource(path)) return path;
  const std::string fixed = platform::fix_path(path);
  return platform::file_type(fixed) == platform::FileType::kNone ? kIniPathFailed : fixed;
}
