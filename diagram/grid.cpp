// The chart's grid: humidity curves and the fog, isotherms, lines of constant enthalpy and
// moisture content, their labels, and the room's process ray.
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <numbers>

#include "ashrae.h"
#include "id_diagram.h"
#include "layout.h"
#include "relations.h"

namespace airwash::diagram {

using namespace layout;

namespace {

// No family of grid lines has more lines than this, whatever the scale.
constexpr int kMaxGridLines = 300;
// The chart's lines are built at the standard pressure, as MoistureContent takes it.
constexpr double kHumidities[] = {10, 20, 30, 40, 50, 60, 70, 80, 90, 100};
// Sampling step of the humidity curves, in counts of 1/10000 °C: 0.1 °C.
constexpr std::int64_t kCurveStep = 1000;
// The humidity curves are sampled where SaturationPressure has a branch, below 45 °C.
constexpr std::int64_t kHighestCurveTemperature = kSaturationCurveEnd.count - 1;
constexpr std::int64_t kLowestCurveTemperature = -1000000;

Stroke GridStroke(Color color, double width) {
  return {color, width, Dash::kSolid, Cap::kFlat, Join::kRound};
}

// How many grid values first, first + step, … up to last there are; at most kMaxGridLines.
int GridCount(double first, double last, double step) {
  const double n = std::floor((last - first) / step + 1e-9) + 1;
  return n >= 1 ? static_cast<int>(std::min<double>(n, kMaxGridLines)) : 0;
}

// Adds the line `build` makes from the engine's relations. The grid is sampled only where the
// relations are defined; should one fault all the same, that line is left out, not the diagram.
template <class Build>
bool AddGridLine(std::vector<GridLine>& lines, Build build) {
  try {
    lines.push_back(build());
    return true;
  } catch (const Fault&) {
    return false;
  }
}

// The first grid step whose spacing reaches `min_pixels`.
double StepFor(double pixels_per_unit, std::initializer_list<double> steps, double min_pixels) {
  for (double s : steps)
    if (s * pixels_per_unit >= min_pixels) return s;
  return *(steps.end() - 1);
}

bool IsMultiple(double v, double step) {
  const double q = v / step;
  return std::abs(q - std::round(q)) < 1e-6;
}

double AngleOf(Point v) { return std::atan2(v.y, v.x) * 180 / std::numbers::pi; }

}  // namespace

double layout::Upright(double angle) {
  while (angle > 90) angle -= 180;
  while (angle <= -90) angle += 180;
  return angle;
}

double layout::DirectionAngle(Point v) { return AngleOf(v); }

void IdDiagram::BuildGrid() {
  if (options_.method_lines)
    BuildHumidityCurves();
  else
    BuildStandardHumidityCurves();
  if (compares_) BuildStandardSaturation();
  BuildIsotherms();
  std::vector<Text> enthalpy_labels = BuildEnthalpyLines();
  BuildMoistureLines();
  LabelHumidityCurves();
  inner_labels_.insert(inner_labels_.end(), enthalpy_labels.begin(), enthalpy_labels.end());
  BuildRay();
  BuildAxisNames();
}

void IdDiagram::AddFrameLabel(Text label) {
  // Labels along the frame thin out where the scale packs them: one that would touch an earlier
  // one is left out.
  const Polyline outline = label.Outline();
  for (const Text& other : outer_labels_)
    if (Overlaps(outline, other.Outline())) return;
  outer_labels_.push_back(std::move(label));
}

void IdDiagram::BuildHumidityCurves() {
  const IdTransform& T = transform_;
  // Humidity curves, the 100 % curve among them, from the engine's relations: along each
  // curve t steps by 0.1 °C, d = MoistureContent(φ, SaturationPressure(t)), I = Enthalpy(t, d).
  // The sampling runs from below the chart's bottom to above its top (or to 45 °C), where the
  // relations are defined.
  const std::int64_t t_from = std::max<std::int64_t>(
      kLowestCurveTemperature,
      std::llround((T.y_min() - 6) / kDryAirHeat * 1e4) / kCurveStep * kCurveStep - kCurveStep);
  const std::int64_t t_to = std::min<std::int64_t>(
      kHighestCurveTemperature, std::llround((T.y_max() + 2) / kDryAirHeat * 1e4));
  for (double phi : kHumidities) {
    AddGridLine(humidity_, [&] {
      GridLine curve = HumidityCurve(phi);
      for (std::int64_t count = t_from; count <= t_to + kCurveStep; count += kCurveStep) {
        const Fixed4 t{std::min(count, kHighestCurveTemperature)};
        const Fixed4 d = MoistureContent(ToFixed4(phi), SaturationPressure(t));
        curve.pixels.push_back(T.ToPixel({Value(d), Value(Enthalpy(t, d))}));
        if (t.count == kHighestCurveTemperature) break;
      }
      return curve;
    });
  }
  BuildFog();
}

GridLine IdDiagram::HumidityCurve(double phi) const {
  return {phi,
          phi == 100,
          {},
          phi == 100  ? SaturationStroke()
          : phi == 50 ? GridStroke(colors::kHumidity, 1.2)
                      : GridStroke(colors::kHumidity, 0.9)};
}

void IdDiagram::BuildStandardHumidityCurves() {
  // Humidity curves by the standard at the lines' pressure: along each curve t steps by 0.1 °C,
  // d = HumidityRatio(t, φ, P), I = the standard's enthalpy, so that the curves and the
  // isotherms are one chart. The sampling runs from below the chart's bottom to above its top,
  // within the standard's range and where saturated air still has a finite moisture content.
  const IdTransform& T = transform_;
  const double P = lines_pressure_;
  const double lowest = std::max((T.y_min() - 6) / 1.006 - 0.1, ashrae::kLowestTemperature);
  const double highest = std::min((T.y_max() + 2) / 1.006 + 0.1, ashrae::kHighestTemperature);
  const std::int64_t t_from = std::llround(lowest * 10), t_to = std::llround(highest * 10);
  for (double phi : kHumidities) {
    GridLine curve = HumidityCurve(phi);
    for (std::int64_t tenths = t_from; tenths <= t_to; ++tenths) {
      const double t = static_cast<double>(tenths) / 10;
      if (ashrae::SaturationPressure(t) * phi / 100 >= P / 2) break;  // d beyond any chart
      const double W = ashrae::HumidityRatio(t, phi, P);
      curve.pixels.push_back(T.ToPixel({W * 1000, ashrae::Enthalpy(t, W)}));
    }
    if (curve.pixels.size() >= 2) humidity_.push_back(std::move(curve));
  }
  BuildFog();
}

void IdDiagram::BuildFog() {
  const Rect& plot = transform_.plot();
  for (const GridLine& curve : humidity_)
    if (curve.value == 100) saturation_ = curve.pixels;

  // The fog region: everything below and to the right of the 100 % curve.
  if (saturation_.size() >= 2) {
    const double far = 4000;
    fog_ = saturation_;
    fog_.push_back({plot.right() + far, saturation_.back().y});
    fog_.push_back({plot.right() + far, plot.bottom() + far});
    fog_.push_back({saturation_.front().x, plot.bottom() + far});
  }
}

void IdDiagram::BuildStandardSaturation() {
  if (!options_.method_lines) {
    BuildMethodSaturation();
    return;
  }
  // The standard's φ = 100 % curve at the design's P_bar: along it t steps by 0.1 °C over the
  // chart's range of temperature (the standard reaches beyond 45 °C), d from the standard's
  // saturation at t, placed where the diagram puts air of t and d, I = Enthalpy(t, d), so that
  // each of its points stands on the method's isotherm of its temperature.
  const IdTransform& T = transform_;
  const double P = Value(s_.P_bar);
  const double lowest = std::max((T.y_min() - 6) / kDryAirHeat - 0.1, ashrae::kLowestTemperature);
  const double highest = std::min((T.y_max() + 2) / kDryAirHeat + 0.1, ashrae::kHighestTemperature);
  const std::int64_t t_from = std::llround(lowest * 10), t_to = std::llround(highest * 10);
  for (std::int64_t tenths = t_from; tenths <= t_to; ++tenths) {
    const double t = static_cast<double>(tenths) / 10;
    const double d = ashrae::HumidityRatio(t, 100, P) * 1000;
    try {
      const double I = Value(Enthalpy(ToFixed4(t), ToFixed4(d)));
      standard_saturation_.push_back(T.ToPixel({d, I}));
    } catch (const Fault&) {
      // Beyond what the method's enthalpy holds: the curve stops short of it.
    }
  }
}

void IdDiagram::BuildMethodSaturation() {
  // The method's φ = 100 % curve, as its own lines draw it (BuildHumidityCurves), beside the
  // standard's grid.
  std::vector<GridLine> standard_curves = std::move(humidity_);
  Polyline saturation = std::move(saturation_), fog = std::move(fog_);
  humidity_.clear();
  BuildHumidityCurves();
  for (const GridLine& curve : humidity_)
    if (curve.value == 100) standard_saturation_ = curve.pixels;
  humidity_ = std::move(standard_curves);
  saturation_ = std::move(saturation);
  fog_ = std::move(fog);
}

// The enthalpy of air at t °C and d g/kg by the relations the grid is drawn with.
double IdDiagram::LineEnthalpy(double t, double d) const {
  if (options_.method_lines) return Value(Enthalpy(ToFixed4(t), ToFixed4(d)));
  return ashrae::Enthalpy(t, d / 1000);
}

void IdDiagram::BuildIsotherms() {
  const IdTransform& T = transform_;
  const Rect& plot = T.plot();
  const double d_lo = T.d_min(), d_hi = T.d_max();
  // Straight lines I = Enthalpy(t, d) across the chart; the fog hides their ends.
  const double t_minor = StepFor(T.scale(), {1, 2, 5, 10, 20, 50}, 9);
  const double t_major = std::max(t_minor, StepFor(T.scale(), {5, 10, 20, 50, 100}, 34));
  const double t_first = std::floor((T.y_min() - 10) / kDryAirHeat / t_minor) * t_minor;
  const double t_last = std::ceil((T.y_max() + 10) / kDryAirHeat / t_minor) * t_minor;
  for (int k = 0, n = GridCount(t_first, t_last, t_minor); k < n; ++k) {
    const double t = t_first + k * t_minor;
    const bool added = AddGridLine(isotherms_, [&] {
      const Fixed4 tf = ToFixed4(t);
      const bool major = IsMultiple(t, t_major);
      GridLine line{t,
                    major,
                    {},
                    major ? GridStroke(colors::kIsothermMajor, 1.1)
                          : GridStroke(colors::kIsothermMinor, 0.6)};
      (void)tf;
      line.pixels = {T.ToPixel({d_lo, LineEnthalpy(t, d_lo)}),
                     T.ToPixel({d_hi, LineEnthalpy(t, d_hi)})};
      return line;
    });
    // Labelled on the left edge where the isotherm starts.
    if (!added || !isotherms_.back().major) continue;
    const double y = isotherms_.back().pixels.front().y;
    if (y >= plot.top + 6 && y <= plot.bottom() - 6)
      AddFrameLabel(MakeText(Number(t), fonts::kGrid, colors::kIsothermLabel, {plot.left - 6, y},
                             kAlignRight));
  }
}

std::vector<Text> IdDiagram::BuildEnthalpyLines() {
  const IdTransform& T = transform_;
  const Rect& plot = T.plot();
  const double d_lo = T.d_min(), d_hi = T.d_max();
  // Lines of constant enthalpy at 45°, labelled where they meet the 100 % curve (in the fog) or,
  // above it, where they enter the chart across its top edge.
  const double i_minor = StepFor(T.scale(), {1, 2, 5, 10, 20, 50}, 16);
  const double i_major = std::max(i_minor, StepFor(T.scale(), {5, 10, 20, 50, 100}, 30));
  std::vector<Text> labels;
  const double i_first = std::floor((T.y_min() + IdTransform::kSkew * d_lo) / i_minor) * i_minor;
  const double i_last = std::ceil((T.y_max() + IdTransform::kSkew * d_hi) / i_minor) * i_minor;
  for (int k = 0, n = GridCount(i_first, i_last, i_minor); k < n; ++k) {
    const double I = i_first + k * i_minor;
    const bool major = IsMultiple(I, i_major);
    GridLine line{
        I,
        major,
        {},
        major ? GridStroke(colors::kEnthalpyMajor, 1.0) : GridStroke(colors::kEnthalpyMinor, 0.6)};
    const Point a = T.ToPixel({d_lo, I}), b = T.ToPixel({d_hi, I});
    line.pixels = {a, b};
    if (line.major) {
      const Rect inner = plot.Adjusted(4, 4, -4, -4);
      const std::optional<Point> wet = FirstCrossing(a, b, saturation_);
      if (wet && inner.Contains(*wet)) {
        labels.push_back(MakeText(Number(I), fonts::kGrid, colors::kEnthalpyLabel,
                                  *wet + Point{5, 5}, kAlignLeft, 45));
      } else if (const auto cut = CutLine(a, b - a, plot)) {
        const Point entry = cut->first;
        if (std::abs(entry.y - plot.top) < 0.5 && entry.x > plot.left + 8 &&
            (!wet || Distance(a, *wet) > Distance(a, entry)))
          AddFrameLabel(MakeText(Number(I), fonts::kGrid, colors::kEnthalpyLabel,
                                 entry - Point{3, 3}, kAlignRight, 45));
      }
    }
    enthalpy_lines_.push_back(std::move(line));
  }
  return labels;
}

void IdDiagram::BuildMoistureLines() {
  const IdTransform& T = transform_;
  const Rect& plot = T.plot();
  // Vertical, labelled under the chart.
  const double pixels_per_unit = IdTransform::kSkew * T.scale();
  const double d_minor = StepFor(pixels_per_unit, {0.5, 1, 2, 5, 10, 20}, 7);
  const double d_major = std::max(d_minor, StepFor(pixels_per_unit, {1, 2, 5, 10, 20, 50}, 36));
  const double d_first = std::ceil(T.d_min() / d_minor) * d_minor;
  for (int k = 0, n = GridCount(d_first, T.d_max() + 1e-9, d_minor); k < n; ++k) {
    const double d = d_first + k * d_minor;
    const bool major = IsMultiple(d, d_major);
    GridLine line{
        d,
        major,
        {},
        major ? GridStroke(colors::kMoistureMajor, 0.9) : GridStroke(colors::kMoistureMinor, 0.6)};
    const double x = T.ToPixel({d, 0}).x;
    line.pixels = {{x, plot.top}, {x, plot.bottom()}};
    if (line.major)
      AddFrameLabel(
          MakeText(Number(d), fonts::kGrid, colors::kInk, {x, plot.bottom() + 5}, kAlignTop));
    moisture_lines_.push_back(std::move(line));
  }
}

void IdDiagram::LabelHumidityCurves() {
  // Each curve's label stands a little before the curve leaves the chart.
  const Rect inner = transform_.plot().Adjusted(3, 3, -3, -3);
  for (const GridLine& curve : humidity_) {
    const Polyline& c = curve.pixels;
    std::ptrdiff_t last = -1;
    for (std::ptrdiff_t i = std::ssize(c) - 1; i >= 0; --i)
      if (inner.Contains(c[i])) {
        last = i;
        break;
      }
    if (last < 1) continue;
    double walked = 0;
    std::ptrdiff_t i = last;
    while (i > 0 && walked < 46) {
      walked += Distance(c[i - 1], c[i]);
      --i;
    }
    if (walked < 46) continue;  // too little of the curve shows
    const Point at = c[i];
    const Point along = c[std::min(i + 1, last)] - c[std::max<std::ptrdiff_t>(i - 1, 0)];
    const bool saturation = curve.value == 100;
    Text label = MakeText(saturation ? "φ = 100 %" : Number(curve.value) + " %",
                          saturation ? Font{13, Face::kBold} : fonts::kHumidity,
                          saturation ? colors::kSaturation : colors::kHumidityLabel, at,
                          kAlignCenter, Upright(AngleOf(along)), true);
    if (saturation)
      inner_labels_.insert(inner_labels_.begin(), label);
    else
      inner_labels_.push_back(label);
  }
}

void IdDiagram::BuildRay() {
  // The room's process ray through В: I − I_V = eps · (d − d_V) / 1000.
  const int v = Find("V");
  if (v < 0) return;
  const AirState V = points_[v].state;
  const double slope = Value(s_.eps) / 1000;
  const Point p0 = transform_.ToPixel(V), p1 = transform_.ToPixel({V.d + 1, V.I + slope});
  const double length = Distance(p0, p1);
  if (length > 1e-9) {
    if (const auto cut = CutLine(p0, (p1 - p0) / length, transform_.plot()))
      ray_ = {cut->first, cut->second};
  }
}

void IdDiagram::BuildAxisNames() {
  const Rect& plot = transform_.plot();
  axis_names_.push_back(MakeText("t, °C", fonts::kHead, colors::kIsothermLabel,
                                 {plot.left - 6, plot.top - 8}, kAlignRight | kAlignBottom));
  axis_names_.push_back(MakeText("d, г/кг сух. возд.", fonts::kHead, colors::kInk,
                                 {plot.right(), plot.bottom() + 24}, kAlignRight | kAlignTop));
  // The fog region's name and the enthalpy axis name, in the fog near the bottom right.
  const Point corner = plot.bottom_right() - Point{14, 14};
  fog_labels_.push_back(MakeText("I, кДж/кг сух. возд.", fonts::kHead, colors::kEnthalpyLabel,
                                 corner - Point{0, 22}, kAlignRight | kAlignBottom));
  fog_labels_.push_back(MakeText("область тумана", fonts::kNote, colors::kSaturation, corner,
                                 kAlignRight | kAlignBottom));
}

}  // namespace airwash::diagram
