// The advance widths of the DejaVu Sans faces the diagram draws with, generated from the font
// files by scripts/dejavu_advances.py (dejavu_advances.cpp).
#pragma once

#include <cstdint>
#include <span>

namespace airwash::diagram {

enum class Face { kRegular, kBold, kOblique };

struct GlyphAdvance {
  char32_t code;
  std::uint16_t advance;  // font units
};

struct FaceMetrics {
  const char* file;  // the font file's name, as shipped with the program
  int units_per_em;
  int ascender, descender;  // font units above and below the baseline (descender < 0)
  int missing_advance;      // the advance of a character the face lacks (its .notdef glyph)
  std::span<const GlyphAdvance> advances;  // sorted by code point
};

const FaceMetrics& MetricsOf(Face face);

}  // namespace airwash::diagram
