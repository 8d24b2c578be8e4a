#pragma once

#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <ranges>
#include <string>
#include <string_view>

// The lines of a document in one block of bytes, each line its length and then its bytes. A file
// of many short lines thus takes little more memory than its own bytes, where an array of
// strings would take some 32 bytes for every line, even an empty one. Lines are reached by
// walking from the first, as every lookup of the document does anyway.
class IniLines {
 public:
  class const_iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = std::string_view;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = std::string_view;

    const_iterator() = default;
    std::string_view operator*() const;
    const_iterator& operator++();
    const_iterator operator++(int);
    bool operator==(const const_iterator&) const = default;

   private:
    friend class IniLines;
    explicit const_iterator(const char* record) : record_(record) {}
    const char* record_ = nullptr;
  };
  using iterator = const_iterator;
  using value_type = std::string_view;

  IniLines() = default;
  IniLines(std::initializer_list<std::string_view> lines);
  template <std::ranges::input_range Lines>
  explicit IniLines(const Lines& lines) {
    for (const auto& line : lines) push_back(line);
  }

  std::size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }
  const_iterator begin() const { return const_iterator(records_.data()); }
  const_iterator end() const { return const_iterator(records_.data() + records_.size()); }

  // The line at `index` (below size()).
  std::string_view operator[](std::size_t index) const;

  void push_back(std::string_view line);
  // Puts `line` before the line at `index`; at size(), after the last.
  void insert(std::size_t index, std::string_view line);
  // Makes the line at `index` (below size()) `line`.
  void replace(std::size_t index, std::string_view line);

  bool operator==(const IniLines&) const = default;

 private:
  std::size_t offset_of(std::size_t index) const;

  std::string records_;
  std::size_t count_ = 0;
};
