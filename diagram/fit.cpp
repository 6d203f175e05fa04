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
// A compact canvas is never narrower than this, and its plot never lower: a smaller room shows
// it smaller.
constexpr double kLeastCompactWidth = 320;
constexpr double kLeastCompactPlotHeight = 200;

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
  fitting.place = beside ? LegendPlace::kBeside : LegendPlace::kUnder;
  fitting.diagram.emplace(lay_out(static_cast<int>(width / f),
                                  FitToRoom(natural.ProcessExtent(), room), fitting.place));
  const CanvasSize canvas = fitting.diagram->size();
  fitting.factor = std::min({1.0, width / canvas.width, height / canvas.height});
  return fitting;
}

// A narrow room: a compact diagram as wide as the room, its texts at their size.
FittedDiagram FitCompact(const LayOutDiagram& lay_out, double width, double height) {
  const int canvas_width = static_cast<int>(std::max(width, kLeastCompactWidth));
  const IdDiagram natural = lay_out(canvas_width, std::nullopt, LegendPlace::kCompact);
  Rect room = natural.PlotRoom(canvas_width, height, false);
  room.height = std::max(room.height, kLeastCompactPlotHeight);
  FittedDiagram fitting;
  fitting.place = LegendPlace::kCompact;
  fitting.diagram.emplace(
      lay_out(canvas_width, FitToRoom(natural.ProcessExtent(), room), LegendPlace::kCompact));
  const CanvasSize canvas = fitting.diagram->size();
  fitting.factor = std::min({1.0, width / canvas.width, height / canvas.height});
  return fitting;
}

}  // namespace

FittedDiagram FitDiagram(const LayOutDiagram& lay_out, double width, double height,
                         bool with_legend) {
  if (width < kCompactBelow) return FitCompact(lay_out, width, height);
  width = std::max(width, 400.0);
  height = std::max(height, 300.0);
  const IdDiagram natural = lay_out(static_cast<int>(width), std::nullopt, LegendPlace::kUnder);
  // The legend beside the plot in a wide room, under it in a tall one, or where beside it would
  // leave the plot too narrow.
  if (with_legend && width > height) {
    FittedDiagram beside = FitTo(lay_out, natural, width, height, true);
    if (beside.diagram) return beside;
  }
  return FitTo(lay_out, natural, width, height, false);
}

}  // namespace airwash::diagram
