/*
 * Replays a laid-out diagram on a QPainter from back to front: background and titles, the clipped
 * grid with the fog and saturation curves over it, the frame and its labels, and for a calculated
 * diagram the process, its points and the legend. This order decides what covers what, so moving a
 * step can change the picture. Clips and painter settings are held between save and restore pairs,
 * which must stay balanced.
 */
#include "diagram_painter.h"

#include <QCoreApplication>
#include <QFile>
#include <QFontDatabase>
#include <QPainterPath>

// The faces compiled into this library; Q_INIT_RESOURCE works outside any namespace.
static void RegisterDiagramFonts() { Q_INIT_RESOURCE(diagram_fonts); }

namespace airwash::chart {
namespace {

using namespace diagram;

QColor ToQt(Color c) { return QColor(c.r, c.g, c.b, c.a); }

QPointF ToQt(Point p) { return {p.x, p.y}; }

QRectF ToQt(const Rect& r) { return {r.left, r.top, r.width, r.height}; }

QPolygonF ToQt(const Polyline& points) {
  QPolygonF polygon;
  polygon.reserve(static_cast<qsizetype>(points.size()));
  for (const Point& p : points) polygon << ToQt(p);
  return polygon;
}

// Qt measures dash patterns in pen widths, so a wider stroke also gets longer dashes and gaps.
QPen ToQt(const Stroke& s) {
  const Qt::PenStyle style = s.dash == Dash::kDash      ? Qt::DashLine
                             : s.dash == Dash::kDot     ? Qt::DotLine
                             : s.dash == Dash::kDashDot ? Qt::DashDotLine
                                                        : Qt::SolidLine;
  QPen pen(ToQt(s.color), s.width, style);
  pen.setCapStyle(s.cap == Cap::kFlat    ? Qt::FlatCap
                  : s.cap == Cap::kRound ? Qt::RoundCap
                                         : Qt::SquareCap);
  pen.setJoinStyle(s.join == Join::kRound ? Qt::RoundJoin : Qt::BevelJoin);
  return pen;
}

// Registers the embedded faces with the running application's font database, once per
// application.
void RegisterFaces() {
  static bool registered = false;
  if (registered) return;
  // Set before the faces load, so a face that fails to load is not tried again for this
  // application.
  registered = true;
  RegisterDiagramFonts();
  for (Face face : {Face::kRegular, Face::kBold, Face::kOblique})
    QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/") +
                                      QString::fromLatin1(MetricsOf(face).file));
  // The registered fonts go with the application, so its destruction clears the flag and a later
  // application registers them anew.
  qAddPostRoutine([] { registered = false; });
}

// Fewer than two points draw nothing, so callers may pass an empty ray or curve unchecked.
void Line(QPainter& p, const Polyline& points, const Stroke& stroke) {
  if (points.size() < 2) return;
  p.setPen(ToQt(stroke));
  p.setBrush(Qt::NoBrush);
  if (points.size() == 2)
    p.drawLine(ToQt(points[0]), ToQt(points[1]));
  else
    p.drawPolyline(ToQt(points));
}

void Fill(QPainter& p, const Polyline& points, Color color) {
  if (points.size() < 3) return;
  p.setPen(Qt::NoPen);
  p.setBrush(ToQt(color));
  p.drawPolygon(ToQt(points));
}

void Texts(QPainter& p, const std::vector<Text>& texts) {
  for (const Text& t : texts) PaintText(p, t);
}

}  // namespace

QFont QtFontOf(const diagram::Font& font) {
  RegisterFaces();
  QFont f(QString::fromLatin1(kFontFamily));
  // A size in pixels follows the painter's units; one in points would depend on the resolution of
  // the device.
  f.setPixelSize(font.pixels);
  f.setBold(font.face == Face::kBold);
  f.setItalic(font.face == Face::kOblique);
  f.setKerning(false);
  f.setHintingPreference(QFont::PreferNoHinting);
  f.setStyleStrategy(QFont::NoFontMerging);
  return f;
}

void PaintText(QPainter& p, const Text& t) {
  p.save();
  // The anchor becomes the origin before the turn, so the text turns about its own anchor and its
  // box is taken relative to it; the other order would swing the anchor about the canvas corner.
  p.translate(ToQt(t.at));
  if (t.angle != 0) p.rotate(t.angle);
  if (t.halo) p.fillRect(ToQt(t.box.Adjusted(-2, 0, 2, 0)), ToQt(colors::kHalo));
  p.setFont(QtFontOf(t.font));
  p.setPen(ToQt(t.color));
  p.drawText(ToQt(t.Origin()), QString::fromUtf8(t.text.data(), qsizetype(t.text.size())));
  p.restore();
}

void PaintDiagram(QPainter& p, const IdDiagram& d) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setRenderHint(QPainter::TextAntialiasing, true);
  const CanvasSize size = d.size();
  p.fillRect(QRectF(0, 0, size.width, size.height), Qt::white);
  Texts(p, d.titles());

  p.save();
  p.setClipRect(ToQt(d.clip()));
  for (const auto* family : {&d.moisture_lines(), &d.enthalpy_lines(), &d.isotherms()})
    for (const GridLine& l : *family) Line(p, l.pixels, l.stroke);
  // The 100 % curve is skipped here because the fog, painted next, would cover part of it; the
  // saturation line is drawn after the fog instead.
  for (const GridLine& l : d.humidity_curves())
    if (l.value != 100) Line(p, l.pixels, l.stroke);
  // The fog region hides the grid beyond saturation; the 100 % curve bounds it in bold.
  Fill(p, d.fog(), colors::kFog);
  Line(p, d.saturation(), SaturationStroke());
  Line(p, d.standard_saturation(), StandardSaturationStroke());
  p.restore();

  p.setPen(ToQt(FrameStroke()));
  // drawRect fills with the current brush, and after the restore that is the caller's, which could
  // cover the whole grid.
  p.setBrush(Qt::NoBrush);
  p.drawRect(ToQt(d.plot()));
  Texts(p, d.frame_labels());
  Texts(p, d.axis_names());
  p.save();
  p.setClipRect(ToQt(d.clip()));
  Texts(p, d.fog_labels());
  p.restore();

  if (d.calculated()) {
    p.save();
    p.setClipRect(ToQt(d.process_clip()));
    Line(p, d.ray(), RayStroke());  // thin, under the process lines
    Texts(p, d.inner_labels());
    // The standard's process under the method's.
    for (const diagram::ProcessLine& l : d.standard_lines()) Line(p, {l.a, l.b}, l.stroke);
    p.setPen(ToQt(StandardDotOutline()));
    p.setBrush(ToQt(colors::kWhite));
    for (const StandardPoint& c : d.standard_points())
      p.drawEllipse(ToQt(c.pixel), kStandardDotRadius, kStandardDotRadius);
    // Mixing lines first, so that the heating and chamber lines lie over them.
    for (bool mixing : {true, false})
      for (const diagram::ProcessLine& l : d.lines()) {
        if (l.mixing() != mixing) continue;
        Line(p, {l.a, l.b}, l.stroke);
        Fill(p, l.arrow, l.stroke.color);
      }
    for (const ChartPoint& c : d.points()) {
      // The ring goes under the dot and is left unfilled; as it changes the pen and brush, the dot
      // sets its own again.
      if (c.flagged) {
        p.setPen(ToQt(RingStroke()));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(ToQt(c.pixel), kRingRadius, kRingRadius);
      }
      p.setPen(ToQt(DotOutline()));
      p.setBrush(ToQt(c.flagged ? colors::kWarning : colors::kInk));
      if (c.marker.empty())
        p.drawEllipse(ToQt(c.pixel), kDotRadius, kDotRadius);
      else
        p.drawPolygon(ToQt(c.marker));
    }
    p.restore();
    // Drawn once the process clip is lifted, so that the texts of a point near the edge are not
    // cut.
    for (const ChartPoint& c : d.points()) Texts(p, c.texts);
    for (const KeySample& k : d.key_samples()) Line(p, {k.a, k.b}, k.stroke);
    Texts(p, d.legend());
  }
  p.restore();
}

}  // namespace airwash::chart
