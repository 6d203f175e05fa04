// The one mapping between air states and pixels of the I-d diagram.
#pragma once

#include <QPointF>
#include <QRectF>

namespace airwash::chart {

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
  IdTransform(const QRectF& plot, double d_min, double y_min, double scale)
      : plot_(plot), d_min_(d_min), y_min_(y_min), scale_(scale) {}

  QPointF ToPixel(AirState s) const {
    return {plot_.left() + (s.d - d_min_) * kSkew * scale_,
            plot_.bottom() - (s.I - kSkew * s.d - y_min_) * scale_};
  }
  AirState FromPixel(QPointF p) const {
    const double d = (p.x() - plot_.left()) / (kSkew * scale_) + d_min_;
    const double skewed = (plot_.bottom() - p.y()) / scale_ + y_min_;
    return {d, skewed + kSkew * d};
  }

  const QRectF& plot() const { return plot_; }
  double scale() const { return scale_; }
  double d_min() const { return d_min_; }
  double d_max() const { return d_min_ + plot_.width() / (kSkew * scale_); }
  double y_min() const { return y_min_; }
  double y_max() const { return y_min_ + plot_.height() / scale_; }

 private:
  QRectF plot_;
  double d_min_ = 0, y_min_ = 0, scale_ = 1;
};

}  // namespace airwash::chart
