#include "ini/line_reader.h"

#include <array>

namespace {

// Reading in blocks keeps huge files fast; a line may span any number of blocks.
constexpr std::size_t kBlockSize = 64 * 1024;

}  // namespace

std::optional<std::vector<std::string>> read_lines(platform::InputStream& stream) {
  std::vector<std::string> lines;
  std::string line;
  // True once a byte of the next line has been read, even a dropped CR: a file ending in
  // "\n\r" holds a last, empty line.
  bool line_started = false;
  std::array<char, kBlockSize> block;
  while (const std::size_t count = stream.read(block.data(), block.size())) {
    for (std::size_t i = 0; i < count; ++i) {
      const char byte = block[i];
      if (byte == '\n' || byte == '\0') {
        lines.push_back(std::move(line));
        line.clear();
        line_started = false;
      } else {
        line_started = true;
        if (byte != '\r') line += byte;
      }
    }
  }
  if (stream.failed()) return std::nullopt;
  if (line_started) lines.push_back(std::move(line));
  return lines;
}
