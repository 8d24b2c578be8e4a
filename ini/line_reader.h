#pragma once

#include <optional>
#include <string_view>

#include "ini/ini_lines.h"
#include "platform/files.h"

inline constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

enum class ByteOrderMark { kNone, kUtf8, kUtf16 };

// The byte-order mark that `bytes` begin with.
ByteOrderMark leading_byte_order_mark(std::string_view bytes);

// The text of a settings file as read.
struct FileText {
  IniLines lines;
  // The file began with UTF-8's byte-order mark, which is no part of the first line.
  bool byte_order_mark = false;
};

// The lines of a stream, read as one byte per character: LF and NUL end a line, every CR is
// dropped wherever it stands, and the last line needs no terminator (a terminator at the very
// end adds no empty line). A leading UTF-8 byte-order mark is set aside. None when the stream
// fails before its end, or when it begins with a UTF-16 byte-order mark: two bytes a
// character are no file of this kind.
std::optional<FileText> read_lines(platform::InputStream& stream);
