// The I-d diagram as the page shows it: an SVG picture of a given size, the view it was drawn in
// (moisture content at the plot's left edge, skewed enthalpy I − 2.5·d at its bottom edge, pixels
// per kJ/kg) and the pixel of each of the page's points, so that the page can read the pointer,
// zoom about it and pan.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calculation_state.h"
#include "page.h"

namespace airwash::web {

struct View {
  double d_min = 0, y_min = 0, scale = 1;
};

struct Rect {
  double x = 0, y = 0, w = 0, h = 0;
};

struct DiagramPicture {
  std::string svg;
  double width = 0, height = 0;
  Rect plot;
  View view;
  struct Pixel {
    double x, y;
  };
  std::vector<Pixel> points;  // the page's points, in its order
};

// The diagram of `page` as the state holds it (no page: the grid alone), `width` × `height`
// pixels, fitted to its points or in `view`.
DiagramPicture DrawDiagram(const CalculationState& s, const Page* page, double width,
                           double height, const std::optional<View>& view);

// "t = … °C    φ = … %    I = … кДж/кг    d = … г/кг".
std::string ReadoutLine(std::string_view t, std::string_view phi, std::string_view I,
                        std::string_view d);
// The read-out at moisture content d and enthalpy I away from the points: t and φ from the
// calculation's relations under the pressure P, "—" where they have no value.
std::string FreeReadout(double d, double I, Fixed4 P, char32_t separator);

}  // namespace airwash::web
