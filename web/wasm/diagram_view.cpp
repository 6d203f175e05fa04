// The diagram the page shows beside the grid: the diagram model laid out for the room the page
// gives it, fitted as the diagram window fits it or in the page's zoomed and panned view, written
// by the model's SVG writer; and the read-out under the pointer, in the diagram window's words.
#include "diagram_view.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "fault.h"
#include "relations.h"
#include "svg_writer.h"

namespace airwash::web {
namespace {

using diagram::DiagramOptions;
using diagram::IdDiagram;
using diagram::IdTransform;

const char* const kNoCalculation = "Расчёт ещё не выполнен";

// As the diagram window: the plot keeps a readable size beside the title and the legend, a least
// height with the legend under the plot, a least width beside it, for which the canvas is shown
// scaled down to no less than kLeastFactor.
constexpr double kLeastPlotHeight = 460;
constexpr double kLeastPlotWidth = 240;
constexpr double kLeastFactor = 0.7;

double Value(Fixed4 x) { return static_cast<double>(x.count) / 1e4; }
Fixed4 ToFixed4(double x) { return Fixed4{std::llround(x * 1e4)}; }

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

IdDiagram LayOut(const Shown* shown, int width, std::optional<IdTransform> view, bool beside,
                 char32_t separator) {
  DiagramOptions options;
  options.separator = separator;
  options.width = width;
  options.view = view;
  options.legend_beside = beside;
  if (!shown) return IdDiagram::GridOnly(kNoCalculation, options);
  return IdDiagram(*shown, options);
}

struct Fitting {
  std::optional<IdDiagram> diagram;
  bool beside = false;
  double factor = 1;  // how much smaller the canvas is shown than it is laid out
  double ShownScale() const { return diagram ? diagram->transform().scale() * factor : 0; }
};

Fitting FitTo(const Shown* shown, const IdDiagram& natural, double width, double height,
              bool beside, char32_t separator) {
  const diagram::Rect unscaled = natural.PlotRoom(width, height, beside);
  double f = beside ? width / (width - unscaled.width + kLeastPlotWidth)
                    : height / (height - unscaled.height + kLeastPlotHeight);
  f = std::clamp(f, kLeastFactor, 1.0);
  if (!beside) f = std::min(f, width / std::max(width, natural.LeastCanvasWidth()));
  const diagram::Rect room = natural.PlotRoom(width / f, height / f, beside);
  if (beside && room.width < kLeastPlotWidth - 1e-6) return {};
  Fitting fitting;
  fitting.beside = beside;
  fitting.diagram = LayOut(shown, static_cast<int>(width / f),
                           diagram::FitToRoom(natural.PointsExtent(), room), beside, separator);
  const diagram::CanvasSize canvas = fitting.diagram->size();
  fitting.factor = std::min({1.0, width / canvas.width, height / canvas.height});
  return fitting;
}

}  // namespace

DiagramPicture DrawDiagram(const Shown* shown, double width, double height,
                           const std::optional<ViewRequest>& view, char32_t separator) {
  width = std::max(width, 400.0);
  height = std::max(height, 300.0);
  DiagramPicture picture;
  if (view) {
    // The zoomed or panned view keeps the plot's place and the legend of its fitted layout.
    const IdTransform transform({view->plot_left, view->plot_top, view->plot_width, view->plot_height},
                                view->d_min, view->y_min, view->scale);
    picture.diagram.emplace(LayOut(shown, view->canvas_width, transform, view->beside, separator));
    picture.beside = view->beside;
  } else {
    const IdDiagram natural = LayOut(shown, static_cast<int>(width), std::nullopt, false, separator);
    Fitting best = FitTo(shown, natural, width, height, false, separator);
    if (shown) {  // the grid alone has no legend
      Fitting beside = FitTo(shown, natural, width, height, true, separator);
      if (beside.diagram && beside.ShownScale() > best.ShownScale()) best = std::move(beside);
    }
    picture.diagram = std::move(best.diagram);
    picture.beside = best.beside;
  }
  picture.svg = diagram::DiagramSvg(*picture.diagram);
  return picture;
}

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

}  // namespace airwash::web
