// Fitting a calculation's diagram into the room a front end gives it (the diagram window's
// widget, the browser page's box): the process with a margin for its letters as large as the
// plot's room allows, the legend beside the plot in a wide room and under it in a tall one. The
// diagram is laid out twice: once to measure its texts, once fitted. One home for the diagram
// window and the browser, so that both fit alike.
#pragma once

#include <functional>
#include <optional>

#include "id_diagram.h"
#include "transform.h"

namespace airwash::diagram {

// Where a fitted diagram's legend stands: under the plot, beside it, or under the plot of a
// compact diagram (DiagramOptions::compact) as wide as the room: stacked, the points' table, the
// key and the results one under another, or the key alone.
enum class LegendPlace { kUnder, kBeside, kStacked, kCompact };

// Lays the diagram out on a canvas `canvas_width` pixels wide, in `view` (none: chosen from its
// points) with its legend in `place`: the front end's own options (its separator, a stale note)
// and outcome, or the grid alone.
using LayOutDiagram =
    std::function<IdDiagram(int canvas_width, std::optional<IdTransform> view, LegendPlace place)>;

struct FittedDiagram {
  std::optional<IdDiagram> diagram;  // none: the plot has no room that way
  LegendPlace place = LegendPlace::kUnder;
  double factor = 1;  // how much smaller the canvas is shown than it is laid out, ≤ 1
  double ShownScale() const { return diagram ? diagram->transform().scale() * factor : 0; }
};

// The diagram fitted into `width` × `height` pixels (at least 400 × 300, or a compact one in a
// room narrower than kCompactBelow). In a wide room the canvas is scaled down only so far that
// the plot keeps a readable size beside the titles and the legend; the legend stands beside the
// plot only `with_legend` (the grid alone has none). A room as tall as wide or taller shows a
// compact diagram as wide as the room, its texts at their size: stacked where the plot keeps
// kLeastStackedPlotHeight beside the points' table, else with the key alone.
inline constexpr double kCompactBelow = 560;
inline constexpr double kLeastStackedPlotHeight = 300;
FittedDiagram FitDiagram(const LayOutDiagram& lay_out, double width, double height,
                         bool with_legend);

}  // namespace airwash::diagram
