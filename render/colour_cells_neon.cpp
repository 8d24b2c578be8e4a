// Colouring the cells with arm64's Advanced SIMD, equal bit for bit to the portable form. None
// yet: the portable form serves.
#include "render/colour_cells.h"

const ColouringForms kNeonColouring = {};
