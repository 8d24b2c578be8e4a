#pragma once

#include <cstddef>

namespace test_support {

// For the object's lifetime, allocations through operator new fail with std::bad_alloc, as on
// a machine out of memory: the n-th one from now (once), or every one of at least some size.
// Linking allocation_failure.cpp into a test replaces the global operator new.
class AllocationFailure {
 public:
  static AllocationFailure at_number(long number);
  static AllocationFailure from_size(std::size_t bytes);
  ~AllocationFailure();
  AllocationFailure(const AllocationFailure&) = delete;
  AllocationFailure& operator=(const AllocationFailure&) = delete;

  // Whether an allocation has failed so far.
  bool happened() const;

 private:
  AllocationFailure() = default;
};

}  // namespace test_support
