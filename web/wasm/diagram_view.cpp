// The diagram the page shows beside the grid, as SVG with the transform the page reads the pointer
// through, and the read-out under the pointer.
//
// PROVISIONAL: until the Qt-free diagram model is in the tree this draws only the plot's frame, the
// page's points and the process order, fitted or in the page's view; the page already talks to it
// through the calls it will keep (aw_diagram, aw_readout).
#include "diagram_view.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "fault.h"
#include "page.h"
#include "relations.h"

namespace airwash::web {
namespace {

constexpr double kSkew = 2.5;

double Value(Fixed4 x) { return static_cast<double>(x.count) / 1e4; }
Fixed4 ToFixed4(double x) { return Fixed4{std::llround(x * 1e4)}; }

std::string Number(double v) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.2f", v);
  return buffer;
}

std::string Escape(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c == '<') out += "&lt;";
    else if (c == '>') out += "&gt;";
    else if (c == '&') out += "&amp;";
    else if (c == '"') out += "&quot;";
    else out += c;
  }
  return out;
}

// A read-out number with a fixed number of decimals, no "-0", with the page's separator.
std::string Decimal(double v, int decimals, char32_t separator) {
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, v);
  std::string text = buffer;
  if (text.front() == '-' && text.find_first_not_of("-0.") == std::string::npos) text.erase(0, 1);
  if (separator != U'.') {
    const std::size_t dot = text.find('.');
    if (dot != std::string::npos) text.replace(dot, 1, EncodeSeparator(separator));
  }
  return text;
}

}  // namespace

std::string ReadoutLine(std::string_view t, std::string_view phi, std::string_view I,
                        std::string_view d) {
  std::string line = "t = ";
  line.append(t).append(" °C    φ = ").append(phi).append(" %    I = ").append(I);
  line.append(" кДж/кг    d = ").append(d).append(" г/кг");
  return line;
}

std::string FreeReadout(double d, double I, Fixed4 P, char32_t separator) {
  std::string t_text = "—", phi_text = "—";
  try {
    const Fixed4 t = TemperatureFromEnthalpy(ToFixed4(I), ToFixed4(d));
    t_text = Decimal(Value(t), 1, separator);
    phi_text =
        Decimal(Value(RelativeHumidity(ToFixed4(d), SaturationPressure(t), P)), 1, separator);
  } catch (const Fault&) {
  }
  return ReadoutLine(t_text, phi_text, Decimal(I, 1, separator), Decimal(d, 2, separator));
}

DiagramPicture DrawDiagram(const CalculationState& s, const Page* page, double width,
                           double height, const std::optional<View>& view) {
  DiagramPicture picture;
  picture.width = width;
  picture.height = height;
  picture.plot = {56, 16, std::max(40.0, width - 72), std::max(40.0, height - 56)};
  struct Placed {
    double d, I;
  };
  std::vector<Placed> placed;
  if (page)
    for (const PagePoint& p : page->points)
      placed.push_back({Value(s.*(p.point->d)), Value(s.*(p.point->I))});
  if (view) {
    picture.view = *view;
  } else {
    double d_min = 0, d_max = 20, y_min = -20, y_max = 40;
    if (!placed.empty()) {
      d_min = y_min = 1e300;
      d_max = y_max = -1e300;
      for (const Placed& p : placed) {
        d_min = std::min(d_min, p.d), d_max = std::max(d_max, p.d);
        y_min = std::min(y_min, p.I - kSkew * p.d), y_max = std::max(y_max, p.I - kSkew * p.d);
      }
      const double md = std::max(1.0, (d_max - d_min) * 0.15),
                   my = std::max(2.5, (y_max - y_min) * 0.15);
      d_min -= md, d_max += md, y_min -= my, y_max += my;
    }
    const double scale = std::min(picture.plot.w / (kSkew * (d_max - d_min)),
                                  picture.plot.h / (y_max - y_min));
    picture.view = {d_min, y_min, scale};
  }
  const View& v = picture.view;
  auto x_of = [&](double d) { return picture.plot.x + (d - v.d_min) * kSkew * v.scale; };
  auto y_of = [&](double d, double I) {
    return picture.plot.y + picture.plot.h - (I - kSkew * d - v.y_min) * v.scale;
  };

  std::string& svg = picture.svg;
  svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + Number(width) + "\" height=\"" +
        Number(height) + "\" viewBox=\"0 0 " + Number(width) + " " + Number(height) +
        "\" font-family=\"DejaVu Sans, sans-serif\">";
  svg += "<rect width=\"100%\" height=\"100%\" fill=\"#fff\"/>";
  svg += "<defs><clipPath id=\"plot\"><rect x=\"" + Number(picture.plot.x) + "\" y=\"" +
         Number(picture.plot.y) + "\" width=\"" + Number(picture.plot.w) + "\" height=\"" +
         Number(picture.plot.h) + "\"/></clipPath></defs>";
  svg += "<rect x=\"" + Number(picture.plot.x) + "\" y=\"" + Number(picture.plot.y) +
         "\" width=\"" + Number(picture.plot.w) + "\" height=\"" + Number(picture.plot.h) +
         "\" fill=\"none\" stroke=\"#444\"/>";
  svg += "<g clip-path=\"url(#plot)\">";
  if (placed.size() > 1) {
    svg += "<polyline fill=\"none\" stroke=\"#b00\" stroke-width=\"2\" points=\"";
    for (const Placed& p : placed) svg += Number(x_of(p.d)) + "," + Number(y_of(p.d, p.I)) + " ";
    svg += "\"/>";
  }
  for (std::size_t k = 0; k < placed.size(); ++k) {
    const double x = x_of(placed[k].d), y = y_of(placed[k].d, placed[k].I);
    picture.points.push_back({x, y});
    svg += "<circle cx=\"" + Number(x) + "\" cy=\"" + Number(y) + "\" r=\"4\" fill=\"#000\"/>";
    std::string letter = page->points[k].letter;
    while (!letter.empty() && letter.back() == ' ') letter.pop_back();
    svg += "<text x=\"" + Number(x + 6) + "\" y=\"" + Number(y - 6) +
           "\" font-size=\"14\" font-weight=\"bold\">" + Escape(letter) + "</text>";
  }
  svg += "</g></svg>";
  return picture;
}

}  // namespace airwash::web
