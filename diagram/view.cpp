/*
 * Keeps the chart shown in a room of changing size: a layout fitted to the room and, on top of it,
 * an optional zoomed or panned view. Layouts are built on demand through Diagram() and dropped
 * when something they depend on changes; view_ holds the requested transform and zoomed_ the
 * diagram laid out for it. Positions from outside are room pixels, which offset and factor turn
 * into canvas pixels and the diagram's transform into air states. The factor, the offset and the
 * fitted diagram hold good only after LayOutFitted has run, so the methods that need them go
 * through it first.
 */
#include "view.h"

#include <algorithm>
#include <cmath>

#include "layout.h"
#include "readout.h"

namespace airwash::diagram {
namespace {

// How far the middle of the plot may be panned: moisture contents and skewed enthalpies somewhat
// beyond those the diagram ever chooses.
constexpr double kPanMoisture[2] = {-20, 80};
constexpr double kPanSkewed[2] = {-80, 80};
// Rooms whose aspects differ by less than this share show the same fitted layout.
constexpr double kSameAspect = 0.01;

}  // namespace

View::View() = default;
View::~View() = default;
View::View(View&&) noexcept = default;
View& View::operator=(View&&) noexcept = default;

// Only drops what was laid out; the next call that needs a diagram builds it, so several changes
// in a row cost one layout.
void View::Changed() {
  fitted_.reset();
  zoomed_.reset();
  view_.reset();
}

void View::ShowCalculation(const Outcome& outcome) {
  calculation_ = outcome;
  separator_ = outcome.separator;
  previous_inputs_ = false;
  Changed();
}

void View::ChangedKeepingView() {
  // Copied before Changed() clears them, to be compared with the new layout.
  const std::optional<IdTransform> kept = view_;
  const LegendPlace place = legend_place_;
  const double top = fitted_ ? fitted_->plot().top : 0;
  Changed();
  if (!kept) return;
  // Has to run before the view is put back, because a fresh layout clears view_ itself.
  LayOutFitted();
  // Else the plot's place is another (a compact diagram's titles may take more lines): fitted.
  if (legend_place_ == place && fitted_->plot().top == top) view_ = kept;
}

void View::ShowSameCalculation(const Outcome& outcome) {
  // Unlike ShowCalculation, this leaves the mark for previous inputs alone and tries to keep the
  // zoom.
  calculation_ = outcome;
  separator_ = outcome.separator;
  ChangedKeepingView();
}

void View::ShowNoCalculation(char32_t separator) {
  calculation_.reset();
  separator_ = separator;
  previous_inputs_ = false;
  Changed();
}

void View::MarkPreviousInputs(bool previous) {
  // Without a calculation there is nothing to be out of date, so the mark stays off.
  previous = previous && calculation_.has_value();
  if (previous == previous_inputs_) return;
  previous_inputs_ = previous;
  ChangedKeepingView();
}

void View::SetMethodLines(bool method_lines) {
  if (method_lines == method_lines_) return;
  method_lines_ = method_lines;
  Changed();
}

void View::SetRoom(double width, double height) {
  // At least one pixel each way, so that the ratios below do not divide by zero.
  width = std::max(width, 1.0);
  height = std::max(height, 1.0);
  if (width == room_width_ && height == room_height_) return;
  room_width_ = width;
  room_height_ = height;
  if (!fitted_) return;
  const double aspect = (width / height) / (fitted_width_ / fitted_height_);
  // Reckoned from the room the layout was fitted to, not from the last one, so rounding does not
  // build up over many resizes. A layout fitted to 800 by 600 and shown in 1200 by 900 has an
  // aspect ratio of 1 and a factor 1.5 times the fitted one.
  const double factor = fitted_factor_ * std::min(width / fitted_width_, height / fitted_height_);
  // A compact diagram's texts are laid out at their size: in a smaller room it is fitted again
  // rather than shown smaller.
  const bool compact =
      legend_place_ == LegendPlace::kStacked || legend_place_ == LegendPlace::kCompact;
  if (std::abs(aspect - 1) < kSameAspect && (!compact || factor >= fitted_factor_)) {
    // The same layout, scaled: a zoomed view of it stays too.
    factor_ = factor;
    offset_ = {(room_width_ - fitted_->size().width * factor_) / 2, 0};
    return;
  }
  Changed();
}

DiagramOptions View::Options(int canvas_width, std::optional<IdTransform> view,
                             LegendPlace place) const {
  DiagramOptions options;
  options.separator = separator_;
  if (previous_inputs_) options.stale_note = kPreviousInputs;
  options.method_lines = method_lines_;
  options.width = canvas_width;
  options.view = view;
  options.legend_beside = place == LegendPlace::kBeside;
  options.compact = place == LegendPlace::kStacked || place == LegendPlace::kCompact;
  options.values_in_legend = place != LegendPlace::kCompact;
  return options;
}

IdDiagram View::LayOut(int canvas_width, std::optional<IdTransform> view, LegendPlace place) const {
  ++layouts_;
  const DiagramOptions options = Options(canvas_width, view, place);
  if (calculation_) return IdDiagram(*calculation_, options);
  return IdDiagram::GridOnly(kNoCalculation, options);
}

void View::LayOutFitted() {
  if (fitted_) return;
  // FitDiagram tries layouts through this callback and hands back the chosen diagram with its
  // factor and legend place.
  FittedDiagram best =
      FitDiagram([this](int canvas_width, std::optional<IdTransform> view,
                        LegendPlace place) { return LayOut(canvas_width, view, place); },
                 room_width_, room_height_, calculation_.has_value());
  fitted_ = std::make_unique<IdDiagram>(std::move(*best.diagram));
  fitted_width_ = room_width_;
  fitted_height_ = room_height_;
  fitted_factor_ = best.factor;
  legend_place_ = best.place;
  factor_ = best.factor;
  // The whole canvas in the room, centred across.
  offset_ = {(room_width_ - fitted_->size().width * factor_) / 2, 0};
  // A view is tied to the plot rectangle of the layout it was made on, so it cannot outlive that
  // layout.
  view_.reset();
  zoomed_.reset();
}

const IdDiagram& View::Diagram() {
  LayOutFitted();
  // The zoomed diagram takes the fitted one's canvas width and legend place, so the factor and
  // offset serve both.
  if (view_ && !zoomed_)
    zoomed_ = std::make_unique<IdDiagram>(LayOut(fitted_->size().width, view_, legend_place_));
  return zoomed_ ? *zoomed_ : *fitted_;
}

const IdDiagram& View::FileDiagram() {
  const IdDiagram& shown = Diagram();
  // The compact place is the one whose legend leaves the values out, so only there does a file get
  // a layout of its own, with the legend beside the plot.
  if (legend_place_ != LegendPlace::kCompact || !calculation_) return shown;
  // The shown chart moved to where a wide room's layout puts the plot, under the titles as they
  // stand unwrapped; the canvas follows the legend beside it. Not counted in layouts(): nothing
  // shown changes.
  const IdTransform& t = shown.transform();
  const Rect& plot = t.plot();
  const IdTransform moved(Rect{plot.left, layout::kPlotTop, plot.width, plot.height}, t.d_min(),
                          t.y_min(), t.scale());
  file_ = std::make_unique<IdDiagram>(*calculation_,
                                      Options(shown.size().width, moved, LegendPlace::kBeside));
  // The reference holds until the next such call replaces the diagram.
  return *file_;
}

double View::factor() {
  LayOutFitted();
  return factor_;
}

Point View::offset() {
  LayOutFitted();
  return offset_;
}

Point View::ToRoom(Point canvas) { return offset() + canvas * factor(); }

Point View::ToCanvas(Point room) { return (room - offset()) / factor(); }

void View::Fit() {
  view_.reset();
  zoomed_.reset();
}

void View::Zoom(double by, Point about) {
  const IdTransform now = Diagram().transform();
  // Diagram() above has made sure that fitted_ exists. The limits are taken from its scale, so
  // repeated steps cannot add up beyond them.
  const double fitted_scale = fitted_->transform().scale();
  const double scale =
      std::clamp(now.scale() * by, fitted_scale * kLeastZoom, fitted_scale * kMostZoom);
  const Point c = ToCanvas(about);
  const AirState a = now.FromPixel(c);
  const Rect& plot = now.plot();
  const double skew = IdTransform::kSkew;
  // Solves ToPixel for the new origin, so that the air state under the pointer keeps its pixel.
  // With the pointer 250 pixels right of the plot's left edge on 12 g/kg, a scale of 10 puts d_min
  // at 2; doubling the scale to 20 moves it to 7.
  view_ = IdTransform(plot, a.d - (c.x - plot.left) / (skew * scale),
                      a.I - skew * a.d - (plot.bottom() - c.y) / scale, scale);
  zoomed_.reset();
}

void View::ZoomAboutCentre(double by) { Zoom(by, ToRoom(Diagram().transform().plot().center())); }

void View::Pan(Point by) {
  const IdTransform now = Diagram().transform();
  const double skew = IdTransform::kSkew;
  // The drag comes in room pixels and the transform works in canvas pixels.
  const Point shift = by / factor_;
  const Rect& plot = now.plot();
  // The chart follows the drag: a move to the right lowers d_min, and a move down, where pixel y
  // grows, raises y_min.
  double d_min = now.d_min() - shift.x / (skew * now.scale());
  double y_min = now.y_min() + shift.y / now.scale();
  const double half_d = plot.width / 2 / (skew * now.scale());
  const double half_y = plot.height / 2 / now.scale();
  // The limits hold for the middle of the plot, so half the width is added and taken off again:
  // with a half width of 15, a d_min of -40 has its middle at -25, which is held at -20 and gives
  // -35.
  d_min = std::clamp(d_min + half_d, kPanMoisture[0], kPanMoisture[1]) - half_d;
  y_min = std::clamp(y_min + half_y, kPanSkewed[0], kPanSkewed[1]) - half_y;
  view_ = IdTransform(plot, d_min, y_min, now.scale());
  zoomed_.reset();
}

Point View::PixelOf(AirState state) { return ToRoom(Diagram().transform().ToPixel(state)); }

AirState View::StateAt(Point room) { return Diagram().transform().FromPixel(ToCanvas(room)); }

Point View::PixelOfPoint(const ChartPoint& point) { return ToRoom(point.pixel); }

const ChartPoint* View::PointNear(Point room) {
  if (!calculation_) return nullptr;
  const ChartPoint* nearest = nullptr;
  double best = kPointReach;
  for (const ChartPoint& c : Diagram().points()) {
    // Measured in room pixels, so the reach is the same on the screen at any zoom.
    const double distance = Distance(room, PixelOfPoint(c));
    // The equality lets the later of two equally near points win. The pointer returned leads into
    // the current diagram and ends with it.
    if (distance <= best) best = distance, nearest = &c;
  }
  return nearest;
}

std::string View::ReadoutAt(Point room) {
  const IdDiagram& diagram = Diagram();
  if (!diagram.plot().Contains(ToCanvas(room))) return {};
  // PointNear searches the same diagram, since nothing is laid out anew in between, so the
  // difference of the two pointers is the point's index.
  if (const ChartPoint* c = PointNear(room))
    return PointReadout(diagram, static_cast<std::size_t>(c - diagram.points().data()));
  return FreeReadout(diagram, StateAt(room));
}

std::string View::Readout(std::optional<Point> pointer) {
  // The pointer takes precedence; the mark is read only when there is none.
  if (pointer) return ReadoutAt(*pointer);
  if (mark_) return ReadoutAt(PixelOf(*mark_));
  return {};
}

void View::MoveMark(Point by) {
  const Rect& shown = Diagram().transform().plot();
  // The first move starts from the middle of the plot.
  const Point from = mark_ ? PixelOf(*mark_) : ToRoom(shown.center());
  const Point top_left = ToRoom(shown.top_left()), bottom_right = ToRoom(shown.bottom_right());
  const Point to{std::clamp(from.x + by.x, top_left.x, bottom_right.x),
                 std::clamp(from.y + by.y, top_left.y, bottom_right.y)};
  // Kept as an air state, not a pixel, so the mark stays on its place in the chart through
  // zooming, panning and resizing.
  mark_ = StateAt(to);
}

}  // namespace airwash::diagram
