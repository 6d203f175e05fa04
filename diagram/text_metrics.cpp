/*
 * Measures text from tables of glyph advances. A string is decoded into code points, each is
 * looked up in its face's table and cut to whole 1/64 pixels, and the integers are summed before
 * the total is turned into pixels. Line breaking rests on the same widths, so a wrapped line is
 * judged by the measure used elsewhere.
 */
#include "text_metrics.h"

#include <algorithm>

namespace airwash::diagram {
namespace {

double Scale(const Font& font) {
  return static_cast<double>(font.pixels) / MetricsOf(font.face).units_per_em;
}

int Units(char32_t code, const FaceMetrics& m) {
  // The binary search needs the table sorted by code; a character the face lacks takes the missing
  // glyph's advance.
  const auto found = std::lower_bound(m.advances.begin(), m.advances.end(), code,
                                      [](const GlyphAdvance& g, char32_t c) { return g.code < c; });
  return found != m.advances.end() && found->code == code ? found->advance : m.missing_advance;
}

// A glyph's advance in 1/64 pixel, cut down to a whole 1/64 as font engines keep advances
// (26.6 fixed point), so that the model's sums are those every painter's engine makes.
long Sixtyfourths(int units, const Font& font) {
  // Multiplying first keeps the fraction until the single cut: 1000 units at 13 pixels, with 2048
  // units per em, make 406.25, kept as 406, or 6.34375 pixels.
  return static_cast<long>(units) * font.pixels * 64 / MetricsOf(font.face).units_per_em;
}

}  // namespace

std::u32string DecodeUtf8(std::string_view text) {
  std::u32string out;
  for (std::size_t i = 0; i < text.size();) {
    const auto byte = static_cast<unsigned char>(text[i]);
    const int length = byte < 0x80         ? 1
                       : (byte >> 5) == 6  ? 2
                       : (byte >> 4) == 14 ? 3
                       : (byte >> 3) == 30 ? 4
                                           : 0;
    char32_t code = length == 1   ? byte
                    : length == 2 ? byte & 0x1F
                    : length == 3 ? byte & 0x0F
                                  : byte & 0x07;
    bool good = length > 0 && i + length <= text.size();
    for (int k = 1; good && k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      good = (next >> 6) == 2;
      code = (code << 6) | (next & 0x3F);
    }
    out.push_back(good ? code : U'\uFFFD');
    // A bad sequence skips one byte only, so the valid character after it survives: the byte D0
    // followed by "A" reads as U+FFFD and "A".
    i += good ? length : 1;
  }
  return out;
}

double Advance(char32_t code, const Font& font) {
  return static_cast<double>(Sixtyfourths(Units(code, MetricsOf(font.face)), font)) / 64;
}

double TextWidth(std::string_view utf8, const Font& font) {
  const FaceMetrics& m = MetricsOf(font.face);
  long sum = 0;
  for (char32_t code : DecodeUtf8(utf8)) sum += Sixtyfourths(Units(code, m), font);
  return static_cast<double>(sum) / 64;
}

double Ascent(const Font& font) { return MetricsOf(font.face).ascender * Scale(font); }

double Descent(const Font& font) { return -MetricsOf(font.face).descender * Scale(font); }

double LineHeight(const Font& font) { return Ascent(font) + Descent(font); }

std::vector<std::string> WrapText(std::string_view utf8, const Font& font, double width) {
  std::vector<std::string> lines;
  std::string line;
  std::size_t at = 0;
  // The equality admits the last word, even an empty one; the step past its end then stops the
  // loop.
  while (at <= utf8.size()) {
    std::size_t space = utf8.find(' ', at);
    if (space == std::string_view::npos) space = utf8.size();
    const std::string_view word = utf8.substr(at, space - at);
    std::string longer = line.empty() ? std::string(word) : line + ' ' + std::string(word);
    // An empty line takes any word, so one wider than the limit stands alone instead of being
    // split.
    if (!line.empty() && TextWidth(longer, font) > width) {
      lines.push_back(line);
      line = std::string(word);
    } else {
      line = std::move(longer);
    }
    at = space + 1;
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

}  // namespace airwash::diagram
