#pragma once

// The tests of a library's forms run once for each table of forms that the build holds, named
// for its instruction set, so that the list of tests shows which forms ran. A form that cannot
// be proven here is skipped, saying why.
#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "pixels/form_tables.h"
#include "pixels/instruction_set.h"

namespace form_tables {

template <typename Forms>
auto each_of(std::span<const pixels::FormTable<Forms>> tables) {
  return testing::ValuesIn(std::vector<pixels::FormTable<Forms>>(tables.begin(), tables.end()));
}

struct Named {
  template <typename Forms>
  std::string operator()(const testing::TestParamInfo<pixels::FormTable<Forms>>& info) const {
    return pixels::name_of(info.param.set);
  }
};

// Why `form`, the entry of `table` that a test proves against `reference`, is not proven here;
// empty where it is.
template <typename Forms, typename Form>
std::string why_unproven(const pixels::FormTable<Forms>& table, Form form, Form reference) {
  const std::string name = pixels::name_of(table.set);
  if (form == nullptr) return name + " has no form of its own of this pass";
  if (form == reference) return "the " + name + " form is the reference itself";
  if (!pixels::runs(table.set)) return "this processor does not run " + name;
  return {};
}

}  // namespace form_tables

// Skips the test where `form` of the test's table is not proven here.
#define SKIP_UNLESS_PROVEN(form, reference)                                           \
  if (const std::string why = form_tables::why_unproven(GetParam(), form, reference); \
      !why.empty())                                                                   \
  GTEST_SKIP() << why
