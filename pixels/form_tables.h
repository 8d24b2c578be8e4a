#pragma once

// Each instruction set's forms of a library's hot loops are one table, a struct of function
// pointers that its own file defines, null where it has no form of its own. The library's
// chooser lists its tables best first and takes, once, the best that this processor runs,
// each null filled from the next best: a new instruction set is one file and one line there.
#include <span>

#include "pixels/instruction_set.h"

namespace pixels {

template <typename Forms>
struct FormTable {
  InstructionSet set;
  const Forms* forms;
};

// Of `tables`, best first, the forms of the best that this processor runs, each of the
// entries `kEntries` (pointers to members of Forms) that it lacks taken from the next best
// that this processor runs.
template <auto... kEntries, typename Forms>
Forms fastest_forms(std::span<const FormTable<Forms>> tables) {
  Forms fastest{};
  for (const FormTable<Forms>& table : tables)
    if (runs(table.set))
      ((fastest.*kEntries = fastest.*kEntries ? fastest.*kEntries : table.forms->*kEntries), ...);
  return fastest;
}

}  // namespace pixels
