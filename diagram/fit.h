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

// Lays the diagram out on a canvas `canvas_width` pixels wide, in `view` (none: chosen from its
// points) with its legend beside the plot or under it: the front end's own options (its
// separator, a stale note) and outcome, or the grid alone.
using LayOutDiagram =
    std::function<IdDiagram(int canvas_width, std::optional<IdTransform> view, bool legend_beside)>;

struct FittedDiagram {
  std::optional<IdDiagram> diagram;  // none: the plot has no room that way
  bool legend_beside = false;
  double factor = 1;  // how much smaller the canvas is shown than it is laid out, ≤ 1
  double ShownScale() const { return diagram ? diagram->transform().scale() * factor : 0; }
};

// The diagram fitted into `width` × `height` pixels (at least 400 × 300). The canvas is scaled
// down only so far that the plot keeps a readable size beside the titles and the legend; the
// legend is tried beside the plot only `with_legend` (the grid alone has none).
FittedDiagram FitDiagram(const LayOutDiagram& lay_out, double width, double height,
                         bool with_legend);

}  // namespace airwash::diagram
