// Where the forms of the magnifier's passes are chosen: once, for the whole program.
#include "magnify/forms.h"

namespace magnify {

namespace {

using pixels::InstructionSet;

// Ordered best first with the plain table last, so a processor that runs none of the vector sets
// still gets a table; only the sets of the architecture being built for appear.
constexpr pixels::FormTable<Forms> kBuiltForms[] = {
#if defined(__x86_64__)
    {InstructionSet::kAvx512vbmi, &kAvx512vbmiForms},
    {InstructionSet::kAvx512, &kAvx512Forms},
    {InstructionSet::kAvx2, &kAvx2Forms},
#endif
#if defined(__aarch64__)
    {InstructionSet::kNeon, &kNeonForms},
#endif
    {InstructionSet::kPlain, &kPlainForms},
};

}  // namespace

std::span<const pixels::FormTable<Forms>> built_forms() { return kBuiltForms; }

const Forms& fastest_forms() {
  // A function-local static, so the choice runs once, on the first call, with thread-safe
  // initialization; all ten members of Forms are listed.
  static const Forms fastest =
      pixels::fastest_forms<&Forms::filter_row, &Forms::spread_rows, &Forms::filter_spread,
                            &Forms::filter_spread_quarters, &Forms::double_row,
                            &Forms::quarter_rows, &Forms::stream_pixels,
                            &Forms::blend_bytes_weighted, &Forms::blend_bytes_constant,
                            &Forms::mask_row>(built_forms());
  // The reference stays valid for the whole program; magnifier.cpp copies the table during its own
  // static initialization.
  return fastest;
}

}  // namespace magnify
