// Where the form of adding the discs is chosen: once, for the whole program.
#include "field/add_discs.h"

namespace {

using pixels::InstructionSet;

constexpr pixels::FormTable<DiscForms> kBuiltDiscForms[] = {
#if defined(__x86_64__)
    {InstructionSet::kAvx512, &kAvx512DiscForms},
    {InstructionSet::kAvx2, &kAvx2DiscForms},
#endif
#if defined(__aarch64__)
    {InstructionSet::kNeon, &kNeonDiscForms},
#endif
    {InstructionSet::kPlain, &kPlainDiscForms},
};

}  // namespace

std::span<const pixels::FormTable<DiscForms>> built_disc_forms() { return kBuiltDiscForms; }

const AddDiscs add_discs =
    pixels::fastest_forms<&DiscForms::add_discs, &DiscForms::weighted_add>(built_disc_forms())
        .add_discs;
