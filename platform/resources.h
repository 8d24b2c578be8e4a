#pragma once

#include <optional>
#include <string_view>

namespace platform {

// A path that contains "incbin::" (in any letter case) names a read-only block of bytes built
// into the executable rather than a file; the text after the marker is the block's name.
bool names_resource(std::string_view path);

// The name of the resource a path names (the text after "incbin::"), or none for a plain path.
std::optional<std::string_view> resource_name(std::string_view path);

// The bytes of the resource registered under `name`, or none.
std::optional<std::string_view> find_resource(std::string_view name);

// Registers `bytes` under `name` for the rest of the run. Meant for an object at namespace
// scope in the source file that holds the bytes; both views must stay valid for the whole run.
// A static library's object file is only linked when something else in it is used, so keep
// such files in the executable's own sources.
class ResourceRegistration {
 public:
  ResourceRegistration(std::string_view name, std::string_view bytes);
};

}  // namespace platform
