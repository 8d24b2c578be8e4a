#pragma once

#include <cstddef>
#include <cstdlib>
#include <memory>
#include <new>

// A fixed-size array whose elements start as all-zero bytes. The zeroes come from calloc, so
// for a large grid the system hands out zero pages lazily instead of the program writing them.
template <typename T>
class ZeroedArray {
 public:
  ZeroedArray() = default;
  explicit ZeroedArray(std::size_t count)
      : elements_(static_cast<T*>(std::calloc(count == 0 ? 1 : count, sizeof(T)))) {
    if (!elements_) throw std::bad_alloc();
  }

  T* data() { return elements_.get(); }
  const T* data() const { return elements_.get(); }

 private:
  struct Free {
    void operator()(T* elements) const { std::free(elements); }
  };
  std::unique_ptr<T[], Free> elements_;
};
