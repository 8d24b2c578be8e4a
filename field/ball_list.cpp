#include "field/ball_list.h"

#include <algorithm>
#include <utility>

#include "field/contribution.h"

BallList balls;

std::unique_ptr<Metaball> BallList::make_ball() {
  if (removed_.empty()) return std::make_unique<Metaball>();
  std::unique_ptr<Metaball> ball = std::move(removed_.back());
  removed_.pop_back();
  *ball = Metaball();
  return ball;
}

void BallList::AddLast(std::unique_ptr<Metaball> ball) { entries_.push_back(std::move(ball)); }

void BallList::Remove(const Metaball& ball) {
  const auto is_ball = [&ball](const std::unique_ptr<Metaball>& entry) {
    return entry.get() == &ball;
  };
  // Nearly always the metaball being updated, just behind the cursor.
  const bool behind_cursor =
      cursor_ > 0 && cursor_ <= entries_.size() && is_ball(entries_[cursor_ - 1]);
  const auto found = behind_cursor ? entries_.begin() + static_cast<std::ptrdiff_t>(cursor_ - 1)
                                   : std::find_if(entries_.begin(), entries_.end(), is_ball);
  if (found == entries_.end()) return;
  if (static_cast<std::size_t>(found - entries_.begin()) < cursor_) --cursor_;
  removed_.push_back(std::move(*found));
  entries_.erase(found);
}

void BallList::update_pass() {
  cursor_ = 0;
  while (cursor_ < entries_.size()) {
    Metaball& ball = *entries_[cursor_];
    const bool was_last = cursor_ + 1 == entries_.size();
    ++cursor_;
    ball.Update();
    // The cursor had passed the end before this update could append anything.
    if (was_last) break;
  }
}

void BallList::Clear() {
  entries_.clear();
  removed_.clear();
  cursor_ = 0;
}

// The pass only notes the contributions; they are added together once it is over.
void update_all_balls(BandFinished band_finished) {
  collect_contributions();
  balls.update_pass();
  add_collected_contributions(band_finished);
}
