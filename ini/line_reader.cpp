#include "ini/line_reader.h"

#include <algorithm>
#include <array>

namespace {

// Reading in blocks keeps huge files fast; a line may span any number of blocks.
constexpr std::size_t kBlockSize = 64 * 1024;

bool is_special(char byte) { return byte == '\n' || byte == '\0' || byte == '\r'; }

}  // namespace

std::optional<std::vector<std::string>> read_lines(platform::InputStream& stream) {
  std::vector<std::string> lines;
  std::string line;
  // True once a byte of the next line has been read, even a dropped CR: a file ending in
  // "\n\r" holds a last, empty line.
  bool line_started = false;
  std::array<char, kBlockSize> block;
  while (const std::size_t count = stream.read(block.data(), block.size())) {
    const char* const end = block.data() + count;
    for (const char* run = block.data(); run != end;) {
      // Plain bytes go in as one run; only line ends and CRs need a look of their own.
      const char* const special = std::find_if(run, end, is_special);
      line.append(run, special);
      line_started = line_started || special != run;
      if (special == end) break;
      if (*special == '\r') {
        line_started = true;
      } else {
        lines.push_back(std::move(line));
        line.clear();
        line_started = false;
      }
      run = special + 1;
    }
  }
  if (stream.failed()) return std::nullopt;
  if (line_started) lines.push_back(std::move(line));
  return lines;
}
