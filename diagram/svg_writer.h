// The I-d diagram as an SVG document, in plain C++: what belongs inside the plot is clipped to
// it, texts name the shipped face with fallbacks and are set without kerning, as measured.
#pragma once

#include <string>

#include "id_diagram.h"

namespace airwash::diagram {

// The font-family list every SVG text names: the shipped face first.
inline constexpr const char* kSvgFontFamilies = "'DejaVu Sans', 'Bitstream Vera Sans', Verdana, sans-serif";

// The diagram, size() pixels at 96 dpi, as a UTF-8 SVG 1.1 document.
std::string DiagramSvg(const IdDiagram& diagram);

}  // namespace airwash::diagram
