/*
 * Maps resource names to their bytes. ResourceRegistration objects fill a shared registry during
 * static initialisation, resource_name takes the name after the "incbin::" marker in a path,
 * matched in any letter case, and find_resource looks that name up. The registry keeps views only,
 * so each registered name and its bytes must outlive every lookup.
 */
#include "platform/resources.h"

#include <functional>
#include <map>
#include <string>

#include "platform/text.h"

namespace platform {
namespace {

constexpr std::string_view kResourceMarker = "incbin::";

// Filled by registrations during static initialisation, hence a function-local static.
std::map<std::string_view, std::string_view, std::less<>>& registry() {
  static std::map<std::string_view, std::string_view, std::less<>> resources;
  return resources;
}

}  // namespace

bool names_resource(std::string_view path) { return resource_name(path).has_value(); }

std::optional<std::string_view> resource_name(std::string_view path) {
  const auto marker = lower_ascii(path).find(kResourceMarker);
  if (marker == std::string::npos) return std::nullopt;
  // The offset found in the lower-cased copy also holds in `path`, since lower-casing keeps the
  // length: "IncBin::logo" gives "logo".
  return path.substr(marker + kResourceMarker.size());
}

std::optional<std::string_view> find_resource(std::string_view name) {
  const auto found = registry().find(name);
  if (found == registry().end()) return std::nullopt;
  return found->second;
}

ResourceRegistration::ResourceRegistration(std::string_view name, std::string_view bytes) {
  registry()[name] = bytes;
}

}  // namespace platform
