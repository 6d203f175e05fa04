// Texts measured from the advance table: sums of the faces' advances, no kerning, UTF-8 read
// strictly, and lines wrapped at spaces.
#include <gtest/gtest.h>

#include <initializer_list>

#include "text_metrics.h"

namespace airwash::diagram {
namespace {

TEST(TextMetrics, WidthIsTheSumOfTheFacesAdvances) {
  struct Case {
    const char* text;
    Font font;
    std::initializer_list<int> units;  // the advances in font units, from the face's hmtx table
  };
  // Each advance in whole 1/64 pixels, cut down.
  auto pixels = [](std::initializer_list<int> units, int size) {
    long sum = 0;
    for (int u : units) sum += static_cast<long>(u) * size * 64 / 2048;
    return static_cast<double>(sum) / 64;
  };
  // clang-format off
  const Case cases[] = {
      {"0", {13, Face::kRegular}, {1303}},
      {"AV", {13, Face::kRegular}, {1401, 1401}},  // no kerning pair closes them up
      {"Н", {18, Face::kBold}, {1714}},
      {"φ = 1", {11, Face::kRegular}, {1351, 651, 1716, 651, 1303}},
      {"", {13, Face::kRegular}, {}},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_DOUBLE_EQ(TextWidth(c.text, c.font), pixels(c.units, c.font.pixels));
  }
  EXPECT_DOUBLE_EQ(LineHeight({13, Face::kRegular}), (1901 + 483) * 13 / 2048.0);
  EXPECT_DOUBLE_EQ(Ascent({20, Face::kBold}), 1901 * 20 / 2048.0);
}

TEST(TextMetrics, Utf8IsReadStrictly) {
  EXPECT_EQ(DecodeUtf8("Пa°−"), (std::u32string{U'П', U'a', U'°', U'−'}));
  EXPECT_EQ(DecodeUtf8("\xD0"), std::u32string{U'\uFFFD'}) << "a cut sequence";
  EXPECT_EQ(DecodeUtf8("\xFFx"), (std::u32string{U'\uFFFD', U'x'}));
  // A character the faces lack takes the width of the missing glyph's box, not nothing.
  EXPECT_GT(TextWidth("\xF0\x9F\x98\x80", {13, Face::kRegular}), 5);
}

TEST(TextMetrics, WrapsAtSpacesWithinTheWidth) {
  const Font font{12, Face::kOblique};
  const std::string text =
      "Ниже −17.05 °C кривые φ следуют принятой аппроксимации давления насыщения";
  const std::vector<std::string> lines = WrapText(text, font, 200);
  ASSERT_GT(lines.size(), 1u);
  std::string joined;
  for (const std::string& line : lines) {
    EXPECT_LE(TextWidth(line, font), 200) << line;
    joined += (joined.empty() ? "" : " ") + line;
  }
  EXPECT_EQ(joined, text);
  // A word longer than the width stands on a line of its own rather than being cut.
  EXPECT_EQ(WrapText("а ширококолейный б", font, 30),
            (std::vector<std::string>{"а", "ширококолейный", "б"}));
}

}  // namespace
}  // namespace airwash::diagram
