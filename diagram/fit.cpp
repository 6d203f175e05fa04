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
// A stacked diagram is shown no smaller than this, so that its smallest texts (the humidities'
// 11 px) are shown at 10 px at least.
constexpr double kLeastReadableFactor = 10.0 / 11;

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

// A narrow or a tall room: a compact diagram as wide as the room, its texts at their size, its
// legend in `place`; none where the stacked legend leaves the plot too low.
FittedDiagram FitCompact(const LayOutDiagram& lay_out, double width, double height,
                         LegendPlace place) {
  const int canvas_width = static_cast<int>(std::max(width, kLeastCompactWidth));
  const IdDiagram natural = lay_out(canvas_width, std::nullopt, place);
  Rect room = natural.PlotRoom(canvas_width, height, false);
  if (place == LegendPlace::kStacked && room.height < kLeastStackedPlotHeight) return {};
  room.height = std::max(room.height, kLeastCompactPlotHeight);
  FittedDiagram fitting;
  fitting.place = place;
  fitting.diagram.emplace(lay_out(canvas_width, FitToRoom(natural.ProcessExtent(), room), place));
  const CanvasSize canvas = fitting.diagram->size();
  fitting.factor = std::min({1.0, width / canvas.width, height / canvas.height});
  return fitting;
}

}  // namespace

FittedDiagram FitDiagram(const LayOutDiagram& lay_out, double width, double height,
                         bool with_legend) {
  if (width < kCompactBelow) return FitCompact(lay_out, width, height, LegendPlace::kCompact);
  width = std::max(width, 400.0);
  height = std::max(height, 300.0);
  // A tall room: scaled down to its width, a canvas laid out for a wider one would show its texts
  // too small to read.
  if (width <= height) {
    FittedDiagram stacked = FitCompact(lay_out, width, height, LegendPlace::kStacked);
    if (stacked.diagram && stacked.factor >= kLeastReadableFactor) return stacked;
    return FitCompact(lay_out, width, height, LegendPlace::kCompact);
  }
  const IdDiagram natural = lay_out(static_cast<int>(width), std::nullopt, LegendPlace::kUnder);
  // The legend beside the plot in a wide room, or under it where beside it would leave the plot
  // too narrow.
  if (with_legend) {
    FittedDiagram beside = FitTo(lay_out, natural, width, height, true);
    if (beside.diagram) return beside;
  }
  return FitTo(lay_out, natural, width, height, false);
}

}  // namespace airwash::diagram
