#pragma once

// Makes field, field_image, radius_table and falloff afresh from the settings globals, bounded
// as field_config describes; every cell is 0.0 and every pixel transparent afterwards. Reads no
// file and prints nothing.
void build_field();
