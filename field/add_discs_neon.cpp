// Adding the discs with arm64's Advanced SIMD, equal bit for bit to the portable form. None
// yet: the portable form serves.
#include "field/add_discs.h"

const DiscForms kNeonDiscForms = {};
