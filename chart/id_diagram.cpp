#include "id_diagram.h"

#include <QFont>
#include <QFontMetricsF>
#include <QLineF>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <optional>

#include "relations.h"

namespace airwash::chart {
namespace {

// Canvas layout, pixels.
constexpr double kPlotLeft = 76;
constexpr double kPlotTop = 104;
constexpr double kPlotRightMargin = 28;
constexpr double kMinPlotWidth = 600;
// The plot's height follows the points' spread of temperature within these bounds.
constexpr double kMinPlotHeight = 640;
constexpr double kMaxPlotHeight = 1100;
// Under the plot: its moisture contents and the axis name.
constexpr double kAxisBand = 52;
// A legend beside the plot stands this far to its right, clear of the enthalpies on its top.
constexpr double kLegendGap = 48;

// The extent the diagram may take, whatever the points: the moisture contents and temperatures
// an engineer reads on an I-d chart. The vertical extent is in skewed enthalpy, the temperature
// times the dry air's heat. A point beyond the extent is pinned to the plot's edge and marked
// with its values; the grid is never stretched to it.
constexpr double kLowestMoisture = -10, kHighestMoisture = 70;  // g/kg
constexpr double kLowestSkewed = kDryAirHeat * -50, kHighestSkewed = kDryAirHeat * 60;
// The grid alone shows 0…25 g/kg and −20…45 °C.
constexpr double kGridOnlyMoisture = 25;
constexpr double kGridOnlyLowestSkewed = kDryAirHeat * -20, kGridOnlyHighestSkewed = kDryAirHeat * 45;
// No family of grid lines has more lines than this, whatever the scale.
constexpr int kMaxGridLines = 300;

// The chart's lines are built at the standard pressure, as MoistureContent takes it.
constexpr double kHumidities[] = {10, 20, 30, 40, 50, 60, 70, 80, 90, 100};
// Sampling step of the humidity curves, in counts of 1/10000 °C: 0.1 °C.
constexpr std::int64_t kCurveStep = 1000;
// The humidity curves are sampled where SaturationPressure has a branch, below 45 °C.
constexpr std::int64_t kHighestCurveTemperature = kSaturationCurveEnd.count - 1;
constexpr std::int64_t kLowestCurveTemperature = -1000000;

const QColor kInk(25, 25, 25);
const QColor kFrame(60, 60, 60);
const QColor kIsothermMinor(150, 175, 205);
const QColor kIsothermMajor(70, 110, 160);
const QColor kEnthalpyMinor(205, 205, 205);
const QColor kEnthalpyMajor(150, 150, 150);
const QColor kMoistureMinor(228, 228, 228);
const QColor kMoistureMajor(190, 190, 190);
const QColor kHumidity(60, 140, 90);
const QColor kSaturation(20, 45, 90);
const QColor kFog(238, 242, 247);
const QColor kWarning(215, 25, 25);
const QColor kEnthalpyLabel(100, 100, 100);

QColor LineColor(LineKind kind) {
  switch (kind) {
    case LineKind::kHeating:
      return QColor(205, 45, 30);
    case LineKind::kSprayChamber:
      return QColor(30, 90, 190);
    case LineKind::kDuctWarming:
      return QColor(230, 135, 20);
    case LineKind::kRoom:
      return QColor(35, 135, 55);
    case LineKind::kMixing:
      return QColor(45, 45, 45);
    case LineKind::kUnheatedMixing:
      return QColor(140, 140, 140);
  }
  return kInk;
}

Qt::PenStyle LineStyle(LineKind kind) {
  switch (kind) {
    case LineKind::kMixing:
      return Qt::DashLine;
    case LineKind::kUnheatedMixing:
      return Qt::DotLine;
    default:
      return Qt::SolidLine;
  }
}

double LineWidth(LineKind kind) {
  return kind == LineKind::kUnheatedMixing ? 1.6 : 2.6;
}

QString LineCaption(LineKind kind) {
  switch (kind) {
    case LineKind::kHeating:
      return QStringLiteral("нагрев в калорифере (d = const)");
    case LineKind::kSprayChamber:
      return QStringLiteral("обработка в камере орошения");
    case LineKind::kDuctWarming:
      return QStringLiteral("подогрев в вентиляторе и воздуховодах");
    case LineKind::kRoom:
      return QStringLiteral("ассимиляция тепла и влаги в помещении");
    case LineKind::kMixing:
      return QStringLiteral("смешение наружного и рециркуляционного воздуха");
    case LineKind::kUnheatedMixing:
      return QStringLiteral("смешение без подогрева: φ смеси выше 100 %");
  }
  return {};
}

QString KeyRayCaption() {
  return QStringLiteral("луч процесса в помещении через В");
}
QString KeyHumidityCaption() {
  return QStringLiteral("φ = 100 %;  тонкие зелёные линии — φ = 10…90 %");
}

const QString kTableHeads[] = {QStringLiteral("точка"), QStringLiteral("t, °C"),
                               QStringLiteral("φ, %"), QStringLiteral("I, кДж/кг"),
                               QStringLiteral("d, г/кг")};

bool IsWinter(Scheme scheme) {
  return PageOf(scheme).season == Season::kWinter;
}

double Value(Fixed4 x) {
  return static_cast<double>(x.count) / 1e4;
}
Fixed4 ToFixed4(double x) {
  return Fixed4{std::llround(x * 1e4)};
}

QFont Font(int pixels, bool bold = false, bool italic = false) {
  QFont f(QStringLiteral("DejaVu Sans"));
  f.setPixelSize(pixels);
  f.setBold(bold);
  f.setItalic(italic);
  return f;
}

// The values written after the letter of a point beyond the plot.
QFont ValuesFont() {
  return Font(12);
}
constexpr double kValuesGap = 6;
// How many rows down (or up) the edge such a letter may move.
constexpr int kEdgeLetterRows = 12;

QString Number(double v) {
  // Grid values are whole numbers; a minus sign reads better than a hyphen.
  QString text = QString::number(std::lround(v));
  if (text.startsWith(u'-')) text.replace(0, 1, QChar(0x2212));
  return text;
}

QString Fixed(Fixed4 x, char32_t separator) {
  QString text = QString::fromStdString(FormatFixed4(x, separator));
  if (text.startsWith(u'-')) text.replace(0, 1, QChar(0x2212));
  return text;
}

// Shifts and cuts the range [lo, hi] into [lowest, highest], keeping its width where it fits.
void KeepWithin(double& lo, double& hi, double lowest, double highest) {
  const double width = std::min(hi - lo, highest - lowest);
  if (hi > highest) hi = highest, lo = std::min(lo, hi - width);
  if (lo < lowest) lo = lowest, hi = std::max(hi, lo + width);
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

// The crossing of segment ab with segment cd, if any.
std::optional<QPointF> Crossing(QPointF a, QPointF b, QPointF c, QPointF d) {
  QPointF at;
  if (QLineF(a, b).intersects(QLineF(c, d), &at) == QLineF::BoundedIntersection) return at;
  return std::nullopt;
}

// Where the segment ab first meets the polyline, going from a.
std::optional<QPointF> FirstCrossing(QPointF a, QPointF b, const QPolygonF& polyline) {
  std::optional<QPointF> best;
  double best_distance = 0;
  for (qsizetype i = 1; i < polyline.size(); ++i) {
    if (auto at = Crossing(a, b, polyline[i - 1], polyline[i])) {
      const double distance = QLineF(a, *at).length();
      if (!best || distance < best_distance) best = at, best_distance = distance;
    }
  }
  return best;
}

// The infinite line through `p` along `direction`, cut to the rectangle (Liang–Barsky).
std::optional<QLineF> CutLine(QPointF p, QPointF direction, const QRectF& r) {
  double lo = -1e12, hi = 1e12;
  const double pd[2] = {direction.x(), direction.y()};
  const double pp[2] = {p.x(), p.y()};
  const double mins[2] = {r.left(), r.top()}, maxs[2] = {r.right(), r.bottom()};
  for (int k = 0; k < 2; ++k) {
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
  return QLineF(p + direction * lo, p + direction * hi);
}

double AngleOf(QPointF v) {
  return std::atan2(v.y(), v.x()) * 180 / M_PI;
}

// Keeps text upright: an angle in (−90°, 90°].
double Upright(double angle) {
  while (angle > 90) angle -= 180;
  while (angle <= -90) angle += 180;
  return angle;
}

QRectF TextBox(const QFontMetricsF& m, const QString& text, int align);

void DrawText(QPainter& p, const QString& text, QPointF at, double angle, int align,
              const QColor* halo = nullptr) {
  p.save();
  p.translate(at);
  p.rotate(angle);
  const QRectF box = TextBox(QFontMetricsF(p.font()), text, align);
  if (halo) p.fillRect(box.adjusted(-2, 0, 2, 0), *halo);
  p.drawText(box, Qt::AlignCenter, text);
  p.restore();
}

void DrawArrowHead(QPainter& p, QPointF from, QPointF to, const QColor& color) {
  const QLineF line(from, to);
  if (line.length() < 18) return;
  const QPointF tip = line.pointAt(0.58);
  const QPointF u = (to - from) / line.length();
  const QPointF n(-u.y(), u.x());
  const QPointF base = tip - u * 11;
  QPolygonF head;
  head << tip << base + n * 4.5 << base - n * 4.5;
  p.save();
  p.setPen(Qt::NoPen);
  p.setBrush(color);
  p.drawPolygon(head);
  p.restore();
}

// A point beyond the plot: an arrowhead whose tip stands on the edge and points towards it.
void DrawEdgeMarker(QPainter& p, QPointF tip, QPointF outward) {
  const QPointF n(-outward.y(), outward.x());
  const QPointF base = tip - outward * 14;
  p.drawPolygon(QPolygonF{tip, base + n * 7, base - n * 7});
}

// The box a text takes around its anchor, before turning.
QRectF TextBox(const QFontMetricsF& m, const QString& text, int align) {
  const double w = m.horizontalAdvance(text), h = m.height();
  double x = -w / 2, y = -h / 2;
  if (align & Qt::AlignLeft) x = 0;
  if (align & Qt::AlignRight) x = -w;
  if (align & Qt::AlignTop) y = 0;
  if (align & Qt::AlignBottom) y = -h;
  return QRectF(x, y, w, h);
}

bool Overlaps(const QPolygonF& a, const QPolygonF& b) {
  if (!a.boundingRect().intersects(b.boundingRect())) return false;
  QPainterPath pa, pb;
  pa.addPolygon(a);
  pb.addPolygon(b);
  return pa.intersects(pb);
}

QPolygonF Square(QPointF center, double half) {
  return QPolygonF(QRectF(center - QPointF(half, half), QSizeF(2 * half, 2 * half)));
}

}  // namespace

IdTransform FitToRoom(const Extent& needed, const QRectF& room) {
  const double skew = IdTransform::kSkew;
  const double d_span = needed.d_max - needed.d_min, y_span = needed.y_max - needed.y_min;
  const double scale = std::min(room.width() / (skew * d_span), room.height() / y_span);
  const double width = std::min(room.width(), skew * scale * (kHighestMoisture - kLowestMoisture));
  const double height = std::min(room.height(), scale * (kHighestSkewed - kLowestSkewed));
  double d_lo = needed.d_min, d_hi = d_lo + width / (skew * scale);
  double y_lo = needed.y_min - (height / scale - y_span) / 2, y_hi = y_lo + height / scale;
  KeepWithin(d_lo, d_hi, kLowestMoisture, kHighestMoisture);
  KeepWithin(y_lo, y_hi, kLowestSkewed, kHighestSkewed);
  return IdTransform(QRectF(room.topLeft(), QSizeF(width, height)), d_lo, y_lo, scale);
}

QPolygonF IdDiagram::Label::Outline() const {
  QTransform turn;
  turn.translate(at.x(), at.y());
  turn.rotate(angle);
  if (box.isNull()) box = TextBox(QFontMetricsF(font), text, align).adjusted(-2, 0, 2, 0);
  return turn.map(QPolygonF(box));
}

void IdDiagram::PaintLabel(QPainter& p, const Label& l) const {
  p.setFont(l.font);
  p.setPen(l.color);
  const QColor halo(255, 255, 255, 220);
  DrawText(p, l.text, l.at, l.angle, l.align, l.halo ? &halo : nullptr);
}

IdDiagram::IdDiagram(const CalculationState& s, Scheme scheme, const DiagramOptions& options)
    : IdDiagram(CompletedOutcome(s, scheme, options.separator), options) {}

IdDiagram::IdDiagram(const Outcome& outcome, const DiagramOptions& options)
    : s_(outcome.state),
      scheme_(outcome.scheme.value_or(Scheme::kOnceThroughSummer)),
      options_(options),
      warnings_(outcome.warnings),
      texts_(outcome.texts) {
  CollectPoints();
  CollectLines();
  ChooseRanges();
  BuildGrid();
  PlaceLetters();
  PlaceRayLabel();
  DropCoveringLabels();
  BuildLegend();
}

IdDiagram::IdDiagram(const DiagramOptions& options, const QString& subtitle)
    : scheme_(Scheme::kOnceThroughSummer), calculated_(false), options_(options) {
  ChooseRanges();
  BuildGrid();
  title_ = QStringLiteral("I-d диаграмма");
  subtitle_ = subtitle;
  legend_top_ = transform_.plot().bottom() + kAxisBand;
  size_ = QSize(static_cast<int>(std::ceil(transform_.plot().right() + kPlotRightMargin)),
                static_cast<int>(std::ceil(legend_top_)));
}

IdDiagram IdDiagram::GridOnly(const QString& subtitle, const DiagramOptions& options) {
  return IdDiagram(options, subtitle);
}

std::vector<QPolygonF> IdDiagram::FrameLabelOutlines() const {
  std::vector<QPolygonF> outlines;
  for (const Label& l : outer_labels_) outlines.push_back(l.Outline());
  return outlines;
}

int IdDiagram::Find(const char* name) const {
  for (std::size_t i = 0; i < points_.size(); ++i)
    if (std::string_view(points_[i].point->name) == name) return static_cast<int>(i);
  return -1;
}

void IdDiagram::CollectPoints() {
  for (const PagePoint& page_point : PageOf(scheme_).points) {
    const AirPoint* ap = page_point.point;
    ChartPoint c{ap, s_.*ap->t, s_.*ap->phi, s_.*ap->I, s_.*ap->d, {}, {}, {}, false, {}, {}};
    c.state = {Value(c.d), Value(c.I)};
    for (const Warning& w : warnings_)
      if (w.point == ap) c.flagged = true;
    points_.push_back(c);
  }
}

void IdDiagram::CollectLines() {
  for (const airwash::ProcessLine& line : ProcessLinesOf(scheme_, s_.heater_variant)) {
    const int a = Find(line.from->name), b = Find(line.to->name);
    if (a >= 0 && b >= 0) lines_.push_back({a, b, line.kind});
  }
}

Extent IdDiagram::PointsExtent() const {
  const double skew = IdTransform::kSkew;
  double d_lo = 0, d_hi = 0, y_lo = 1e300, y_hi = -1e300;
  for (const ChartPoint& c : points_) {
    const double d = std::clamp(c.state.d, kLowestMoisture, kHighestMoisture);
    const double y = std::clamp(c.state.I - skew * c.state.d, kLowestSkewed, kHighestSkewed);
    d_lo = std::min(d_lo, d);
    d_hi = std::max(d_hi, d);
    y_lo = std::min(y_lo, y);
    y_hi = std::max(y_hi, y);
  }
  if (points_.empty()) {
    // The grid alone: the part of the chart a design usually falls in.
    d_lo = 0, d_hi = kGridOnlyMoisture;
    y_lo = kGridOnlyLowestSkewed, y_hi = kGridOnlyHighestSkewed;
  } else {
    // A margin around the points for their letters, whole grid steps at the edges, within the
    // extent the diagram may take.
    d_lo = d_lo < 0 ? std::floor(d_lo - 1) : 0;
    d_hi = std::max(std::ceil(d_hi + 2), d_lo + 4);
    y_lo = std::floor((y_lo - 4) / 5) * 5;
    y_hi = std::ceil((y_hi + 4) / 5) * 5;
    y_hi = std::max(y_hi, y_lo + 20);
  }
  KeepWithin(d_lo, d_hi, kLowestMoisture, kHighestMoisture);
  KeepWithin(y_lo, y_hi, kLowestSkewed, kHighestSkewed);
  return {d_lo, d_hi, y_lo, y_hi};
}

void IdDiagram::ChooseRanges() {
  if (options_.view) {
    transform_ = *options_.view;
    for (ChartPoint& c : points_) PinToPlot(c);
    return;
  }
  const Extent needed = PointsExtent();
  double d_lo = needed.d_min, d_hi = needed.d_max, y_lo = needed.y_min, y_hi = needed.y_max;
  const double skew = IdTransform::kSkew;

  // Both axes share one scale: the width takes the moisture range, the height the temperature
  // range, as far as it may grow.
  const double width = std::max(kMinPlotWidth, options_.width - kPlotLeft - kPlotRightMargin);
  double height =
      std::clamp(width / (skew * (d_hi - d_lo)) * (y_hi - y_lo), kMinPlotHeight, kMaxPlotHeight);
  const double scale = std::min(width / (skew * (d_hi - d_lo)), height / (y_hi - y_lo));
  // Spare height widens the temperature range: a winter chart downwards as far as −40 °C, a
  // summer chart upwards as far as 45 °C, the rest the other way, within the extent; what the
  // extent leaves of it is cut off the plot. Spare width widens d.
  double spare = height / scale - (y_hi - y_lo);
  if (spare > 1e-9) {
    auto down = [&](double as_far_as) {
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
  transform_ = IdTransform(QRectF(kPlotLeft, kPlotTop, width, height), d_lo, y_lo, scale);
  for (ChartPoint& c : points_) PinToPlot(c);
}

void IdDiagram::PinToPlot(ChartPoint& c) const {
  const QRectF& plot = transform_.plot();
  const QPointF exact = transform_.ToPixel(c.state);
  c.pixel = {std::clamp(exact.x(), plot.left(), plot.right()),
             std::clamp(exact.y(), plot.top(), plot.bottom())};
  if (c.pixel == exact) return;
  const QPointF away = exact - c.pixel;
  c.outward = QPointF(away.x() > 0 ? 1 : away.x() < 0 ? -1 : 0,
                      away.y() > 0 ? 1 : away.y() < 0 ? -1 : 0);
  c.outward /= std::hypot(c.outward.x(), c.outward.y());
  c.values = QStringLiteral("I = ") + Fixed(c.I, options_.separator) + QStringLiteral(", d = ") +
             Fixed(c.d, options_.separator);
}

void IdDiagram::BuildGrid() {
  BuildHumidityCurves();
  BuildIsotherms();
  std::vector<Label> enthalpy_labels = BuildEnthalpyLines();
  BuildMoistureLines();
  LabelHumidityCurves();
  inner_labels_.insert(inner_labels_.end(), enthalpy_labels.begin(), enthalpy_labels.end());
  BuildRay();
}

void IdDiagram::AddFrameLabel(Label label) {
  // Labels along the frame thin out where the scale packs them: one that would touch an earlier
  // one is left out.
  const QPolygonF outline = label.Outline();
  for (const Label& other : outer_labels_)
    if (Overlaps(outline, other.Outline())) return;
  outer_labels_.push_back(std::move(label));
}

void IdDiagram::BuildHumidityCurves() {
  const IdTransform& T = transform_;
  const QRectF& plot = T.plot();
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
      GridLine curve{phi, phi == 100, {}};
      for (std::int64_t count = t_from; count <= t_to + kCurveStep; count += kCurveStep) {
        const Fixed4 t{std::min(count, kHighestCurveTemperature)};
        const Fixed4 d = MoistureContent(ToFixed4(phi), SaturationPressure(t));
        curve.pixels << T.ToPixel({Value(d), Value(Enthalpy(t, d))});
        if (t.count == kHighestCurveTemperature) break;
      }
      return curve;
    });
  }
  for (const GridLine& curve : humidity_)
    if (curve.value == 100) saturation_ = curve.pixels;

  // The fog region: everything below and to the right of the 100 % curve.
  if (saturation_.size() >= 2) {
    const double far = 4000;
    fog_ = saturation_;
    fog_ << QPointF(plot.right() + far, saturation_.last().y())
         << QPointF(plot.right() + far, plot.bottom() + far)
         << QPointF(saturation_.first().x(), plot.bottom() + far);
  }
}

void IdDiagram::BuildIsotherms() {
  const IdTransform& T = transform_;
  const QRectF& plot = T.plot();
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
      GridLine line{t, IsMultiple(t, t_major), {}};
      line.pixels << T.ToPixel({d_lo, Value(Enthalpy(tf, ToFixed4(d_lo)))})
                  << T.ToPixel({d_hi, Value(Enthalpy(tf, ToFixed4(d_hi)))});
      return line;
    });
    // Labelled on the left edge where the isotherm starts.
    if (!added || !isotherms_.back().major) continue;
    const double y = isotherms_.back().pixels.first().y();
    if (y >= plot.top() + 6 && y <= plot.bottom() - 6)
      AddFrameLabel({Number(t), QPointF(plot.left() - 6, y), 0, Qt::AlignRight | Qt::AlignVCenter,
                     Font(12), kIsothermMajor.darker(130)});
  }
}

std::vector<IdDiagram::Label> IdDiagram::BuildEnthalpyLines() {
  const IdTransform& T = transform_;
  const QRectF& plot = T.plot();
  const double d_lo = T.d_min(), d_hi = T.d_max();
  // Lines of constant enthalpy at 45°, labelled where they meet the 100 % curve (in the fog) or,
  // above it, where they enter the chart across its top edge.
  const double i_minor = StepFor(T.scale(), {1, 2, 5, 10, 20, 50}, 16);
  const double i_major = std::max(i_minor, StepFor(T.scale(), {5, 10, 20, 50, 100}, 30));
  std::vector<Label> labels;
  const double i_first = std::floor((T.y_min() + IdTransform::kSkew * d_lo) / i_minor) * i_minor;
  const double i_last = std::ceil((T.y_max() + IdTransform::kSkew * d_hi) / i_minor) * i_minor;
  for (int k = 0, n = GridCount(i_first, i_last, i_minor); k < n; ++k) {
    const double I = i_first + k * i_minor;
    GridLine line{I, IsMultiple(I, i_major), {}};
    const QPointF a = T.ToPixel({d_lo, I}), b = T.ToPixel({d_hi, I});
    line.pixels << a << b;
    if (line.major) {
      const QRectF inner = plot.adjusted(4, 4, -4, -4);
      const std::optional<QPointF> wet = FirstCrossing(a, b, saturation_);
      if (wet && inner.contains(*wet)) {
        labels.push_back({Number(I), *wet + QPointF(5, 5), 45, Qt::AlignLeft | Qt::AlignVCenter,
                          Font(12), kEnthalpyLabel});
      } else if (const auto cut = CutLine(a, b - a, plot)) {
        const QPointF entry = cut->p1();
        if (std::abs(entry.y() - plot.top()) < 0.5 && entry.x() > plot.left() + 8 &&
            (!wet || QLineF(a, *wet).length() > QLineF(a, entry).length()))
          AddFrameLabel({Number(I), entry - QPointF(3, 3), 45, Qt::AlignRight | Qt::AlignVCenter,
                         Font(12), kEnthalpyLabel});
      }
    }
    enthalpy_lines_.push_back(std::move(line));
  }
  return labels;
}

void IdDiagram::BuildMoistureLines() {
  const IdTransform& T = transform_;
  const QRectF& plot = T.plot();
  // Vertical, labelled under the chart.
  const double pixels_per_unit = IdTransform::kSkew * T.scale();
  const double d_minor = StepFor(pixels_per_unit, {0.5, 1, 2, 5, 10, 20}, 7);
  const double d_major = std::max(d_minor, StepFor(pixels_per_unit, {1, 2, 5, 10, 20, 50}, 36));
  const double d_first = std::ceil(T.d_min() / d_minor) * d_minor;
  for (int k = 0, n = GridCount(d_first, T.d_max() + 1e-9, d_minor); k < n; ++k) {
    const double d = d_first + k * d_minor;
    GridLine line{d, IsMultiple(d, d_major), {}};
    const double x = T.ToPixel({d, 0}).x();
    line.pixels << QPointF(x, plot.top()) << QPointF(x, plot.bottom());
    if (line.major)
      AddFrameLabel({Number(d), QPointF(x, plot.bottom() + 5), 0, Qt::AlignHCenter | Qt::AlignTop,
                     Font(12), kInk});
    moisture_lines_.push_back(std::move(line));
  }
}

void IdDiagram::LabelHumidityCurves() {
  // Each curve's label stands a little before the curve leaves the chart.
  const QRectF inner = transform_.plot().adjusted(3, 3, -3, -3);
  for (const GridLine& curve : humidity_) {
    const QPolygonF& c = curve.pixels;
    qsizetype last = -1;
    for (qsizetype i = c.size() - 1; i >= 0; --i)
      if (inner.contains(c[i])) {
        last = i;
        break;
      }
    if (last < 1) continue;
    double walked = 0;
    qsizetype i = last;
    while (i > 0 && walked < 46) {
      walked += QLineF(c[i - 1], c[i]).length();
      --i;
    }
    if (walked < 46) continue;  // too little of the curve shows
    const QPointF at = c[i];
    const QPointF along = c[std::min(i + 1, last)] - c[std::max<qsizetype>(i - 1, 0)];
    const QString text = curve.value == 100 ? QStringLiteral("φ = 100 %")
                                            : Number(curve.value) + QStringLiteral(" %");
    const bool saturation = curve.value == 100;
    Label label{text,
                at,
                Upright(AngleOf(along)),
                Qt::AlignCenter,
                Font(saturation ? 13 : 11, saturation),
                saturation ? kSaturation : kHumidity.darker(120),
                true};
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
  const QPointF p0 = transform_.ToPixel(V), p1 = transform_.ToPixel({V.d + 1, V.I + slope});
  if (QLineF(p0, p1).length() > 1e-9) {
    QPointF dir = p1 - p0;
    dir /= QLineF(p0, p1).length();
    if (const auto cut = CutLine(p0, dir, transform_.plot())) ray_ << cut->p1() << cut->p2();
  }
}

void IdDiagram::PlaceLetters() {
  const QFontMetricsF metrics(Font(18, true));
  const QRectF plot = transform_.plot();
  std::vector<QRectF> placed;
  auto overlap = [](const QRectF& a, const QRectF& b) {
    const QRectF i = a.intersected(b);
    return i.isEmpty() ? 0.0 : i.width() * i.height();
  };
  auto crosses = [](const QRectF& r, QPointF a, QPointF b) {
    if (r.contains(a) || r.contains(b)) return true;
    const QPointF c[4] = {r.topLeft(), r.topRight(), r.bottomRight(), r.bottomLeft()};
    for (int k = 0; k < 4; ++k)
      if (Crossing(a, b, c[k], c[(k + 1) % 4])) return true;
    return false;
  };
  // Upper right first, as letters usually stand on a chart.
  const int directions[8][2] = {{1, -1}, {-1, -1}, {1, 1},  {-1, 1},
                                {1, 0},  {-1, 0},  {0, -1}, {0, 1}};
  for (ChartPoint& c : points_) {
    const QString letter = QString::fromUtf8(c.point->letter);
    double w = metrics.horizontalAdvance(letter) + 2;
    const double h = metrics.ascent() + 2;
    if (!c.values.isEmpty())
      w += kValuesGap + QFontMetricsF(ValuesFont()).horizontalAdvance(c.values);
    // The letter of a point pinned to the edge may also move along it, away from the corner or
    // from the letters of other points pinned there.
    const int rows = c.values.isEmpty() ? 1 : kEdgeLetterRows;
    const double row_step = (c.pixel.y() > plot.center().y() ? -1 : 1) * (h + 4);
    double best_cost = 1e300;
    QRectF best;
    for (int k = 0; k < 8 * rows; ++k) {
      const int dx = directions[k % 8][0], dy = directions[k % 8][1];
      const double gap = 6;
      const double x = dx > 0   ? c.pixel.x() + gap
                       : dx < 0 ? c.pixel.x() - gap - w
                                : c.pixel.x() - w / 2;
      const double y = dy > 0   ? c.pixel.y() + gap
                       : dy < 0 ? c.pixel.y() - gap - h
                                : c.pixel.y() - h / 2;
      const QRectF r(x, y + (k / 8) * row_step, w, h);
      double cost = (k % 8) * 0.5 + (k / 8) * 25;
      if (!plot.contains(r)) cost += 1e7;
      for (const QRectF& other : placed) cost += 40 * overlap(r, other.adjusted(-2, -2, 2, 2));
      for (const ChartPoint& o : points_) {
        const QRectF dot(o.pixel - QPointF(6, 6), QSizeF(12, 12));
        cost += 30 * overlap(r, dot);
      }
      for (const ProcessLine& l : lines_)
        if (crosses(r, points_[l.from].pixel, points_[l.to].pixel)) cost += 60;
      if (ray_.size() == 2 && crosses(r, ray_[0], ray_[1])) cost += 25;
      if (cost < best_cost) best_cost = cost, best = r;
    }
    c.label = best;
    placed.push_back(best);
  }
}

void IdDiagram::PlaceRayLabel() {
  if (ray_.size() != 2) return;
  const QLineF ray(ray_[0], ray_[1]);
  Label label{
      QStringLiteral("ε = ") + Fixed(s_.eps, options_.separator) + QStringLiteral(" кДж/кг влаги"),
      {},
      Upright(AngleOf(ray_[1] - ray_[0])),
      Qt::AlignHCenter | Qt::AlignBottom,
      Font(13, true),
      LineColor(LineKind::kRoom).darker(120),
      true};
  // Along the ray, where it covers the fewest points, letters and humidity labels; towards the
  // upper end when all is clear.
  double best_cost = 1e300;
  for (int k = 1; k < 20; ++k) {
    Label candidate = label;
    const double along = ray_[0].y() < ray_[1].y() ? k / 20.0 : 1 - k / 20.0;
    candidate.at = ray.pointAt(along);
    const QPolygonF outline = candidate.Outline();
    double cost = k;
    if (!transform_.plot().adjusted(4, 4, -4, -4).contains(outline.boundingRect())) cost += 1e6;
    for (const ChartPoint& c : points_) {
      if (Overlaps(outline, Square(c.pixel, 8))) cost += 1e4;
      if (Overlaps(outline, QPolygonF(c.label))) cost += 1e4;
    }
    for (const Label& other : inner_labels_)
      if (Overlaps(outline, other.Outline())) cost += 100;
    for (const ProcessLine& l : lines_) {
      const QPolygonF line{points_[l.from].pixel, points_[l.to].pixel};
      if (Overlaps(outline, line)) cost += 300;
    }
    if (Overlaps(outline, fog_)) cost += 200;  // out of the fog, where the ray means something
    if (cost < best_cost) best_cost = cost, label.at = candidate.at;
  }
  inner_labels_.insert(inner_labels_.begin(), label);
}

void IdDiagram::DropCoveringLabels() {
  std::vector<Label> kept;
  std::vector<QPolygonF> taken;
  for (const ChartPoint& c : points_) {
    taken.push_back(Square(c.pixel, 7));
    taken.push_back(QPolygonF(c.label));
  }
  for (const Label& l : inner_labels_) {
    const QPolygonF outline = l.Outline();
    bool free = true;
    for (const QPolygonF& t : taken) free = free && !Overlaps(outline, t);
    if (!free) continue;
    taken.push_back(outline);
    kept.push_back(l);
  }
  inner_labels_ = std::move(kept);
}

std::vector<LineKind> IdDiagram::KindsInUse() const {
  std::vector<LineKind> kinds;
  for (LineKind kind : {LineKind::kMixing, LineKind::kHeating, LineKind::kSprayChamber,
                        LineKind::kDuctWarming, LineKind::kRoom, LineKind::kUnheatedMixing}) {
    for (const ProcessLine& l : lines_)
      if (l.kind == kind) {
        kinds.push_back(kind);
        break;
      }
  }
  return kinds;
}

void IdDiagram::BuildLegend() {
  const char32_t sep = options_.separator;
  const PageTexts& page = texts_;
  title_ = QStringLiteral("I-d диаграмма: ") + QString::fromUtf8(page.page->caption);
  if (page.variant) variant_ = QString::fromStdString(page.variant->OneLine());
  subtitle_ = QStringLiteral("Линии диаграммы построены при ") +
              Fixed(StandardPressure::kValue, sep) +
              QStringLiteral(" Па по соотношениям расчёта;  Pбар = ") +
              Fixed(s_.P_bar, sep) + QStringLiteral(" Па,  kбар = ") + Fixed(s_.k_bar, sep);
  // The saturation curve's lowest branch has its minimum at −17.05 °C and rises below it; the
  // chart follows it there, as the points' humidities do, and says so.
  if (transform_.y_min() < kDryAirHeat * -17.05) {
    const QString t = QStringLiteral("−17") + QString::fromStdString(EncodeSeparator(sep)) +
                      QStringLiteral("05 °C");
    note_ = QStringLiteral("Ниже ") + t +
            QStringLiteral(
                " кривые φ следуют принятой аппроксимации давления насыщения: её "
                "нижняя ветвь имеет минимум 192 Па при ") +
            t + QStringLiteral(" и ниже снова растёт.");
  }
  for (std::string_view line : page.results.InOrder())
    result_lines_.push_back(QString::fromUtf8(line.data(), qsizetype(line.size())).trimmed());
  for (const std::string& finding : page.findings)
    warning_lines_.push_back(QString::fromStdString(finding));

  LayOutLegendColumns(kPlotLeft - 50);
  if (options_.legend_beside)
    PlaceLegendBeside();
  else
    PlaceLegendUnder();
}

void IdDiagram::PlaceLegendUnder() {
  // The table and the key side by side under the plot, the note and the results under them.
  legend_top_ = key_top_ = transform_.plot().bottom() + kAxisBand;
  key_left_ = std::max(columns_[0] + 560, columns_[4] + 90);
  const double table_rows = static_cast<double>(points_.size()) + 1;
  const double key_rows = static_cast<double>(KindsInUse().size()) + 2;
  notes_top_ = legend_top_ + 21 * std::max(table_rows, key_rows) + 14;
  const double y = notes_top_ + NoteHeight() + ResultsHeight();
  size_ = QSize(CanvasWidth(), static_cast<int>(std::ceil(y)));
}

void IdDiagram::PlaceLegendBeside() {
  // The table, the key, the note and the results one under another, right of the plot.
  const QRectF& plot = transform_.plot();
  LayOutLegendColumns(plot.right() + kLegendGap);
  note_width_ = StackedLegendWidth();
  legend_top_ = plot.top();
  key_left_ = columns_[0];
  key_top_ = legend_top_ + 21 * (static_cast<double>(points_.size()) + 1) + 14;
  notes_top_ = key_top_ + 21 * (static_cast<double>(KindsInUse().size()) + 2) + 14;
  const double y = std::max(notes_top_ + NoteHeight() + ResultsHeight(), plot.bottom() + kAxisBand);
  size_ = QSize(CanvasWidth(), static_cast<int>(std::ceil(y)));
}

double IdDiagram::NoteHeight() const {
  if (note_.isEmpty()) return 0;
  if (note_width_ <= 0) return 26;
  const QFontMetricsF m(Font(12, false, true));
  return m.boundingRect(QRectF(0, 0, note_width_, 1e6), Qt::TextWordWrap, note_).height() + 10;
}

double IdDiagram::ResultsHeight() const {
  return 20 * static_cast<double>(result_lines_.size() + warning_lines_.size()) + 16;
}

double IdDiagram::StackedLegendWidth() const {
  const QFontMetricsF text(Font(13));
  double width = columns_[4] - columns_[0];
  std::vector<QString> key = {KeyRayCaption(), KeyHumidityCaption()};
  for (LineKind kind : KindsInUse()) key.push_back(LineCaption(kind));
  for (const QString& caption : key) width = std::max(width, 50 + text.horizontalAdvance(caption));
  for (const auto* lines : {&result_lines_, &warning_lines_})
    for (const QString& line : *lines) width = std::max(width, text.horizontalAdvance(line));
  return width;
}

QRectF IdDiagram::PlotRoom(QSizeF canvas, bool legend_beside) const {
  const QRectF& plot = transform_.plot();
  double right = kPlotRightMargin, below = size_.height() - plot.bottom();
  if (legend_beside) right = kLegendGap + StackedLegendWidth() + kPlotRightMargin;
  if (legend_beside) below = kAxisBand;
  return QRectF(plot.left(), plot.top(), canvas.width() - plot.left() - right,
                canvas.height() - plot.top() - below);
}

void IdDiagram::LayOutLegendColumns(double left) {
  // The points' table: the letters' column, then t, φ, I and d right-aligned, each at least as
  // wide as its longest number.
  const double least_widths[] = {150, 100, 100, 120};
  const QFontMetricsF head(Font(13, true)), number(Font(13));
  columns_[0] = left;
  for (int k = 0; k < 4; ++k) {
    double widest = head.horizontalAdvance(kTableHeads[k + 1]);
    for (const ChartPoint& c : points_) {
      const Fixed4 values[] = {c.t, c.phi, c.I, c.d};
      widest = std::max(widest, number.horizontalAdvance(Fixed(values[k], options_.separator)));
    }
    columns_[k + 1] = columns_[k] + std::max(least_widths[k], widest + (k == 0 ? 60 : 20));
  }
}

double IdDiagram::LegendRight() const {
  double right = columns_[4];
  const QFontMetricsF text(Font(13));
  std::vector<QString> key = {KeyRayCaption(), KeyHumidityCaption()};
  for (LineKind kind : KindsInUse()) key.push_back(LineCaption(kind));
  for (const QString& caption : key)
    right = std::max(right, key_left_ + 50 + text.horizontalAdvance(caption));
  for (const auto* lines : {&result_lines_, &warning_lines_})
    for (const QString& line : *lines)
      right = std::max(right, columns_[0] + text.horizontalAdvance(line));
  if (note_width_ <= 0 && !note_.isEmpty())
    right = std::max(right,
                     columns_[0] + QFontMetricsF(Font(12, false, true)).horizontalAdvance(note_));
  return right;
}

double IdDiagram::LeastCanvasWidth() const {
  return calculated_ ? LegendRight() + kPlotRightMargin : 0;
}

int IdDiagram::CanvasWidth() const {
  // The plot's width, or more where the legend's texts need it.
  return static_cast<int>(
      std::ceil(std::max(transform_.plot().right(), LegendRight()) + kPlotRightMargin));
}

void IdDiagram::Paint(QPainter& p) const {
  p.save();
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setRenderHint(QPainter::TextAntialiasing, true);
  p.fillRect(QRectF(QPointF(0, 0), QSizeF(size_)), Qt::white);

  p.setPen(kInk);
  p.setFont(Font(20, true));
  p.drawText(QPointF(kPlotLeft - 50, 32), title_);
  double y = 54;
  if (!variant_.isEmpty()) {
    p.setFont(Font(15, true));
    p.drawText(QPointF(kPlotLeft - 50, y), variant_);
    y += 22;
  }
  p.setFont(Font(13));
  p.drawText(QPointF(kPlotLeft - 50, y), subtitle_);

  PaintGrid(p);
  if (calculated_) {
    PaintProcess(p);
    PaintLegend(p);
  }
  p.restore();
}

void IdDiagram::PaintGrid(QPainter& p) const {
  const QRectF& plot = transform_.plot();
  auto pen = [](const QColor& c, double w, Qt::PenStyle style = Qt::SolidLine) {
    QPen pen(c, w, style);
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
  };
  p.save();
  p.setClipRect(plot);
  p.setBrush(Qt::NoBrush);
  for (const GridLine& l : moisture_lines_) {
    p.setPen(pen(l.major ? kMoistureMajor : kMoistureMinor, l.major ? 0.9 : 0.6));
    p.drawPolyline(l.pixels);
  }
  for (const GridLine& l : enthalpy_lines_) {
    p.setPen(pen(l.major ? kEnthalpyMajor : kEnthalpyMinor, l.major ? 1.0 : 0.6));
    p.drawPolyline(l.pixels);
  }
  for (const GridLine& l : isotherms_) {
    p.setPen(pen(l.major ? kIsothermMajor : kIsothermMinor, l.major ? 1.1 : 0.6));
    p.drawPolyline(l.pixels);
  }
  for (const GridLine& l : humidity_) {
    if (l.value == 100) continue;
    p.setPen(pen(kHumidity, l.value == 50 ? 1.2 : 0.9));
    p.drawPolyline(l.pixels);
  }
  // The fog region hides the grid beyond saturation; the 100 % curve bounds it in bold.
  p.setPen(Qt::NoPen);
  p.setBrush(kFog);
  p.drawPolygon(fog_);
  p.setBrush(Qt::NoBrush);
  p.setPen(pen(kSaturation, 2.6));
  p.drawPolyline(saturation_);
  p.restore();

  p.setPen(QPen(kFrame, 1.2));
  p.drawRect(plot);

  // Labels along the frame and the axis names.
  for (const Label& l : outer_labels_) PaintLabel(p, l);
  p.setPen(kIsothermMajor.darker(130));
  p.setFont(Font(13, true));
  DrawText(p, QStringLiteral("t, °C"), QPointF(plot.left() - 6, plot.top() - 8), 0,
           Qt::AlignRight | Qt::AlignBottom);
  p.setPen(kInk);
  DrawText(p, QStringLiteral("d, г/кг сух. возд."), QPointF(plot.right(), plot.bottom() + 24), 0,
           Qt::AlignRight | Qt::AlignTop);

  // The fog region's name and the enthalpy axis name, in the fog near the bottom right.
  p.save();
  p.setClipRect(plot);
  p.setPen(kEnthalpyLabel);
  const QPointF corner = plot.bottomRight() - QPointF(14, 14);
  DrawText(p, QStringLiteral("I, кДж/кг сух. возд."), corner - QPointF(0, 22), 0,
           Qt::AlignRight | Qt::AlignBottom);
  p.setFont(Font(12, false, true));
  p.setPen(kSaturation);
  DrawText(p, QStringLiteral("область тумана"), corner, 0, Qt::AlignRight | Qt::AlignBottom);
  p.restore();
}

void IdDiagram::PaintProcess(QPainter& p) const {
  const QRectF& plot = transform_.plot();
  p.save();
  p.setClipRect(plot.adjusted(-1, -1, 1, 1));

  // The room's process ray, thin, under the process lines.
  if (ray_.size() == 2) {
    QPen pen(LineColor(LineKind::kRoom), 1.3, Qt::DashDotLine);
    p.setPen(pen);
    p.drawLine(ray_[0], ray_[1]);
  }
  for (const Label& l : inner_labels_) PaintLabel(p, l);

  // Mixing lines first, so that the heating and chamber lines lie over them.
  for (int pass = 0; pass < 2; ++pass) {
    for (const ProcessLine& l : lines_) {
      const bool mixing = l.kind == LineKind::kMixing || l.kind == LineKind::kUnheatedMixing;
      if (mixing != (pass == 0)) continue;
      const QPointF a = points_[l.from].pixel, b = points_[l.to].pixel;
      QPen pen(LineColor(l.kind), LineWidth(l.kind), LineStyle(l.kind));
      pen.setCapStyle(Qt::RoundCap);
      p.setPen(pen);
      p.drawLine(a, b);
      if (l.kind != LineKind::kUnheatedMixing) DrawArrowHead(p, a, b, LineColor(l.kind));
    }
  }

  for (const ChartPoint& c : points_) {
    if (c.flagged) {
      p.setPen(QPen(kWarning, 2.2));
      p.setBrush(Qt::NoBrush);
      p.drawEllipse(c.pixel, 10, 10);
    }
    p.setPen(QPen(Qt::white, 1.5));
    p.setBrush(c.flagged ? kWarning : kInk);
    if (c.values.isEmpty())
      p.drawEllipse(c.pixel, 5, 5);
    else
      DrawEdgeMarker(p, c.pixel, c.outward);
  }
  p.restore();

  p.setFont(Font(18, true));
  for (const ChartPoint& c : points_) {
    p.setPen(c.flagged ? kWarning : kInk);
    const int align = c.values.isEmpty() ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter;
    p.drawText(c.label, align, QString::fromUtf8(c.point->letter));
    if (c.values.isEmpty()) continue;
    p.setFont(ValuesFont());
    p.drawText(c.label, Qt::AlignRight | Qt::AlignVCenter, c.values);
    p.setFont(Font(18, true));
  }
}

void IdDiagram::PaintLegend(QPainter& p) const {
  const char32_t sep = options_.separator;
  const double left = columns_[0];
  const double y = legend_top_;

  // The points' values, as the page shows them.
  const auto& columns = columns_;
  p.setPen(kInk);
  p.setFont(Font(13, true));
  for (int k = 0; k < 5; ++k)
    DrawText(p, kTableHeads[k], QPointF(k == 0 ? columns[0] : columns[k], y), 0,
             (k == 0 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignTop);
  double row = y + 21;
  for (const ChartPoint& c : points_) {
    p.setFont(Font(13, true));
    p.setPen(c.flagged ? kWarning : kInk);
    DrawText(p, QString::fromUtf8(c.point->letter), QPointF(columns[0] + 14, row), 0,
             Qt::AlignLeft | Qt::AlignTop);
    p.setFont(Font(13));
    const Fixed4 values[] = {c.t, c.phi, c.I, c.d};
    for (int k = 0; k < 4; ++k)
      DrawText(p, Fixed(values[k], sep), QPointF(columns[k + 1], row), 0,
               Qt::AlignRight | Qt::AlignTop);
    row += 21;
  }

  // The key of the line styles.
  const double key_left = key_left_;
  double key = key_top_;
  p.setFont(Font(13));
  for (LineKind kind : KindsInUse()) {
    QPen pen(LineColor(kind), LineWidth(kind), LineStyle(kind));
    p.setPen(pen);
    p.drawLine(QPointF(key_left, key + 9), QPointF(key_left + 40, key + 9));
    p.setPen(kInk);
    DrawText(p, LineCaption(kind), QPointF(key_left + 50, key + 9), 0,
             Qt::AlignLeft | Qt::AlignVCenter);
    key += 21;
  }
  p.setPen(QPen(LineColor(LineKind::kRoom), 1.3, Qt::DashDotLine));
  p.drawLine(QPointF(key_left, key + 9), QPointF(key_left + 40, key + 9));
  p.setPen(kInk);
  DrawText(p, KeyRayCaption(), QPointF(key_left + 50, key + 9), 0,
           Qt::AlignLeft | Qt::AlignVCenter);
  key += 21;
  p.setPen(QPen(kSaturation, 2.6));
  p.drawLine(QPointF(key_left, key + 9), QPointF(key_left + 40, key + 9));
  p.setPen(kInk);
  DrawText(p, KeyHumidityCaption(), QPointF(key_left + 50, key + 9), 0,
           Qt::AlignLeft | Qt::AlignVCenter);

  double notes = notes_top_;
  if (!note_.isEmpty()) {
    p.setFont(Font(12, false, true));
    p.setPen(kSaturation);
    if (note_width_ > 0)
      p.drawText(QRectF(left, notes, note_width_, NoteHeight()), Qt::TextWordWrap, note_);
    else
      DrawText(p, note_, QPointF(left, notes), 0, Qt::AlignLeft | Qt::AlignTop);
    notes += NoteHeight();
  }
  p.setFont(Font(13));
  p.setPen(QColor(0, 110, 110));
  for (const QString& line : result_lines_) {
    DrawText(p, line, QPointF(left, notes), 0, Qt::AlignLeft | Qt::AlignTop);
    notes += 20;
  }
  p.setPen(kWarning);
  for (const QString& line : warning_lines_) {
    DrawText(p, line, QPointF(left, notes), 0, Qt::AlignLeft | Qt::AlignTop);
    notes += 20;
  }
}

}  // namespace airwash::chart
