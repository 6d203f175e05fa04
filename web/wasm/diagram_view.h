// The I-d diagram as the page shows it: the diagram model laid out for the page's room, as SVG.
// The read-out under the pointer is the model's (diagram/readout.h).
#pragma once

#include <optional>
#include <string>

#include "calculation_state.h"
#include "id_diagram.h"
#include "outcome.h"
#include "page.h"
#include "plausibility.h"

namespace airwash::web {

// The completed calculation the diagram shows.
using Shown = Outcome;

// A zoomed or panned view: the fitted layout's canvas width, legend place and plot rectangle,
// with the chart's part the page moved to (d at the plot's left edge, skewed enthalpy I − 2.5·d
// at its bottom edge, pixels per kJ/kg).
struct ViewRequest {
  int canvas_width = 0;
  bool beside = false;
  double plot_left = 0, plot_top = 0, plot_width = 0, plot_height = 0;
  double d_min = 0, y_min = 0, scale = 1;
};

struct DiagramPicture {
  std::optional<diagram::IdDiagram> diagram;
  bool beside = false;  // the legend beside the plot
  std::string svg;      // for the page, which loads the shipped face (diagram::Glyphs)
};

// The diagram of `shown` (none: the grid alone) fitted into `width` × `height` pixels as the
// diagram window fits it, or in `view`; `stale_note`, when not empty, says it is not the last
// calculation's.
DiagramPicture DrawDiagram(const Shown* shown, double width, double height,
                           const std::optional<ViewRequest>& view, char32_t separator,
                           const std::string& stale_note = {});

}  // namespace airwash::web
