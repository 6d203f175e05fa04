// The SVG writer: what belongs inside the plot is clipped to it, every letter is written, and
// the document is well formed whatever the texts hold.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <set>

#include "svg_writer.h"
#include "text_metrics.h"
#include "worked_examples.h"

namespace airwash::diagram {
namespace {

using namespace testing_support;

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
  // The clip is the plot rectangle.
  const std::regex clip(
      "<clipPath id=\"plot\"><rect x=\"([-0-9.]+)\" y=\"([-0-9.]+)\" "
      "width=\"([-0-9.]+)\" height=\"([-0-9.]+)\"/>");
  std::smatch m;
  ASSERT_TRUE(std::regex_search(svg, m, clip));
  EXPECT_NEAR(std::stod(m[1]), plot.left, 1e-3);
  EXPECT_NEAR(std::stod(m[2]), plot.top, 1e-3);
  EXPECT_NEAR(std::stod(m[3]), plot.width, 1e-3);
  EXPECT_NEAR(std::stod(m[4]), plot.height, 1e-3);
  // Every polyline and polygon that reaches from the plot beyond it lies in a clipped group.
  const std::string inside = Clipped(svg, "plot") + Clipped(svg, "process");
  const std::regex shape("<(polyline|polygon) points=\"([^\"]*)\"");
  int beyond = 0;
  for (auto it = std::sregex_iterator(svg.begin(), svg.end(), shape); it != std::sregex_iterator();
       ++it) {
    const std::string points = (*it)[2];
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
  const std::regex letter("<text[^>]*font-size=\"18\"[^>]*>([^<]*)</text>");
  for (auto it = std::sregex_iterator(svg.begin(), svg.end(), letter); it != std::sregex_iterator();
       ++it)
    letters.insert((*it)[1]);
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
  const std::regex tag("<([a-zA-Z][^>]*)>");
  const std::regex well_formed("[a-zA-Z]+( [a-zA-Z:-]+=\"[^\"]*\")*( ?/)?");
  int tags = 0;
  for (auto it = std::sregex_iterator(svg.begin(), svg.end(), tag); it != std::sregex_iterator();
       ++it, ++tags) {
    const std::string inner = (*it)[1];
    EXPECT_TRUE(std::regex_match(inner, well_formed)) << "<" << inner.substr(0, 120) << ">";
  }
  EXPECT_GT(tags, 100);
  EXPECT_NE(svg.find(" fill-opacity=\""), std::string::npos) << "the labels' halos are translucent";
}

// The result lines keep the window's runs of spaces: each text says so itself, as browsers do
// not take the root's xml:space for the texts. A file places every character at its measured
// advance; the page's copy only each text's start, leaving the rest to the face it loads, set
// without kerning and ligatures as measured.
TEST(DiagramSvg, TextsKeepTheirSpacesAndAreSetAsAsked) {
  const CalculationState s = Calculated(Scheme::kOnceThroughSummer, OnceThroughSummerExample());
  const IdDiagram d(s, Scheme::kOnceThroughSummer);
  const std::regex text("<text( [^>]*)? x=\"([^\"]*)\"[^>]*>([^<]*)</text>");
  for (const Glyphs glyphs : {Glyphs::kEachPlaced, Glyphs::kByTheShippedFace}) {
    const bool each = glyphs == Glyphs::kEachPlaced;
    SCOPED_TRACE(each);
    const std::string svg = DiagramSvg(d, glyphs);
    bool a_run_of_spaces = false;
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), text); it != std::sregex_iterator();
         ++it) {
      const std::string xs = (*it)[2];
      std::string content = (*it)[3];
      for (const auto& [entity, character] :
           {std::pair{"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&amp;", "&"}})
        for (std::size_t at; (at = content.find(entity)) != std::string::npos;)
          content.replace(at, std::string_view(entity).size(), character);
      EXPECT_EQ((*it)[1], " xml:space=\"preserve\"") << content;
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
