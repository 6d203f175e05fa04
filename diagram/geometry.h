// Plain geometry of the diagram's canvas, in pixels with y downwards: points, rectangles and
// polylines, and the few tests the layout makes on them (crossings, overlaps).
#pragma once

#include <optional>
#include <vector>

namespace airwash::diagram {

struct Point {
  double x = 0, y = 0;
  friend Point operator+(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }
  friend Point operator-(Point a, Point b) { return {a.x - b.x, a.y - b.y}; }
  friend Point operator*(Point a, double k) { return {a.x * k, a.y * k}; }
  friend Point operator/(Point a, double k) { return {a.x / k, a.y / k}; }
  friend bool operator==(Point a, Point b) = default;
};

double Distance(Point a, Point b);

// A rectangle by its top left corner and its size. Contains, Intersects and Intersected treat
// the edges as the painter's rectangles do: a point on an edge is inside, rectangles that only
// touch do not intersect.
struct Rect {
  double left = 0, top = 0, width = 0, height = 0;

  double right() const { return left + width; }
  double bottom() const { return top + height; }
  Point top_left() const { return {left, top}; }
  Point top_right() const { return {right(), top}; }
  Point bottom_left() const { return {left, bottom()}; }
  Point bottom_right() const { return {right(), bottom()}; }
  Point center() const { return {left + width / 2, top + height / 2}; }
  bool IsEmpty() const { return width <= 0 || height <= 0; }
  bool Contains(Point p) const;
  bool Contains(const Rect& r) const;
  bool Intersects(const Rect& r) const;
  Rect Intersected(const Rect& r) const;  // empty when they do not intersect
  // Moves the left, top, right and bottom edges by the given amounts.
  Rect Adjusted(double dl, double dt, double dr, double db) const {
    return {left + dl, top + dt, width + dr - dl, height + db - dt};
  }
  friend bool operator==(const Rect&, const Rect&) = default;
};

// An open polyline, or a polygon when it is filled (closed from its last point to its first).
using Polyline = std::vector<Point>;

// The rectangle's corners, clockwise from the top left, closed.
Polyline Outline(const Rect& r);
Rect BoundingRect(const Polyline& points);

// The crossing of segment ab with segment cd, ends included; none for parallel segments.
std::optional<Point> Crossing(Point a, Point b, Point c, Point d);
// Where the segment ab first meets the polyline, going from a.
std::optional<Point> FirstCrossing(Point a, Point b, const Polyline& polyline);
// Whether the segment ab meets the rectangle (an end inside, or an edge crossed).
bool SegmentMeetsRect(const Rect& r, Point a, Point b);

// Whether two polygons (a polyline of two points: a segment) share any point: an edge of one
// crosses an edge of the other, or one lies inside the other (even-odd rule).
bool Overlaps(const Polyline& a, const Polyline& b);

// The infinite line through `p` along `direction`, cut to the rectangle: its two ends.
std::optional<std::pair<Point, Point>> CutLine(Point p, Point direction, const Rect& r);

// The polyline without the points that lie within `tolerance` of the segment between the points
// kept on either side of them (Douglas–Peucker): drawn, it strays from the original by at most
// that much. The ends are always kept; a tolerance of 0 keeps every point.
Polyline Thinned(const Polyline& points, double tolerance);

// Turns `p` by `degrees` clockwise (y downwards) about the origin.
Point Turned(Point p, double degrees);

}  // namespace airwash::diagram
