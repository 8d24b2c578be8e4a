/*
 * Stores each line as a record, a length prefix followed by its bytes, all appended to one string;
 * the iterator, indexing, insert and replace all decode records by walking from the first.
 * push_back and insert keep count_ in step with the records; replace swaps one record for one and
 * leaves the count as it is.
 */
#include "ini/ini_lines.h"

namespace {

// A length takes seven bits a byte, low bits first; a set top bit says that more follow, so a
// line of up to 127 bytes costs one byte more than its text.
constexpr unsigned kLengthBits = 7;
constexpr unsigned char kMoreFollow = 0x80;
constexpr unsigned char kLengthMask = 0x7F;

// For example 300 gives the byte 300 & 0x7F = 44 with the top bit set (0xAC), then 300 >> 7 = 2 as
// the last byte (0x02).
std::string length_bytes(std::size_t length) {
  std::string bytes;
  while (length > kLengthMask) {
    bytes += static_cast<char>((length & kLengthMask) | kMoreFollow);
    length >>= kLengthBits;
  }
  bytes += static_cast<char>(length);
  return bytes;
}

std::string record_of(std::string_view line) {
  std::string record = length_bytes(line.size());
  record += line;
  return record;
}

// The line whose record begins at `record`, and the start of the next record.
struct Record {
  std::string_view line;
  const char* next;
};

// Reads prefix bytes until one lacks the top bit, placing each next 7 bits higher: 0xAC 0x02 gives
// 44 | 2 << 7 = 300.
Record read_record(const char* record) {
  std::size_t length = 0;
  unsigned shift = 0;
  unsigned char byte = 0;
  do {
    byte = static_cast<unsigned char>(*record++);
    length |= static_cast<std::size_t>(byte & kLengthMask) << shift;
    shift += kLengthBits;
  } while ((byte & kMoreFollow) != 0);
  return {{record, length}, record + length};
}

}  // namespace

std::string_view IniLines::const_iterator::operator*() const { return read_record(record_).line; }

IniLines::const_iterator& IniLines::const_iterator::operator++() {
  record_ = read_record(record_).next;
  return *this;
}

IniLines::const_iterator IniLines::const_iterator::operator++(int) {
  const const_iterator before = *this;
  ++*this;
  return before;
}

IniLines::IniLines(std::initializer_list<std::string_view> lines) {
  for (const std::string_view line : lines) push_back(line);
}

std::string_view IniLines::operator[](std::size_t index) const {
  return read_record(records_.data() + offset_of(index)).line;
}

void IniLines::push_back(std::string_view line) {
  records_ += length_bytes(line.size());
  records_ += line;
  ++count_;
}

void IniLines::insert(std::size_t index, std::string_view line) {
  records_.insert(offset_of(index), record_of(line));
  ++count_;
}

void IniLines::replace(std::size_t index, std::string_view line) {
  const std::size_t offset = offset_of(index);
  const char* const record = records_.data() + offset;
  // The old size counts its prefix too, since the new length may need more or fewer prefix bytes.
  const auto old_size = static_cast<std::size_t>(read_record(record).next - record);
  records_.replace(offset, old_size, record_of(line));
}

std::size_t IniLines::offset_of(std::size_t index) const {
  const char* record = records_.data();
  // With index equal to size(), the walk stops at the end of records_, which is where insert then
  // appends.
  for (std::size_t walked = 0; walked < index; ++walked) record = read_record(record).next;
  return static_cast<std::size_t>(record - records_.data());
}
