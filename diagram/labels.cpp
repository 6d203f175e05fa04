// Placing the process's labels: the points' letters, the ray's ε, and which grid labels inside
// the plot give way to them; the marks of the points and lines.
#include <algorithm>
#include <cmath>

#include "id_diagram.h"
#include "layout.h"

namespace airwash::diagram {

using namespace layout;

namespace {

// The values written after the letter of a point beyond the plot.
constexpr double kValuesGap = 6;
// How many rows down (or up) the edge such a letter may move.
constexpr int kEdgeLetterRows = 12;

Polyline Square(Point center, double half) {
  return Outline(Rect{center.x - half, center.y - half, 2 * half, 2 * half});
}

double OverlapArea(const Rect& a, const Rect& b) {
  const Rect i = a.Intersected(b);
  return i.IsEmpty() ? 0.0 : i.width * i.height;
}

// The arrowhead a little past the middle of a process line, or none on a short line.
Polyline ArrowHead(Point from, Point to) {
  const double length = Distance(from, to);
  if (length < 18) return {};
  const Point u = (to - from) / length;
  const Point tip = from + (to - from) * 0.58;
  const Point n{-u.y, u.x};
  const Point base = tip - u * 11;
  return {tip, base + n * 4.5, base - n * 4.5};
}

// A point beyond the plot: an arrowhead whose tip stands on the edge and points towards it.
Polyline EdgeMarker(Point tip, Point outward) {
  const Point n{-outward.y, outward.x};
  const Point base = tip - outward * 14;
  return {tip, base + n * 7, base - n * 7};
}

}  // namespace

void IdDiagram::PlaceLetters() {
  const Font letter_font = fonts::kLetter;
  const Rect plot = transform_.plot();
  std::vector<Rect> placed;
  // Upper right first, as letters usually stand on a chart.
  const int directions[8][2] = {{1, -1}, {-1, -1}, {1, 1},  {-1, 1},
                                {1, 0},  {-1, 0},  {0, -1}, {0, 1}};
  for (ChartPoint& c : points_) {
    double w = TextWidth(c.point->letter, letter_font) + 2;
    const double h = Ascent(letter_font) + 2;
    if (!c.values.empty()) w += kValuesGap + TextWidth(c.values, fonts::kGrid);
    // The letter of a point pinned to the edge may also move along it, away from the corner or
    // from the letters of other points pinned there.
    const int rows = c.values.empty() ? 1 : kEdgeLetterRows;
    const double row_step = (c.pixel.y > plot.center().y ? -1 : 1) * (h + 4);
    // A letter on the plot may also stand a little farther out, where the near places are taken.
    const int reaches = c.values.empty() ? 2 : 1;
    double best_cost = 1e300;
    Rect best;
    for (int k = 0; k < 8 * rows * reaches; ++k) {
      const int dx = directions[k % 8][0], dy = directions[k % 8][1];
      const int reach = k / (8 * rows);
      const double gap = reach == 0 ? 6 : 14;
      const double x = dx > 0 ? c.pixel.x + gap : dx < 0 ? c.pixel.x - gap - w : c.pixel.x - w / 2;
      const double y = dy > 0 ? c.pixel.y + gap : dy < 0 ? c.pixel.y - gap - h : c.pixel.y - h / 2;
      const int row = (k / 8) % rows;
      const Rect r{x, y + row * row_step, w, h};
      double cost = (k % 8) * 0.5 + row * 25 + reach * 20;
      if (!plot.Contains(r)) cost += 1e7;
      for (const Rect& other : placed) cost += 40 * OverlapArea(r, other.Adjusted(-2, -2, 2, 2));
      for (const ChartPoint& o : points_) {
        const Rect dot{o.pixel.x - 6, o.pixel.y - 6, 12, 12};
        cost += 30 * OverlapArea(r, dot);
      }
      // A letter nearer to another point's dot than to its own would be read as that point's.
      const double own = Distance(r.center(), c.pixel);
      for (const ChartPoint& o : points_)
        if (&o != &c && Distance(r.center(), o.pixel) < own) cost += 150;
      for (const ProcessLine& l : lines_)
        if (SegmentMeetsRect(r, points_[l.from].pixel, points_[l.to].pixel)) cost += 60;
      if (ray_.size() == 2 && SegmentMeetsRect(r, ray_[0], ray_[1])) cost += 25;
      if (cost < best_cost) best_cost = cost, best = r;
    }
    c.label = best;
    placed.push_back(best);
  }
}

void IdDiagram::PlaceRayLabel() {
  if (ray_.size() != 2) return;
  Text label = MakeText("ε = " + Fixed(s_.eps, options_.separator) + " кДж/кг влаги", fonts::kHead,
                        colors::kRayLabel, {}, kAlignBottom,
                        Upright(DirectionAngle(ray_[1] - ray_[0])), true);
  // Along the ray, where it covers the fewest points, letters and humidity labels; towards the
  // upper end when all is clear.
  double best_cost = 1e300;
  Point best;
  for (int k = 1; k < 20; ++k) {
    const double along = ray_[0].y < ray_[1].y ? k / 20.0 : 1 - k / 20.0;
    label.at = ray_[0] + (ray_[1] - ray_[0]) * along;
    const Polyline outline = label.Outline();
    double cost = k;
    if (!transform_.plot().Adjusted(4, 4, -4, -4).Contains(BoundingRect(outline))) cost += 1e6;
    for (const ChartPoint& c : points_) {
      if (Overlaps(outline, Square(c.pixel, 8))) cost += 1e4;
      if (Overlaps(outline, diagram::Outline(c.label))) cost += 1e4;
    }
    for (const Text& other : inner_labels_)
      if (Overlaps(outline, other.Outline())) cost += 100;
    for (const ProcessLine& l : lines_)
      if (Overlaps(outline, {points_[l.from].pixel, points_[l.to].pixel})) cost += 300;
    if (Overlaps(outline, fog_)) cost += 200;  // out of the fog, where the ray means something
    if (cost < best_cost) best_cost = cost, best = label.at;
  }
  label.at = best;
  inner_labels_.insert(inner_labels_.begin(), label);
}

void IdDiagram::DropCoveringLabels() {
  std::vector<Text> kept;
  std::vector<Polyline> taken;
  for (const ChartPoint& c : points_) {
    taken.push_back(Square(c.pixel, 7));
    taken.push_back(diagram::Outline(c.label));
  }
  for (const Text& l : inner_labels_) {
    const Polyline outline = l.Outline();
    bool free = true;
    for (const Polyline& t : taken) free = free && !Overlaps(outline, t);
    if (!free) continue;
    taken.push_back(outline);
    kept.push_back(l);
  }
  inner_labels_ = std::move(kept);
}

void IdDiagram::BuildMarks() {
  for (StandardPoint& c : standard_points_) c.pixel = transform_.ToPixel(c.state);
  for (ProcessLine& l : standard_lines_)
    l.a = standard_points_[l.from].pixel, l.b = standard_points_[l.to].pixel;
  for (ProcessLine& l : lines_) {
    l.a = points_[l.from].pixel, l.b = points_[l.to].pixel;
    if (l.kind != LineKind::kUnheatedMixing) l.arrow = ArrowHead(l.a, l.b);
  }
  for (ChartPoint& c : points_) {
    if (c.flagged) rings_.push_back({c.pixel});
    if (!c.values.empty()) c.marker = EdgeMarker(c.pixel, c.outward);
    const Color color = c.flagged ? colors::kWarning : colors::kInk;
    const Rect& r = c.label;
    if (c.values.empty()) {
      c.texts.push_back(MakeText(c.point->letter, fonts::kLetter, color, r.center()));
    } else {
      c.texts.push_back(
          MakeText(c.point->letter, fonts::kLetter, color, {r.left, r.center().y}, kAlignLeft));
      c.texts.push_back(
          MakeText(c.values, fonts::kGrid, color, {r.right(), r.center().y}, kAlignRight));
    }
  }
}

}  // namespace airwash::diagram
