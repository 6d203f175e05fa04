// The SVG writer: what belongs inside the plot is clipped to it, every letter is written, and
// the document is well formed whatever the texts hold.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <string_view>
#include <utility>
#include <vector>

#include "svg_writer.h"
#include "text_metrics.h"
#include "worked_examples.h"

namespace airwash::diagram {
namespace {

using namespace testing_support;

// One start tag of the document, read by hand: a pattern matcher's recursion over a whole diagram
// overflows the stack under the sanitizers.
struct Tag {
  std::string name;
  std::vector<std::pair<std::string, std::string>> attributes;
  bool well_formed = true;   // a name, then name="value" pairs, then at most " /" or "/"
  std::string inner;         // everything between '<' and '>'
  std::string text;          // the characters after the tag up to the next '<'
  bool text_closes = false;  // the text is followed by the tag's own end tag
  std::size_t at = 0;        // where the tag starts

  const std::string* Attribute(std::string_view key) const {
    for (const auto& [k, v] : attributes)
      if (k == key) return &v;
    return nullptr;
  }
};

bool NameChar(char c, std::string_view extra = {}) {
  return std::isalpha(static_cast<unsigned char>(c)) || extra.find(c) != std::string_view::npos;
}

// Every start tag (a '<' followed by a letter) of the document in order.
std::vector<Tag> StartTags(const std::string& svg) {
  std::vector<Tag> tags;
  for (std::size_t at = svg.find('<'); at != std::string::npos; at = svg.find('<', at + 1)) {
    if (at + 1 >= svg.size() || !NameChar(svg[at + 1])) continue;
    const std::size_t end = svg.find('>', at);
    if (end == std::string::npos) break;
    Tag tag;
    tag.at = at;
    tag.inner = svg.substr(at + 1, end - at - 1);
    const std::string_view in = tag.inner;
    std::size_t i = 0;
    while (i < in.size() && NameChar(in[i])) ++i;
    tag.name = in.substr(0, i);
    while (tag.well_formed && i < in.size()) {
      const std::string_view rest = in.substr(i);
      if (rest == "/" || rest == " /") break;
      std::size_t key = i + 1, k = key;
      while (k < in.size() && NameChar(in[k], ":-")) ++k;
      const std::size_t open = k + 2;
      const std::size_t close = in.find('"', open);
      if (in[i] != ' ' || k == key || in.substr(k, 2) != "=\"" || close == std::string_view::npos) {
        tag.well_formed = false;
        break;
      }
      tag.attributes.emplace_back(in.substr(key, k - key), in.substr(open, close - open));
      i = close + 1;
    }
    const std::size_t next = svg.find('<', end);
    tag.text = svg.substr(end + 1, next - end - 1);
    tag.text_closes = next != std::string::npos &&
                      svg.compare(next, tag.name.size() + 3, "</" + tag.name + ">") == 0;
    tags.push_back(std::move(tag));
  }
  return tags;
}

// The text of every element between <g clip-path="url(#id)"> and its </g>.
std::string Clipped(const std::string& svg, const std::string& id) {
  std::string inside;
  const std::string open = "<g clip-path=\"url(#" + id + ")\">";
  for (std::size_t at = svg.find(open); at != std::string::npos; at = svg.find(open, at + 1)) {
    const std::size_t end = svg.find("\n</g>\n", at);  // the group's own end, on its line
    inside += svg.substr(at, end - at);
  }
  return inside;
}

TEST(DiagramSvg, GridAndFogAreClippedToThePlot) {
  const CalculationState s = Calculated(Scheme::kOnceThroughWinter, OnceThroughWinterRunA());
  const IdDiagram d(s, Scheme::kOnceThroughWinter);
  const std::string svg = DiagramSvg(d);
  const Rect plot = d.plot();
  const std::vector<Tag> tags = StartTags(svg);
  // The clip is the plot rectangle.
  const std::size_t clip = svg.find("<clipPath id=\"plot\"><rect ");
  ASSERT_NE(clip, std::string::npos);
  const std::size_t rect_at = clip + std::string_view("<clipPath id=\"plot\">").size();
  const auto rect =
      std::find_if(tags.begin(), tags.end(), [&](const Tag& t) { return t.at == rect_at; });
  ASSERT_NE(rect, tags.end());
  ASSERT_EQ(rect->attributes.size(), 4u) << rect->inner;
  const double expected[] = {plot.left, plot.top, plot.width, plot.height};
  const char* const keys[] = {"x", "y", "width", "height"};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(rect->attributes[i].first, keys[i]);
    EXPECT_NEAR(std::stod(rect->attributes[i].second), expected[i], 1e-3) << keys[i];
  }
  // Every polyline and polygon that reaches from the plot beyond it lies in a clipped group.
  const std::string inside = Clipped(svg, "plot") + Clipped(svg, "process");
  int beyond = 0;
  for (const Tag& tag : tags) {
    if (tag.name != "polyline" && tag.name != "polygon") continue;
    ASSERT_NE(tag.Attribute("points"), nullptr) << tag.inner.substr(0, 120);
    const std::string& points = *tag.Attribute("points");
    std::istringstream in(points);
    double x = 0, y = 0;
    char comma = 0;
    bool out = false, on = false;  // some of it beyond the plot, some on it
    while (in >> x >> comma >> y) {
      const bool inside_plot = plot.Adjusted(-1.5, -1.5, 1.5, 1.5).Contains(Point{x, y});
      out = out || !inside_plot;
      on = on || inside_plot;
    }
    if (!out || !on) continue;
    ++beyond;
    EXPECT_NE(inside.find(points), std::string::npos) << "unclipped: " << points.substr(0, 80);
  }
  EXPECT_GT(beyond, 10) << "the grid reaches beyond the plot, as the clip expects";
}

TEST(DiagramSvg, EveryLetterAndTheFontWithFallbacks) {
  const CalculationState s =
      Calculated(Scheme::kFirstRecirculationSummer, RecirculationSummerRunA());
  const std::string svg = DiagramSvg(IdDiagram(s, Scheme::kFirstRecirculationSummer));
  std::set<std::string> letters;
  for (const Tag& tag : StartTags(svg))
    if (tag.name == "text" && tag.text_closes && tag.Attribute("font-size") &&
        *tag.Attribute("font-size") == "18")
      letters.insert(tag.text);
  EXPECT_EQ(letters, (std::set<std::string>{"Н", "С", "О", "П'", "П", "В", "В'"}));
  EXPECT_NE(svg.find("font-family=\"'DejaVu Sans', "), std::string::npos);
  EXPECT_NE(svg.find("sans-serif"), std::string::npos);
}

// Every start tag is a name followed by name="value" pairs: a browser refuses the whole document
// for one attribute without a value (the translucent halos' opacity once came out as "fill
// -opacity=...").
TEST(DiagramSvg, EveryAttributeHasItsValue) {
  const CalculationState s = Calculated(Scheme::kOnceThroughSummer, OnceThroughSummerExample());
  const std::string svg = DiagramSvg(IdDiagram(s, Scheme::kOnceThroughSummer));
  const std::vector<Tag> tags = StartTags(svg);
  for (const Tag& tag : tags)
    EXPECT_TRUE(tag.well_formed) << "<" << tag.inner.substr(0, 120) << ">";
  EXPECT_GT(tags.size(), 100u);
  EXPECT_NE(svg.find(" fill-opacity=\""), std::string::npos) << "the labels' halos are translucent";
}

// The result lines keep the window's runs of spaces: each text says so itself, as browsers do
// not take the root's xml:space for the texts. A file places every character at its measured
// advance; the page's copy only each text's start, leaving the rest to the face it loads, set
// without kerning and ligatures as measured.
TEST(DiagramSvg, TextsKeepTheirSpacesAndAreSetAsAsked) {
  const CalculationState s = Calculated(Scheme::kOnceThroughSummer, OnceThroughSummerExample());
  const IdDiagram d(s, Scheme::kOnceThroughSummer);
  for (const Glyphs glyphs : {Glyphs::kEachPlaced, Glyphs::kByTheShippedFace}) {
    const bool each = glyphs == Glyphs::kEachPlaced;
    SCOPED_TRACE(each);
    const std::string svg = DiagramSvg(d, glyphs);
    bool a_run_of_spaces = false;
    for (const Tag& tag : StartTags(svg)) {
      if (tag.name != "text" || !tag.Attribute("x") || !tag.text_closes) continue;
      const std::string& xs = *tag.Attribute("x");
      std::string content = tag.text;
      for (const auto& [entity, character] :
           {std::pair{"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&amp;", "&"}})
        for (std::size_t at; (at = content.find(entity)) != std::string::npos;)
          content.replace(at, std::string_view(entity).size(), character);
      ASSERT_GE(tag.attributes.size(), 2u) << tag.inner;
      EXPECT_EQ(tag.attributes[0], (std::pair<std::string, std::string>{"xml:space", "preserve"}))
          << content;
      EXPECT_EQ(tag.attributes[1].first, "x") << content;
      a_run_of_spaces = a_run_of_spaces || content.find("  ") != std::string::npos;
      const std::size_t positions = std::count(xs.begin(), xs.end(), ' ') + 1;
      EXPECT_EQ(positions, each ? DecodeUtf8(content).size() : 1) << content;
    }
    EXPECT_TRUE(a_run_of_spaces);
    EXPECT_EQ(svg.find("font-variant-ligatures: none") != std::string::npos, !each);
  }
}

TEST(DiagramSvg, GridAloneEscapesItsTexts) {
  const std::string svg = DiagramSvg(IdDiagram::GridOnly("a < b & \"c\""));
  EXPECT_NE(svg.find("a &lt; b &amp; &quot;c&quot;"), std::string::npos);
  EXPECT_EQ(svg.find("a < b"), std::string::npos);
  EXPECT_EQ(svg.rfind("</svg>\n"), svg.size() - 7);
}

}  // namespace
}  // namespace airwash::diagram
