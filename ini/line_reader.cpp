#include "ini/line_reader.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

namespace {

// Reading in blocks keeps huge files fast; a line may span any number of blocks.
constexpr std::size_t kBlockSize = 64 * 1024;

constexpr std::string_view kUtf16Marks[] = {"\xFF\xFE", "\xFE\xFF"};

bool is_special(char byte) { return byte == '\n' || byte == '\0' || byte == '\r'; }

// Fills the whole block unless the stream ends first, so that the first block holds any mark
// there is.
std::size_t read_block(platform::InputStream& stream, std::array<char, kBlockSize>& block) {
  std::size_t filled = 0;
  while (filled < block.size()) {
    const std::size_t count = stream.read(block.data() + filled, block.size() - filled);
    if (count == 0) break;
    filled += count;
  }
  return filled;
}

}  // namespace

ByteOrderMark leading_byte_order_mark(std::string_view bytes) {
  if (bytes.starts_with(kUtf8ByteOrderMark)) return ByteOrderMark::kUtf8;
  if (std::ranges::any_of(kUtf16Marks, [&](auto mark) { return bytes.starts_with(mark); }))
    return ByteOrderMark::kUtf16;
  return ByteOrderMark::kNone;
}

std::optional<FileText> read_lines(platform::InputStream& stream) {
  FileText text;
  std::string line;
  // True once a byte of the next line has been read, even a dropped CR: a file ending in
  // "\n\r" holds a last, empty line.
  bool line_started = false;
  std::array<char, kBlockSize> block;
  bool first_block = true;
  while (const std::size_t count = read_block(stream, block)) {
    const char* run = block.data();
    const char* const end = run + count;
    if (first_block) {
      const ByteOrderMark mark = leading_byte_order_mark(std::string_view(run, count));
      if (mark == ByteOrderMark::kUtf16) return std::nullopt;
      text.byte_order_mark = mark == ByteOrderMark::kUtf8;
      if (text.byte_order_mark) run += kUtf8ByteOrderMark.size();
      first_block = false;
    }
    while (run != end) {
      // Plain bytes go in as one run; only line ends and CRs need a look of their own.
      const char* const special = std::find_if(run, end, is_special);
      line.append(run, special);
      line_started = line_started || special != run;
      if (special == end) break;
      if (*special == '\r') {
        line_started = true;
      } else {
        text.lines.push_back(line);
        line.clear();
        line_started = false;
      }
      run = special + 1;
    }
  }
  if (stream.failed()) return std::nullopt;
  if (line_started) text.lines.push_back(line);
  return text;
}
