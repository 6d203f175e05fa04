// The diagram the page shows beside the grid: the diagram model laid out for the room the page
// gives it, fitted as the diagram window fits it or in the page's zoomed and panned view, written
// by the model's SVG writer.
#include "diagram_view.h"

#include <algorithm>
#include <cmath>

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

}  // namespace airwash::web
