// The I-d diagram as an SVG document, in plain C++: what belongs inside the plot is clipped to
// it, texts name the shipped face with fallbacks and are set without kerning, as measured.
#pragma once

#include <string>

#include "id_diagram.h"

namespace airwash::diagram {

// The font-family list every SVG text names: the shipped face first.
inline constexpr const char* kSvgFontFamilies =
    "'DejaVu Sans', 'Bitstream Vera Sans', Verdana, sans-serif";

// How a text's characters are placed.
enum class Glyphs {
  // Each character at the model's advance, so that any renderer, whatever its own metrics and
  // kerning, sets the text as wide as it was measured: for a file.
  kEachPlaced,
  // The text's start only, the rest by the face's own advances, which are the measured ones where
  // the shipped face itself is set without kerning and ligatures (the browser page, which loads
  // it): a renderer draws such texts several times faster.
  kByTheShippedFace,
};

// The diagram, size() pixels at 96 dpi, as a UTF-8 SVG 1.1 document. With a `tolerance`, the
// points of a line or an area that lie within that many pixels of the outline drawn are left out
// (Thinned): a copy for the screen, several times smaller, that no eye tells from the full one.
std::string DiagramSvg(const IdDiagram& diagram, Glyphs glyphs = Glyphs::kEachPlaced,
                       double tolerance = 0);

}  // namespace airwash::diagram
