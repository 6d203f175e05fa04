// The I-d diagram as the page shows it: the diagram model laid out for the page's room, as SVG,
// and the read-out under the pointer.
#pragma once

#include <optional>
#include <string>
#include <string_view>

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
  std::string svg;
};

// The diagram of `shown` (none: the grid alone) fitted into `width` × `height` pixels as the
// diagram window fits it, or in `view`.
DiagramPicture DrawDiagram(const Shown* shown, double width, double height,
                           const std::optional<ViewRequest>& view, char32_t separator);

// "t = … °C    φ = … %    I = … кДж/кг    d = … г/кг".
std::string ReadoutLine(std::string_view t, std::string_view phi, std::string_view I,
                        std::string_view d);
// The read-out at moisture content d and enthalpy I away from the points: t and φ from the
// calculation's relations under the pressure P, "—" where they have no value.
std::string FreeReadout(double d, double I, Fixed4 P, char32_t separator);

}  // namespace airwash::web
