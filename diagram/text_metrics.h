// Text measured without a font library: the diagram's faces, their advance widths from the
// generated table, no kerning. Every painter draws the same faces without kerning or hinting,
// so a text takes on the canvas the width measured here.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "dejavu_advances.h"

namespace airwash::diagram {

struct Font {
  int pixels = 13;
  Face face = Face::kRegular;
  friend bool operator==(const Font&, const Font&) = default;
};

// The family every painter names; the faces are DejaVu Sans regular, bold and oblique.
inline constexpr const char* kFontFamily = "DejaVu Sans";

// The code points of a UTF-8 text; a malformed byte reads as U+FFFD.
std::u32string DecodeUtf8(std::string_view text);

// Advances in whole 1/64 pixels (the 26.6 fixed point of font engines), cut down.
double Advance(char32_t code, const Font& font);
double TextWidth(std::string_view utf8, const Font& font);
double Ascent(const Font& font);
double Descent(const Font& font);
double LineHeight(const Font& font);  // ascent + descent

// The text broken at spaces into lines no wider than `width` where a word allows it.
std::vector<std::string> WrapText(std::string_view utf8, const Font& font, double width);

}  // namespace airwash::diagram
