/*
 * Turns one calculation's outcome into a laid-out diagram: points and process lines are collected,
 * a visible range and scale chosen from them, and grid, labels, marks and legend built on that
 * transform. The constructors run these steps in a fixed order, since each reads members that
 * earlier ones filled. A point is placed by its moisture d and the skewed height y = I − kSkew·d,
 * and one scale in pixels per unit of y serves both axes. A preset view replaces the choice of
 * range, and the grid alone goes through the same range and grid steps with no points.
 */
#include "id_diagram.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "layout.h"

namespace airwash::diagram {

using namespace layout;

namespace layout {

double Value(Fixed4 x) { return static_cast<double>(x.count) / 1e4; }

// Rounds to the nearest ten-thousandth, halves away from zero: 1.23456 gives a count of 12346.
Fixed4 ToFixed4(double x) { return Fixed4{std::llround(x * 1e4)}; }

namespace {
// Only a leading ASCII hyphen is replaced; empty text and any other start pass unchanged.
std::string WithMinusSign(std::string text) {
  if (!text.empty() && text[0] == '-') text.replace(0, 1, "\u2212");
  return text;
}
}  // namespace

// Rounding to an integer before formatting makes −0.4 come out as 0 without a minus sign.
std::string Number(double v) { return WithMinusSign(std::to_string(std::lround(v))); }

std::string Fixed(Fixed4 x, char32_t separator) {
  return WithMinusSign(FormatFixed4(x, separator));
}

// Slides the range inside the bounds and keeps its width, cutting it only when it is wider than
// the bounds. Within 0…100, 90…110 becomes 80…100 and −10…5 becomes 0…15; −10…120 becomes 0…100.
void KeepWithin(double& lo, double& hi, double lowest, double highest) {
  const double width = std::min(hi - lo, highest - lowest);
  if (hi > highest) hi = highest, lo = std::min(lo, hi - width);
  if (lo < lowest) lo = lowest, hi = std::max(hi, lo + width);
}

}  // namespace layout

namespace {

// The grid alone shows 0…25 g/kg and −20…45 °C.
constexpr double kGridOnlyMoisture = 25;
// Limits of the skewed height y, not temperatures: at d = 0 the height is the enthalpy of dry air,
// kDryAirHeat·t.
constexpr double kGridOnlyLowestSkewed = kDryAirHeat * -20;
constexpr double kGridOnlyHighestSkewed = kDryAirHeat * 45;

bool IsWinter(Scheme scheme) { return PageOf(scheme).season == Season::kWinter; }

}  // namespace

Polyline Text::Outline() const {
  const Rect wide = box.Adjusted(-2, 0, 2, 0);
  // The qualifier is needed because inside this member the bare name finds Text::Outline.
  Polyline outline = diagram::Outline(wide);
  // The box is relative to the anchor, so a corner is turned first and moved to the canvas
  // afterwards; the other order would turn it about the canvas origin.
  for (Point& p : outline) p = at + Turned(p, angle);
  return outline;
}

// Starts from a centred box and lets the flags override each axis: a 40 × 12 text has its corner
// at (−20, −6), and with right and top at (−40, 0). The baseline flag comes last and overrides
// both axes.
Text MakeText(std::string text, const Font& font, Color color, Point at, int align, double angle,
              bool halo) {
  const double w = TextWidth(text, font), h = LineHeight(font);
  double x = -w / 2, y = -h / 2;
  if (align & kAlignLeft) x = 0;
  if (align & kAlignRight) x = -w;
  if (align & kAlignTop) y = 0;
  if (align & kAlignBottom) y = -h;
  if (align & kAlignBaseline) x = 0, y = -Ascent(font);
  return {std::move(text), font, color, at, angle, Rect{x, y, w, h}, halo};
}

// The tighter of the two directions sets the scale, so the needed extent fits whole. Its spans
// must not be zero, which ProcessExtent ensures by its least spans.
IdTransform FitToRoom(const Extent& needed, const Rect& room) {
  const double skew = IdTransform::kSkew;
  const double d_span = needed.d_max - needed.d_min, y_span = needed.y_max - needed.y_min;
  const double scale = std::min(room.width / (skew * d_span), room.height / y_span);
  const double width = std::min(room.width, skew * scale * (kHighestMoisture - kLowestMoisture));
  const double height = std::min(room.height, scale * (kHighestSkewed - kLowestSkewed));
  double d_lo = needed.d_min, d_hi = d_lo + width / (skew * scale);
  // Spare height is shared equally above and below: a needed span of 20 in a room of 400 px at
  // scale 10 shows 40 units, 10 more on each side. Spare width goes to the right only.
  double y_lo = needed.y_min - (height / scale - y_span) / 2, y_hi = y_lo + height / scale;
  KeepWithin(d_lo, d_hi, kLowestMoisture, kHighestMoisture);
  KeepWithin(y_lo, y_hi, kLowestSkewed, kHighestSkewed);
  return IdTransform(Rect{room.left, room.top, width, height}, d_lo, y_lo, scale);
}

IdDiagram::IdDiagram(const Outcome& outcome, const DiagramOptions& options)
    : s_(outcome.state),
      scheme_(outcome.scheme.value_or(Scheme::kOnceThroughSummer)),
      compares_(outcome.compare == CompareWithStandard::kYes),
      options_(options),
      lines_pressure_(options.method_lines ? 101325 : Value(outcome.state.P_bar)),
      warnings_(outcome.warnings) {
  if (options_.compact) options_.legend_beside = false;
  // Points come first because the lines store indices into them, and the standard's process must
  // be there before ChooseRanges so that the range covers it.
  CollectPoints(outcome);
  CollectLines();
  CollectStandardProcess(outcome);
  ReadTitles(outcome.texts);
  ChooseRanges();
  BuildGrid();
  // Letters need the pixels set by ChooseRanges. The ray's label then avoids the letters and goes
  // to the front of inner_labels_, so that DropCoveringLabels, which keeps the earlier of two
  // overlapping labels, prefers it. BuildMarks writes the letters into the rectangles chosen here.
  PlaceLetters();
  PlaceRayLabel();
  DropCoveringLabels();
  BuildMarks();
  ReadPage(outcome.texts);
  BuildLegend();
  BuildTitles();
}

IdDiagram::IdDiagram(const CalculationState& s, Scheme scheme, const DiagramOptions& options)
    : IdDiagram(CompletedOutcome(s, scheme, options.separator), options) {}

IdDiagram::IdDiagram(const DiagramOptions& options, const std::string& subtitle)
    : calculated_(false), options_(options) {
  title_ = "I-d диаграмма";
  subtitle_ = subtitle;
  ChooseRanges();
  BuildGrid();
  // No legend is built here, so the canvas ends below the axis band, rounded up to a whole pixel.
  legend_top_ = transform_.plot().bottom() + kAxisBand;
  size_ = {CanvasWidth(), static_cast<int>(std::ceil(legend_top_))};
  BuildTitles();
}

IdDiagram IdDiagram::GridOnly(const std::string& subtitle, const DiagramOptions& options) {
  return IdDiagram(options, subtitle);
}

// Compares the characters, not the pointers, so any copy of the name matches; the name must not be
// null.
int IdDiagram::Find(const char* name) const {
  for (std::size_t i = 0; i < points_.size(); ++i)
    if (std::string_view(points_[i].point->name) == name) return static_cast<int>(i);
  return -1;
}

void IdDiagram::CollectPoints(const Outcome& outcome) {
  const auto& page_points = PageOf(scheme_).points;
  for (std::size_t k = 0; k < page_points.size(); ++k) {
    const AirPoint* ap = page_points[k].point;
    ChartPoint c{};
    c.point = ap;
    // An AirPoint holds pointers to members of the calculation state, so the same point
    // description reads its numbers from any state, as CollectStandardProcess does with the
    // standard's.
    c.t = s_.*ap->t, c.phi = s_.*ap->phi, c.I = s_.*ap->I, c.d = s_.*ap->d;
    c.state = {Value(c.d), Value(c.I)};
    for (const Warning& w : outcome.warnings)
      if (w.point == ap) c.flagged = true;
    c.letter = page_points[k].letter;
    while (!c.letter.empty() && c.letter.back() == ' ') c.letter.pop_back();
    // Cells are matched to points by position on the page; a point without a row keeps empty
    // cells.
    if (k < outcome.texts.cells.size()) c.cells = outcome.texts.cells[k];
    if (compares_)
      for (const StandardHumidity& h : outcome.standard)
        if (h.point == ap) c.standard_phi = h.phi;
    points_.push_back(std::move(c));
  }
}

void IdDiagram::CollectLines() {
  for (const airwash::ProcessLine& line : ProcessLinesOf(scheme_, s_.heater_variant)) {
    const int a = Find(line.from->name), b = Find(line.to->name);
    // A line with an end that is not among the points is left out. Pixels and arrowheads stay
    // empty until BuildMarks, and the stored indices require that points_ keeps its order.
    if (a >= 0 && b >= 0) lines_.push_back({a, b, line.kind, {}, {}, LineStroke(line.kind), {}});
  }
}

void IdDiagram::CollectStandardProcess(const Outcome& outcome) {
  if (!compares_ || !outcome.inputs) return;
  // The same inputs are calculated again on the standard basis, with the comparison off because
  // only the resulting state is used.
  const Outcome standard =
      CalculateOutcome(InputsFromValues(*outcome.inputs), scheme_, options_.separator, {},
                       CompareWithStandard::kNo, Basis::kStandard);
  if (!standard.completed()) return;
  for (const PagePoint& p : PageOf(scheme_).points)
    standard_points_.push_back(
        {p.point, {Value(standard.state.*p.point->d), Value(standard.state.*p.point->I)}, {}});
  // These indices refer to standard_points_, so Find, which searches points_, cannot serve here.
  auto find = [this](const AirPoint* point) {
    for (std::size_t i = 0; i < standard_points_.size(); ++i)
      if (standard_points_[i].point == point) return static_cast<int>(i);
    return -1;
  };
  for (const airwash::ProcessLine& line : ProcessLinesOf(scheme_, standard.state.heater_variant)) {
    const int a = find(line.from), b = find(line.to);
    if (a >= 0 && b >= 0)
      standard_lines_.push_back({a, b, line.kind, {}, {}, StandardProcessStroke(), {}});
  }
}

Extent IdDiagram::PointsExtent() const {
  const double skew = IdTransform::kSkew;
  // Moisture starts at 0, so the axis d = 0 is always in the range; the heights start inverted, so
  // the first point sets both.
  double d_lo = 0, d_hi = 0, y_lo = 1e300, y_hi = -1e300;
  auto take = [&](const AirState& state) {
    const double d = std::clamp(state.d, kLowestMoisture, kHighestMoisture);
    const double y = std::clamp(state.I - skew * state.d, kLowestSkewed, kHighestSkewed);
    d_lo = std::min(d_lo, d);
    d_hi = std::max(d_hi, d);
    y_lo = std::min(y_lo, y);
    y_hi = std::max(y_hi, y);
  };
  // The standard's process beside the method's is seen whole too.
  for (const ChartPoint& c : points_) take(c.state);
  for (const StandardPoint& c : standard_points_) take(c.state);
  if (points_.empty()) {
    // The grid alone: the part of the chart a design usually falls in.
    d_lo = 0, d_hi = kGridOnlyMoisture;
    y_lo = kGridOnlyLowestSkewed, y_hi = kGridOnlyHighestSkewed;
  } else {
    // A margin around the points for their letters, whole grid steps at the edges, within the
    // extent the diagram may take.
    d_lo = d_lo < 0 ? std::floor(d_lo - 1) : 0;
    // For d up to 7.3 and y from 12 to 31 this gives d 0…10 and y 5…35. The minimum spans of 4 and
    // 20 keep a single point from blowing up the scale.
    d_hi = std::max(std::ceil(d_hi + 2), d_lo + 4);
    y_lo = std::floor((y_lo - 4) / 5) * 5;
    y_hi = std::ceil((y_hi + 4) / 5) * 5;
    y_hi = std::max(y_hi, y_lo + 20);
  }
  KeepWithin(d_lo, d_hi, kLowestMoisture, kHighestMoisture);
  KeepWithin(y_lo, y_hi, kLowestSkewed, kHighestSkewed);
  return {d_lo, d_hi, y_lo, y_hi};
}

Extent IdDiagram::ProcessExtent() const {
  if (points_.empty()) return PointsExtent();
  const double skew = IdTransform::kSkew;
  double d_lo = 1e300, d_hi = -1e300, y_lo = 1e300, y_hi = -1e300;
  auto take = [&](const AirState& state) {
    const double d = std::clamp(state.d, kLowestMoisture, kHighestMoisture);
    const double y = std::clamp(state.I - skew * state.d, kLowestSkewed, kHighestSkewed);
    d_lo = std::min(d_lo, d), d_hi = std::max(d_hi, d);
    y_lo = std::min(y_lo, y), y_hi = std::max(y_hi, y);
  };
  for (const ChartPoint& c : points_) take(c.state);
  for (const StandardPoint& c : standard_points_) take(c.state);
  // An eighth of the span each side for the letters, and no less than a small part of the chart
  // across, about the process's middle.
  auto widen = [](double& lo, double& hi, double least_margin, double least_span) {
    const double margin = std::max((hi - lo) / 8, least_margin);
    lo -= margin, hi += margin;
    const double short_by = least_span - (hi - lo);
    if (short_by > 0) lo -= short_by / 2, hi += short_by / 2;
  };
  widen(d_lo, d_hi, 0.4, 2);
  widen(y_lo, y_hi, 2, 10);
  KeepWithin(d_lo, d_hi, kLowestMoisture, kHighestMoisture);
  KeepWithin(y_lo, y_hi, kLowestSkewed, kHighestSkewed);
  return {d_lo, d_hi, y_lo, y_hi};
}

void IdDiagram::ChooseRanges() {
  if (options_.view) {
    // The caller's view is taken unchanged, so points may well fall outside it and still have to
    // be pinned.
    transform_ = *options_.view;
    for (ChartPoint& c : points_) PinToPlot(c);
    return;
  }
  const Extent needed = PointsExtent();
  double d_lo = needed.d_min, d_hi = needed.d_max, y_lo = needed.y_min, y_hi = needed.y_max;
  const double skew = IdTransform::kSkew;

  // Both axes share one scale: the width takes the moisture range, the height the temperature
  // range, as far as it may grow.
  const double width = std::max(options_.compact ? kMinCompactPlotWidth : kMinPlotWidth,
                                options_.width - kPlotLeft - kPlotRightMargin);
  double height =
      std::clamp(width / (skew * (d_hi - d_lo)) * (y_hi - y_lo), kMinPlotHeight, kMaxPlotHeight);
  const double scale = std::min(width / (skew * (d_hi - d_lo)), height / (y_hi - y_lo));
  // Spare height widens the temperature range: a winter chart downwards as far as −40 °C, a
  // summer chart upwards as far as 45 °C, the rest the other way, within the extent; what the
  // extent leaves of it is cut off the plot. Spare width widens d.
  double spare = height / scale - (y_hi - y_lo);
  if (spare > 1e-9) {
    auto down = [&](double as_far_as) {
      // Clamping at 0 keeps a range that already passes the limit from shrinking. With y_lo = −10,
      // a limit of −40 and 50 spare, it takes 30 and leaves 20 for the next call.
      const double by = std::clamp(y_lo - as_far_as, 0.0, spare);
      y_lo -= by;
      spare -= by;
    };
    auto up = [&](double as_far_as) {
      const double by = std::clamp(as_far_as - y_hi, 0.0, spare);
      y_hi += by;
      spare -= by;
    };
    if (IsWinter(scheme_)) {
      down(kDryAirHeat * -40);
      up(kHighestSkewed);
      down(kLowestSkewed);
    } else {
      up(kDryAirHeat * 45);
      down(kLowestSkewed);
      up(kHighestSkewed);
    }
    if (spare > 1e-9) height -= spare * scale;
  }
  // The right edge follows from the width and the scale, which is how spare width shows more
  // moisture without d_hi being changed.
  transform_ = IdTransform(Rect{kPlotLeft, PlotTop(), width, height}, d_lo, y_lo, scale);
  for (ChartPoint& c : points_) PinToPlot(c);
}

void IdDiagram::PinToPlot(ChartPoint& c) const {
  const Rect& plot = transform_.plot();
  const Point exact = transform_.ToPixel(c.state);
  c.pixel = {std::clamp(exact.x, plot.left, plot.right()),
             std::clamp(exact.y, plot.top, plot.bottom())};
  // Clamping leaves a point on the plot unchanged, so equality means it needs no marker.
  if (c.pixel == exact) return;
  const Point away = exact - c.pixel;
  // Only the signs count, so there are eight directions: an offset of (30, −5) gives (1, −1), then
  // about (0.71, −0.71). At least one part is nonzero here, so the division is defined.
  c.outward = Point{away.x > 0   ? 1.0
                    : away.x < 0 ? -1.0
                                 : 0.0,
                    away.y > 0   ? 1.0
                    : away.y < 0 ? -1.0
                                 : 0.0};
  c.outward = c.outward / std::hypot(c.outward.x, c.outward.y);
  // Nonempty values also tell PlaceLetters and BuildMarks that the point lies beyond the plot.
  c.values = "I = " + Fixed(c.I, options_.separator) + ", d = " + Fixed(c.d, options_.separator);
}

}  // namespace airwash::diagram
