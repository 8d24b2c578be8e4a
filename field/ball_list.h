#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "field/metaball.h"

// The ordered list of all live metaballs, in creation order; it owns them.
class BallList {
 public:
  // A metaball with every field 0, not yet in the list. A removed metaball is reused when
  // there is one, so splits and deaths in balance allocate nothing.
  std::unique_ptr<Metaball> make_ball();
  void AddLast(std::unique_ptr<Metaball> ball);
  std::int32_t Count() const { return static_cast<std::int32_t>(entries_.size()); }
  // Takes `ball` out of the list. It stays valid until the list makes a ball again or is
  // cleared, so its own Update can finish after removing it.
  void Remove(const Metaball& ball);

  // Calls Update on every metaball in list order, moving the cursor on before each call.
  void update_pass();

  Metaball& operator[](std::int32_t index) { return *entries_[index]; }
  Metaball& last() { return *entries_.back(); }
  // Empties the list, for a fresh run.
  void Clear();

 private:
  std::vector<std::unique_ptr<Metaball>> entries_;
  std::vector<std::unique_ptr<Metaball>> removed_;
  std::size_t cursor_ = 0;
};

extern BallList balls;
