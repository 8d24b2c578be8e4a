#pragma once

#include "field/field_config.h"

// Makes field, field_image, radius_table and falloff afresh for `config`, which becomes
// field_config; every cell is 0.0 and every pixel transparent afterwards. Reads no file and
// prints nothing.
void build_field(const FieldConfig& config);
