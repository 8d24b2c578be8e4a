// Where the form of colouring the cells is chosen: once, for the whole program.
#include "render/colour_cells.h"

namespace {

using pixels::InstructionSet;

constexpr pixels::FormTable<ColouringForms> kBuiltColourings[] = {
#if defined(__x86_64__)
    {InstructionSet::kAvx512, &kAvx512Colouring},
    {InstructionSet::kAvx2, &kAvx2Colouring},
#endif
#if defined(__aarch64__)
    {InstructionSet::kNeon, &kNeonColouring},
#endif
    {InstructionSet::kPlain, &kPlainColouring},
};

}  // namespace

std::span<const pixels::FormTable<ColouringForms>> built_colourings() { return kBuiltColourings; }

const ColourCells colour_cells =
    pixels::fastest_forms<&ColouringForms::colour_cells>(built_colourings()).colour_cells;
