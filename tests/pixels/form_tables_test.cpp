/*
 * Checks how `pixels::fastest_forms` picks function tables. The list has three entries: one for an
 * instruction set this processor cannot run, then two plain ones. The chosen entries must skip the
 * foreign table even though it comes first and is complete, take what the first runnable table
 * has, and fill its nulls from the next runnable table.
 */
#include "pixels/form_tables.h"

#include <gtest/gtest.h>

namespace {

using pixels::InstructionSet;

struct Forms {
  int (*first)() = nullptr;
  int (*second)() = nullptr;
};

int foreign() { return 0; }
int best() { return 1; }
int next() { return 2; }

// An instruction set that this processor never runs.
#if defined(__aarch64__)
constexpr InstructionSet kForeign = InstructionSet::kAvx2;
#else
// The instruction set of the other processor family, so `runs` must be false for it here.
constexpr InstructionSet kForeign = InstructionSet::kNeon;
#endif

TEST(FormTables, TheBestTableThatRunsFillsItsNullsFromTheNextThatRuns) {
  const Forms foreign_forms{foreign, foreign};
  const Forms best_forms{best, nullptr};
  const Forms next_forms{next, next};
  const pixels::FormTable<Forms> tables[] = {
      {kForeign, &foreign_forms},
      {InstructionSet::kPlain, &best_forms},
      {InstructionSet::kPlain, &next_forms},
  };
  // Expected: `first` comes from `best_forms`, and `second`, null there, comes from `next_forms`.
  const Forms fastest = pixels::fastest_forms<&Forms::first, &Forms::second>(
      std::span<const pixels::FormTable<Forms>>(tables));
  EXPECT_EQ(fastest.first, best);
  EXPECT_EQ(fastest.second, next);
}

TEST(FormTables, EveryProcessorRunsThePlainForms) {
  EXPECT_TRUE(pixels::runs(InstructionSet::kPlain));
  EXPECT_FALSE(pixels::runs(kForeign));
}

}  // namespace
