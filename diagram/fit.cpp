#include "fit.h"

#include <algorithm>

namespace airwash::diagram {
namespace {

// The fitted plot is at least this high on the canvas with the legend under it, at least this
// wide with the legend beside it; the canvas is scaled down to no less than kLeastFactor to give
// it that.
constexpr double kLeastPlotHeight = 460;
constexpr double kLeastPlotWidth = 240;
constexpr double kLeastFactor = 0.7;

FittedDiagram FitTo(const LayOutDiagram& lay_out, const IdDiagram& natural, double width,
                    double height, bool beside) {
  const Rect unscaled = natural.PlotRoom(width, height, beside);
  double f = beside ? width / (width - unscaled.width + kLeastPlotWidth)
                    : height / (height - unscaled.height + kLeastPlotHeight);
  f = std::clamp(f, kLeastFactor, 1.0);
  // A canvas that the legend under the plot makes wider than that is shown smaller all the same:
  // the plot takes the width and the height it then has.
  if (!beside) f = std::min(f, width / std::max(width, natural.LeastCanvasWidth()));
  const Rect room = natural.PlotRoom(width / f, height / f, beside);
  if (beside && room.width < kLeastPlotWidth - 1e-6) return {};
  FittedDiagram fitting;
  fitting.legend_beside = beside;
  fitting.diagram.emplace(
      lay_out(static_cast<int>(width / f), FitToRoom(natural.ProcessExtent(), room), beside));
  const CanvasSize canvas = fitting.diagram->size();
  fitting.factor = std::min({1.0, width / canvas.width, height / canvas.height});
  return fitting;
}

}  // namespace

FittedDiagram FitDiagram(const LayOutDiagram& lay_out, double width, double height,
                         bool with_legend) {
  width = std::max(width, 400.0);
  height = std::max(height, 300.0);
  const IdDiagram natural = lay_out(static_cast<int>(width), std::nullopt, false);
  // The legend beside the plot in a wide room, under it in a tall one, or where beside it would
  // leave the plot too narrow.
  if (with_legend && width > height) {
    FittedDiagram beside = FitTo(lay_out, natural, width, height, true);
    if (beside.diagram) return beside;
  }
  return FitTo(lay_out, natural, width, height, false);
}

}  // namespace airwash::diagram
