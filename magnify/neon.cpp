// The forms of the magnifier's passes on arm64's Advanced SIMD, each equal bit for bit to its
// plain form. None yet: the plain forms serve.
#include "magnify/forms.h"

namespace magnify {

const Forms kNeonForms = {};

}  // namespace magnify
