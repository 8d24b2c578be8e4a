#pragma once

// The readout's own small font: 5 x 7 pixel glyphs for the digits and the few letters and
// signs that the frame-rate readout writes.
inline constexpr int kGlyphWidth = 5;
inline constexpr int kGlyphHeight = 7;

// Row by row from the top, '#' for a lit pixel; null for a character the font does not have.
const char* const* glyph_rows(char character);
