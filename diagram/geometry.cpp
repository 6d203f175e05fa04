/*
 * Finds where segments, lines, rectangles and polygons meet, and also thins polylines and turns
 * points. The functions work from their arguments alone and keep no state between calls. The
 * segment tests rest on Crossing, which FirstCrossing, SegmentMeetsRect and EdgesCross try edge by
 * edge. Overlaps rejects by bounding boxes first, then looks for crossing edges, and only then
 * asks Inside.
 */
#include "geometry.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>
#include <utility>

namespace airwash::diagram {

double Distance(Point a, Point b) { return std::hypot(b.x - a.x, b.y - a.y); }

bool Rect::Contains(Point p) const {
  if (width == 0 || height == 0) return false;
  return p.x >= left && p.x <= right() && p.y >= top && p.y <= bottom();
}

bool Rect::Contains(const Rect& r) const {
  if (width == 0 || height == 0 || r.width == 0 || r.height == 0) return false;
  return r.left >= left && r.right() <= right() && r.top >= top && r.bottom() <= bottom();
}

// The comparisons are strict: spans 0 to 10 and 10 to 20 share an edge but do not intersect.
bool Rect::Intersects(const Rect& r) const {
  if (IsEmpty() || r.IsEmpty()) return false;
  return left < r.right() && r.left < right() && top < r.bottom() && r.top < bottom();
}

Rect Rect::Intersected(const Rect& r) const {
  if (!Intersects(r)) return {};
  const double l = std::max(left, r.left), t = std::max(top, r.top);
  return {l, t, std::min(right(), r.right()) - l, std::min(bottom(), r.bottom()) - t};
}

Polyline Outline(const Rect& r) {
  return {r.top_left(), r.top_right(), r.bottom_right(), r.bottom_left(), r.top_left()};
}

Rect BoundingRect(const Polyline& points) {
  if (points.empty()) return {};
  double l = points[0].x, r = l, t = points[0].y, b = t;
  for (const Point& p : points) {
    l = std::min(l, p.x), r = std::max(r, p.x);
    t = std::min(t, p.y), b = std::max(b, p.y);
  }
  return {l, t, r - l, b - t};
}

std::optional<Point> Crossing(Point a, Point b, Point c, Point d) {
  // Solves a + u·na = c − v·nb by determinants; the segments cross when na and nb both lie in 0 to
  // 1. For a (0, 0), b (10, 0), c (4, −2), d (4, 2) the denominator is 40, na = 16 / 40 = 0.4 and
  // nb = 20 / 40 = 0.5: the crossing is (4, 0).
  const Point u = b - a, v = c - d, w = a - c;
  const double denominator = u.y * v.x - u.x * v.y;
  if (denominator == 0 || !std::isfinite(denominator)) return std::nullopt;
  const double reciprocal = 1 / denominator;
  const double na = (v.y * w.x - v.x * w.y) * reciprocal;
  if (na < 0 || na > 1) return std::nullopt;
  const double nb = (u.x * w.y - u.y * w.x) * reciprocal;
  if (nb < 0 || nb > 1) return std::nullopt;
  return a + u * na;
}

std::optional<Point> FirstCrossing(Point a, Point b, const Polyline& polyline) {
  std::optional<Point> best;
  double best_distance = 0;
  for (std::size_t i = 1; i < polyline.size(); ++i) {
    if (auto at = Crossing(a, b, polyline[i - 1], polyline[i])) {
      const double distance = Distance(a, *at);
      if (!best || distance < best_distance) best = at, best_distance = distance;
    }
  }
  return best;
}

bool SegmentMeetsRect(const Rect& r, Point a, Point b) {
  if (r.Contains(a) || r.Contains(b)) return true;
  const Point c[4] = {r.top_left(), r.top_right(), r.bottom_right(), r.bottom_left()};
  for (int k = 0; k < 4; ++k)
    if (Crossing(a, b, c[k], c[(k + 1) % 4])) return true;
  return false;
}

namespace {

// Whether the boxes share a point, edges included (a segment's box may have no width).
bool BoxesMeet(const Rect& a, const Rect& b) {
  return a.left <= b.right() && b.left <= a.right() && a.top <= b.bottom() && b.top <= a.bottom();
}

bool Inside(Point p, const Polyline& polygon) {
  bool inside = false;
  for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
    const Point& a = polygon[i];
    const Point& b = polygon[j];
    // Counts the edges that a ray from p to the right crosses. The uneven test in y counts a
    // vertex once where the outline passes through it, and skips horizontal edges, which would
    // divide by zero.
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
      inside = !inside;
  }
  return inside;
}

bool EdgesCross(const Polyline& a, const Polyline& b) {
  for (std::size_t i = 0; i < a.size(); ++i) {
    const Point& a0 = a[i];
    const Point& a1 = a[(i + 1) % a.size()];
    for (std::size_t j = 0; j < b.size(); ++j)
      if (Crossing(a0, a1, b[j], b[(j + 1) % b.size()])) return true;
  }
  return false;
}

}  // namespace

bool Overlaps(const Polyline& a, const Polyline& b) {
  if (a.empty() || b.empty()) return false;
  if (!BoxesMeet(BoundingRect(a), BoundingRect(b))) return false;
  if (EdgesCross(a, b)) return true;
  // With no edges crossing, one vertex can stand for its whole outline. A segment encloses
  // nothing, hence the size checks.
  return (a.size() > 2 && Inside(b[0], a)) || (b.size() > 2 && Inside(a[0], b));
}

std::optional<std::pair<Point, Point>> CutLine(Point p, Point direction, const Rect& r) {
  // The multiples of direction that stay inside run from lo to hi, and each axis narrows them. For
  // p (5, 5), direction (1, 1) and a rectangle from (0, 0) to (10, 20), x gives −5 to 5 and y −5
  // to 15, so the ends are (0, 0) and (10, 10). The end at lo comes first; BuildEnthalpyLines
  // takes it as the line's entry.
  double lo = -1e12, hi = 1e12;
  const double pd[2] = {direction.x, direction.y};
  const double pp[2] = {p.x, p.y};
  const double mins[2] = {r.left, r.top}, maxs[2] = {r.right(), r.bottom()};
  for (int k = 0; k < 2; ++k) {
    // Along this axis the line hardly moves, so p's own position decides instead of a division by
    // almost zero.
    if (std::abs(pd[k]) < 1e-12) {
      if (pp[k] < mins[k] || pp[k] > maxs[k]) return std::nullopt;
      continue;
    }
    double t1 = (mins[k] - pp[k]) / pd[k], t2 = (maxs[k] - pp[k]) / pd[k];
    if (t1 > t2) std::swap(t1, t2);
    lo = std::max(lo, t1);
    hi = std::min(hi, t2);
  }
  if (lo >= hi) return std::nullopt;
  return std::pair{p + direction * lo, p + direction * hi};
}

namespace {

double DistanceToSegment(Point p, Point a, Point b) {
  const Point ab = b - a, ap = p - a;
  const double length2 = ab.x * ab.x + ab.y * ab.y;
  // A span of a closed polyline can start and end at the same point, which leaves no direction to
  // project on.
  if (length2 == 0) return Distance(p, a);
  const double along = std::clamp((ap.x * ab.x + ap.y * ab.y) / length2, 0.0, 1.0);
  return Distance(p, a + ab * along);
}

}  // namespace

Polyline Thinned(const Polyline& points, double tolerance) {
  if (points.size() < 3 || !(tolerance > 0)) return points;
  std::vector<char> kept(points.size(), 0);
  kept.front() = kept.back() = 1;
  std::vector<std::pair<std::size_t, std::size_t>> spans{{0, points.size() - 1}};
  while (!spans.empty()) {
    const auto [from, to] = spans.back();
    spans.pop_back();
    // Starting from the tolerance, only a point beyond it sets `at`; 0 can mean none because k is
    // at least 1.
    double farthest = tolerance;
    std::size_t at = 0;
    for (std::size_t k = from + 1; k < to; ++k) {
      const double d = DistanceToSegment(points[k], points[from], points[to]);
      if (d > farthest) farthest = d, at = k;
    }
    if (at == 0) continue;
    kept[at] = 1;
    // The spans may be taken in any order, since `kept` is indexed by point and read from front to
    // back at the end.
    spans.push_back({from, at});
    spans.push_back({at, to});
  }
  Polyline thinned;
  for (std::size_t k = 0; k < points.size(); ++k)
    if (kept[k]) thinned.push_back(points[k]);
  return thinned;
}

Point Turned(Point p, double degrees) {
  // Quarter turns exactly, so that upright and sideways texts keep whole-pixel boxes.
  double c = 0, s = 0;
  if (degrees == 0) {
    c = 1;
  } else if (degrees == 90) {
    s = 1;
  } else if (degrees == -90 || degrees == 270) {
    s = -1;
  } else if (degrees == 180 || degrees == -180) {
    c = -1;
  } else {
    const double a = degrees * std::numbers::pi / 180;
    c = std::cos(a), s = std::sin(a);
  }
  // With y downwards this is clockwise: (1, 0) turned by 90 gives (0, 1), straight down.
  return {c * p.x - s * p.y, s * p.x + c * p.y};
}

}  // namespace airwash::diagram
