#pragma once

#include <cstdint>
#include <deque>
#include <optional>

namespace platform {

// Holds pointer reports back for a while, each for as long as the others, so that a change of
// the desk that a system lists only after the pointer movement it brings can still take that
// movement back before it counts. The spacing of the reports stays as it came.
class PointerDelay {
 public:
  struct Report {
    std::int64_t at_ms;
    int x;
    int y;
  };

  explicit PointerDelay(std::int64_t hold_ms) : hold_ms_(hold_ms) {}

  void add(const Report& report) { held_.push_back(report); }
  // The latest report held for its full time by `now_ms`, which it and every earlier one
  // leave; none when no report is that old.
  std::optional<Report> release(std::int64_t now_ms);
  // Forgets every held report, as after a change of the desk that brought them.
  void clear() { held_.clear(); }
  bool empty() const { return held_.empty(); }

 private:
  std::int64_t hold_ms_;
  std::deque<Report> held_;
};

}  // namespace platform
