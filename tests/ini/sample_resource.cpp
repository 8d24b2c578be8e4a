#include <string_view>

#include "platform/resources.h"

namespace {

// Served as "incbin::sample.ini"; CR LF endings on purpose, as a file would have them.
constexpr std::string_view kSampleIni = "[Sample]\r\nkey = built in\r\n";

const platform::ResourceRegistration kSample("sample.ini", kSampleIni);

}  // namespace
