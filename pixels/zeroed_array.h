#pragma once

#include <cstddef>
#include <new>
#include <utility>

#include "pixels/zeroed_pages.h"

namespace pixels {

// A fixed-size array whose elements start as all-zero bytes, taken from the system's zeroed
// pages: a large grid costs nothing until it is written, and few translation entries after.
// Every frame's data lives in such arrays: a frame begins with the translation entries of its
// last sleep gone, and each page it touches costs a walk of the page tables, a long one in a
// virtual machine.
template <typename T>
class ZeroedArray {
 public:
  ZeroedArray() = default;
  explicit ZeroedArray(std::size_t count)
      : bytes_(count * sizeof(T)), elements_(static_cast<T*>(allocate_zeroed_pages(bytes_))) {
    if (!elements_) throw std::bad_alloc();
  }
  ZeroedArray(ZeroedArray&& other) noexcept
      : bytes_(std::exchange(other.bytes_, 0)),
        elements_(std::exchange(other.elements_, nullptr)) {}
  ZeroedArray& operator=(ZeroedArray&& other) noexcept {
    std::swap(bytes_, other.bytes_);
    std::swap(elements_, other.elements_);
    return *this;
  }
  ZeroedArray(const ZeroedArray&) = delete;
  ZeroedArray& operator=(const ZeroedArray&) = delete;
  ~ZeroedArray() { release_zeroed_pages(elements_, bytes_); }

  T* data() { return elements_; }
  const T* data() const { return elements_; }
  std::size_t size() const { return bytes_ / sizeof(T); }

 private:
  std::size_t bytes_ = 0;
  T* elements_ = nullptr;
};

}  // namespace pixels
