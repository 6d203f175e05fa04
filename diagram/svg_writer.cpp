/*
 * Builds the SVG text by appending to one string in painting order, so what is written later lies
 * on top. A small helper class holds that string together with the glyph placement and the
 * tolerance, and its methods write numbers, paints and whole elements; DiagramSvg calls them from
 * the XML header to the closing tags. The grid comes first, then the frame, then the calculated
 * process with its labels, which is skipped when the diagram holds no calculation. Group tags are
 * opened and closed by hand, so a new branch has to keep them balanced.
 */
#include "svg_writer.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <span>

namespace airwash::diagram {
namespace {

class Svg {
 public:
  Svg(Glyphs glyphs, double tolerance) : glyphs(glyphs), tolerance(tolerance) {}
  const Glyphs glyphs;
  const double tolerance;
  std::string out;

  // A number as SVG reads it: '.' whatever the locale, at most three decimals.
  void Number(double v) {
    // NaN and infinity have no spelling in an SVG attribute, so they are written as 0.
    if (!std::isfinite(v)) v = 0;
    v = std::round(v * 1000) / 1000;
    if (v == 0) v = 0;  // no "-0"
    // Written from the count of thousandths with the integer to_chars, which every standard
    // library has (the browser build's has no floating-point one): "12.5", "-3", "0.125".
    const long long thousandths = std::llround(v * 1000);
    // Negated in unsigned arithmetic, where even the smallest long long has a magnitude; plain
    // negation of it would overflow.
    const unsigned long long magnitude = thousandths < 0
                                             ? 0ULL - static_cast<unsigned long long>(thousandths)
                                             : static_cast<unsigned long long>(thousandths);
    if (thousandths < 0) out += '-';
    char buffer[24];
    out.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, magnitude / 1000).ptr);
    unsigned fraction = static_cast<unsigned>(magnitude % 1000);
    if (fraction == 0) return;
    // Trailing zeros are dropped and the digits left are counted: -12.5 gives the magnitude 12500,
    // the whole part 12 and the fraction 500, which shrinks to 5 with one digit.
    int digits = 3;
    while (fraction % 10 == 0) fraction /= 10, --digits;
    out += '.';
    char decimals[3];
    // Filled from the last digit backwards, which keeps leading zeros: 0.05 leaves the fraction 5
    // with two digits and is written as "05" after the point.
    for (int i = digits - 1; i >= 0; --i, fraction /= 10)
      decimals[i] = static_cast<char>('0' + fraction % 10);
    out.append(decimals, static_cast<std::size_t>(digits));
  }
  void Attribute(const char* name, double v) {
    out += ' ';
    out += name;
    out += "=\"";
    Number(v);
    out += '"';
  }
  void Escaped(std::string_view text) {
    // Works byte by byte, since no byte of a multi-byte UTF-8 character equals one of these four
    // ASCII characters.
    for (char c : text) {
      switch (c) {
        case '&':
          out += "&amp;";
          break;
        case '<':
          out += "&lt;";
          break;
        case '>':
          out += "&gt;";
          break;
        case '"':
          out += "&quot;";
          break;
        default:
          out += c;
      }
    }
  }
  void Paint(const char* what, Color c) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "#%02x%02x%02x", c.r, c.g, c.b);
    out += ' ';
    out += what;
    out += "=\"";
    out += buffer;
    out += '"';
    // The colour itself is written without alpha, so transparency goes into an attribute of its
    // own: a fill with alpha 128 adds fill-opacity="0.502". An opaque colour needs none.
    if (c.a != 255) Attribute((std::string(what) + "-opacity").c_str(), c.a / 255.0);
  }
  void StrokeOf(const Stroke& s) {
    Paint("stroke", s.color);
    Attribute("stroke-width", s.width);
    out += s.cap == Cap::kFlat    ? " stroke-linecap=\"butt\""
           : s.cap == Cap::kRound ? " stroke-linecap=\"round\""
                                  : " stroke-linecap=\"square\"";
    out += s.join == Join::kRound ? " stroke-linejoin=\"round\"" : " stroke-linejoin=\"bevel\"";
    // Dashes in widths of the pen, as the painters measure them.
    static constexpr double kDash[] = {4, 2}, kDot[] = {1, 2}, kDashDot[] = {4, 2, 1, 2};
    // Stays empty for a stroke with none of the three dash styles, and the line is then solid
    // because no dash attribute is written.
    std::span<const double> pattern;
    if (s.dash == Dash::kDash) pattern = kDash;
    if (s.dash == Dash::kDot) pattern = kDot;
    if (s.dash == Dash::kDashDot) pattern = kDashDot;
    if (pattern.empty()) return;
    out += " stroke-dasharray=\"";
    for (std::size_t k = 0; k < pattern.size(); ++k) {
      if (k) out += ',';
      // SVG counts dashes in user units, so the pattern is multiplied by the pen: a dash-dot 1.5
      // wide becomes 6,3,1.5,3.
      Number(pattern[k] * s.width);
    }
    out += '"';
  }
  void Points(const Polyline& points) {
    out += " points=\"";
    for (std::size_t k = 0; k < points.size(); ++k) {
      if (k) out += ' ';
      Number(points[k].x);
      out += ',';
      Number(points[k].y);
    }
    out += '"';
  }
  void Line(const Polyline& points, const Stroke& s) {
    // Checked before the tag is opened, so that a line too short to draw leaves no half-written
    // element behind.
    if (points.size() < 2) return;
    out += "<polyline";
    Points(Thinned(points, tolerance));
    out += " fill=\"none\"";
    StrokeOf(s);
    out += "/>\n";
  }
  void Polygon(const Polyline& points, Color fill) {
    // Callers may pass an outline with no area, such as an empty arrow; nothing is written for it.
    // The last point need not repeat the first, as SVG closes a polygon itself.
    if (points.size() < 3) return;
    out += "<polygon";
    Points(Thinned(points, tolerance));
    Paint("fill", fill);
    out += " stroke=\"none\"/>\n";
  }
  void Text(const diagram::Text& t) {
    // The group moves the origin to the text's anchor and then turns about it, so the halo and the
    // characters below are both given relative to the anchor and turn together.
    out += "<g transform=\"translate(";
    Number(t.at.x);
    out += ',';
    Number(t.at.y);
    out += ')';
    if (t.angle != 0) {
      out += " rotate(";
      Number(t.angle);
      out += ')';
    }
    out += "\">";
    // The halo is written before the characters, or it would cover them.
    if (t.halo) {
      const Rect halo = t.box.Adjusted(-2, 0, 2, 0);
      out += "<rect";
      Attribute("x", halo.left);
      Attribute("y", halo.top);
      Attribute("width", halo.width);
      Attribute("height", halo.height);
      Paint("fill", colors::kHalo);
      out += "/>";
    }
    // Runs of spaces are the texts' own (the result lines keep the window's): each text keeps
    // them, as browsers take the root's xml:space for its own element only.
    const Point origin = t.Origin();
    out += "<text xml:space=\"preserve\" x=\"";
    double x = origin.x;
    bool first = true;
    // With each character placed, the x attribute becomes a list of starts: from 0, advances of 8
    // and 7.5 give "0 8 15.5" for three characters. The list goes by code points, not bytes, so
    // the text is decoded first.
    if (glyphs == Glyphs::kEachPlaced)
      for (char32_t code : DecodeUtf8(t.text)) {
        if (!first) out += ' ';
        first = false;
        Number(x);
        x += Advance(code, t.font);
      }
    // Still true when only the start is to be placed or the text is empty; the attribute needs one
    // number in both cases.
    if (first) Number(x);
    out += '"';
    Attribute("y", origin.y);
    Attribute("font-size", t.font.pixels);
    if (t.font.face == Face::kBold) out += " font-weight=\"bold\"";
    if (t.font.face == Face::kOblique) out += " font-style=\"oblique\"";
    Paint("fill", t.color);
    out += '>';
    Escaped(t.text);
    out += "</text></g>\n";
  }
  void Texts(const std::vector<diagram::Text>& texts) {
    for (const diagram::Text& t : texts) Text(t);
  }
  // The id must match the url(#...) references that DiagramSvg writes by hand; without a match the
  // group loses its clipping.
  void ClipPath(const char* id, const Rect& r) {
    out += "<clipPath id=\"";
    out += id;
    out += "\"><rect";
    Attribute("x", r.left);
    Attribute("y", r.top);
    Attribute("width", r.width);
    Attribute("height", r.height);
    out += "/></clipPath>\n";
  }
};

}  // namespace

std::string DiagramSvg(const IdDiagram& d, Glyphs glyphs, double tolerance) {
  Svg svg(glyphs, tolerance);
  const CanvasSize size = d.size();
  svg.out +=
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" "
      "version=\"1.1\" xml:space=\"preserve\"";
  svg.Attribute("width", size.width);
  svg.Attribute("height", size.height);
  svg.out += " viewBox=\"0 0 ";
  svg.Number(size.width);
  svg.out += ' ';
  svg.Number(size.height);
  svg.out += "\">\n<title>I-d диаграмма</title>\n<defs>\n";
  svg.ClipPath("plot", d.clip());
  svg.ClipPath("process", d.process_clip());
  svg.out += "</defs>\n";
  // The white ground covers the full canvas and has to precede all other shapes.
  svg.out += "<rect x=\"0\" y=\"0\"";
  svg.Attribute("width", size.width);
  svg.Attribute("height", size.height);
  svg.out += " fill=\"#ffffff\"/>\n";
  svg.out += "<g font-family=\"";
  svg.out += kSvgFontFamilies;
  // Ligatures are switched off only where the renderer advances the characters itself; in the
  // other mode every character has its own x. Kerning is off in both, because the measured widths
  // contain none.
  svg.out += glyphs == Glyphs::kEachPlaced
                 ? "\" style=\"font-kerning: none\""
                 : "\" style=\"font-kerning: none; font-variant-ligatures: none\"";
  svg.out += " text-rendering=\"geometricPrecision\">\n";

  svg.Texts(d.titles());

  svg.out += "<g clip-path=\"url(#plot)\">\n";
  for (const auto* family : {&d.moisture_lines(), &d.enthalpy_lines(), &d.isotherms()})
    for (const GridLine& l : *family) svg.Line(l.pixels, l.stroke);
  // The 100 % curve is left out of the family, since the saturation line is drawn further down
  // with a stroke of its own.
  for (const GridLine& l : d.humidity_curves())
    if (l.value != 100) svg.Line(l.pixels, l.stroke);
  // The fog area goes over the grid but under the saturation lines, which would otherwise be
  // tinted by it.
  svg.Polygon(d.fog(), colors::kFog);
  svg.Line(d.saturation(), SaturationStroke());
  svg.Line(d.standard_saturation(), StandardSaturationStroke());
  svg.out += "</g>\n";

  // The frame comes after the grid, so that it lies over the ends of the lines that reach the
  // border.
  const Rect plot = d.plot();
  svg.out += "<rect";
  svg.Attribute("x", plot.left);
  svg.Attribute("y", plot.top);
  svg.Attribute("width", plot.width);
  svg.Attribute("height", plot.height);
  svg.out += " fill=\"none\"";
  svg.StrokeOf(FrameStroke());
  svg.out += "/>\n";
  svg.Texts(d.frame_labels());
  svg.Texts(d.axis_names());
  // The plot's clip is opened a second time so that the fog labels can lie above the frame and
  // still be cut at the plot.
  svg.out += "<g clip-path=\"url(#plot)\">\n";
  svg.Texts(d.fog_labels());
  svg.out += "</g>\n";

  if (d.calculated()) {
    svg.out += "<g clip-path=\"url(#process)\">\n";
    svg.Line(d.ray(), RayStroke());
    svg.Texts(d.inner_labels());
    for (const ProcessLine& l : d.standard_lines()) svg.Line({l.a, l.b}, l.stroke);
    for (const StandardPoint& c : d.standard_points()) {
      svg.out += "<circle";
      svg.Attribute("cx", c.pixel.x);
      svg.Attribute("cy", c.pixel.y);
      svg.Attribute("r", kStandardDotRadius);
      svg.Paint("fill", colors::kWhite);
      svg.StrokeOf(StandardDotOutline());
      svg.out += "/>\n";
    }
    // Two passes over the same lines: the mixing lines go down first, and the others then lie on
    // top wherever they meet.
    for (bool mixing : {true, false}) {
      for (const ProcessLine& l : d.lines()) {
        if (l.mixing() != mixing) continue;
        svg.Line({l.a, l.b}, l.stroke);
        svg.Polygon(l.arrow, l.stroke.color);
      }
    }
    for (const ChartPoint& c : d.points()) {
      // A flagged point gets a ring around its mark and, below, the warning colour as its fill.
      if (c.flagged) {
        svg.out += "<circle";
        svg.Attribute("cx", c.pixel.x);
        svg.Attribute("cy", c.pixel.y);
        svg.Attribute("r", kRingRadius);
        svg.out += " fill=\"none\"";
        svg.StrokeOf(RingStroke());
        svg.out += "/>\n";
      }
      const Color fill = c.flagged ? colors::kWarning : colors::kInk;
      // A point without a marker outline is drawn as a round dot; otherwise its own polygon is
      // written as it stands, without thinning.
      if (c.marker.empty()) {
        svg.out += "<circle";
        svg.Attribute("cx", c.pixel.x);
        svg.Attribute("cy", c.pixel.y);
        svg.Attribute("r", kDotRadius);
      } else {
        svg.out += "<polygon";
        svg.Points(c.marker);
      }
      svg.Paint("fill", fill);
      svg.StrokeOf(DotOutline());
      svg.out += "/>\n";
    }
    svg.out += "</g>\n";
    // The process group is closed by now, so the points' texts are not cut at its clip, and they
    // lie above the marks of all points.
    for (const ChartPoint& c : d.points()) svg.Texts(c.texts);
    for (const KeySample& k : d.key_samples()) svg.Line({k.a, k.b}, k.stroke);
    svg.Texts(d.legend());
  }
  // Closes the group that carries the font settings, opened before the titles, and then the root.
  svg.out += "</g>\n</svg>\n";
  return svg.out;
}

}  // namespace airwash::diagram
