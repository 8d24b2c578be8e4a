/*
 * Replaces the global operator new and delete, so a test can make allocation fail on purpose. The
 * factories of AllocationFailure set two file-scope rules that should_fail checks on every
 * allocation; the destructor clears both, and failed records whether a failure was thrown.
 */
#include "tests/support/allocation_failure.h"

#include <cstdlib>
#include <new>

namespace {

// Plain globals: operator new must not allocate to find them.
long allocations_until_failure = 0;  // 0: no failure by number
std::size_t failing_size = 0;        // 0: no failure by size
bool failed = false;

// The size rule is checked first; when it fires, the counter is not decremented. With
// at_number(3), the counter goes 3→2→1→0, so the third allocation fails; after that it stays 0 and
// no further allocation fails by number.
bool should_fail(std::size_t bytes) {
  if (failing_size != 0 && bytes >= failing_size) return true;
  return allocations_until_failure != 0 && --allocations_until_failure == 0;
}

}  // namespace

void* operator new(std::size_t bytes) {
  if (should_fail(bytes)) {
    failed = true;
    throw std::bad_alloc();
  }
  // malloc(0) may return null, so a zero-byte request asks for one byte and operator new still
  // returns a distinct non-null pointer.
  if (void* memory = std::malloc(bytes != 0 ? bytes : 1)) return memory;
  throw std::bad_alloc();
}

// Both the unsized and sized forms are replaced, so every block from the malloc above goes back
// through free.
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }

namespace test_support {

// Resets failed so happened() reports only failures under this object; at_number(1) fails the very
// next allocation.
AllocationFailure AllocationFailure::at_number(long number) {
  failed = false;
  allocations_until_failure = number;
  return {};
}

AllocationFailure AllocationFailure::from_size(std::size_t bytes) {
  failed = false;
  failing_size = bytes;
  return {};
}

// Leaves failed as it is, so a failure recorded while the rules were active is not erased.
AllocationFailure::~AllocationFailure() {
  allocations_until_failure = 0;
  failing_size = 0;
}

bool AllocationFailure::happened() const { return failed; }

}  // namespace test_support
