// The one mapping between air states and pixels of the I-d diagram.
#pragma once

#include "geometry.h"

namespace airwash::diagram {

// An air state as the diagram places it: moisture content d, g/kg, and enthalpy I, kJ/kg.
struct AirState {
  double d = 0;
  double I = 0;
};

// The diagram in the form of Russian practice: the enthalpy axis is vertical and the moisture
// axis runs at 135° to it, so lines of constant I fall to the right at 45°; d is read on the
// horizontal. Both axes share one scale, and the skew is 2.5 kJ/kg per g/kg (the heat of
// vaporisation in the enthalpy relation), which lays the 0 °C isotherm horizontal and tilts the
// warmer isotherms up to the right, as on the usual chart. The vertical pixel coordinate is thus
// a measure of I − 2.5·d, "skewed enthalpy" below.
class IdTransform {
 public:
  static constexpr double kSkew = 2.5;

  IdTransform() = default;
  // `plot` in pixels; d_min at its left edge, skewed enthalpy y_min at its bottom edge;
  // `scale` pixels per kJ/kg of skewed enthalpy (kSkew · scale pixels per g/kg).
  IdTransform(const Rect& plot, double d_min, double y_min, double scale)
      : plot_(plot), d_min_(d_min), y_min_(y_min), scale_(scale) {}

  Point ToPixel(AirState s) const {
    return {plot_.left + (s.d - d_min_) * kSkew * scale_,
            plot_.bottom() - (s.I - kSkew * s.d - y_min_) * scale_};
  }
  AirState FromPixel(Point p) const {
    const double d = (p.x - plot_.left) / (kSkew * scale_) + d_min_;
    const double skewed = (plot_.bottom() - p.y) / scale_ + y_min_;
    return {d, skewed + kSkew * d};
  }

  const Rect& plot() const { return plot_; }
  double scale() const { return scale_; }
  double d_min() const { return d_min_; }
  double d_max() const { return d_min_ + plot_.width / (kSkew * scale_); }
  double y_min() const { return y_min_; }
  double y_max() const { return y_min_ + plot_.height / scale_; }

 private:
  Rect plot_;
  double d_min_ = 0, y_min_ = 0, scale_ = 1;
};

// A part of the chart: moisture contents d_min…d_max, g/kg, and skewed enthalpies y_min…y_max.
struct Extent {
  double d_min = 0, d_max = 0, y_min = 0, y_max = 0;
};

// The view that shows `needed` as large as `room` allows, both axes on one scale, the plot at the
// room's top left corner. Spare width goes to the larger moisture contents, spare height half up,
// half down, both within the chart's bounds; where the room reaches beyond them, the plot stops
// short of the room.
IdTransform FitToRoom(const Extent& needed, const Rect& room);

}  // namespace airwash::diagram
